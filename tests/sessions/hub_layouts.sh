#!/bin/bash
# The Hub in the layouts that the game does not choose by itself: the classic windows, walked from
# tab to tab and row to row on a landscape screen; and the row of tabs in portrait, whose More page
# carries the weather, sound and sky cards. Usage: hub_layouts.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
here=$(dirname "$0")
scene=$here/../scripts/hub_sea.json
sign_in='wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap Continue
tap I understand
tap Continue
tap Tap to play
wait Days at sea'

# The window's Back at (152, 83); the tabs' icons along y 668.
"$drive" --hub classic --size 1280x720 --scene="$scene" - <<END
$sign_in
tap-at 101 620
wait Hull 100% · crew 60/70
shot hub_classic_fleet.png
tap Esperança
wait Armament: 
shot hub_classic_ship.png
tap Captain: Pedro Carvalho
wait Leadership
shot hub_classic_captain.png
tap Ship: Esperança
tap Cargo of the fleet
wait The hold is empty.
tap-at 152 83
tap-at 152 83
tap-at 152 83
tap-at 152 83
wait Hull 100% · crew 60/70
gone Fleet  >
tap Ships
wait In your fleet
tap Captains
wait You · 
shot hub_classic_captains.png
tap-at 223 668
wait Tap for all nations
shot hub_classic_char.png
tap-at 639 668
wait No tasks.
tap-at 847 668
tap Open the Caravan Manager
gone Gold 6000
wait Caravan
END

"$drive" --hub tabs --size 720x1280 --scene="$scene" - <<END
$sign_in
tap OK
gone Portrait view
tap-at 105 1172
wait Fleet · Ana Reis
tap More
wait At sea
shot hub_more_portrait.png
tap >
tap Wind and sea
wait Wind: 
tap-at 78 72
wait At sea
tap >
wait Storm orders
tap >
wait Weather quality: medium
tap Ultra
wait Weather quality: ultra
shot hub_more_quality.png
tap Low
tap >
wait Effects volume
tap Mute
wait Unmute
tap Unmute
wait Mute
END
