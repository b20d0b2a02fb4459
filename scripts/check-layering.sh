#!/usr/bin/env bash
# Checks the order of the libraries over the #include lines: a folder includes headers of its own
# and of the folders below it, never of one above.
#   platform < drawlib < engine < documents < output < mainwin < groups
# gifconv (CORVID32) stands on platform alone, and output and the folders above may use it.
# ratecalc, the files holding a program's main() and the data-file tools in data/ stand on top.
# An include is judged by the folder of the file it names: "name" is looked for beside the
# including file first (so "../documents/x.h" counts as documents/), then from the root.
# Usage: scripts/check-layering.sh [source-root]   Prints each include against the order.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

chain=(platform drawlib engine documents output mainwin groups)
project=(platform drawlib engine documents output mainwin groups gifconv ratecalc data tests bench
         fuzz)
order=$(IFS=,; echo "${chain[*]}" | sed 's/,/ < /g')
declare -A may
below=""
for folder in "${chain[@]}"; do
  below="$below $folder"
  may[$folder]=$below
done
for folder in output mainwin groups; do may[$folder]="${may[$folder]} gifconv"; done
may[gifconv]="platform gifconv"
top="${project[*]}"
may[ratecalc]=$top
may[data]=$top

# Folders a file may include: its folder's, or all when it defines a program's main() (a
# declaration alone does not count).
allowed_for() {
  local file=$1 folder=${1%%/*}
  if tr '\n' ' ' <"$file" |
     grep -qE '(^|[^[:alnum:]_:])int[[:space:]]+main[[:space:]]*\([^)]*\)[[:space:]]*\{'; then
    echo "$top"
  else
    echo "${may[$folder]}"
  fi
}

# Sets `resolved` to a path with its "." and ".." parts taken out; empty when it leaves the root.
normalize() {
  local part parts=()
  IFS=/ read -ra split <<<"$1"
  for part in "${split[@]}"; do
    case $part in
      "" | .) ;;
      ..) [ ${#parts[@]} -gt 0 ] || { resolved=""; return; }
          unset 'parts[${#parts[@]}-1]' ;;
      *) parts+=("$part") ;;
    esac
  done
  local IFS=/
  resolved="${parts[*]}"
}

# Sets `resolved` to the file an include names, as the compiler finds it: "name" beside the
# including file first, then (as <name>) from the root. A file found nowhere is taken from the
# root, as a generated header would be.
resolve_include() {
  local file=$1 delim=$2 name=$3
  if [ "$delim" = '"' ]; then
    normalize "${file%/*}/$name"
    [ -n "$resolved" ] && [ -e "$resolved" ] && return
  fi
  normalize "$name"
}

bad=0
for folder in "${!may[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do
    allowed=" $(allowed_for "$file") "
    while IFS=: read -r line delim name; do
      resolve_include "$file" "$delim" "$name"
      target=${resolved%%/*}
      [[ "$resolved" == */* && " $top " == *" $target "* ]] || continue  # system, third party
      if [[ "$allowed" != *" $target "* ]]; then
        echo "$file:$line: $folder must not include $target/ (the order: $order)"
        bad=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file" |
             sed -E 's@^([0-9]+):[^"<]*(["<])([^">]+)[">].*@\1:\2:\3@')
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.inc' \) \
           -print0)
done
if [ "$bad" -ne 0 ]; then
  echo "includes against the order of the libraries (see scripts/check-layering.sh)"
  exit 1
fi
echo "includes follow the order of the libraries"
