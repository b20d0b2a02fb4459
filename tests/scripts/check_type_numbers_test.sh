#!/usr/bin/env bash
# The check that no simulation type is written as a number, on a small repository whose
# catalogue has 12 types (the peak list 11): each planted way of writing a type's number fails
# it, named types and other numbers pass, and the repository itself passes.
# Usage: check_type_numbers_test.sh <scripts folder>
source "$(dirname "$0")/script_test_lib.sh"

repo() {
  local dir=$scratch/$1
  mkdir -p "$dir/scripts" "$dir/engine" "$dir/tests"
  cp "$scripts/check-type-numbers.sh" "$dir/scripts/"
  printf 'constexpr int kSimTypeCount = 12;  // types 0 .. kSimTypeCount - 1\n' >"$dir/engine/engine_globals.h"
  printf 'if (gSimType == kPeakListType) CalcSpectrum(-1);\nx = Pardata[11] + 12;\nfor (int t = 0; t < 11; ++t) {}\n' \
    >"$dir/engine/calc.cpp"
  git -C "$dir" init -q
  echo "$dir"
}
check() { bash "$1/scripts/check-type-numbers.sh" "$1"; }

# name | wanted status | text the output must hold | the lines the case writes to tests/a.cpp,
# parted by ¶
cases=(
  "named types and other numbers|0|no simulation type is written as a number|"
  "a comparison with the peak list|fail|tests/a.cpp:1:|if (result != -1 || gSimType != 11) std::abort();"
  "the count as a number|fail|tests/a.cpp:1:|constexpr int kTypes = 12;"
  "the last type with a button as a bound|fail|tests/a.cpp:1:|for (int type = 1; type <= 10; ++type) b->Arg(type);"
  "a type argument|fail|tests/a.cpp:1:|  SimTypeSetup(rec, 12);"
  "an expected type|fail|tests/a.cpp:1:|    EXPECT_EQ(gSimType, 11);"
  "a list of types|fail|tests/a.cpp:1:|  for (int16_t type : {int16_t(-1), int16_t(12), int16_t(300)}) {"
  "a group file's text|fail|tests/a.cpp:1:|  WriteAll(f, \"[SaveRestore 0]\\r\\nType=11\\r\\n\");"
  "a comment|fail|tests/a.cpp:1:|// A pasted listing becomes type 11 with its lines."
  "a range in a comment|fail|tests/a.cpp:1:|// The type of an item's Type text: a whole number from -1 to 11."
  "a case label of a switch on a type|fail|tests/a.cpp:3:|switch (gSimType) {¶  case 3: break;¶  case 11: Peaks();¶}"
  "a bound below the last type with a button|fail|tests/a.cpp:1:|if (gSimType >= 10) return;"
  "a name that takes a type's value|fail|tests/a.cpp:3:|void F() {¶  const int t = gSimType;¶  if (t == 11) Peaks();¶}"
  "a switch on such a name|fail|tests/a.cpp:3:|const int16_t t = item.type;¶switch (t) {¶  case 11: break;¶}"
  "a type argument spaced out|fail|tests/a.cpp:1:|SelectType( 11 );"
  "the type's integer|fail|tests/a.cpp:1:|Show(int16_t{11});"
  "a cast type set|fail|tests/a.cpp:1:|gSimType = static_cast<int16_t>(11);"
  "a list of types with braced numbers|fail|tests/a.cpp:1:|for (int16_t type : {int16_t{-1}, int16_t{12}}) Try(type);"
  "a loop over types|fail|tests/a.cpp:1:|for (int t = 0; t < 12; ++t) {¶  SelectType(t);¶}"
  "a loop over the table of types|fail|tests/a.cpp:2:|void G() {¶  for (int i = 12; i > 0; --i) gSimTypes[i - 1].order = 0;¶}"
  "the count braced|fail|tests/a.cpp:1:|constexpr int kTypes{12};"
  "shape, parameter and other switches|0|no simulation type is written as a number|switch (shape) { case 11: break; }¶switch (Pardata[i]) {¶  case 12: break;¶}¶switch (gSimType) {¶  case 10: switch (par) { case 11: break; }¶}¶void K() { const int t = gSimType; Use(t); }¶void H() {¶  for (int t = 0; t < 12; ++t) x[t] = 0;¶}"
)
n=0
for row in "${cases[@]}"; do
  name=${row%%|*} row=${row#*|}
  want=${row%%|*} row=${row#*|}
  text=${row%%|*} line=${row#*|}
  n=$((n + 1))
  dir=$(repo "case$n")
  [ -z "$line" ] || printf '%s\n' "${line//¶/$'\n'}" >"$dir/tests/a.cpp"
  expect "$name" "$want" "$text" check "$dir"
done

dir=$(repo nocount)
: >"$dir/engine/engine_globals.h"
expect "no count to read" fail "cannot read kSimTypeCount" check "$dir"
dir=$(repo norepo)
rm -rf "$dir/.git"
expect "a folder git does not know" fail "not a git repository" check "$dir"
if git -C "$scripts/.." rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  expect "the repository" 0 "no simulation type is written as a number" check "$scripts/.."
else
  echo "the sources are no git checkout: the repository itself was not checked"
fi
exit $failed
