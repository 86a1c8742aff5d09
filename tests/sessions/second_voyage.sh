#!/bin/bash
# A newcomer's second voyage, through the whole game: he signs up at the sign-in screen, makes a
# captain of his own look, trades a caravel for a sloop at Lisbon's yard and paints her, sets his
# fleet's battle orders in the Hub, buys cork and sails. Off the coast, out of the navies' way,
# three battered pirate galleons sail together; he makes for them and attacks, and commands the
# battle with a stance, a focus and a move order. The server is killed in the middle of it and the
# game closed; started again, the game takes him back into the battle, which has gone on; the
# pirates run, and he lets them go. He sails home, saves a rumour to his journal and sells a ship. A
# second start finds the same captain, gold, ships, paint, orders and journal, in a harbour that can
# be heard.
# Usage: second_voyage.sh ELLOWMERE_DRIVE [WIDTHxHEIGHT]
set -euo pipefail

drive=$1
size=${2:-1280x720}
read -r screen_width screen_height <<< "${size/x/ }"
# His own ship lies in the middle of the top view.
middle_x=$((screen_width / 2)) middle_y=$((screen_height / 2))
# The minimap and the buttons take the top left corner upright, and the top right one wide; the
# helm takes the bottom of the screen.
if ((screen_width > screen_height)); then
    clear_left=250 clear_right=250 clear_top=150 clear_bottom=200
else
    clear_left=60 clear_right=60 clear_top=300 clear_bottom=280
fi
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/games.bash"
profile=$work/profile
# The steps that read what the game printed may come before the game has started to print it.
: > "$work/voyage.log"
: > "$work/home.log"

# The three galleons sail together north-west of the Tagus, where no navy's course runs: a fleet of
# three ships, as the world's own pirates never are. Under full sail he looks for them in the top
# view, drawn back, and steers most of the way toward them, and again from there; on the way he
# opens their card, and attacks once they are within reach, as often as they slip out of it.
attack() {
    echo 'landscape tap-at 1086 577'
    echo 'portrait tap-at 519 1131'
    echo 'landscape tap-at 1086 577'
    echo 'portrait tap-at 519 1131'
    echo 'sleep 2'
    echo 'shot voyage_sea.png'
    echo 'landscape tap-at 1111 106'
    echo 'portrait tap-at 41 246'
    echo 'wait Bug'
    echo 'wheel 4'
    echo 'wheel 4'
    local seen card x y width height closer=1 charted= zoomed=0
    for try in {1..80}; do
        seen=$(wc -l < "$work/voyage.log")
        echo 'sleep 1'
        echo 'texts'
        echo "shot $work/try$try.png"
        await_file "$work/try$try.png" || return 0
        card=$(tail -n +$((seen + 1)) "$work/voyage.log")
        if grep -q 'You are about to attack' <<< "$card"; then
            return
        elif grep -q 'Within attack range' <<< "$card"; then
            # They may have drawn out of reach again by the time his finger lands.
            echo 'tap Attack the pirates'
            continue
        elif grep -q 'Select fleet' <<< "$card"; then
            # Two under his finger: the nearer.
            local nearest
            nearest=$(grep -oE '^[0-9]+ km away \[[0-9 ]+\]' <<< "$card" | sort -n | head -1)
            read -r _ _ _ x y width height <<< "$(tr -d '[]' <<< "$nearest")"
            echo "tap-at $((x + width / 2)) $((y + height / 2))"
            continue
        elif grep -q 'come closer' <<< "$card"; then
            echo 'tap Close'
            closer=1
            continue
        elif grep -q '^Autopilot: region\|^World map' <<< "$card"; then
            # His own marker, or the minimap, took the tap.
            echo 'landscape tap-at 1202 72'
            echo 'portrait tap-at 641 72'
            continue
        fi
        read -r _ _ x y width height <<< "$(grep -oE '^Pirates  ×3 \[[0-9 ]+\]' <<< "$card" |
            tail -1 | tr -d '[]')"
        [[ -n $x ]] || continue
        ((x += width / 2, y += height / 2))
        local near=$(((x - middle_x) ** 2 + (y - middle_y) ** 2 < 100 ** 2))
        local clear=$((x > clear_left && x < screen_width - clear_right && y > clear_top &&
            y < screen_height - clear_bottom))
        local waypoint=0
        if grep -q '^→ waypoint' <<< "$card"; then waypoint=1; fi
        # A short course may be sailed by the time he looks again, most of all in a slow game; so
        # once he has sailed since their last card he opens it again, waypoint or none, as they
        # may be within reach. Only stepping on toward their label, he could follow them beside
        # their hulls for ever, drawn in as far as he goes, and never look at their card.
        if ((near && zoomed < 3)); then
            # So near his own marker that it would take the tap: drawn in closer.
            echo 'wheel -4'
            ((zoomed += 1))
        elif ((closer || (!waypoint && (near || !clear)))); then
            # The sea most of the way from his ship, in the middle of the view, to theirs.
            echo "tap-at $((middle_x + (x - middle_x) * 6 / 10))" \
                "$((middle_y + (y - middle_y) * 6 / 10))"
            closer=0
            if [[ -z $charted ]]; then
                charted=1
                echo 'sleep 1'
                echo 'shot voyage_chart.png'
            fi
        elif ((clear)); then
            # Their label, once it is clear of the minimap, the buttons and the edges.
            echo "tap-at $x $y"
        fi
    done
}


