#!/usr/bin/env bash
# The include-order check on small trees: an include that climbs with "../", one in a .inc file
# and one in a file that only declares main() are found; a program's main() file may include
# what it needs.
# Usage: check_layering_test.sh <scripts folder>
source "$(dirname "$0")/script_test_lib.sh"

# A tree of engine/ and documents/ (documents stands above engine) with one extra line.
tree() {  # name file line
  local dir=$scratch/$1
  mkdir -p "$dir/engine" "$dir/documents"
  printf '#pragma once\n' >"$dir/engine/spin.h"
  printf '#pragma once\n' >"$dir/documents/record.h"
  printf '#include "engine/spin.h"\n#include "spin.h"\n#include <vector>\n' >"$dir/engine/nspin.cpp"
  printf '#include "engine/spin.h"\n' >"$dir/documents/record.cpp"
  printf '%s\n' "$3" >>"$dir/$2"
  echo "$dir"
}
check() { bash "$scripts/check-layering.sh" "$1"; }

expect "a tree in order" 0 "follow the order" check "$(tree clean engine/nspin.cpp '')"
expect "an include climbing out of its folder" fail "engine/nspin.cpp:4: engine must not" \
  check "$(tree climb engine/nspin.cpp '#include "../documents/record.h"')"
expect "an include in a .inc file" fail "engine/kernel.inc:1: engine must not" \
  check "$(tree inc engine/kernel.inc '#include "documents/record.h"')"
expect "a declaration of main" fail "engine/nspin.cpp:5: engine must not" \
  check "$(tree declared engine/nspin.cpp $'int main();\n#include "documents/record.h"')"
expect "a program's main" 0 "follow the order" \
  check "$(tree program engine/nspin.cpp $'#include "documents/record.h"\nint main(int argc,\n         char** argv) {}')"
exit $failed
