#!/bin/bash
# Two games in one world: a message, an answer, and muting.
# Usage: chat.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/games.bash"

# At 1280x720.
open_chat='landscape tap-at 1240 106
portrait tap-at 174 246'

# Rui keeps the first account. With the same port and data, his game joins the same server.
prepare 'Rui Costa' '"atSea": [36.5, -13]'
share_account rui
prepare 'Ana Reis' '"atSea": [36.5, -12]'

"$drive" --profile "$work/ana" - <<END &
$sign_in
sleep 3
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
sleep 3
$open_chat
tap Tap to write
type Fair winds
key Enter
wait And to you
END
wait "$ana"
