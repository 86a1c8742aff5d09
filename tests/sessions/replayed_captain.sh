#!/bin/bash
# A developer replays a clip recorded by another captain, online: while it plays the helm's cards
# show the recorded captain, his gold and his galleon; after it the Hub shows the player's own.
# Usage: replayed_captain.sh ELLOWMERE_DRIVE
set -euo pipefail

here=$(dirname "$0")
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
mkdir -p "$profile/data"

# Eight seconds in place on the deck view: the captain's card, then from 4.5 s the ship's.
samples=""
for i in $(seq 0 40); do
    t=$(printf '%d.%d' $((i / 5)) $((i % 5 * 2)))
    helm=$((i < 23 ? 2 : 4))
    samples+="${samples:+,}{\"t\": $t, \"hour\": 11, \"hs\": 0.6, \"windFrom\": 240, \"windStr\": 0.5,"
    samples+=" \"wx\": 1, \"lp\": true, \"cine\": true, \"camYaw\": 30, \"camPitch\": 18,"
    samples+=" \"sailMode\": 3, \"helmState\": $helm}"
done
cat >"$profile/data/gameplay_clip.json" <<CLIP
{"build": 253, "cls": "galleon", "culture": "spanish", "letsPlay": true,
 "ships": [{"cls": "galleon", "name": "Santa Grabada", "crew": 180},
           {"cls": "fluyt", "name": "Escolta", "crew": 40}],
 "capName": "Isabel Grabada", "gold": 424242, "title": 3, "fameT": 120, "fameC": 80, "fameE": 60,
 "s": [$samples]}
CLIP

# The new captain at sea, then what this session does.
cat "$here/sign_up_at_sea.txt" - <<'SCRIPT' \
    | "$1" --developer-keys --profile "$profile" --scene "$here/../scripts/lets_play.json" -
key F8
wait Isabel Grabada
wait 424,242
shot replayed_captain.png
wait Ship 1 of 2
wait Santa Grabada
shot replayed_fleet.png
gone Ship 1 of 2
landscape tap-at 101 620
portrait tap-at 98 1164
wait Telegram
tap Captain
wait Captain · Ana Reis
wait Gold 6000
wait Command: Santa Clara
shot replayed_after.png
SCRIPT
