/*
 * Makes bots that trade outside the world's own list, loads them for a chosen voyage, and drifts
 * the stocks of the ports towards equilibrium in place of a full market step.
 */
#include "reports/trial_traders.h"

#include "simulation/core/equilibrium.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/spawn_traders.h"
#include "simulation/shipping/voyage_choice.h"

namespace Korvane {
namespace {

constexpr int PoorBelow = 500;
constexpr int Subsidy = 2000;

}  // namespace

CaptainPtr MakeTrialTrader(WorldSim& sim) {
    const PortData& home = sim.rnd.Pick(sim.ports);
    return MakeBot(sim, home);
}

std::optional<VoyageChoice> LoadForVoyage(WorldSim& sim, Captain& trader) {
    const PortData* here = Port(sim, trader.dockedPort);
    if (!here) return std::nullopt;
    if (trader.gold < PoorBelow) trader.gold += Subsidy;
    std::optional<VoyageChoice> choice = ChooseVoyage(sim, trader, *here);
    if (choice && choice->good) {
        (void)Buy(sim, trader, choice->good->id, choice->qty);
        // Buy's result is not looked at, so the quantity is read back from the hold, which also
        // counts any of that good already aboard.
        choice->qty = trader.Cargo(choice->good->id);
    }
    return choice;
}

void RegressStocks(WorldSim& sim, float share) {
    for (PortState& state : sim.states) {
        const PerGood<float>& equilibria = Equilibria(sim, *state.port);
        for (int good = 0; good < Eco::GoodCount; ++good) {
            // With a share of 0.001, a stock of 80 whose equilibrium is 100 becomes 80.02.
            state.stock[good] += (equilibria[good] - state.stock[good]) * share;
        }
    }
}

}  // namespace Korvane
