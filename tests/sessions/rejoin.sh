#!/bin/bash
# A battle goes on without the player: he attacks a pirate, orders his fleet to close, and the game
# (with its own server) is closed in the middle of the battle. When he comes back he is taken into
# the same battle where it stands, with his order, and not to its start. Usage: rejoin.sh
# ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile=$work/profile
# A sound pirate, who fights on for turns.
echo '{"atSea": [36.6, -9.9], "heading": 90,
       "fleets": [{"kind": "pirate", "bearing": 60, "distance": 40, "ships": ["fusta"]}]}' \
    > "$work/scene.json"

"$drive" --profile "$profile" --hour 12 --scene="$work/scene.json" - <<END
wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play
wait Pirates  ×1
tap-if OK
sleep 1
tap Pirates  ×1
tap Attack the pirates
wait You are about to attack
tap Attack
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
