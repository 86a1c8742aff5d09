#!/bin/bash
# A developer at sea presses F9: the simulation's self-test runs and logs its summary, every check
# passed.
# Usage: self_test.sh ELLOWMERE_DRIVE
set -euo pipefail

here=$(dirname "$0")
log=$(mktemp)
trap 'rm -f "$log"' EXIT

cat "$here/sign_up_at_sea.txt" - <<'SCRIPT' \
    | "$1" --developer-keys --scene "$here/../scripts/idle_cinema.json" - 2>"$log"
key F9
sleep 1
SCRIPT

if ! grep -q '\[SELFTEST\] OK 37, failures 0' "$log"; then
    grep 'SELFTEST' "$log" >&2 || echo "The self-test wrote no summary." >&2
    exit 1
fi
grep -F '[SELFTEST]' "$log"