# Home, chosen in the top view, where his own marker lies in the middle of the screen; a fleet's
# label there may take the tap instead.
home() {
    echo 'landscape tap-at 1111 106'
    echo 'portrait tap-at 41 246'
    echo 'wait Bug'
    for try in {1..5}; do
        local seen
        seen=$(wc -l < "$work/home.log")
        echo "tap-at $middle_x $middle_y"
        echo 'sleep 1'
        echo 'texts'
        echo "shot $work/home$try.png"
        await_file "$work/home$try.png" || return 0
        if tail -n +$((seen + 1)) "$work/home.log" | grep -q 'Iberia & Atlantic'; then
            echo 'tap Iberia & Atlantic'
            echo 'tap Lisbon'
            return
        fi
        echo 'tap-if Close'
    done
}
# The pirate, whom the camera keeps in the middle of the screen above the orders: the first tap on
# her marks her fleet, the next makes her his focus. Battered as she is, she runs from the first
# moment, and which way she turns depends on the wind and on how he came upon her; seen from astern
# she is a narrow mark, and a tap that lands beside her changes nothing. So until her fleet is
# marked he taps about where the camera keeps her, on either side of her course and a little higher
# each time; once it is, he taps straight below the badge of the marked fleet, at the depth of the
# hull that its brackets surround, which is as far below their top as they are wide: a little
# deeper each time, and then again from the top.
target_and_focus() {
    local seen screen aim= targeted= x y width height
    local wide=(720 440 680 400 720 360 680 320) upright=(430 740 455 700 430 660 455 620)
    for try in {1..12}; do
        seen=$(wc -l < "$work/voyage.log")
        if [[ -n $aim ]]; then
            echo "tap-at $aim"
        else
            echo "landscape tap-at ${wide[try % 4 * 2]} ${wide[try % 4 * 2 + 1]}"
            echo "portrait tap-at ${upright[try % 4 * 2]} ${upright[try % 4 * 2 + 1]}"
        fi
        echo 'sleep 1'
        echo 'texts'
        echo "shot $work/aim$try.png"
        await_file "$work/aim$try.png" || return 0
        screen=$(tail -n +$((seen + 1)) "$work/voyage.log")
        read -r _ _ x y width height <<< "$(grep -oE '^TARGET FLEET \[[0-9 ]+\]' <<< "$screen" |
            tail -1 | tr -d '[]')"
        [[ -z $x ]] || targeted=1
        if grep -q '^FOCUS \[' <<< "$screen"; then
            [[ -n $targeted ]] || echo 'wait TARGET FLEET'
            return
        fi
        # The badge keeps to the screen: pushed against its edge, it is no longer above her.
        aim=
        if [[ -n $x ]] && ((x > 10 && x + width < screen_width - 10)); then
            aim="$((x + width / 2)) $((y + height + 5 + 20 * (try % 4 + 1)))"
        fi
    done
    echo 'wait FOCUS'
}
# The caravel's price, which is less for what she took in the battle: her card gives her name, her
# price and her class, in that order.
sell_caravel() {
    local seen price
    seen=$(wc -l < "$work/home.log")
    echo 'wait · Caravel ·'
    echo 'texts'
    echo "shot $work/yard.png"
    await_file "$work/yard.png" || return 0
    price=$(tail -n +$((seen + 1)) "$work/home.log" | grep -B1 '· Caravel ·' |
        grep -oE '^Sell [0-9]+' | head -1)
    echo "tap $price"
    echo "tap $price"
}

