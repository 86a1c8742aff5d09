// What it takes to command a fleet, and how strong that fleet is.
#pragma once

#include "model/fwd.h"

#include <array>
#include <optional>
#include <string_view>

namespace Korvane {

struct ShipReq {
    float need = 0;     // points of Leadership
    float draught = 0;  // metres, fully laden
};

// The class's own figures, else those of its base hull.
std::optional<ShipReq> TryShipReq(std::string_view cls);

float LeadershipPoints(const Captain& captain);
// Points of Leadership for the hardest ship and for the size of the fleet.
float CommandNeed(const Captain& captain);
// The shortfall of Leadership, 0..0.5, which slows the fleet.
float CommandPenalty(const Captain& captain);

// From 1 up, fleet size goes by the table of Leadership; below 1, by the older even steps.
inline int NatFleetsV = 1;
inline std::array<float, 4> NatAdmiraltyLead = {45, 60, 70, 80};  // for 2 to 5 ships

// How many ships these points of Leadership can command, and the points that so many ships need.
int FleetCap(float leadPts);
float LeadForFleet(int ships);

// How many fleets can sail together under one flag, and the points that so many fleets need.
constexpr int ArmadaLimit = 4;
int ArmadaCap(float leadPts);
float LeadForArmada(int fleets);
int ArmadaFleets(const Captain& captain);

float CombatPower(const Captain& captain);
// A rough strength by heads alone, weighted by the hulls they fight from.
float Power(const Captain& captain);

}  // namespace Korvane
