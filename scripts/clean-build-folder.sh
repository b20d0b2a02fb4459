#!/usr/bin/env bash
# Removes a build folder so that it is built from scratch, and nothing else: only a build folder
# of this checkout (its CMakeCache.txt names this checkout as its source, CMAKE_HOME_DIRECTORY),
# one this script left (marked by .kavo-build-folder) or an empty one. A stray CMakeCache.txt
# among other files, or one of another source tree, is not enough.
# A source folder (one holding CMakeLists.txt or .git), the repository or a folder around it, and
# anything git tracks are refused with a message. A missing folder is fine. A link to a folder is
# followed: the folder it leads to is judged and emptied, and the link stays.
# Usage: scripts/clean-build-folder.sh folder
set -euo pipefail
[ $# -eq 1 ] && [ -n "$1" ] || { echo "usage: $0 folder" >&2; exit 2; }
given=$1
root=$(realpath "$(dirname "$0")/..")
refuse() {
  echo "will not remove '$given': $1; give a build folder of this checkout" >&2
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
# The source folder a CMake cache was configured for, as a real path ("" when it names none).
cache_source() {
  local home
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1" | head -1)
  [ -n "$home" ] && realpath -eq -- "$home" || true
}
if [ ! -f "$folder/.kavo-build-folder" ] && [ -n "$(ls -A "$folder")" ]; then
  [ -f "$folder/CMakeCache.txt" ] || refuse "not a build folder (no CMakeCache.txt in it)"
  [ "$(cache_source "$folder/CMakeCache.txt")" = "$root" ] ||
    refuse "not a build folder of this checkout (its CMakeCache.txt names another source folder)"
fi
# The folder itself stays (a link to it, or a mount on it, keeps working); its content goes.
find "$folder" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} +
touch "$folder/.kavo-build-folder"
