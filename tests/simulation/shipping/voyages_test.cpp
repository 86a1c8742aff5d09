/*
 * Follows traders through a voyage: choosing a destination, buying, finding a route, sailing, and
 * selling or carrying on. The fixture gives one trader fixed skills and ticks him alone, so
 * changes in stock and inbound cargo can be laid at his door. Some tests run the whole cycle
 * through TickUntil, while others call a single step, such as ArriveBot or DepartDirectly, after
 * setting up the state it expects. Tuning switches are global and are changed through ScopedValue.
 */
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/scope.h"
#include "model/capacities.h"
#include "simulation/core/distance.h"
#include "simulation/core/needs.h"
#include "simulation/core/trade.h"
#include "simulation/shipping/arrival.h"
#include "simulation/shipping/better_markets.h"
#include "simulation/shipping/bot_tick.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/patrols.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_warships.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_choice.h"
#include "simulation/shipping/voyage_costs.h"
#include "simulation/shipping/voyage_estimate.h"
#include "simulation/shipping/voyage_plan.h"
#include "support/fleets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

class Voyages : public testing::Test {
protected:
    Voyages() {
        // Fixed tier and skills keep the results apart from whatever the trader was created with.
        // Tests that depend on a skill set it again themselves.
        trader->botTier = 0;
        trader->skills.v.fill(50);
    }

    // Ticks the trader alone, so that nothing else moves the markets.
    void TickUntil(CaptainState state) {
        // Does nothing if the state is already reached. The limit turns a trader who never gets
        // there into a failure instead of an endless loop.
        for (int second = 0; second < 5000 && trader->state != state; ++second) {
            TickBot(sim, *trader, 1);
        }
        ASSERT_EQ(trader->state, state);
    }

    void SailFrom(Vec2 start, Vec2 goal) {
        trader->destPort = "lisboa";
        // The two points are the whole route, so no search takes place and the course is known
        // exactly.
        StartRoute(sim, *trader, {start, goal});
    }

    TestWorld world;
    WorldSim& sim = world.sim;
    CaptainPtr trader = world.AddTrader("lisboa");
    const PortData& lisboa = world.PortOf("lisboa");
};

TEST_F(Voyages, ACargoLeavesOneMarketAndSwellsAnother) {
    // A copy taken before the first tick, since the trader chooses his good and loads it within
    // TickUntil.
    const PerGood<float> originBefore = State(sim, lisboa).stock;
    TickUntil(CaptainState::Sailing);
    const GoodDef& good = TestWorld::GoodOf(trader->cargoGood);
    const PortData& destination = world.PortOf(trader->destPort);
    const float destinationBefore = State(sim, destination).stock[good];
    EXPECT_EQ(trader->pos, lisboa.Dock());
    EXPECT_LT(State(sim, lisboa).stock[good], originBefore[good]);
    // From departure to arrival the announced units match the cargo aboard; arrival has to clear
    // them, or the port would go on expecting goods already sold.
    EXPECT_EQ(Inbound(sim, destination, good), trader->cargoQty);

    TickUntil(CaptainState::Docked);
    EXPECT_EQ(trader->dockedPort, destination.id);
    EXPECT_GT(State(sim, destination).stock[good], destinationBefore);
    EXPECT_EQ(trader->CargoUsed(), 0);
    EXPECT_EQ(Inbound(sim, destination, good), 0);
}

TEST_F(Voyages, AChainBuysNearByBeforeItSailsToItsDestination) {
    trader->botTier = 2;
    trader->gold = 100'000;
    const int hold = Hold(*trader);
    TickUntil(CaptainState::Sailing);
    const std::string destination = trader->chainDest;
    ASSERT_NE(destination, "");
    // The first purchase may fill at most a third of the hold, which leaves room for the goods
    // bought at the later calls.
    EXPECT_LE(trader->CargoUsed(), hold / 3);

    std::vector<std::string> calls;
    while (calls.size() < 3) {
        // Returns at once on the first round, as the trader is already at sea; on later rounds it
        // waits for him to leave port.
        TickUntil(CaptainState::Sailing);
        TickUntil(CaptainState::Docked);
        calls.push_back(trader->dockedPort);
        EXPECT_GT(trader->CargoUsed(), 0);
    }
    EXPECT_EQ(calls[2], destination);
    // Three different ports in three calls: the chain visits two others before the destination and
    // repeats none.
    EXPECT_EQ(std::set(calls.begin(), calls.end()).size(), 3u);
}

