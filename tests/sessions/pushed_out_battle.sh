#!/bin/bash
# One account in two games, in a battle. The first attacks a pirate off Lisbon; while the battle
# plays, the second signs in and the server gives it the battle. The first leaves the battle at
# once for its title. Then the first signs in again and takes the battle back, and the second is
# left with its title in turn. Usage: pushed_out_battle.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/games.bash"

echo '{"name": "Rui Costa", "atSea": [36.6, -9.9], "heading": 90}' > "$work/scene.json"
"$drive" --profile "$work/rui" --scene "$work/scene.json" - < /dev/null
# The world has run, so its pirate waits for the next start, when the games sign in.
echo '{"newcomer": true, "atSea": [36.6, -9.9], "fleets": [{"kind": "pirate", "bearing": 60,
       "distance": 40, "ships": ["fusta"], "hull": 0.3}]}' > "$work/pirate.json"
"$drive" --profile "$work/layer" --host 127.0.0.1:1 --scene "$work/pirate.json" \
    --scene-data "$work/rui/data/server" - < /dev/null
# With the same account and data, both games join one server.
for game in first second; do
    mkdir "$work/$game"
    cp -r "$work/rui/settings" "$work/$game/"
    ln -s "$work/rui/data" "$work/$game/data"
done

# The shared sign-in short of its last steps, which wait for the sea or the port: here a game may
# go from the captain's pick straight into the battle.
sign_in_to_battle='wait Test server: online
tap Enter
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play'

# Each game lists what it shows once, a few seconds after the other took the battle: a battle
# that lost its link plays on for half a minute or more, so a slower leave shows here.
{
    echo "$sign_in_to_battle"
    echo "wait Days at sea"
    echo "tap-if OK"
    echo "wait Pirates  ×1"
    echo "sleep 1"
    echo "tap Pirates  ×1"
    echo "tap Attack the pirates"
    echo "tap Attack"
    echo "wait Playing"
    echo "shot $work/first_in_battle.png"
    hold "$work/first_in_battle.png" "$work/second_in_battle.png"
    echo "sleep 3"
    echo "texts"
    echo "shot $work/first_pushed_out.png"
    echo "tap Enter"
    echo "key Enter"
    echo "tap Tap to play"
    echo "wait Playing"
    echo "sleep 2"
    echo "shot $work/first_back_in_battle.png"
    hold "$work/first_back_in_battle.png" "$work/second_pushed_out.png"
} | "$drive" --profile "$work/first" --hour 12 - > "$work/first.log" &
first=$!

await_file "$work/first_in_battle.png"
{
    echo "$sign_in_to_battle"
    echo "wait Playing"
    echo "shot $work/second_in_battle.png"
    hold "$work/second_in_battle.png" "$work/first_back_in_battle.png"
    echo "sleep 3"
    echo "texts"
    echo "shot $work/second_pushed_out.png"
} | "$drive" --profile "$work/second" --hour 12 - > "$work/second.log" &
second=$!

wait "$first" "$second" || { cat "$work"/*.log; exit 1; }

# The title, and nothing of the battle behind it.
left() {
    grep -q "^Signed in from another device " "$1" && ! grep -q "^Retreat " "$1" ||
        { cat "$1"; exit 1; }
}
left "$work/first.log"
left "$work/second.log"
cp "$work/first_pushed_out.png" pushed_out_battle_title.png
cp "$work/first_back_in_battle.png" pushed_out_battle_back.png
