#!/usr/bin/env bash
# Removes a build folder so that it is built from scratch, and nothing else: only a folder that
# holds a CMakeCache.txt, one this script left (marked by .kavo-build-folder) or an empty one.
# A source folder (one holding CMakeLists.txt or .git), the repository or a folder around it, and
# anything git tracks are refused with a message. A missing folder is fine.
# Usage: scripts/clean-build-folder.sh folder
set -euo pipefail
[ $# -eq 1 ] && [ -n "$1" ] || { echo "usage: $0 folder" >&2; exit 2; }
given=$1
root=$(realpath "$(dirname "$0")/..")
refuse() {
  echo "will not remove '$given': $1; give a build folder (one holding a CMakeCache.txt)" >&2
  exit 1
}

[ -e "$given" ] || [ -L "$given" ] || exit 0
[ -d "$given" ] || refuse "not a folder"
folder=$(realpath "$given")
[[ "$root/" == "${folder%/}/"* ]] && refuse "it holds the repository"
[ -e "$folder/CMakeLists.txt" ] && refuse "a source folder (it holds CMakeLists.txt)"
[ -e "$folder/.git" ] && refuse "a source folder (it holds .git)"
if [[ "$folder" == "$root/"* ]] && git -C "$root" rev-parse --git-dir >/dev/null 2>&1 &&
   [ -n "$(git -C "$root" ls-files -- "${folder#"$root"/}" | head -1)" ]; then
  refuse "git tracks files in it"
fi
if [ ! -f "$folder/CMakeCache.txt" ] && [ ! -f "$folder/.kavo-build-folder" ] &&
   [ -n "$(ls -A "$folder")" ]; then
  refuse "not a build folder (no CMakeCache.txt in it)"
fi
rm -rf "$given"
mkdir -p "$given"
touch "$given/.kavo-build-folder"
