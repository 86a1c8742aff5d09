#!/bin/bash
# A developer runs a trailer plan with frames from the director's card: its shots at sea, each held
# for its length in its weather and hour, every frame saved as a numbered picture at the plan's rate.
# Usage: trailer_frames.sh ELLOWMERE_DRIVE
set -euo pipefail

here=$(dirname "$0")
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
mkdir -p "$profile/data"
cat >"$profile/data/trailer_plan.json" <<'PLAN'
{"fps": 10, "shots": [
  {"name": "Storm skimmer", "cam": "skimmer", "weather": "storm", "hour": 15, "seconds": 3},
  {"name": "Bow at noon", "cam": "bowsprit", "weather": "Clear", "hour": 12, "seconds": 2,
   "blend": 10}]}
PLAN

# From the sea to the director's card, on the last page of the Hub's settings.
to_card='landscape tap-at 101 620
portrait tap-at 98 1164
wait Telegram
tap Settings
wait Picture and sound settings
tap >
tap >
tap >
tap >
tap >'

cat "$here/sign_up_at_sea.txt" - <<SCRIPT \
    | "$1" --developer-keys --profile "$profile" --scene "$here/../scripts/idle_cinema.json" - \
    | tee "$profile/drive.log"
$to_card
tap Trailer + Frames
gone Days at sea
sleep 2
shot trailer_storm.png
wait Days at sea
$to_card
wait Frames:
texts
SCRIPT

frames="$profile/data/trailer_frames"
count=$(find "$frames" -name 'f_*.png' | wc -l)
# 5 seconds of shots after the first has held for 2, at 10 frames a second.
if (( count < 68 || count > 72 )); then
    echo "Expected about 70 frames, found $count in $frames" >&2
    exit 1
fi
[[ -s "$frames/f_00000.png" ]] || { echo "No first frame" >&2; exit 1; }
# The director's card closes with the count of what was written.
if ! grep -q "Frames: $count in " "$profile/drive.log"; then
    echo "The director's card does not say $count frames:" >&2
    grep "Frames: " "$profile/drive.log" >&2 || true
    exit 1
fi
echo "$count frames"
