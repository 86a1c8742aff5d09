// The whole world left to itself, with no player in it.
#include "core/format.h"
#include "core/scope.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/prices.h"
#include "simulation/core/startup.h"
#include "simulation/core/taxes.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/shipping/better_markets.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_traders.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_choice.h"
#include "simulation/shipping/voyage_costs.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <list>

namespace Korvane {
namespace {

// Long enough to be quick, short enough that fleets do not pass each other unseen.
constexpr float Step = 6;
// A hundred ticks of 6 make up a day of 600, so this has to change whenever Step does.
constexpr int StepsPerDay = 100;

// Looks for fleets that are aground, in debt or stuck. It remembers who was waiting for a route at
// the last inspection, so one instance must follow one world, tick by tick.
class Watchman {
public:
    // Returns what is wrong with the fleets after this tick, if anything.
    std::string Inspect(const WorldSim& sim) {
        TextSet waiting;
        for (const CaptainPtr& bot : sim.Captains) {
            if (bot->state == CaptainState::Sailing && sim.chart->grid.IsBlocked(bot->pos)) {
                return Format("{0} is aground at {1},{2} on {3}", bot->id, bot->pos.x, bot->pos.y,
                              bot->routeKey);
            }
            if (bot->gold < 0) return bot->id + " has less than no gold";
            if (bot->state != CaptainState::WaitRoute) continue;
            // Waiting is normal for one inspection; a captain found waiting at two in a row is
            // taken to be stuck.
            if (waited.contains(bot->id)) return bot->id + " still waits for " + bot->routeKey;
            waiting.insert(bot->id);
        }
        // Replaced, not merged, so that a captain who sails and waits again much later is not
        // reported.
        waited = std::move(waiting);
        return {};
    }

private:
    TextSet waited;
};

void RunWatched(TestWorld& world, int days) {
    Watchman watchman;
    for (int step = 0; step < days * StepsPerDay; ++step) {
        // One tick per call, so that no state between two inspections goes unseen. The assertion
        // below leaves just this function, which is why the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        world.Run(Step, Step);
        ASSERT_EQ(watchman.Inspect(world.sim), "") << "on day " << Now(world.sim);
    }
}

// Compares two records of the same cargoes: the units announced to the ports and the units that
// the fleets have booked. They drift apart if a sale, a loss or a removal clears one and forgets
// the other.
void ExpectSoundMarkets(WorldSim& sim) {
    int announced = 0;
    for (const PortData& port : sim.ports) {
        for (const GoodDef& good : Eco::Goods()) {
            const float price = Price(sim, port, good);
            ASSERT_TRUE(std::isfinite(price) && price > 0) << good.id << " in " << port.id;
            announced += Inbound(sim, port, good);
        }
    }
    int booked = 0;
    for (const auto& [id, notes] : sim.shipping->bots) {
        booked += notes.booking ? notes.booking->units : 0;
    }
    EXPECT_EQ(announced, booked);
}

std::string Fingerprint(int seed) {
    TestWorld world(seed);
    Init(world.sim);
    world.RunDays(12, Step);
    std::string text;
    for (const CaptainPtr& bot : world.sim.Captains) {
        text += Format("{0} {1} {2} {3} {4}\n", bot->id, bot->gold, bot->CargoUsed(), bot->pos.x,
                       bot->pos.y);
    }
    return text;
}

TEST(LivingWorld, TradesAndFightsForAYear) {
    TestWorld world;
    WorldSim& sim = world.sim;
    Init(sim);
    ASSERT_NO_FATAL_FAILURE(RunWatched(world, 360));

    const ShippingStatistics& stats = sim.shipping->stats;
    EXPECT_GT(stats.arrivals, 20'000);
    // A voyage without an arrival is either still under way, at most one for each captain, or was
    // cut short when a pirate was destroyed.
    EXPECT_LE(stats.voyages - stats.arrivals, Count(sim.Captains) + stats.piratesDestroyed);
    EXPECT_GT(sim.ledgers.flows.size(), 200u);
    EXPECT_GT(sim.ledgers.NeedsCreated, 0);
    EXPECT_GT(sim.ledgers.NeedDone[0] + sim.ledgers.NeedDone[1], 0);
    EXPECT_GT(stats.pirateAttacks, 0);
    EXPECT_GT(stats.pirateRansoms, 0);
    EXPECT_GT(stats.navyFights, 0);
    EXPECT_GT(stats.piratesDestroyed, 0);
    // A destroyed pirate moves from the captains to the respawn queue, so the two together stay at
    // the fixed number.
    EXPECT_EQ(std::ranges::count_if(sim.Captains, &Captain::isPirate) +
                  Count(sim.shipping->pirateRespawn),
              sim.pirateCount);
    EXPECT_LE(sim.shipping->bots.size(), sim.Captains.size());
    ExpectSoundMarkets(sim);
}

TEST(LivingWorld, TheSameSeedGivesTheSameWorld) {
    const std::string first = Fingerprint(7);
    EXPECT_EQ(first, Fingerprint(7));
    // Without this, a fingerprint that ignored the seed would pass the check above.
    EXPECT_NE(first, Fingerprint(8));
}

TEST(LivingWorld, EveryOptionalModeComesIntoPlayAndKeepsItSound) {
    struct Mode {
        std::vector<bool*> switches;
        std::function<std::int64_t(const ShippingState&)> uses;
    };
    // Turns a pointer to a statistics field into a function that reads that field, so a row can
    // name its counter.
    const auto count = [](std::int64_t ShippingStatistics::*counter) {
        return [counter](const ShippingState& shipping) { return shipping.stats.*counter; };
    };
    using Stats = ShippingStatistics;
    // Each row lists the switches to turn on and a figure that has to rise above zero. Rows that
    // use arrivals prove just that trade goes on under those switches.
    const Mode modes[] = {
        {{&WideSearch}, count(&Stats::WideMoved)},
        {{&TrendOn, &SkipSellerDest}, count(&Stats::TrendPenal)},
        {{&SellCheck}, count(&Stats::SellChecked)},
        {{&TaxModel, &QuickBound}, count(&Stats::LedSkip)},
        {{&BotProvCost, &SkillGrades, &GradeFrozen}, count(&Stats::ProvPaid)},
        {{&SellOnce, &StepStock, &DealFlat, &TaxModel}, count(&Stats::arrivals)},
        {{&RegionReach, &EqualNations, &NavMix, &TierEqual}, count(&Stats::arrivals)},
        {{&Vision::On, &Vision::Evade, &Vision::BotContacts},
         [](const ShippingState& shipping) { return shipping.vision.EvadesDone; }},
    };
    for (int index = 0; const Mode& mode : modes) {
        SCOPED_TRACE(index++);
        // A list, because its elements never have to be moved. It is declared before the world, so
        // the world is gone before the switches go back, and no mode reaches the next row.
        std::list<ScopedValue<bool>> switchedOn;
        for (bool* option : mode.switches) {
            switchedOn.emplace_back(*option, true);
        }
        TestWorld world;
        Init(world.sim);
        world.RunDays(8, Step);
        EXPECT_GT(mode.uses(*world.sim.shipping), 0);
        ExpectSoundMarkets(world.sim);
    }
}

}  // namespace
}  // namespace Korvane
