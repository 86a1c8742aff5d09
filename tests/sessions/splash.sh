#!/bin/bash
# The studio's splash as a start shows it: the logo, the ring and the name over the veil; a tap
# waits for it to end, and the title screen answers as ever.
# Usage: splash.sh ELLOWMERE_DRIVE
set -euo pipefail

"$1" --splash - <<'SCRIPT'
sleep 0.8
shot splash.png
tap Credits
wait Coastlines
gone QUILLON
tap Back
wait Test server: online
SCRIPT
