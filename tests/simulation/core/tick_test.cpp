#include "simulation/core/tick.h"

#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/scope.h"
#include "model/capacities.h"
#include "model/provisions.h"
#include "navigation/ports.h"
#include "navigation/sea.h"
#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/human_state.h"
#include "simulation/core/oars.h"
#include "simulation/core/pace.h"
#include "simulation/core/restock.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/war.h"
#include "support/fleets.h"
#include "toy_chart.h"

#include <gmock/gmock.h>

#include <functional>

namespace Korvane {
namespace {

using testing::Contains;

class Tick : public testing::Test {
protected:
    TestWorld world;
    WorldSim& sim = world.sim;
    Seat& seat = world.AddHuman();
    Captain& player = *seat.captain;
    const PortData& lisboa = world.PortOf("lisboa");
    const Vec2 calmWater = AtLatLon(38, 5);

    // The roughest open water of the southern ocean today.
    Vec2 HeavySea() const {
        std::vector<Vec2> points;
        for (float lon = -170; lon < 180; lon += 10) {
            points.push_back(AtLatLon(-50, lon));
        }
        return std::ranges::max(points, {}, [&](Vec2 point) {
            return Sea::Now(sim.chart->grid, sim.clock, point).height;
        });
    }
};

TEST_F(Tick, PortsRecoverSteadilyAndInPulses) {
    PortState& state = State(sim, lisboa);
    const float equilibrium = Equil(sim, lisboa, G("salt"));
    state.stock[G("salt")] = 0;
    state.sailors = 0;
    world.RunDays(2.99, 6);
    EXPECT_NEAR(state.stock[G("salt")] / equilibrium, 1 - std::exp(-0.04 * 2.99), 1e-3);
    world.RunDays(0.01, 6);
    EXPECT_NEAR(state.stock[G("salt")] / equilibrium, 1 - 0.8 * std::exp(-0.04 * 3), 1e-3);
    EXPECT_NEAR(state.sailors, 18, 0.01);
}

TEST_F(Tick, RestockingFollowsTheSwitchesAndFavoursMakers) {
    PortState& state = State(sim, lisboa);
    RestockPulse(sim);
    const ScopedValue fleetStock(FleetStock, true);
    const ScopedValue makers(ProdRegrMul, 10);
    const ScopedValue resale(SellsMaker, true);
    state.stock = {};
    RestockPulse(sim);
    EXPECT_FLOAT_EQ(state.stock[G("cork")], Equil(sim, lisboa, G("cork")));
    EXPECT_FLOAT_EQ(state.stock[G("silk")], 0.1f * Equil(sim, lisboa, G("silk")));
}

TEST_F(Tick, OnlineOnlyCopiesTheMirror) {
    int copies = 0;
    sim.online = true;
    sim.applyMirror.Connect([&](WorldSim&) { ++copies; });
    world.PutToSea(seat, calmWater);
    State(sim, lisboa).stock[G("salt")] = 0;
    world.Run(10);
    EXPECT_EQ(copies, 10);
    EXPECT_EQ(State(sim, lisboa).stock[G("salt")], 0);
    EXPECT_EQ(player.seaDays, 0);
}

TEST_F(Tick, KeepsADeveloperLogWhenAsked) {
    const TempFolder folder;
    const Log::Capture log;
    world.Run(45);
    sim.devLogFolder = folder.Root();
    world.Run(45);
    EXPECT_EQ(log.CountContaining("[Bots] at sea "), 2);
    EXPECT_THAT(ReadFile(folder / "pirates.txt"), testing::HasSubstr("\nzones green 14,"));
}

TEST_F(Tick, EachSeatSailsEatsAndArrivesByItself) {
    const ScopedValue dues(DuesOn, true);
    Seat& stayer = world.AddHuman();
    const PortData& ceuta = world.PortOf("ceuta");
    SetSupplies(player, 60);
    Ports::Sail(seat, ceuta);
    world.Run(20, 0.1f);
    EXPECT_EQ(player.dockedPort, "");
    EXPECT_NEAR(player.seaDays, 1, 0.01);
    EXPECT_NEAR(Supplies(player), 59, 0.05);
    EXPECT_GT(player.voyDist, 10);

    world.Run(900, 0.1f);
    EXPECT_EQ(player.dockedPort, "ceuta");
    EXPECT_EQ(player.seaDays, 0);
    EXPECT_THAT(world.TakeNotices(seat),
                Contains(Format("Port fees: {0} gold", 6000 - player.gold)));
    EXPECT_EQ(stayer.captain->dockedPort, "lisboa");
    EXPECT_FLOAT_EQ(Supplies(*stayer.captain), 20);
}

TEST_F(Tick, HungerHalvesTheSpeedAndBattleStopsTheVoyage) {
    world.PutToSea(seat, calmWater);
    SetSupplies(player, 0.5f);
    player.inBattle = true;
    world.Run(60);
    EXPECT_FLOAT_EQ(Supplies(player), 0.5f);

    player.inBattle = false;
    world.Run(9);
    const float fed = seat.fleet.maxSpeedKm;
    world.Run(2);
    EXPECT_EQ(Supplies(player), 0);
    EXPECT_NEAR(seat.fleet.maxSpeedKm / fed, 0.5, 0.05);
}

TEST_F(Tick, HeavySeasWearTheHullDownButNeverSinkIt) {
    player.ships = {ShipOfClass("fusta")};
    world.PutToSea(seat, HeavySea());
    world.Run(20);
    EXPECT_LT(player.ships[0]->hull, 1);
    EXPECT_THAT(world.TakeNotices(seat), Contains(testing::StartsWith("Heavy sea (")).Times(1));
    player.ships[0]->hull = 0.051f;
    world.Run(5);
    EXPECT_EQ(player.ships[0]->hull, 0.05f);
}

TEST_F(Tick, OarsBurstThenRest) {
    world.PutToSea(seat, calmWater);
    EXPECT_FALSE(OarBoost(seat)) << "sailing ships have no oars";
    player.ships = {ShipOfClass("galley")};
    ASSERT_TRUE(OarBoost(seat));
    world.Run(30);
    EXPECT_GT(HumanOf(seat).speed.oars, 1.45f);
    world.Run(2);
    EXPECT_EQ(HumanOf(seat).speed.oars, 1);
    EXPECT_FALSE(OarBoost(seat));
    world.Run(140);
    EXPECT_TRUE(OarReady(player));
    world.Dock(player, "lisboa");
    EXPECT_FALSE(OarBoost(seat));
}

// The top speed, with the factors that the captain's record does not show as the tick left them.
float TopSpeedAfresh(const Seat& seat) {
    const Captain& captain = *seat.captain;
    const SpeedFactors& speed = HumanOf(const_cast<Seat&>(seat)).speed;
    return speed.oars * speed.food * speed.crew * SpeedMul(captain) * BaseKmS * captain.windMul *
           speed.weather;
}

TEST_F(Tick, TheTopSpeedFollowsTheFleetAsItChangesAndAsItRows) {
    world.PutToSea(seat, calmWater);
    player.ships = {ShipOfClass("galley"), ShipOfClass("galley")};
    world.Run(2);
    EXPECT_EQ(seat.fleet.maxSpeedKm, TopSpeedAfresh(seat));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"guns",
         [&] {
             Loadout& arm = player.ships[0]->Arm();
             arm.gunId[Sector::Bow] = "demicannon";
             arm.count[Sector::Bow] = 2;
         }},
        {"cargo", [&] { player.cargo["wine"] = 10; }},
        {"men", [&] { player.ships[1]->crew /= 2; }},
        {"a ship fewer", [&] { player.ships.pop_back(); }},
    };
    for (const auto& [what, change] : changes) {
        const float before = seat.fleet.maxSpeedKm;
        change();
        world.Run(1);
        EXPECT_NE(seat.fleet.maxSpeedKm, before) << what;
        EXPECT_EQ(seat.fleet.maxSpeedKm, TopSpeedAfresh(seat)) << what;
    }