TEST_F(Voyages, AnEstimateAllowsForWhatIsInboundAndForBans) {
    const GoodDef& salt = TestWorld::GoodOf("salt");
    const PortData& londres = world.PortOf("londres");
    const float alone = Estimate(sim, lisboa, londres, salt, 50, trader.get());
    // Goods already on their way count as if they would weigh on the price at arrival, so the same
    // 50 units promise less.
    AddInbound(sim, londres, salt, 500);
    EXPECT_LT(Estimate(sim, lisboa, londres, salt, 50, trader.get()), alone);
    EXPECT_EQ(Estimate(sim, lisboa, world.PortOf("argel"), TestWorld::GoodOf("pork"), 50, nullptr),
              NoTrade);
}

// Traders choose by the estimate, so it must be what the purchase and the sale then pay, short of
// the cargo that the sea is expected to take. It reckons with the mark-ups of a trader who cannot
// haggle.
TEST_F(Voyages, AnEstimateIsWhatTheTradeThenPays) {
    trader->skills.v[Skill::Haggling] = 0;
    const struct {
        const char* from;
        const char* to;
        const char* good;
    } trades[] = {{"lisboa", "londres", "salt"},
                  {"lisboa", "londres", "dried_fruit"},
                  {"lisboa", "sevilla", "fish"},
                  {"londres", "lisboa", "linen"}};
    for (const auto& [fromId, toId, goodId] : trades) {
        SCOPED_TRACE(Format("{0}>{1} {2}", fromId, toId, goodId));
        const PortData& from = world.PortOf(fromId);
        const PortData& to = world.PortOf(toId);
        const GoodDef& good = TestWorld::GoodOf(goodId);
        constexpr int Units = 120;
        // Refilled for every trade, so that the purse never limits the purchase and the estimate
        // is tested for all 120 units.
        trader->gold = 100'000;
        trader->dockedPort = from.id;
        // Has to be taken before the purchase, which moves the very prices that it predicts.
        const float estimate = Estimate(sim, from, to, good, Units, trader.get());

        const int before = trader->gold;
        ASSERT_FALSE(Buy(sim, *trader, good.id, Units));
        ASSERT_EQ(trader->Cargo(good.id), Units);
        const int paid = before - trader->gold;
        // The sea takes its expected share on the way, so the crown taxes what the rest fetches.
        const int lost = RoundToInt(LossFrac(good, DockDist(from, to)) * Units);
        trader->Unload(good.id, lost);
        // The trader is set down in the port by hand. No voyage is sailed, so the loss removed
        // above is the only one.
        trader->dockedPort = to.id;
        ASSERT_FALSE(Sell(sim, *trader, good.id, Units - lost));
        const int profit = trader->gold - before;

        // Both counters round each lot to whole gold, and the sea's share to whole units.
        EXPECT_NEAR(estimate, static_cast<float>(profit), 0.01f * static_cast<float>(paid));
    }
}

TEST_F(Voyages, ARecalledFleetLooksOnlyHomeAndAFullOneNowhere) {
    trader->recall = true;
    trader->homePort = "ceuta";
    EXPECT_EQ(ChooseVoyage(sim, *trader, lisboa).value().port->id, "ceuta");
    // With room for just 4 units left, no voyage is offered, not even the one home.
    trader->cargo["salt"] = Hold(*trader) - 4;
    EXPECT_FALSE(ChooseVoyage(sim, *trader, lisboa));
}

TEST_F(Voyages, WithNothingToCarryATraderWaitsOrSailsInBallast) {
    // A minimum score that no route can reach leaves the trader with nothing worth carrying.
    const ScopedValue picky(RouteMinScore, 1e9f);
    trader->gold = 499;
    PlanVoyage(sim, *trader);
    // A trader down to 499 gold is given 2000 while he plans, so that he can trade again.
    EXPECT_EQ(trader->gold, 2499);
    EXPECT_EQ(trader->dwell, IdleDwell);

    // Switched on only now, because the first half of the test needs a trader who stays in port
    // when he finds no cargo.
    const ScopedValue ballast(BallastMove, true);
    TickUntil(CaptainState::Sailing);
    EXPECT_EQ(trader->CargoUsed(), 0);
    EXPECT_LT(trader->voyDist, 600);
}

