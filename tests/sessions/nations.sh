#!/bin/bash
# The first voyage, for a captain of each nation from his own home port: account, consent, the
# nation picked on the creation screen, a purchase, the pier, the autopilot to a port nearby, and a
# sale there. A few games play at once, in a faster world.
# Usage: nations.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
at_once=3

# Taps on the creation screen's right arrow | title | home port | good | region | destination.
# Each good is one that the destination does not make itself, and so buys.
nations=(
    "0|Kingdom of Portugal|Lisbon|Cork|Iberia & Atlantic|Ceuta"
    "1|Kingdom of Spain|Seville|Cork|Iberia & Atlantic|Ceuta"
    "2|Kingdom of England|London|Linen|Northern Europe|Antwerp"
    "3|Kingdom of France|Marseille|Grain|Western Mediterranean|Genoa"
    "4|Italian States|Genoa|Citrus fruit|Western Mediterranean|Marseille"
    "5|Ottoman Empire|Constantinople|Grain|Eastern Mediterranean|Smyrna"
    "6|Kingdom of Sweden|Stockholm|Copper|Northern Europe|Kalmar"
)

# At 1280x720.
next_nation='tap-at 669 76'
close_market='landscape tap-at 1222 54
portrait tap-at 655 60'

# The script of one nation's voyage.
voyage() {
    local taps title home good region port
    IFS='|' read -r taps title home good region port <<< "$1"
    cat <<END
wait Test server: online
tap New account
wait Create a new account?
landscape tap-at 585 605
portrait tap-at 305 805
tap I accept the Terms
tap I understand
tap Continue
tap New captain
wait Kingdom of Portugal
$(for ((i = 0; i < taps; ++i)); do echo "$next_nation"; done)
wait $title
tap Set sail
gone Setting sail
wait $home
tap-if OK

tap To City
tap Market
wait Market · $home
tap $good
tap +10
wait In hold 10
$close_market

tap Pier
tap Fill stores ·
gone 20.0 /
tap Choose destination
tap $region
tap $port
wait → $port
gone To City

wait $port
wait To City
# What the lookout saw on the way, if anything.
tap-if Close
tap To City
tap Market
wait Market · $port
tap Sell
tap $good
wait All
tap -1
wait Sold: $good
wait In hold 9
shot nations_$home.png
END
}

# Plays one voyage in a folder of its own, and keeps its output there.
play() {
    local home
    home=$(cut -d'|' -f3 <<< "$1")
    mkdir "$work/$home"
    voyage "$1" > "$work/$home/voyage.txt"
    if (cd "$work/$home" && "$drive" --time-scale 20 voyage.txt > out.txt 2>&1); then
        cp "$work/$home/nations_$home.png" .
        touch "$work/$home/sold"
        echo "$home: sold"
    else
        echo "$home: FAILED"
        # Its last words, then the whole trace of a fault, whose innermost frames a tail would cut.
        grep -v '^[0-9:.]* I ' "$work/$home/out.txt" | sed '/^\*\*\* SIG/Q' | tail -n 30
        sed -n '/^\*\*\* SIG/,$p' "$work/$home/out.txt"
        cp "$work/$home/drive-failure.png" "nations_${home}_failure.png" || true
    fi
}

for nation in "${nations[@]}"; do
    while (($(jobs -rp | wc -l) >= at_once)); do wait -n || true; done
    play "$nation" &
done
wait

for nation in "${nations[@]}"; do
    [[ -e $work/$(cut -d'|' -f3 <<< "$nation")/sold ]] || exit 1
done
