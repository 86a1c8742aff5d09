#!/bin/bash
# Two games in one world: one sails out of port to where the other lies, and each sees the other's
# fleet and name. Usage: in_sight.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/games.bash"

# Rui keeps the first account, in Lisbon. With the same port and data, his game joins the same
# server. Ana lies at anchor off the mouth of the Tagus, where he comes out.
prepare 'Rui Costa' '"port": "lisboa"'
share_account rui
prepare 'Ana Reis' '"atSea": [38.45, -9.4], "heading": 90'

{
    echo "$sign_in"
    echo "wait To City"
    echo "shot $work/rui_in_port.png"
    hold "$work/rui_in_port.png" "$work/ana_alone.png"
    echo "tap Pier"
    echo "tap Set sail"
    echo "gone To City"
    echo "wait Ana Reis"
    echo "sleep 3"
    echo "wait Ana Reis"
    echo "shot $work/rui_sees.png"
    hold "$work/rui_sees.png" "$work/ana_sees.png"
} | "$drive" --profile "$work/rui" --hour 12 - &
rui=$!

await_file "$work/rui_in_port.png"
{
    echo "$sign_in"
    echo "wait Days at sea"
    # A fleet in port is no one's contact.
    echo "gone Rui Costa"
    echo "shot $work/ana_alone.png"
    echo "wait Rui Costa"
    echo "sleep 3"
    echo "wait Rui Costa"
    echo "shot $work/ana_sees.png"
    hold "$work/ana_sees.png" "$work/rui_sees.png"
} | "$drive" --profile "$work/ana" --hour 12 -
wait "$rui"

# Each game saw the other's fleet, and still did a moment later.
[[ -e $work/rui_sees.png && -e $work/ana_sees.png ]]
cp "$work/rui_sees.png" in_sight_rui.png
cp "$work/ana_sees.png" in_sight_ana.png
