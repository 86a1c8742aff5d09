#!/bin/bash
# The fleet filter outlives a restart. Usage: fleet_filter.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The filter button.
open_filter='landscape tap-at 1175 106
portrait tap-at 108 246'

hidden() {
    sed -n 's/.*"fleet_filter": *"\([^"]*\)".*/\1/p' "$work/profile/settings/preferences.json" |
        tr , '\n' | sort | xargs
}

echo '{"atSea": [36.5, -12]}' > "$work/scene.json"
"$drive" --profile "$work/profile" --scene "$work/scene.json" - <<END
wait Test server: online
tap Enter
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play
wait Days at sea
tap-if OK
$open_filter
tap Spain
tap Navy
tap Done
END
[[ $(hidden) == 'k:navy spanish' ]]

# The next change is stored together with what was read at the start.
"$drive" --profile "$work/profile" - <<END
wait Test server: online
tap Enter
key Enter
tap Tap to play
wait Days at sea
tap-if OK
$open_filter
tap France
shot fleet_filter.png
tap Done
END
[[ $(hidden) == 'french k:navy spanish' ]]
