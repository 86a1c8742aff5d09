/*
 * Books the shares of payments and profits that go to ports and nations, and reports on the ports'
 * funds. A payment's share counts twice, once in the port's development fund and once, through
 * Infl, for the payer's nation there.
 */
#include "simulation/core/funds.h"

#include "core/format.h"
#include "simulation/core/inflation.h"
#include "simulation/core/taxes.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

// A payment of 100,000 adds 1,000 to each of the two accounts; a sum of 0 or less books nothing.
void PortFund(WorldSim& sim, const Captain& payer, const PortData& port, double sum) {
    if (sum > 0) {
        const double share = sum * PortFundShare;
        State(sim, port).devFund += share;
        Infl(sim, payer, port, share);
    }
}

void NationFund(WorldSim& sim, const Captain& captain, double profit) {
    if (profit > 0 && !(CapSpawn && IsNeutralTrader(sim, captain))) {
        // A share of 0 still replaces the usual one; only a negative value leaves free bots on
        // NationProfitShare.
        const bool paysBotShare = IsFreeBot(captain) && BotNationShare >= 0;
        sim.NationTreasury[BookingNation(captain)] +=
            (paysBotShare ? BotNationShare : NationProfitShare) * profit;
    }
}

std::string PortFundTop(const WorldSim& sim, int count) {
    std::vector<const PortState*> richest;
    for (const PortState& state : sim.states) {
        richest.push_back(&state);
    }
    std::ranges::stable_sort(richest, std::greater(), &PortState::devFund);

    std::string text;
    for (int i = 0; i < count && i < Count(richest); ++i) {
        text += Format("{0}={1:0} ", richest[i]->port->id, richest[i]->devFund);
    }
    return text + Format("| min {0:0}", richest.empty() ? 0 : richest.back()->devFund);
}

}  // namespace Korvane
