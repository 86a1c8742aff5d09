#!/bin/bash
# A battle goes on without the player: he attacks a pirate, orders his fleet to close, and the game
# (with its own server) is closed in the middle of the battle. When he comes back he is taken into
# the same battle where it stands, with his order, and not to its start. Usage: rejoin.sh
# ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile=$work/profile
# He signs up at sea beside a sound pirate, who fights on for turns, and attacks him.
cat "$here/pirate_attack.txt" - <<END \
    | "$drive" --profile "$profile" --hour 12 --scene="$here/pirate_attack.json" -
wait Playing
sleep 3
tap STANCE
tap Aggressive
wait seg 2/40
shot rejoin_before.png
END

"$drive" --profile "$profile" --hour 12 - <<END
wait Test server: online
tap Enter
key Enter
tap-if Tap to play
wait Playing
sleep 2
shot rejoin_back.png
wait Aggressive
wait seg 3/40
shot rejoin_after.png
END
