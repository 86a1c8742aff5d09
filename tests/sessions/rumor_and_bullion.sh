#!/bin/bash
# Online, a rumor saved at the tavern is kept by the server, which refuses it a second time; and a bar
# of the crown's bullion is bought at the treasury.
# Usage: rumor_and_bullion.sh ELLOWMERE_DRIVE
set -euo pipefail

here=$(dirname "$0")
"$1" --scene="$here/rumor_and_bullion.json" "$here/rumor_and_bullion.txt"
