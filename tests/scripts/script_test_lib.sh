# Sourced by the tests of the repository's scripts: a scratch folder removed at exit, and
# expect, which runs a command and compares its exit status and output with what is wanted.
set -euo pipefail
scripts=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# expect <what> <status: 0 or fail> <text the output must hold, or ""> <command...>
expect() {
  local what=$1 want=$2 text=$3 status=0 out
  shift 3
  out=$("$@" 2>&1) || status=$?
  if { [ "$want" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$want" = fail ] && [ "$status" -eq 0 ]; } ||
     [[ "$out" != *"$text"* ]]; then
    echo "FAILED: $what: exit status $status, wanted $want with '$text'; output:"
    echo "$out"
    failed=1
  fi
}
