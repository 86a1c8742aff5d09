#!/usr/bin/env bash
# The search for what is never reached finds what a small tree leaves unreached, and nothing that
# its code does reach.
set -eu
project=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
[ -z "${KEEP_TREE:-}" ] || trap - EXIT
mkdir -p "$tree/src/film" "$tree/src/kit" "$tree/tests" "$tree/scripts"

cat >"$tree/src/film/film.h" <<'CODE'
#pragma once
struct Film {
    static inline bool SmokeOn = true;  // read below; the preset's smokeOn is never copied to it
    static inline bool DustOn = true;   // read below; nothing else of that name
    int framesSeen = 0;                 // set, never read
    float speed = 2;                    // read, and only its default sets it
    int serial = 0;                     // its increment's value is used
    int* lens = nullptr;                // what it points at is set
    Film();
    void Play();
    int Frames() const;      // only a test calls it
    int Unused() const;      // nothing calls it
    static int Length(int);  // called from a constructor's list of members
    int length;
    int clip = 1;            // set in the constructor, by a braced value
    int seed = 1;            // set in the constructor, after that braced value
    int take = 0;            // set through the reference that a lambda returns
    static int Pick(int, int);
};
CODE
cat >"$tree/src/film/film.cpp" <<'CODE'
#include "film/film.h"
Film::Film() : length(Length(3)), clip({}), seed(Pick(1, 2)) {
    auto at = [this]() -> int& { return take; };
    at() = 2;
}
int Film::Pick(int a, int) { return a + seed + clip + take; }
int Film::Length(int n) { return n * 2; }
void Film::Play() {
    if (SmokeOn && DustOn && speed > 1) framesSeen = 1;
    if (++serial > 3) *lens = 0;
    lens[0] = 1;
}
int Film::Frames() const { return length; }
int Film::Unused() const { return 0; }
int main() { Film().Play(); }
CODE
cat >"$tree/src/kit/preset.h" <<'CODE'
#pragma once
struct VsFilm {
    bool smokeOn = true;
};
JSON_RECORD(VsFilm, smokeOn)
CODE
cat >"$tree/tests/film_test.cpp" <<'CODE'
#include "film/film.h"
void FilmFrames() { Film film; film.Frames(); Film::DustOn = false; }
CODE

[ -z "${KEEP_TREE:-}" ] || echo "$tree"
hits() { "$project/scripts/find-unreached" --root "$tree" "$@" | grep -v '^(\|hits shown' | awk '{print $1, $3}'; }
expect() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\nfound:\n%s\n' "$1" "$2"
    exit 1
  fi
}

found=$(hits --switches) || true
expect "never-called Film::Unused
read-never-set Film::DustOn
read-never-set Film::SmokeOn
read-never-set Film::speed
set-never-read Film::framesSeen
set-never-read VsFilm::smokeOn" "$(echo "$found" | sort)"

# A switch with a twin in a preset is shown without --switches; one without is only counted.
found=$(hits) || true
expect "read-never-set Film::SmokeOn" "$(echo "$found" | grep read-never-set)"

# The tests' caller is listed on demand.
found=$(hits --tested) || true
echo "$found" | grep -qx "never-called Film::Frames" || {
  echo "a function that only a test calls was not listed"
  exit 1
}

# A kept hit is not shown again, a kept line that no longer hits is, and a clean run passes.
printf 'never-called Film::Unused  # reason\nset-never-read Film::gone  # reason\n' \
  >"$tree/scripts/unreached-kept.txt"
found=$("$project/scripts/find-unreached" --root "$tree") || true
echo "$found" | grep -q "Film::Unused" && { echo "a kept hit was shown"; exit 1; }
echo "$found" | grep -q "^stale kept" || { echo "a stale kept line was not shown"; exit 1; }
printf 'never-called Film::Unused\nset-never-read *\nread-never-set Film::SmokeOn\n' \
  >"$tree/scripts/unreached-kept.txt"
"$project/scripts/find-unreached" --root "$tree" >/dev/null
