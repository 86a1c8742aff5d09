#!/bin/bash
# A pirate catches the player: laden and at sea in a gale off the Balearics, out of the newbie
# waters, he is found by a pirate who circles him, offered the pay-off, and fights in the rain.
# The world runs ten times faster, so that a pirate who hesitates tries again within seconds.
# Usage: pirate_catch.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
here=$(dirname "$0")
"$drive" --time-scale 10 --hour 12 --scene="$here/../scripts/pirate_catch.json" - <<END
wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play
wait is attacking you!
tap-if OK
shot pirate_prep.png
tap Fight
wait Playing
sleep 25
shot pirate_battle.png
END
