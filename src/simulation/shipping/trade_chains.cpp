/*
 * Runs a trader's chain as a small state machine kept on the Captain. StartChain sets the
 * destination and two counters; ContinueChain then does one stop, buying while chainBuy is above
 * zero and selling afterwards. Each call lowers a counter, so it must be made once for each port
 * reached. A trader of tier 1 buys at one stop, then sells at the destination and at up to one
 * port more.
 */
#include "simulation/shipping/trade_chains.h"

#include "model/capacities.h"
#include "simulation/core/distance.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/routing.h"

namespace Korvane {

namespace {

constexpr float FurthestStop = 1500;

int TierOf(const Captain& trader) {
    return static_cast<int>(trader.botTier);
}

bool TradesInChains(const Captain& trader) {
    return Led(trader) && TierOf(trader) >= 1 && !RareFirst && !FreeChoice;
}

const PortData* NearestStop(const WorldSim& sim, const Captain& trader, const PortData& from) {
    return BestPort(sim, -FurthestStop, [&](const PortData& port) -> std::optional<float> {
        const float distance = DockDist(from, port);
        if (distance >= FurthestStop || &port == &from || trader.chainVisited.contains(port.id) ||
            IsUnreachable(sim, from, port) || !Admits(sim, port, trader)) {
            return std::nullopt;
        }
        return -distance;
    });
}

// Until the last of these stops only rare goods are bought, and room is kept for more.
const PortData* BuyingStop(WorldSim& sim, Captain& trader, const PortData& here,
                           const PortData& destination) {
    const bool moreStops = --trader.chainBuy > 0;
    FillHold(sim, trader, here, destination, moreStops ? ChainShare(trader) : WholeHold, moreStops);
    if (const PortData* next = moreStops ? NearestStop(sim, trader, here) : nullptr) return next;
    // Needed when no stop was near although buying was still due: a count left at 1 would make
    // ContinueChain buy at the destination.
    trader.chainBuy = 0;
    return &destination;
}

const PortData* SellingStop(WorldSim& sim, Captain& trader, const PortData& here) {
    const PortData* next = --trader.chainSell > 0 ? NearestStop(sim, trader, here) : nullptr;
    if (next) {
        SellScatter(sim, trader, here, *next);
    } else {
        SellAll(sim, trader);
    }
    // If the sale emptied the hold, the chain ends here even though another stop was found.
    if (next && trader.CargoUsed() > 0) {
        ClearMainCargo(sim, trader);
        return next;
    }
    trader.chainSell = 0;
    // InChain goes by chainDest, so emptying it is what ends the chain.
    trader.chainDest.clear();
    return nullptr;
}

}  // namespace

bool InChain(const Captain& trader) {
    return TradesInChains(trader) && !trader.chainDest.empty();
}

int ChainShare(const Captain& trader) {
    // A hold of 300 gives 150 at tier 1 and 100 at tier 2; a small hold still gets SmallestLot.
    return Max(Hold(trader) / (TierOf(trader) + 1), SmallestLot);
}

const PortData* StartChain(WorldSim& sim, Captain& trader, const PortData& here,
                           const PortData& destination) {
    if (!TradesInChains(trader)) return nullptr;
    // The destination counts as visited from the start, so NearestStop does not pick it as a
    // buying stop.
    trader.chainVisited = {here.id, destination.id};
    const PortData* firstStop = NearestStop(sim, trader, here);
    if (firstStop) {
        trader.chainDest = destination.id;
        trader.chainBuy = TierOf(trader);
        trader.chainSell = TierOf(trader) + 1;
    }
    return firstStop;
}

const PortData* ContinueChain(WorldSim& sim, Captain& trader, const PortData& here) {
    if (!InChain(trader)) return nullptr;
    trader.chainVisited.insert(here.id);
    const PortData* destination = Port(sim, trader.chainDest);
    // If the destination port cannot be found, he turns to selling at once.
    return destination && trader.chainBuy > 0 ? BuyingStop(sim, trader, here, *destination)
                                              : SellingStop(sim, trader, here);
}

}  // namespace Korvane
