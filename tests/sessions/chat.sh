#!/bin/bash
# Two games in one world: a message, an answer, and muting.
# Usage: chat.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# At 1280x720.
open_chat='landscape tap-at 1240 106
portrait tap-at 174 246'

# Gives the profile "ana" an account whose captain is at sea.
prepare() {
    echo "{\"name\": \"$1\", \"atSea\": [36.5, $2]}" > "$work/scene.json"
    "$drive" --profile "$work/ana" --scene "$work/scene.json" - < /dev/null
}

# Rui keeps the first account. With the same port and data, his game joins the same server.
prepare 'Rui Costa' -13
mkdir "$work/rui"
cp -r "$work/ana/settings" "$work/rui/"
ln -s "$work/ana/data" "$work/rui/data"
prepare 'Ana Reis' -12

sign_in='wait Test server: online
tap Enter
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play
gone Setting sail
tap-if OK
sleep 3'

await_file() {
    for _ in {1..600}; do
        [[ -e $1 ]] && return
        sleep 0.2
    done
    return 1
}

"$drive" --profile "$work/ana" - <<END &
$sign_in
shot $work/ana_at_sea.png
wait 2 online
$open_chat
wait Fair winds
tap Tap to write
type And to you
key Enter
wait You
shot chat_talk.png
tap Rui Costa
wait Private message
tap Mute
wait Muted (1)
gone Fair winds
sleep 3
END
ana=$!

await_file "$work/ana_at_sea.png"
"$drive" --profile "$work/rui" - <<END
$sign_in
$open_chat
tap Tap to write
type Fair winds
key Enter
wait And to you
END
wait "$ana"
