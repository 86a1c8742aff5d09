/*
 * Looks for a better port when a trader has nothing to carry or his cargo disappoints. The
 * searches give BestPort a scorer that returns nothing for a port ruled out. The sale check runs
 * through the trader's notes: ExpectSale stores the hoped-for value, PutsOffSale compares it on
 * arrival and may store another port, and TakePendingSale hands that port out once.
 */
#include "simulation/shipping/better_markets.h"

#include "simulation/core/pace.h"
#include "simulation/core/trade_prices.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_chains.h"
#include "simulation/shipping/voyage_scoring.h"

namespace Korvane {

namespace {

// The game days to a port that the trader may use and can reach within `mostSeaDays`.
std::optional<float> DaysWithin(const Legs& legs, const PortData& port, float mostSeaDays) {
    if (!legs.MayTradeTo(port)) return std::nullopt;
    const float days = legs.Days(port);
    // The limit is in sea days, so the game days are converted first. An infinite limit still
    // leaves the provisions as a bound.
    if (days * SeaDaysPerGameDay > mostSeaDays || !legs.Provisioned(days)) return std::nullopt;
    return days;
}

const PortData* SellNearby(WorldSim& sim, const Captain& trader, const PortData& here,
                           float valueHere) {
    const Legs legs(sim, trader, here);
    // With 1000 offered here the bar is 1100: a port that pays 1250 at a cost of 100 scores 1150
    // and passes.
    return BestPort(sim, SellMinGain * valueHere, [&](const PortData& to) -> std::optional<float> {
        const auto days = DaysWithin(legs, to, SellNearDays);
        if (!days) return std::nullopt;
        return CargoValueAt(sim, trader, to) - legs.Costs(to, *days);
    });
}

}  // namespace

const PortData* BallastPort(WorldSim& sim, const Captain& trader, const PortData& here) {
    const Legs legs(sim, trader, here);
    // The note is replaced even if no port is found. Ruling out the previous start keeps him from
    // shuttling between two empty ports, but a second call from here would forget it.
    const PortData* cameFrom = std::exchange(NotesOn(sim, trader).lastPort, &here);
    // Scores are negative days, so a bar of 0 would shut out every real trip.
    return BestPort(sim, -Infinity, [&](const PortData& to) -> std::optional<float> {
        const auto days = DaysWithin(legs, to, BallastDays);
        if (!days || &to == cameFrom) return std::nullopt;
        return -*days;
    });
}

const PortData* SellReroute(WorldSim& sim, const Captain& trader, const PortData& here) {
    const Legs legs(sim, trader, here);
    return BestPort(sim, 0, [&](const PortData& to) -> std::optional<float> {
        const auto days = DaysWithin(legs, to, Infinity);
        if (!days || !legs.InRange(to)) return std::nullopt;
        // Scoring by the day lets a short trip beat a longer one that earns more in all.
        return (CargoValueAt(sim, trader, to) - legs.Costs(to, *days)) / (*days + ScoreDwell);
    });
}

bool PutsOffSale(WorldSim& sim, const Captain& trader, const PortData& here) {
    BotNotes& notes = NotesOn(sim, trader);
    ShippingStatistics& stats = sim.shipping->stats;
    if (SellCheck && Led(trader) && !InChain(trader) && trader.CargoUsed() > 0 &&
        notes.planRev > 0) {
        ++stats.SellChecked;
        const float value = CargoValueAt(sim, trader, here);
        // With 1000 expected and a tolerance of 0.2, only a value below 800 sends him on. After
        // two such moves he sells regardless.
        if (value < notes.planRev * (1 - SellTol) && notes.sellTries < SellRerouteMax) {
            notes.pendingSell = SellNearby(sim, trader, here, value);
            if (notes.pendingSell) {
                ++notes.sellTries;
                ++stats.SellRerouted;
                return true;
            }
            ++stats.SellDumped;
        }
    }
    // Each outcome but a reroute ends here, so the next voyage starts with no old expectation or
    // count.
    notes.planRev = 0;
    notes.sellTries = 0;
    return false;
}

const PortData* TakePendingSale(WorldSim& sim, const Captain& trader, const PortData& here) {
    // The note is cleared before the tests, so a port that fails them is forgotten too.
    const PortData* port = std::exchange(NotesOn(sim, trader).pendingSell, nullptr);
    return SellCheck && trader.CargoUsed() > 0 && port != &here ? port : nullptr;
}

void ExpectSale(WorldSim& sim, const Captain& trader, const PortData& port) {
    if (SellCheck) NotesOn(sim, trader).planRev = CargoValueAt(sim, trader, port);
}

}  // namespace Korvane
