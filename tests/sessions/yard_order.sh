#!/bin/bash
# A ship ordered at a capital's yard is built while the days pass, and is collected into the fleet.
# The server's days run fast, so that the wait takes seconds.
# Usage: yard_order.sh ELLOWMERE_DRIVE
set -euo pipefail

here=$(dirname "$0")
"$1" --time-scale 40 --scene="$here/yard_order.json" "$here/yard_order.txt"
