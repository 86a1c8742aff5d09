// Each side and end of a hull soaks up part of every ball that pierces it, until it is shot away.
// It is weaker near an old hole, and nothing in one.
#pragma once

#include "battle/engine/ballistics/hit_report.h"
#include "battle/engine/bm_ship.h"

namespace Korvane::Battle {

// Gives her the armour, as sound as her hull is, unless she has it.
void EnsureSect(BMShip& ship);

// The balls of one volley that went through one part.
struct Piercings {
    const HitReport& report;  // Its log, if it has one, says where.
    std::string_view part;
    int count = 0;
    double damageEach = 0;
    double shotLb = 0;
};

// Returns how much of their damage the section took in place of the hull.
double Absorb(BMShip& ship, Sector sector, const Piercings& balls);

}  // namespace Korvane::Battle
