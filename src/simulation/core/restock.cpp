#include "simulation/core/restock.h"

#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr float SailorsPerDay = 6;

float MakerSpeed(bool makes) {
    return makes && ProdRegrMul > 1 ? ProdRegrMul : 1;
}

void CloseGap(const WorldSim& sim, PortState& state, const GoodDef& good, double share) {
    float& stock = state.stock[good];
    stock += (Equil(sim, *state.port, good) - stock) * static_cast<float>(std::min(1.0, share));
}

}  // namespace

void RegressPorts(WorldSim& sim, float dayDt) {
    const std::vector<GoodDef>& goods = Eco::Goods();
    const float levelStep = dayDt / StepRecoverDays;
    for (PortState& state : sim.states) {
        const PerGood<Listing>& listings = sim.tables->Of(*state.port).listings;
        for (const GoodDef& good : goods) {
            const double perDay =
                RegrPerDay * RegrMul[good.kind] * MakerSpeed(listings[good].makes);
            CloseGap(sim, state, good, perDay * dayDt);
            if (IsStepGood(good)) {
                state.lv[good] = MoveTowards(state.lv[good], FullStepLevel, levelStep);
            }
        }
        state.sailors = std::min(MaxSailors(*state.port), state.sailors + SailorsPerDay * dayDt);
    }
}

void RestockPulse(WorldSim& sim) {
    for (PortState& state : sim.states) {
        for (const GoodDef& good : Eco::Goods()) {
            const bool makes = sim.tables->Of(*state.port, good).makes;
            const float resale = SellsMaker && !makes ? ResellK : 1;
            CloseGap(sim, state, good, RestockK * MakerSpeed(makes) * resale);
        }
    }
}

}  // namespace Korvane
