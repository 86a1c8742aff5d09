// What it takes to command a fleet, and how strong that fleet is.
#pragma once

#include "model/fwd.h"

#include <optional>
#include <string_view>

namespace Korvane {

struct ShipReq {
    float need = 0;     // points of Leadership
    float draught = 0;  // metres, fully laden
};

// The class's own figures, else those of its base hull.
std::optional<ShipReq> TryShipReq(std::string_view cls);

// Points of Leadership for the hardest ship and for the size of the fleet.
float CommandNeed(const Captain& captain);
// The shortfall of Leadership, 0..0.5, which slows the fleet.
float CommandPenalty(const Captain& captain);

// How many fleets can sail together under one flag.
int ArmadaCap(float leadPts);
int ArmadaFleets(const Captain& captain);

float CombatPower(const Captain& captain);
// A rough strength by heads alone, weighted by the hulls they fight from.
float Power(const Captain& captain);

}  // namespace Korvane
