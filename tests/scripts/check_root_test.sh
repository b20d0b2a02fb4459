#!/usr/bin/env bash
# The check of the repository's top entries: it passes on known entries, names a stray one
# (tracked or untracked), leaves ignored ones alone, and fails where git fails.
# Usage: check_root_test.sh <scripts folder>
source "$(dirname "$0")/script_test_lib.sh"

repo=$scratch/repo
mkdir -p "$repo/scripts" "$repo/engine" "$repo/build"
cp "$scripts/check-root.sh" "$repo/scripts/"
echo 'x' >"$repo/engine/a.cpp"
echo 'build/' >"$repo/.gitignore"
touch "$repo/build/CMakeCache.txt"
git -C "$repo" init -q && git -C "$repo" add scripts engine .gitignore
check() { bash "$repo/scripts/check-root.sh" "$1"; }

expect "known entries and an ignored build folder" 0 "only its known entries" check "$repo"
touch "$repo/shot.png"
expect "an untracked stray file" fail "unexpected entry at the top of the repository: shot.png" \
  check "$repo"
rm "$repo/shot.png"
mkdir "$repo/notes" && touch "$repo/notes/n.txt" && git -C "$repo" add notes
expect "a tracked stray folder" fail "unexpected entry at the top of the repository: notes" \
  check "$repo"
mkdir "$scratch/plain"
expect "a folder git does not know" fail "not a git repository" check "$scratch/plain"
exit $failed