TEST_F(Voyages, TheSaleCheckCarriesCargoOnWhenANeedHasLapsed) {
    const ScopedValue check(SellCheck, true);
    const PortData& sevilla = world.PortOf("sevilla");
    const GoodDef& silk = TestWorld::GoodOf("silk");
    trader->cargo["silk"] = 50;
    trader->destPort = "sevilla";
    AddNeed(sim, sevilla, silk, 50, true);
    // The expectation must be recorded while the need still stands. Clearing the need afterwards
    // makes the sale at arrival fall short of it, and the new need in Ceuta gives the silk
    // somewhere better to go.
    ExpectSale(sim, *trader, sevilla);
    State(sim, sevilla).needs.clear();
    AddNeed(sim, world.PortOf("ceuta"), silk, 50, true);

    ArriveBot(sim, *trader);
    TickUntil(CaptainState::Sailing);

    EXPECT_EQ(trader->Cargo("silk"), 50);
    EXPECT_EQ(trader->destPort, "ceuta");
}

TEST_F(Voyages, ARefusedLegIsRememberedAndItsCargoSoldBack) {
    const PortData& faraway = world.PortOf("callao");
    const GoodDef& salt = TestWorld::GoodOf("salt");
    // A fusta cannot make the passage to Callao, so the leg is refused after the cargo has been
    // loaded and booked. Giving up has to undo both: the salt is sold and the port no longer
    // expects it.
    trader->ships = {ShipOfClass("fusta")};
    trader->cargo["salt"] = 5;
    BookInbound(sim, *trader, faraway, salt);

    DepartByAdvice(sim, *trader, lisboa, faraway);
    TickUntil(CaptainState::Docked);

    EXPECT_TRUE(sim.shipping->seaNo.contains(trader->routeKey));
    EXPECT_EQ(trader->CargoUsed(), 0);
    EXPECT_EQ(Inbound(sim, faraway, salt), 0);
}

TEST_F(Voyages, ASearchedRouteBeginsAtTheDockAndIsShared) {
    const PortData& funchal = world.PortOf("funchal");
    DepartDirectly(sim, *trader, lisboa, funchal);
    TickUntil(CaptainState::Sailing);
    EXPECT_EQ(trader->pos, lisboa.Dock());

    const CaptainPtr second = world.AddTrader("lisboa");
    DepartDirectly(sim, *second, lisboa, funchal);
    // No tick has passed: the second trader takes over the route already found, where the first
    // had to wait for the search.
    EXPECT_EQ(second->state, CaptainState::Sailing);
    EXPECT_EQ(second->route, trader->route);
}

TEST_F(Voyages, NobodyWaitsOnASearchThatIsStuckOrLost) {
    std::promise<void> release;
    TaskPool pool(1);
    // Occupies the only worker, so the route search is queued behind it and cannot start until
    // release is set.
    pool.Run([stuck = release.get_future().share()] { stuck.wait(); });
    sim.shipping->tasks = &pool;
    DepartDirectly(sim, *trader, lisboa, world.PortOf("funchal"));
    TickBot(sim, *trader, 1);
    EXPECT_EQ(trader->state, CaptainState::WaitRoute);

    // Removal drops the trader's record of his search, but he is still marked as waiting for it.
    // The next tick finds no search behind that state and returns him to port, without noting the
    // destination as unreachable.
    RemoveBot(sim, trader);
    release.set_value();
    TickBot(sim, *trader, 1);  // as one loaded from a save would be
    EXPECT_EQ(trader->state, CaptainState::Docked);
    EXPECT_TRUE(sim.shipping->unreachable.empty());
}

