#!/bin/bash
# A ship painted at the shipyard of Lisbon shows her paint at sea, and again after the game has been
# closed and started anew. Usage: paint_restart.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

"$drive" --profile "$profile" --hour 12 --scene="$(dirname "$0")/paint_restart.json" - <<END
wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap Continue
tap I understand
tap Continue
tap Tap to play
wait To City
tap-if OK
tap To City
tap Shipyard
tap Paint & Decor
wait (flagship)
tap ★ Black Corsair
wait ★ Black Corsair ✓
tap Trim
tap Imperial Gold
wait Trim Paint: Imperial Gold
shot paint_shop.png
tap-at 58 54
tap Pier
tap Choose destination
tap Iberia & Atlantic
tap Ceuta
wait → Ceuta
gone To City
sleep 4
shot paint_at_sea.png
END

"$drive" --profile "$profile" --hour 12 - <<END
wait Test server: online
tap Enter
key Enter
tap Tap to play
wait Days at sea
tap-if OK
sleep 4
shot paint_after_restart.png
END
