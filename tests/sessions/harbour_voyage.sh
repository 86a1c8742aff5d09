#!/bin/bash
# Out of one harbour and into the next: Lisbon's fades out as the fleet sails, Ceuta's fades in
# when she docks there, and its town and market open as they did. Usage: harbour_voyage.sh
# ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"port": "lisboa", "knowsAllPorts": true}' > "$work/scene.json"

"$drive" --profile "$work/profile" --scene "$work/scene.json" --time-scale 10 - <<END
wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play
wait To City
tap-if OK
sleep 2
shot harbour_leaving.png
tap Pier
tap Choose destination
tap Iberia & Atlantic
tap Ceuta
wait → Ceuta
gone To City
wait Ceuta
wait To City
sleep 0.2
shot harbour_arriving.png
sleep 2.5
shot harbour_arrived.png
# If the lookout's sightings reached the ship before she docked, his logbook is open.
tap-if Close
tap To City
tap Market
wait Hold
shot harbour_market.png
END
