#!/bin/bash
# A crown caravan from the Admiralty of Lisbon: a ship bought into the reserve, a captain hired at
# the tavern, a budget; then it is renamed and funded, sails, takes an order while away, and comes
# home to disband, its ship back in the reserve. Usage: caravan_voyage.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
here=$(dirname "$0")
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

# Portrait, where the title of a caravan always has a row of its own, so the name field stays put.
"$drive" --profile "$profile" --size 720x1280 --time-scale 100 --scene="$here/caravan_voyage.json" - <<END
wait Test server: online
tap Enter
wait Enter the game?
key Enter
tap I accept the Terms
tap Continue
tap I understand
tap Continue
tap Tap to play
tap-if OK
tap To City
tap Palace
tap Admiralty
tap Create caravan
wait Create caravan · 
tap Open
tap Buy 4860
wait [FLAGSHIP] 
tap Captains
tap Choose captain
wait Best of the manor
tap Tavern
wait Trader
tap Hire 
wait Manor 1
tap Select
wait · skill 30 · Leadership 30
tap Role
wait Privateer
tap Budget
wait Operating budget
tap +1000
wait 3500 gold
tap Create caravan
wait The order has gone to the server
wait Manage
tap Manage
tap Orders
wait No waiting orders
tap-at 200 425
type Lisbon Traders
tap Save
wait Lisbon Traders
tap Treasury
tap Deposit 1000
wait stake 4500
tap Orders
wait at sea
shot caravan_at_sea.png
tap Treasury
tap Deposit 1000
tap Orders
wait Waiting orders (1)
wait Changes apply when
shot caravan_pending.png
tap Disband caravan
wait Disband Caravan
shot caravan_disband_ask.png
tap Yes
wait ORDER: return and disband
shot caravan_homeward.png
sleep 50
wait Caravans 0/2
shot caravan_home.png
tap-at 64 60
wait Reserve · Lisbon
wait · Caravel
shot caravan_reserve.png
END