{
    cat <<END
wait Test server: online
sleep 2
shot voyage_signin.png
tap New account
wait Create a new account?
landscape tap-at 585 605
portrait tap-at 305 805
tap I accept the Terms
tap I understand
tap Continue
tap New captain
wait Kingdom of Portugal
tap Eastern
tap Formal
sleep 1
shot voyage_creation.png
tap Set sail
wait To City
tap-if OK
sleep 3
shot voyage_harbour.png
tap To City
sleep 2
shot voyage_town.png

# A newcomer may not have more ships than he has, so the sloop takes a caravel's place.
tap Shipyard
tap Sloop
shot voyage_shipyard.png
tap Replace a ship
wait Choose the ship to replace
tap Sell: get 750
wait What happens to
tap Sell 
wait Replace the ship?
tap Yes
wait Gold 6750
tap Paint & Decor
tap >
tap >
wait Ship 3/3
tap Aged Teak
wait Hull Paint: Aged Teak
shot voyage_paint.png
tap-at 58 54

tap Menu
wait Telegram
shot voyage_hub.png
tap Fleet
wait 3/1 ships
landscape tap-at 1202 287
portrait tap-at 641 287
tap Behavior: Defensive
wait Behavior: Aggressive
tap-at 58 54
tap-at 58 54

wait Market
tap Market
tap Cork
tap +10
wait In hold 10
landscape tap-at 1222 54
portrait tap-at 655 60
tap Pier
tap Fill stores ·
tap Choose destination
tap Iberia & Atlantic
tap Funchal
wait → Funchal
gone To City
sleep 2
shot voyage_leaving.png
wait Days at sea
END
    attack
    cat <<END
wait You are about to attack
tap Attack
wait Playing

# The Hub's orders are the battle's first; he holds back a little, to keep the pirate in range.
wait Closes, boarders hit bow / stern
tap STANCE
tap Defensive
gone Keeps far away
# The camera on the pirate, drawn back until she lies in the middle of the screen, above the orders.
tap Enemy Flagship
landscape tap-at 640 200
portrait tap-at 360 420
wheel -4
wheel -4
sleep 3
END
    target_and_focus
    cat <<END
shot voyage_focus.png
# A press held on the sea sends his fleet there.
tap Director
landscape hold 640 300 760 300 1
portrait hold 360 500 480 500 1
sleep 2
shot voyage_battle.png
wait seg 2/40
shot $work/kill.png
sleep 3
END
} | "$drive" --size "$size" --profile "$profile" --hour 11 --scene="$here/second_voyage.json" - \
    > "$work/voyage.log" &
game=$!

# In the middle of the battle, once he has given his orders, the server is killed, and the game
# closed after it.
while [ ! -f "$work/kill.png" ]; do
    kill -0 $game 2>/dev/null || { wait $game; exit 1; }
    sleep 0.2
