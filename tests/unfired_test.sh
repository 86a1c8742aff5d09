#!/usr/bin/env bash
# The gathering of what the played runs set going sums the runs, lists what none of them started,
# and holds the kept list to what still never fires.
set -eu
project=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/counts"
printf 'sound bell 1\nsound flap 0\nsound gull0 0\neffect Splash 0\n' >"$tree/counts/drive-1.txt"
printf 'sound flap 2\nsound gull1 0\nsound anchor 3\n' >"$tree/counts/drive-2.txt"
unfired() {
  "$project/scripts/find-unfired" --root "$tree" --counts "$tree/counts"
}

# One run's silence is not enough, and a kept pattern hides its names; a line keeping nothing is
# stale.
printf 'sound gull?  # reason\noverlay Gone  # reason\n' >"$tree/scripts/unfired-kept.txt"
if found=$(unfired); then
  echo "a name that never fired passed"
  exit 1
fi
expected="never-fired effect Splash
stale kept line 2: overlay Gone keeps nothing that never fired
6 names over 2 runs: 3 fired, 3 never (2 kept, 1 shown)"
[ "$found" = "$expected" ] || {
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$found"
  exit 1
}

# With every silent name kept for a reason, it passes.
printf 'sound gull?  # reason\neffect Splash  # reason\n' >"$tree/scripts/unfired-kept.txt"
unfired >/dev/null
