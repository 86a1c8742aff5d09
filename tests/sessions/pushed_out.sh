#!/bin/bash
# One account in two games, and a third player beside them. While the first lies in Ceuta, the
# second signs in: the first is left with its title, and nothing behind it is drawn or takes a tap.
# The second sails out to where Ana lies; then the first signs in again, and at once sees her and
# the right count of players, as she sees him. Usage: pushed_out.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/games.bash"

# Both of Rui's games keep the first account; with the same data they join one server.
prepare 'Rui Costa' '"port": "ceuta"'
share_account first
share_account second
prepare 'Ana Reis' '"atSea": [35.95, -5.3], "heading": 90'

{
    echo "$sign_in"
    echo "shot $work/ana_in.png"
    hold "$work/ana_in.png" "$work/first_back.png"
    echo "sleep 4"
    echo "texts"
    echo "shot $work/ana_sees.png"
    hold "$work/ana_sees.png" "$work/first_sees.png"
} | "$drive" --profile "$work/ana" --hour 12 - > "$work/ana.log" &
ana=$!

await_file "$work/ana_in.png"
{
    echo "$sign_in"
    echo "wait To City"
    echo "shot $work/first_in_port.png"
    hold "$work/first_in_port.png" "$work/second_in_port.png"
    echo "wait Signed in from another device"
    # Nothing of the port is left behind the title, and where "To City" was a tap does nothing.
    echo "gone To City"
    echo "gone Pier"
    echo "shot $work/first_pushed_out.png"
    echo "tap-at 1223 465"
    echo "sleep 1"
    echo "gone Back to Ship"
    echo "wait Signed in from another device"
    hold "$work/first_pushed_out.png" "$work/second_at_sea.png"
    echo "tap Enter"
    echo "key Enter"
    echo "tap Tap to play"
    echo "gone Tap to play"
    echo "shot $work/first_back.png"
    echo "sleep 4"
    echo "texts"
    echo "shot $work/first_sees.png"
    hold "$work/first_sees.png" "$work/ana_sees.png"
} | "$drive" --profile "$work/first" --hour 12 - > "$work/first.log" &
first=$!

await_file "$work/first_in_port.png"
{
    echo "$sign_in"
    echo "wait To City"
    echo "shot $work/second_in_port.png"
    hold "$work/second_in_port.png" "$work/first_pushed_out.png"
    echo "tap Pier"
    echo "tap Set sail"
    echo "gone To City"
    echo "wait Ana Reis"
    echo "shot $work/second_at_sea.png"
    echo "wait Signed in from another device"
} | "$drive" --profile "$work/second" --hour 12 - > "$work/second.log" &
second=$!

wait "$ana" "$first" "$second" || { cat "$work"/*.log; exit 1; }

# Four seconds after he is back, each sees the other, and both count two players.
sees() {
    grep -q "^$2 " "$1" && grep -q "^2 online " "$1" || { cat "$1"; exit 1; }
}
sees "$work/first.log" 'Ana Reis'
sees "$work/ana.log" 'Rui Costa'
cp "$work/first_pushed_out.png" pushed_out_title.png
cp "$work/first_sees.png" pushed_out_back.png
