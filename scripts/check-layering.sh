#!/usr/bin/env bash
# Checks the order of the libraries on what the compiler and the linker really use:
#   platform < drawlib < engine < documents < output < mainwin < groups
# gifconv (CORVID32) stands on platform alone, and output and the folders above may use it.
# ratecalc, data/, tests/, bench/, fuzz/ and the programs (executable targets) stand on top: they
# may use everything, and nothing of the order may use them.
# Any other top folder is unknown: a library in it, or a file in it that the build opens, fails,
# and so does every include or link to it, until it is given its place here.
#
# Includes: every file a library's source compiles is preprocessed with the build's own command
# (compile_commands.json) and -H, which lists each header the compiler opens and who opened it.
# A header of a folder may open headers of its own folder and of the folders below it; the
# source file of a program may open anything. Files are judged by their real path, so a symlink,
# a macro, a comment inside the line, #include_next or a bare name found through an include
# folder of the build counts by the file the compiler opened. A header generated into the build
# folder (configure_file, uic, moc) is judged as a file of the source folder its place mirrors:
# <build>/engine/gen/x.h is engine's. A file outside the repository, the build folder and the
# compilers' own include folders (the system's) has no place and fails, as a program's include
# of one does.
# Links: the libraries' link graph (cmake --graphviz): a library may link only libraries of its
# own folder and the folders below it.
# It fails when it checked nothing of the project (no library of the order was compiled) and
# refuses a build folder configured without the windows (KAVO_BUILD_GUI=OFF), whose ui
# libraries it could not judge.
#
# Usage: scripts/check-layering.sh [build-folder]
# The folder (default build/) is configured (made when missing); nothing needs to be built: the
# sources a build generates are left out.
# KAVO_JOBS sets how many files are preprocessed at once.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
build=${1:-"$root/build"}
source "$root/scripts/jobs.sh"

chain=(platform drawlib engine documents output mainwin groups)
order=$(IFS=,; echo "${chain[*]}" | sed 's/,/ < /g')
declare -A may
below=""
for folder in "${chain[@]}"; do
  below="$below $folder"
  may[$folder]="$below "
done
for folder in output mainwin groups; do may[$folder]="${may[$folder]}gifconv "; done
may[gifconv]=" platform gifconv "
on_top=(ratecalc data tests bench fuzz)
for folder in "${on_top[@]}"; do may[$folder]="*"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Configuring writes the compile commands afresh and the link graph, which also says which
# targets are programs.
configure=("$build")
[ -f "$build/CMakeCache.txt" ] || configure=(-S "$root" -B "$build" -G Ninja)
cmake --graphviz="$work/graph.dot" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${configure[@]}" \
  >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "nothing of the project was checked: $build cannot be configured"
    exit 1; }
build=$(realpath "$build")
if grep -qiE '^KAVO_BUILD_GUI:[A-Z]+=(OFF|0|NO|FALSE|N)$' "$build/CMakeCache.txt"; then
  echo "the windows are off in $build (KAVO_BUILD_GUI=OFF), so its ui libraries would not be"
  echo "judged: check a build folder configured with them (the dev preset's build/)"
  exit 1
fi

