#!/bin/bash
# A developer at sea presses F9: the simulation's self-test runs and logs its summary, every check
# passed.
# Usage: self_test.sh ELLOWMERE_DRIVE
set -euo pipefail

here=$(dirname "$0")
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$1" --developer-keys --scene "$here/../scripts/idle_cinema.json" - 2>"$log" <<'SCRIPT'
wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap Continue
tap I understand
tap Continue
tap Tap to play
wait Days at sea
tap-if OK
key F9
sleep 1
SCRIPT

if ! grep -q '\[SELFTEST\] OK 37, failures 0' "$log"; then
    grep 'SELFTEST' "$log" >&2 || echo "The self-test wrote no summary." >&2
    exit 1
fi
grep -F '[SELFTEST]' "$log"
