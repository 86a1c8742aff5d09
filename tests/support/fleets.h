// Ships and captains for tests of the rules.
#pragma once

#include "model/captain.h"
#include "model/crew.h"

#include <initializer_list>
#include <string>

namespace Korvane {

// Fully manned.
inline ShipPtr ShipOfClass(const std::string& cls) {
    auto ship = std::make_shared<Ship>();
    ship->cls = cls;
    ship->crew = CrewCapOf(*ship);
    return ship;
}

// Without any skill, so that no bonus hides in the figures.
inline Captain NoviceWith(std::initializer_list<std::string> classes) {
    Captain captain;
    captain.skills.v.fill(0);
    for (const std::string& cls : classes) {
        captain.ships.push_back(ShipOfClass(cls));
    }
    return captain;
}

}  // namespace Korvane
