#!/bin/bash
# The doctrine chosen on the Hub's fleet page is there again in the next run of the same profile.
# Usage: hub_doctrine.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo '{"port": "lisboa"}' > "$work/scene.json"
"$drive" --profile "$work/ana" --scene "$work/scene.json" - < /dev/null

# At 1280x720 the second page of the fleet's cards, which the doctrine begins, is here.
to_the_doctrine='wait Test server: online
tap Enter
key Enter
tap-if I accept the Terms
tap-if I understand
tap-if Continue
tap Tap to play
wait To City
tap-if OK
tap To City
tap Menu
tap Fleet
wait 3/1 ships
landscape tap-at 1202 287
portrait tap-at 641 287'

"$drive" --profile "$work/ana" - <<END
$to_the_doctrine
tap Behavior: Defensive
wait Behavior: Aggressive
shot hub_doctrine_chosen.png
END

"$drive" --profile "$work/ana" - <<END
$to_the_doctrine
wait Behavior: Aggressive
shot hub_doctrine_kept.png
END
