#!/usr/bin/env bash
# The build-folder clean-up that scripts/test.sh runs, in a repository of its own: it removes a
# build folder of this checkout and refuses a source folder, the repository, a folder around it,
# what git tracks, a folder of other files and one whose CMakeCache.txt is stray or belongs to
# another source tree, leaving each whole; a link to a build folder is followed and its folder
# emptied, a link to any other folder refused.
# Usage: clean_build_folder_test.sh <scripts folder>
source "$(dirname "$0")/script_test_lib.sh"

repo=$scratch/repo
mkdir -p "$repo/scripts" "$repo/tests" "$repo/notes" "$repo/other/src" "$scratch/elsewhere"
cp "$scripts/clean-build-folder.sh" "$repo/scripts/"
echo 'cmake_minimum_required(VERSION 3.25)' >"$repo/CMakeLists.txt"
echo 'x' >"$repo/tests/a_test.cpp"
touch "$repo/tests/CMakeCache.txt" "$repo/notes/todo.txt" "$repo/other/CMakeCache.txt" \
  "$repo/other/CMakeLists.txt"
ln -s "$repo" "$scratch/repo-link"
git -C "$repo" init -q && git -C "$repo" add CMakeLists.txt tests/a_test.cpp scripts
# build_folder <name> <source its cache names, or "" for a cache without one>: a configured
# build folder with an object file in it.
build_folder() {
  mkdir -p "$repo/$1/sub"
  touch "$repo/$1/sub/x.o"
  if [ -n "$2" ]; then
    printf '# This is the CMakeCache file.\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$2" >"$repo/$1/CMakeCache.txt"
  else
    : >"$repo/$1/CMakeCache.txt"
  fi
}
build_folder mine ""
echo 'my notes' >"$repo/mine/notes.txt"
build_folder build-foreign "$scratch/elsewhere"
build_folder build-gone "$scratch/gone"
build_folder build-old "$repo"
build_folder build-link "$scratch/repo-link"
mkdir -p "$repo/build-empty"
# Links to a build folder of this checkout outside it, and to a folder of notes.
mkdir -p "$scratch/real-build/sub"
touch "$scratch/real-build/sub/x.o"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$repo" >"$scratch/real-build/CMakeCache.txt"
ln -s "$scratch/real-build" "$repo/build-sym"
ln -s "$repo/notes" "$repo/build-to-notes"
clean() { (cd "$repo" && bash scripts/clean-build-folder.sh "$1"); }
count() { find "$repo" -path "$repo/.git" -prune -o -type f -print | wc -l; }

# folder | wanted status | text the output must hold
refused=(
  "tests|git tracks files in it"
  ".|it holds the repository"
  "..|it holds the repository"
  "notes|not a build folder"
  "other|a source folder"
  "CMakeLists.txt|not a folder"
  "mine|not a build folder of this checkout"
  "build-foreign|not a build folder of this checkout"
  "build-gone|not a build folder of this checkout"
  "build-to-notes|not a build folder"
)
before=$(count)
for row in "${refused[@]}"; do
  expect "refuses ${row%%|*}" fail "${row#*|}" clean "${row%%|*}"
done
[ "$(count)" = "$before" ] || { echo "FAILED: a refused folder lost files"; failed=1; }

for folder in build-old build-link build-empty; do
  expect "removes $folder" 0 "" clean "$folder"
  [ -z "$(ls "$repo/$folder")" ] || { echo "FAILED: $folder was not emptied"; failed=1; }
done
expect "follows a linked build folder" 0 "" clean build-sym
[ -L "$repo/build-sym" ] || { echo "FAILED: the link to a build folder was replaced"; failed=1; }
[ "$(ls -A "$scratch/real-build")" = ".kavo-build-folder" ] ||
  { echo "FAILED: the linked build folder was not emptied"; failed=1; }
expect "a missing folder" 0 "" clean build-new
[ ! -e "$repo/build-new" ] || { echo "FAILED: a missing folder was made"; failed=1; }
# The emptied folder carries the mark, so a build that stops early is removed next time.
touch "$repo/build-old/partial.o"
expect "a folder this script emptied" 0 "" clean build-old
exit $failed
