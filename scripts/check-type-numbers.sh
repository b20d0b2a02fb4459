#!/usr/bin/env bash
# Checks that no file of the repository writes the simulation types' bounds as numbers: the
# imported peak list is kPeakListType and "one past the catalogue" is kSimTypeCount
# (engine/sim_type_traits.h, engine/engine_globals.h). A new type goes before the peak list, so
# a number written for the peak list, for "outside the catalogue" or for "the last type with a
# button" goes on naming the old ones: a test then passes or fails for the wrong reason, a
# benchmark leaves the new type out, a fuzz target aborts far from the change.
# It finds the usual ways of writing one: a type compared with or set to the number (also a
# group file's "Type=" line in a test's text), passed as a type argument, in a list of types,
# and "type N", "N types", a range of types up to N in comments. Only the count's own
# definition may hold its number.
# Usage: scripts/check-type-numbers.sh [source-root]
set -euo pipefail
cd "${1:-"$(dirname "$0")/.."}"

count=$(sed -nE 's/^constexpr int kSimTypeCount = ([0-9]+);.*/\1/p' engine/engine_globals.h 2>/dev/null || true)
if [ -z "$count" ]; then
  echo "cannot read kSimTypeCount from engine/engine_globals.h"
  exit 1
fi
peak=$((count - 1))     # kPeakListType
last=$((count - 2))     # the last type with a button
n="($peak|$count)"
patterns=(
  "\w*[Tt]ype\w*(\[[^]]*\])?\)?\s*(==|!=|<=|>=|<|>|=)\s*$n\b"  # type == P, kTypes = C, "Type=P"
  "\b$n\s*(==|!=|<=|>=|<|>)\s*\w*[Tt]ype"                      # P == type
  "[Tt]ype\w*\s*(<=|>)\s*$last\b"                               # type <= P - 1
  "\w*Type\w*\((\w+,\s*)*$n\)"                                  # SelectType(P), SimTypeSetup(rec, C)
  "[Tt]ype\w*,\s*$n\)"                                          # EXPECT_EQ(gSimType, P)
  "[Tt]ype\s*:\s*\{[^}]*\b$n\b"                                 # for (type : {-1, C})
  "\btypes?\s+$n\b"                                             # "type P"
  "\b$n\s+(simulation\s+)?types?\b"                             # "C simulation types"
  "[Tt]ypes?\b[^.;\n]{0,60}(\b0|-1)\s*(\.\.|to)\s*($last|$peak)\b"  # "types 0..P", "from -1 to P"
  "\b$peak\s+(imported\s+)?peak"                                # "P imported peak list"
)
pattern=$(IFS='|'; echo "${patterns[*]}")

# Every file git knows or would add; a failing git call (no repository) fails the check.
files=$(git -c core.quotePath=false ls-files --cached --others --exclude-standard)
found=$(printf '%s\n' "$files" | sed '/^$/d' | xargs -d '\n' -r grep -nIP -- "$pattern" /dev/null |
        grep -vE '^engine/engine_globals\.h:[0-9]+:constexpr int kSimTypeCount = ' || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "a simulation type written as a number ($peak is kPeakListType, $count kSimTypeCount," \
       "$last kTypeButtonCount - 1): name it, so that a new type moves it along"
  exit 1
fi
echo "no simulation type is written as a number"
