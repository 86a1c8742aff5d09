/*
 * Puts together a computer fleet in steps: a bare captain, then its ships, and last the provisions
 * and the berth, which need the ships to be aboard already.
 */
#include "simulation/shipping/bot_parts.h"

#include "model/provisions.h"
#include "model/ship_classes.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/routing.h"

#include <stdexcept>

namespace Korvane {

CaptainPtr NewBot(WorldSim& sim, std::string_view idPrefix, std::string name, std::string culture) {
    auto bot = std::make_shared<Captain>();
    bot->id = NextId(sim, idPrefix);
    bot->name = std::move(name);
    bot->culture = std::move(culture);
    bot->isBot = true;
    return bot;
}

ShipPtr NewShip(std::string_view classId, std::string name) {
    const ShipClass* shipClass = Eco::Ship(classId);
    // A class id that is not in the catalogue throws here, before a ship without a valid class can
    // exist.
    if (!shipClass) throw std::invalid_argument("Unknown ship class: " + std::string(classId));
    auto ship = std::make_shared<Ship>();
    ship->cls = shipClass->id;
    ship->name = std::move(name);
    ship->crew = shipClass->crew;
    return ship;
}

void ReadyInPort(Captain& bot, const PortData& home, float dwell) {
    SetSupplies(bot, MaxSupplyDaysFor(bot));
    DockBot(bot, home, dwell);
}

}  // namespace Korvane
