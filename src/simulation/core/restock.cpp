/*
 * Brings each port's stocks back toward equilibrium after trade. Both entry points fill a table
 * with one share of the gap per good and hand it to the same loop over ports and goods; they
 * differ in where the share comes from, elapsed days or a fixed pulse. The timed one then also
 * restores step levels and sailors.
 */
#include "simulation/core/restock.h"

#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr float SailorsPerDay = 6;

// The share of its gap to equilibrium that each good closes, where it is made and elsewhere.
struct Recovery {
    PerGood<float> atMaker;
    PerGood<float> elsewhere;

    void Set(const GoodDef& good, double makerShare, double otherShare) {
        // The multiplier is raised to at least 1, so a lower setting can't slow makers. The cap at
        // 1 makes a long step land on equilibrium instead of overshooting: at 0.12 a day, ten days
        // would give 1.2.
        atMaker[good] = static_cast<float>(Min(1.0, makerShare * Max(ProdRegrMul, 1)));
        elsewhere[good] = static_cast<float>(Min(1.0, otherShare));
    }
};

void CloseGaps(WorldSim& sim, const Recovery& recovery) {
    // Equal tables make the `makes` lookup pointless.
    const bool sameEverywhere = recovery.atMaker == recovery.elsewhere;
    for (PortState& state : sim.states) {
        const PerGood<float>& equilibria = Equilibria(sim, *state.port);
        const PerGood<Listing>& listings = sim.tables->Of(*state.port).listings;
        for (int good = 0; good < Eco::GoodCount; ++good) {
            const bool faster = !sameEverywhere && listings[good].makes;
            const float share = faster ? recovery.atMaker[good] : recovery.elsewhere[good];
            // Works both ways, so a surplus shrinks too: stock 50, equilibrium 100 and share 0.2
            // give 60, while stock 150 gives 140.
            state.stock[good] += (equilibria[good] - state.stock[good]) * share;
        }
    }
}

void RecoverLevels(PortState& state, float step) {
    for (const GoodDef& good : Eco::Goods()) {
        if (IsStepGood(good)) {
            state.lv[good] = MoveTowards(state.lv[good], FullStepLevel, step);
        }
    }
}

}  // namespace

void RegressPorts(WorldSim& sim, float dayDt) {
    Recovery recovery;
    for (const GoodDef& good : Eco::Goods()) {
        const double share = RegrPerDay * RegrMul[good.kind] * dayDt;
        recovery.Set(good, share, share);
    }
    CloseGaps(sim, recovery);

    for (PortState& state : sim.states) {
        if (StepStock) {
            RecoverLevels(state, dayDt / StepRecoverDays);
        }
        state.sailors = Min(MaxSailors(*state.port), state.sailors + SailorsPerDay * dayDt);
    }
}

void RestockPulse(WorldSim& sim) {
    Recovery recovery;
    for (const GoodDef& good : Eco::Goods()) {
        // With SellsMaker on, ports that don't make the good close 0.2 * 0.5 = 0.1 of the gap.
        recovery.Set(good, RestockK, SellsMaker ? RestockK * ResellK : RestockK);
    }
    CloseGaps(sim, recovery);
}

}  // namespace Korvane
