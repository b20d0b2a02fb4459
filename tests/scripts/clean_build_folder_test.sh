#!/usr/bin/env bash
# The build-folder clean-up that scripts/test.sh runs, in a repository of its own: it removes a
# build folder and refuses a source folder, the repository, a folder around it, what git tracks
# and a folder of other files, leaving each whole.
# Usage: clean_build_folder_test.sh <scripts folder>
source "$(dirname "$0")/script_test_lib.sh"

repo=$scratch/repo
mkdir -p "$repo/scripts" "$repo/tests" "$repo/notes" "$repo/build-old/sub" "$repo/build-empty" \
  "$repo/other/src"
cp "$scripts/clean-build-folder.sh" "$repo/scripts/"
echo 'cmake_minimum_required(VERSION 3.25)' >"$repo/CMakeLists.txt"
echo 'x' >"$repo/tests/a_test.cpp"
touch "$repo/tests/CMakeCache.txt" "$repo/notes/todo.txt" "$repo/build-old/CMakeCache.txt" \
  "$repo/build-old/sub/x.o" "$repo/other/CMakeCache.txt" "$repo/other/CMakeLists.txt"
git -C "$repo" init -q && git -C "$repo" add CMakeLists.txt tests/a_test.cpp scripts
clean() { (cd "$repo" && bash scripts/clean-build-folder.sh "$1"); }
count() { find "$repo" -path "$repo/.git" -prune -o -type f -print | wc -l; }

before=$(count)
expect "a tracked folder" fail "git tracks files in it" clean tests
expect "the repository" fail "it holds the repository" clean .
expect "the folder around it" fail "it holds the repository" clean ..
expect "a folder of other files" fail "not a build folder" clean notes
expect "an in-source build of another project" fail "a source folder" clean other
expect "a file" fail "not a folder" clean CMakeLists.txt
[ "$(count)" = "$before" ] || { echo "FAILED: a refused folder lost files"; failed=1; }

expect "a build folder" 0 "" clean build-old
expect "an empty folder" 0 "" clean build-empty
expect "a missing folder" 0 "" clean build-new
[ ! -e "$repo/build-old/sub" ] && [ ! -e "$repo/build-new" ] ||
  { echo "FAILED: the build folder was not emptied, or a missing one made"; failed=1; }
# The emptied folder carries the mark, so a build that stops early is removed next time.
touch "$repo/build-old/partial.o"
expect "a folder this script emptied" 0 "" clean build-old
exit $failed
