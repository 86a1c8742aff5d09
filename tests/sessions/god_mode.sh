#!/bin/bash
# God mode through the real game and its server. Without a code the Hub's promo card refuses and
# no [GOD] button shows; with one that the operator made, the editor opens, a harbour is saved and
# a second player's game is given it, and a lane edit is staged, undone, made again and sent. The
# server's routes take the edits when it next starts. Usage: god_mode.sh ELLOWMERE_DRIVE [WIDTHxHEIGHT]
set -euo pipefail

drive=$1
size=${2:-1280x720}
server=$(dirname "$drive")/ellowmere-server
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/games.bash"

# Both lie in Lisbon, where the Menu opens the Hub. Rui keeps the first account.
prepare 'Rui Costa' '' --size "$size"
share_account rui
prepare 'Ana Reis' '' --size "$size"

# A profile's first game asks for the terms to be accepted, and the later ones do not. The question
# may take longer to come than a step that may find nothing waits for it, so its later games sign in
# with steps of their own.
sign_in_again='wait Test server: online
tap Enter
key Enter
tap Tap to play
gone Setting sail
tap-if OK'

# The promo card is on the last page of the settings: the sixth wide, the third upright. Where it
# lies on that page depends on the cards before it, and a development build has one more, so its
# field is found by the card's title.
promo_card='tap Menu
wait Telegram
tap Settings
tap >
landscape wait 2/6
landscape tap >
landscape wait 3/6
landscape tap >
landscape wait 4/6
landscape tap >
landscape wait 5/6
landscape tap >
landscape wait 6/6
portrait wait 2/3
portrait tap >
portrait wait 3/3
tap-field Promo code'

"$drive" --size "$size" --profile "$work/ana" - <<END
$sign_in
$promo_card
type DEV-AAAAA-BBBBB-CCCCC-DDDDD
tap Redeem
wait Unknown code.
shot $work/promo_refused.png
landscape tap-at 1200 72
portrait tap-at 641 72
gone Settings
sleep 1
gone [GOD]
END

lanes() {
    sed -n 's/.*corridors: [0-9]* nodes, \([0-9]*\) lanes.*/\1/p' "$work/ana/data/server/output.log" | tail -1
}
lanes_before=$(lanes)
code=$("$server" --make-developer-code --data "$work/ana/data/server")

# Keeps the game running until FILE is made, or the session has ended.
hold_until() {
    for _ in {1..1500}; do
        [[ -e $1 || ! -d $work ]] && return
        echo 'sleep 0.1'
        sleep 0.2
    done
}

# Rui plays meanwhile, and is told of the harbour that Ana saves. His game started the server,
# which stops when his game ends, so he plays on until hers has ended, however long she takes.
{
    echo "$sign_in"
    echo "sleep 1"
    echo "shot $work/rui_ready.png"
    hold_until "$work/ana_done"
} | "$drive" --size "$size" --profile "$work/rui" - > "$work/rui.log" 2>&1 &
rui=$!
await_file "$work/rui_ready.png"

"$drive" --size "$size" --profile "$work/ana" - <<END
$sign_in_again
$promo_card
type $code
tap Redeem
wait Developer access granted.
landscape tap-at 1200 72
portrait tap-at 641 72
gone Settings
tap [GOD]
wait 1/3 Harbor
tap D
tap-at 560 520
wait D (entry / mooring) placed
tap Save
wait Harbour of Lisbon updated.
shot $work/god_harbour.png
tap-at 245 25
wait 2/3 Network
tap Node
tap-at 420 560
wait New Gate node
tap Undo
wait Undone. Staged edits: 0
tap-at 420 560
wait New Gate node
tap Delete
landscape tap-at 430 452
portrait tap-at 60 803
wait marked for deletion.
tap Send 2
wait OK: 2 lane edits staged
shot $work/god_network.png
tap Exit
gone 2/3 Network
END
touch "$work/ana_done"
# A fault's trace ends his log.
wait "$rui" || { sed -n '/^\*\*\* SIG/,$p' "$work/rui.log"; exit 1; }
grep -q "\[GOD\] the server's harbour of" "$work/rui.log" || { tail -5 "$work/rui.log"; exit 1; }

# The next start of the server takes the staged edit into its lanes.
"$drive" --size "$size" --profile "$work/ana" - <<END
$sign_in_again
END
# The lane that Ana marked is gone from the routes; the new gate, which joins nothing, changes none.
log=$work/ana/data/server/output.log
grep -q "1 of 2 staged lane edits taken" "$log" || { grep Corridors "$log"; exit 1; }
[[ $(lanes) == $((lanes_before - 1)) ]] || { grep Corridors "$log"; exit 1; }
echo "god mode: refused without a code; with one, a harbour and a lane edit reached the server"