done
orders=$(grep -a 'orders for turn' "$profile/data/server/output.log")
server=$(pgrep -f -- "--data $profile/data/server")
kill -9 "$server"
wait $game
echo "$orders"
grep -F 'bc_cmd|doc|1|-1|-1' <<< "$orders"
grep -E 'bc_cmd\|-1\|-1\|-1\|[0-9]+\|' <<< "$orders"
grep -F 'bc_cmd|goto|' <<< "$orders"

# His game started again starts its server, which takes up the battle where it stood; he is taken
# back into it, lets the pirate go, and sails home.
{
    cat <<END
wait Test server: online
tap Enter
key Enter
tap-if Tap to play
wait Playing
tap-if Stop Pursuit — Victory (Enemy Fled)
wait You stopped the pursuit
shot voyage_won.png
wait Friendly Lost
shot voyage_result.png
# The card takes no tap in its first moment.
sleep 1
tap Continue
gone Friendly Lost

wait Days at sea
END
    home
    cat <<END
wait To City
tap-if Close
tap To City
# A rumour heard at the tavern, for the journal.
tap Tavern
tap Rumors
tap Treat everyone
wait The patrons have been treated today
gone No rumors yet
landscape tap-at 308 430
portrait tap-at 346 640
tap Save the selected rumor to the journal
wait Saved to the journal.
tap-at 58 54
# Lisbon buys none of what it sells, so he sells a caravel that his leadership cannot command.
tap Shipyard
tap Your fleet
END
    sell_caravel
    cat <<END
tap-if Yes
wait Fleet 2/1
sleep 1
texts
tap-at 58 54
tap Menu
tap Journal
wait Saved rumors · 1
shot voyage_journal.png
texts
tap-at 58 54
tap Fleet
wait ships ·
texts
END
} | "$drive" --size "$size" --profile "$profile" --time-scale 2 --hour 11 - > "$work/home.log"
# It goes on from the second turn, which was fought when the server was killed, or from the third
# when a slow game showed the second so late that the server had begun the next.
grep -aE 'the battle [0-9]+ goes on from turn [2-9]' "$profile/data/server/output.log"
grep -a 'orders for turn [3-9]: bc_cmd|stop' "$profile/data/server/output.log"

# The second start: the same captain in Lisbon's harbour, which is heard, with his gold, his ships,
# the sloop's paint, his fleet's orders and his journal.
holdings=$(grep -oE 'Gold [0-9]+ +Fleet 2/1' "$work/home.log" | tail -1)
[[ -n $holdings ]]
journal=$(grep -oE 'Saved rumors · [0-9]+' "$work/home.log" | tail -1)
ships=$(grep -oE '[0-9]+/[0-9]+ ships' "$work/home.log" | tail -1)
"$drive" --size "$size" --profile "$profile" --hour 11 --record-sound "$work/harbour.wav" - \
    > "$work/again.log" <<END
wait Test server: online
tap Enter
key Enter
wait Your captains
shot voyage_captains.png
tap Tap to play
wait To City
tap-if OK
sleep 8
tap To City
tap Shipyard
wait $holdings
tap Paint & Decor
tap >
wait Ship 2/2
wait Sloop
wait Hull Paint: Aged Teak
tap-at 58 54
tap Menu
tap Journal
wait $journal
tap-at 58 54
tap Fleet
wait $ships
# Upright his two ships leave room for the orders on the first page.
landscape tap-at 1202 287
wait Behavior: Aggressive
END
# The harbour's ambience under the music: most seconds of the mix are well above silence.
python3 - "$work/harbour.wav" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as mix:
    rate, channels = mix.getframerate(), mix.getnchannels()
    samples = array.array('h', mix.readframes(mix.getnframes()))
second = rate * channels
loud = 0
for start in range(0, len(samples) - second + 1, second):
    window = samples[start:start + second]
    rms = (sum(s * s for s in window) / len(window)) ** 0.5 / 32768
    loud += rms > 0.003
seconds = len(samples) // second
print(f"{loud} of {seconds} seconds of the harbour's mix are heard")
sys.exit(0 if seconds > 0 and loud >= seconds // 2 else 1)
PY
