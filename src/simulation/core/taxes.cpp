/*
 * Chooses the rate that a port or a crown takes from trade, by the port's nation, the captain's
 * nation and the global tax switches; it moves no gold itself.
 */
#include "simulation/core/taxes.h"

#include "simulation/core/inflation.h"
#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

bool IsNational(const PortData& port) {
    return IsOwnPort(port) && !port.free;
}

}  // namespace

bool IsNeutralTrader(const WorldSim& sim, const Captain& captain) {
    return IsFreeBot(captain) && sim.neutralBots.contains(captain.id);
}

float TaxRate(const WorldSim& sim, const PortData& port) {
    if (!TaxModel) {
        return 0;
    }
    return IsNational(port) || sim.inflation.flagOf.contains(port.id) ? TaxNational : TaxNeutral;
}

float TaxFor(const WorldSim& sim, const Captain& captain, const PortData& port) {
    if (!TaxModel || !TaxByNation) {
        return TaxRate(sim, port);
    }
    const std::string nation = BookingNation(captain);
    const PortFlag* flag = Find(sim.inflation.flagOf, port.id);
    const bool atHome =
        (IsNational(port) && port.owner == nation) || (flag && flag->nation == nation);
    // A neutral trader pays the neutral rate even where his booking nation matches the port's.
    return atHome && !IsNeutralTrader(sim, captain) ? TaxNational : TaxNeutral;
}

float CrownRate(const WorldSim& sim, const Captain& captain) {
    // This test must come first: a neutral trader is also a free bot, so the line below would
    // otherwise set his rate.
    if (CapSpawn && IsNeutralTrader(sim, captain)) {
        return NeutralCrownTax;
    }
    return IsFreeBot(captain) && BotCrownTax >= 0 ? BotCrownTax : CrownProfitTax;
}

}  // namespace Korvane
