// What the world's tick keeps for each seat.
#pragma once

#include "simulation/core/fleet_figures.h"

#include <string>

namespace Korvane {

struct Seat;

// The factors of a fleet's top speed that its captain's record does not show, as of the last tick.
struct SpeedFactors {
    float crew = 1;
    float food = 1;
    float wind = 1;
    float sea = 1;
    float oars = 1;
    float weather = 1;  // set by whoever makes the storms
};

struct HumanState {
    bool nationChosen = false;  // set by StartAs, and online by the mirror
    std::string playerRegion;   // where he was last seen
    double nextSeaWarn = 0;     // the world's second before which heavy seas go unannounced
    SpeedFactors speed;
    FleetFiguresMemo fleet;  // from tick to tick

    // Set by whoever makes the storms.
    float stormWaves = 0;      // metres; they count where they are higher than the climate's
    float seaDamageShare = 1;  // less for a fleet that is hove to
};

HumanState& HumanOf(Seat& seat);

}  // namespace Korvane
