#!/bin/bash
# Several runs of one profile: the captain and the consent outlive the first, his name stays taken and
# may not be imitated with a letter of another alphabet, and deleting him takes two taps. Usage: restart.sh ELLOWMERE_DRIVE
set -euo pipefail

drive=$1
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

play() {
    "$drive" --profile "$profile" -
}

# Replaces the drawn name, whose field is here at 1280x720.
name() {
    echo 'wait Kingdom of Portugal'
    echo 'landscape tap-at 1000 220'
    echo 'portrait tap-at 300 992'
    for _ in {1..24}; do echo 'key Backspace'; done
    echo "type $1"
}

play <<END
wait Test server: online
tap New account
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap New captain
$(name 'Ana Reis')
tap Set sail
gone Kingdom of Portugal
gone Setting sail
END

play <<END
wait Test server: online
tap Enter
key Enter
wait Ana Reis
shot restart_slots.png
tap Tap to play
gone Your captains
gone Setting sail
gone Your captains
END

play <<END
wait Test server: online
tap Enter
key Enter
tap New captain
$(name 'ANA REIS')
tap Set sail
wait This name is already in use
shot restart_taken.png
$(name 'Anа Reis')
tap Set sail
wait Name: the letters of one alphabet only
shot restart_mixed.png
END

play <<END
wait Test server: online
tap Enter
key Enter
tap Delete
wait Delete? Tap again
gone Delete? Tap again
wait Ana Reis
tap Delete
tap Delete? Tap again
gone Ana Reis
END