    const float seamanship = player.skills.v[Skill::Seamanship];
    ASSERT_TRUE(OarBoost(seat));
    for (int second = 0; second < 5; ++second) {
        world.Run(1);
        EXPECT_EQ(seat.fleet.maxSpeedKm, TopSpeedAfresh(seat)) << "rowing, second " << second;
    }
    EXPECT_GT(player.skills.v[Skill::Seamanship], seamanship) << "rowing trains the seamanship";
}

TEST_F(Tick, OnlyFreeTradersPayTaxOnTheirWealth) {
    Captain& trader = *world.AddTrader("lisboa");
    const float wages = WagePerDay(trader);
    EXPECT_FLOAT_EQ(wages, (15 * 1.5f + 6500 * 0.002f) * 0.98f * 1.2f);
    const auto dayCost = [&](int gold) {
        trader.gold = gold;
        PayWages(sim, trader, 1);
        return gold - trader.gold;
    };
    EXPECT_NEAR(dayCost(15'000), wages, 1);
    EXPECT_NEAR(dayCost(115'000), wages + 800, 1);
    EXPECT_EQ(dayCost(5), 5);
    trader.owner = seat.captain;
    EXPECT_NEAR(dayCost(115'000), wages, 1);
}

TEST_F(Tick, PatentsAndWarsAllowAttacks) {
    Captain& portuguese = *world.AddTrader("lisboa");
    Captain& english = *world.AddTrader("lisboa");
    english.culture = "english";
    EXPECT_FALSE(AtWar(sim, portuguese, english));
    DeclareWar(sim, "portuguese", "english");
    EXPECT_TRUE(AtWar(sim, english, portuguese));
    EXPECT_FALSE(AtWar(sim, player, english)) << "a human takes no side unasked";
    MakePeace(sim, "english", "portuguese");
    EXPECT_FALSE(AtWar(sim, english, portuguese));

    player.patent = "portuguese";
    player.patentEnemy = "english";
    player.patentUntil = sim.clock.UtcTicks() + TicksPerSecond;
    EXPECT_TRUE(AtWar(sim, player, english));
    EXPECT_FALSE(AtWar(sim, player, portuguese));
    world.realTime.Advance(2);
    EXPECT_FALSE(AtWar(sim, player, english));
}

}  // namespace
}  // namespace Korvane