# Preprocesses one compile command: writes "@ <target> <target's folder> <source>", then the
# compiler's -H lines, to a file of its own; a failure is written to failed/.
preprocess() {
  local dir=$1 command=$2 object target source out
  object=$(sed -nE 's/.* -o ([^ ]+) .*/\1/p' <<<"$command")
  target=$(sed -nE 's@(^|.*/)CMakeFiles/([^/]+)\.dir/.*@\2@p' <<<"$object")
  source=$(sed -nE 's/.* -c ([^ ]+).*/\1/p' <<<"$command")
  out="$work/trees/$(tr '/' '_' <<<"$object")"
  local folder=${object%%CMakeFiles/*}
  folder=${folder%/}
  { echo "@ $target ${folder:-.} $source"
    (cd "$dir" && eval "$(sed -E 's/ -o [^ ]+ / /; s/ -c / /' <<<"$command") -E -H -o /dev/null" \
      2>&1 >/dev/null) || touch "$work/failed/$(basename "$out")"
  } >"$out"
}
export -f preprocess
export work
mkdir -p "$work/trees" "$work/failed"
# Sources the build generates (Qt's moc files) are left out: they exist only once built.
jq -j --arg build "$build/" '.[] | select(.file | startswith($build) | not) |
                              .directory, "\u0000", .command, "\u0000"' "$build/compile_commands.json" |
  xargs -0 -r -n 2 -P "$kavo_jobs" bash -c 'preprocess "$1" "$2"' _

bad=0

# Each opened header with the file that opened it, as "<kind>\t<opener>\t<opened>"; kind is
# "program" for the source file of an executable target, else "file". A tree that could not be
# preprocessed is shown and fails the check.
sed -nE 's/.*label = "([^"]+)", shape = egg.*/\1/p' "$work/graph.dot" >"$work/programs"
for failed in "$work"/failed/*; do
  [ -e "$failed" ] || continue
  tree="$work/trees/${failed##*/}"
  echo "cannot preprocess $(head -1 "$tree" | cut -d' ' -f4) (build $build first):"
  sed -n '2,6p' "$tree" | grep -v '^\.' || true
  bad=1
done
awk -v dir="$build" -v targets="$work/targets" '
  FILENAME == ARGV[1] { program[$0] = 1; next }
  FNR == 1 {
    kind = ($2 in program) ? "program" : "file"
    print $2 "\t" $3 "\t" kind "\t" $4 >targets
    stack[0] = $4
    next
  }
  /^\.+ / {
    depth = index($0, " ") - 1
    path = substr($0, depth + 2)
    if (path !~ /^\//) path = dir "/" path
    stack[depth] = path
    printf "%s\t%s\t%s\n", (depth == 1 ? kind : "file"), stack[depth - 1], path
  }' "$work/programs" "$work"/trees/* | sort -u >"$work/edges"

# Real paths of every file named, in one call.
{ cut -f2,3 "$work/edges" | tr '\t' '\n'; cut -f4 "$work/targets"; } | sort -u >"$work/paths"
xargs -d '\n' -r realpath -m -- <"$work/paths" | paste "$work/paths" - >"$work/real"

# The system's include folders: those the build's compilers search of themselves.
system=$(sed -nE 's/^CMAKE_(C|CXX)_COMPILER:[A-Z]+=(.+)$/\1\t\2/p' "$build/CMakeCache.txt" |
  while IFS=$'\t' read -r language compiler; do
    [ "$language" = CXX ] && language=c++ || language=c
    "$compiler" -x "$language" -E -v - </dev/null 2>&1 |
      sed -n '/^#include <...> search starts here:$/,/^End of search list\.$/s/^ //p'
  done | xargs -d '\n' -r realpath -m -- | sort -u | tr '\n' ';')

# The folder of the order a file belongs to. A file the build generates belongs to the source
# folder its place in the build folder mirrors (<build>/engine/gen/x.h is engine's). A file of
# the system's include folders belongs to none (""). Unknown, and failing: "?<folder>" for a
# top folder (or a file at the top) the order does not know, "^<path>" for a generated file
# outside the order's folders, "!<path>" for a file outside the repository, the build folder
# and the system's include folders.
layers=$(for folder in "${!may[@]}"; do printf '%s=%s;' "$folder" "${may[$folder]}"; done)
judge='
  function layer_of(path,   rel, top, i) {
    if (index(path, build "/") == 1) rel = substr(path, length(build) + 2)
    else if (index(path, root "/") == 1) rel = substr(path, length(root) + 2)
    else {
      for (i = 1; i <= folders; i++) if (index(path, system_folder[i] "/") == 1) return ""
      return "!" path
    }
    top = rel
    if (!sub(/\/.*/, "", top)) top = ""
    if (top in may) return top
    if (index(path, build "/") == 1) return "^" shown(path)
    return top == "" ? "?" rel : "?" top "/"
  }
  function shown(path) {
    return index(path, root "/") == 1 ? substr(path, length(root) + 2) : path
  }
  function unknown(layer,   what) {
    if (layer in told) return
    what = substr(layer, 2)
    if (layer ~ /^!/)
      print what ": outside the repository, the build folder and the system'"'"'s include" \
        " folders, so it has no place in the order"
    else if (layer ~ /^\^/)
      print what ": generated outside the folders of the order; generate it into the build" \
        " folder'"'"'s mirror of its library'"'"'s folder"
    else
      print what (layer ~ /\/$/ ? ": a top folder" : ": a file at the top,") \
        " the order does not know; give it its place in scripts/check-layering.sh"
    told[layer] = 1
  }
  BEGIN {
    n = split(layers, rows, ";")
    for (i = 1; i <= n; i++) if (split(rows[i], kv, "=") == 2) may[kv[1]] = kv[2]
    folders = split(system_list, system_folder, ";")
    if (system_folder[folders] == "") folders--
  }'
awk -F'\t' -v root="$root" -v build="$build" -v layers="$layers" -v system_list="$system" \
  -v order="$order" "$judge"'
  FILENAME == ARGV[1] { real[$1] = $2; next }
  FILENAME == ARGV[2] {
    layer = layer_of(real[$4])
    if ($3 == "file" && layer != "" && layer !~ /^[?^!]/ && may[layer] != "*") checked++
    next
  }
  {
    from = real[$2]; to = real[$3]
    layer = layer_of(from); target = layer_of(to)
    if (layer ~ /^[?^!]/) unknown(layer)
    if (target ~ /^[?^!]/) unknown(target)
    if ($1 == "program" || layer == "" || layer ~ /^[?^!]/ || target == "" || may[layer] == "*" ||
        index(may[layer], " " target " ")) next
    line = shown(from) ": " layer " must not include " shown(to)
    if (!(line in seen)) print line (target ~ /^[?^!]/ ? "" : " (the order: " order ")")
    seen[line] = 1
  }
  END { print checked + 0 >"/dev/stderr" }' "$work/real" "$work/targets" "$work/edges" \
  >"$work/include-faults" 2>"$work/checked" || { cat "$work/checked"; exit 1; }
checked=$(cat "$work/checked")
if [ -s "$work/include-faults" ]; then
  cat "$work/include-faults"
  bad=1
fi

# Links between the targets of the repository's folders; a library in a folder the order does
# not know fails by itself.
declare -A executable target_folder
while read -r name; do executable[$name]=1; done <"$work/programs"
while IFS=$'\t' read -r name folder _; do target_folder[$name]=$folder; done <"$work/targets"
for name in "${!target_folder[@]}"; do
  layer=${target_folder[$name]%%/*}
  if [ -z "${executable[$name]+x}" ] && [ -z "${may[$layer]+x}" ]; then
    echo "library $name ($layer/) is in a top folder the order does not know; give it its place in scripts/check-layering.sh"
    bad=1
  fi
done
while read -r from to; do
  [ -z "${executable[$from]+x}" ] || continue
  [ -n "${target_folder[$from]+x}" ] && [ -n "${target_folder[$to]+x}" ] || continue
  layer=${target_folder[$from]%%/*}
  target=${target_folder[$to]%%/*}
  [ -n "${may[$layer]+x}" ] || continue
  checked=$((checked + 1))
  if [ -z "${may[$target]+x}" ]; then
    echo "library $from ($layer/) must not link $to ($target/), a top folder the order does not know"
    bad=1
  elif [ "${may[$layer]}" != "*" ] && [[ "${may[$layer]}" != *" $target "* ]]; then
    echo "library $from ($layer/) must not link $to ($target/) (the order: $order)"
    bad=1
  fi
done < <(sed -nE 's@^ *"node[0-9]+" -> "node[0-9]+".*// (.+) -> (.+)$@\1 \2@p' "$work/graph.dot")

if [ "$checked" -eq 0 ]; then
  echo "nothing of the project was checked: no library of $order is compiled in $build"
  exit 1
fi
if [ "$bad" -ne 0 ]; then
  echo "includes or links against the order of the libraries (see scripts/check-layering.sh)"
  exit 1
fi
echo "includes and links follow the order of the libraries ($checked files and links checked)"
