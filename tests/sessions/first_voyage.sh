#!/bin/bash
# After the first voyage, a second start finds the same gold and cargo.
# Usage: first_voyage.sh ELLOWMERE_DRIVE [WIDTHxHEIGHT]
set -euo pipefail

drive=$1
size=${2:-1280x720}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

voyage=$(dirname "$0")/../scripts/first_voyage.txt
holdings=$("$drive" --size "$size" --profile "$profile" --time-scale 10 "$voyage" | grep -oE 'Hold [0-9]+/[0-9]+ +Gold [0-9]+')

"$drive" --size "$size" --profile "$profile" - <<END
wait Test server: online
tap Enter
key Enter
tap Tap to play
wait Ceuta
wait To City
tap-if OK
tap To City
tap Market
wait $holdings
tap Sell
tap Cork
wait In hold 9
END
