#!/bin/bash
# The game's own server dies in the middle of a battle: the game starts it again, and the player,
# who has not closed the game, is taken back into the battle where it stands. Usage:
# server_dies.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile=$work/profile
# He signs up at sea beside a sound pirate, who fights on for turns, and attacks him.
cat "$here/pirate_attack.txt" - <<END \
    | "$drive" --profile "$profile" --hour 12 --scene="$here/pirate_attack.json" - > "$work/game.log" &
wait seg 2/40
# Past the lock at the turn's end.
sleep 7
tap STANCE
tap Aggressive
sleep 2
shot $work/kill.png
# The battle plays on what it has, and says that it waits for the server.
wait Waiting for the server
shot server_dies_waiting.png
wait Playing
shot server_dies_back.png
# His order stands, and the battle goes on.
wait seg 3/40
wait Aggressive
shot server_dies_on.png
END
game=$!

for _ in {1..900}; do
    [[ -e $work/kill.png ]] && break
    kill -0 $game 2>/dev/null || { wait $game; exit 1; }
    sleep 0.2
done
kill -9 "$(pgrep -f -- "--data $profile/data/server")"
wait $game || { cat "$work/game.log"; exit 1; }
grep -a 'the battle [0-9]* goes on from turn' "$profile/data/server/output.log"
