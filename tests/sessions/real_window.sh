#!/bin/bash
# The installed kind of start: the game itself in a real X window, driven by mouse clicks from
# outside. It makes an account and a captain, and when the game dies its server goes with it.
# Usage: real_window.sh ELLOWMERE_DRIVE (the game stands beside it)
set -euo pipefail

game=$(dirname "$1")/ellowmere
work=$(mktemp -d)
display=
game_pid=
cleanup() {
    [ -z "$game_pid" ] || kill -9 "$game_pid" 2>/dev/null || true
    [ -z "$display" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "real_window: $*" >&2
    # A fault's trace ends the game's log.
    sed -n '/^\*\*\* SIG/,$p' "$work/game.log" >&2 2> /dev/null || true
    exit 1
}

# Xvfb picks a free display and writes its number to the descriptor it is given. The file is
# made first, since the loop may read it before the background shell opens it.
: > "$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 40); do
    display=$(cat "$work/display")
    [ -z "$display" ] || break
    sleep 0.5
done
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=:$display

start_game() {
    "$game" --profile "$work/profile" > "$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Ellowmere$' | head -n 1) ||
        fail "no window appeared"
}

# tap X Y: a click at the window's own coordinates, once it has had time to draw its screen.
tap() {
    sleep 2
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# count TABLE: rows in the world's database, read beside the running server.
count() {
    python3 - "$work/profile/data/server/world.db" "$1" <<'END'
import sqlite3, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
print(db.execute(f"select count(*) from {sys.argv[2]}").fetchone()[0])
END
}

# await TABLE N: up to a minute for the server to hold N rows.
await() {
    for _ in $(seq 60); do
        [ "$(count "$1" 2> /dev/null)" = "$2" ] && return
        sleep 1
    done
    fail "expected $2 row(s) in $1; the game said: $(tail -n 5 "$work/game.log")"
}

start_game
sleep 10            # The sign-in screen waits for its server, the longer on a busy machine.
tap 69 177          # "New account"
tap 585 605         # the green tick
await accounts 1
tap 724 264         # "I accept the Terms…"
tap 724 456         # "I understand…"
tap 940 630         # "Continue"
tap 346 346         # "New captain"
tap 997 360         # "Set sail"
await captains 1

server_pid=$(pgrep -P "$game_pid" -f ellowmere-server) || fail "the game runs no server"
kill -9 "$game_pid"
wait "$game_pid" 2> /dev/null || true
game_pid=
for _ in $(seq 20); do
    kill -0 "$server_pid" 2> /dev/null || break
    sleep 0.5
done
! kill -0 "$server_pid" 2> /dev/null || fail "the server outlived its game"

# A second start finds the same world and opens again.
start_game
sleep 3
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game did not end cleanly on SIGTERM"
game_pid=
[ "$(count captains)" = 1 ] || fail "the captain was lost"