TEST_F(Voyages, AFleetCrossesTheSeamTheShortWay) {
    SailFrom({10, 9000}, {39'900, 9000});
    TickBot(sim, *trader, 10);
    // From x = 10 the short way leads down past zero and comes in again at the high end of the
    // map. A fleet going the long way would still be at a small x.
    EXPECT_GT(trader->pos.x, 39'900);
    EXPECT_FLOAT_EQ(trader->heading, 90);
}

TEST_F(Voyages, EachHunterMakesForItsOwnQuarry) {
    // The first human is still at sea in the second round, so the second hunter has two to choose
    // from and must follow its quarry pointer.
    for (const auto& [nation, port] : {std::pair{"english", "dublin"}, {"italian", "palermo"}}) {
        Seat& seat = world.AddHuman(nation);
        world.PutToSea(seat, world.PortOf(port).Dock());
        const CaptainPtr hunter = SpawnNavy(sim, &lisboa);
        hunter->hunter = true;
        hunter->quarry = seat.captain;
        PlanPirate(sim, *hunter);
        EXPECT_EQ(hunter->destPort, port);
    }
}

TEST_F(Voyages, ATraderRunsFromAPirateAndReturnsToHisRoute) {
    const ScopedValue on(Vision::On, true);
    const ScopedValue evade(Vision::Evade, true);
    const Vec2 start = AtLatLon(35, -40);
    const Vec2 goal = start + Vec2(1000, 0);
    SailFrom(start, goal);
    const CaptainPtr pirate = SpawnPirate(sim);
    pirate->dockedPort.clear();
    pirate->pos = start + Vec2(0, 50);

    // The contact has to be seen before the trader's tick can react to it.
    Vision::Tick(sim, 1);
    TickBot(sim, *trader, 1);
    ASSERT_EQ(trader->evadeStage, Vision::Fleeing);
    // The pirate is 50 units off on the positive y side, so the trader heads straight the other
    // way, to a point 114 units from where he was.
    EXPECT_NEAR(Dist(trader->route.back(), start - Vec2(0, 114)), 0, 0.1f);

    // Nothing but the trader is ticked, so the pirate stays where he is and the flight can come to
    // an end.
    while (trader->evadeStage != Vision::NotEvading) {
        TickBot(sim, *trader, 1);
    }
    EXPECT_EQ(trader->state, CaptainState::Sailing);
    EXPECT_EQ(trader->route.back(), goal);
}

TEST(VisionConfig, ABadValueEndsTheReading) {
    const ScopedValue on(Vision::On, false);
    const ScopedValue evade(Vision::Evade, false);
    const ScopedValue radius(Vision::RadiusKm, 150);
    const TempFolder folder;
    const Log::Capture log;

    // The bad value stands between two good ones. The radius after it is not read and stays at
    // 150, and the failed reading does not switch vision on.
    WriteFileAtomic(folder / "vision.cfg", "bot_evade = 1\nevade_km = near\nvision_km = 90\n");
    Vision::LoadConfig(folder / "vision.cfg");
    EXPECT_EQ(log.CountContaining("Vision config error: "), 1);
    EXPECT_FALSE(Vision::On);
    EXPECT_EQ(Vision::RadiusKm, 150);

    // A line without an equals sign is passed over and Windows line endings are accepted. A
    // reading that succeeds switches vision on, though the file does not ask for it.
    WriteFileAtomic(folder / "vision.cfg", "a remark\r\nvision_km = 90\r\n");
    Vision::LoadConfig(folder / "vision.cfg");
    EXPECT_TRUE(Vision::On);
    EXPECT_EQ(Vision::RadiusKm, 90);
}

TEST_F(Voyages, SkillsAndHullsLimitATradersReach) {
    struct Case {
        float navigation;
        float haggling;
        const char* to;
        bool allowed;
    };
    // Barcelona asks for Navigation of 20 and Haggling of 45 together: 19 with 100 fails, and so
    // does 20 with 44.9. Goa stays closed even at 100 and 120.
    const Case cases[] = {
        {0, 0, "ceuta", true},       {0, 0, "angra", false},          {19, 100, "barcelona", false},
        {20, 45, "barcelona", true}, {20, 44.9f, "barcelona", false}, {100, 120, "goa", false},
    };
    for (const Case& c : cases) {
        trader->skills.v[Skill::Navigation] = c.navigation;
        trader->skills.v[Skill::Haggling] = c.haggling;
        EXPECT_EQ(TradeAllowed(sim, *trader, lisboa, world.PortOf(c.to)), c.allowed) << c.to;
    }
    EXPECT_EQ(RangeUnits(NoviceWith({"caravel_p", "fusta"})), 1800);
    EXPECT_EQ(RangeUnits(NoviceWith({"galleon"})), NoRangeLimit);
}

TEST_F(Voyages, CargoSpoilsWithDistance) {
    trader->skills.v[Skill::Cunning] = 0;
    trader->cargo["salt"] = 100;
    ApplyLoss(sim, *trader, 10'000);
    // The loss is held to a band, from 10 to 38 of the 100 units, and not to one figure.
    EXPECT_GE(trader->Cargo("salt"), 62);
    EXPECT_LE(trader->Cargo("salt"), 90);
    EXPECT_EQ(LossFrac(TestWorld::GoodOf("salt"), 30'000), 0.6f);
}

TEST_F(Voyages, ATraderGetsTheRepairsThatHeCanPayFor) {
    trader->ships[0]->hull = 0.2f;
    trader->gold = RepairCost(*trader) / 2;
    PortRepair(sim, *trader);
    EXPECT_EQ(trader->gold, 0);
    // Half the cost mends half of the missing 0.8, which takes the hull from 0.2 to 0.6. The
    // tolerance covers an odd cost, whose half is rounded down.
    EXPECT_NEAR(trader->ships[0]->hull, 0.6f, 0.01f);
}

}  // namespace
}  // namespace Korvane
