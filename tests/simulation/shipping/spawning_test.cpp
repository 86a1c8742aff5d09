/*
 * Checks how fleets enter and leave the world: the starting population, navies by nation, traders
 * launched by capitals, neutrals by region, and patrols and escorts. Most tests call one spawning
 * routine on a bare world and count sim.Captains afterwards. Switches such as CapSpawn are set
 * before the world is built and last as long as the test.
 */
#include "core/scope.h"
#include "model/command.h"
#include "simulation/core/startup.h"
#include "simulation/core/taxes.h"
#include "simulation/shipping/capital_waves.h"
#include "simulation/shipping/escorts.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_warships.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

constexpr int CrownCapitals = 8;  // the Italians have two

int Navies(const WorldSim& sim) {
    return static_cast<int>(std::ranges::count_if(sim.Captains, &Captain::isNavy));
}

TEST(Spawning, ANewWorldHasFleetsThatTheirCaptainsCanCommand) {
    TestWorld world;
    Init(world.sim);

    TextSet ids;
    int elite = 0;
    for (const CaptainPtr& bot : world.sim.Captains) {
        SCOPED_TRACE(bot->id);
        EXPECT_TRUE(ids.insert(bot->id).second);
        EXPECT_EQ(bot->pos, world.PortOf(bot->dockedPort).Dock());
        ASSERT_FALSE(bot->ships.empty());
        if (bot->isPirate) {
            EXPECT_TRUE(bot->ships[0]->name.starts_with("Black "));
        } else if (!bot->isNavy && bot->ships.size() > 1) {
            // Leadership is tested for fleets of several ships; single-ship traders are passed
            // over.
            EXPECT_LE(Count(bot->ships), FleetCap(bot->skills.v[Skill::Leadership]));
            EXPECT_LE(CommandPenalty(*bot), 0.02f);
        }
        // Elite traders are told apart by their purse of exactly 20000. Their number may vary
        // above the minimum of 7, so the count found here goes into the expected total below.
        elite += bot->gold == 20000 ? 1 : 0;
    }
    EXPECT_GE(elite, 7);
    EXPECT_EQ(Navies(world.sim), CrownCapitals);
    EXPECT_EQ(Count(ids), 80 + elite + 6 + CrownCapitals);
}

TEST(Spawning, NaviesSailTheirOwnNationsShips) {
    TestWorld world;
    const auto classesFrom = [&world](std::string_view port) {
        std::set<std::string> classes;
        // A hundred fleets are enough for the rarer classes to turn up. The sets are then compared
        // for equality, so a missing class fails as surely as a foreign one.
        for (int fleet = 0; fleet < 100; ++fleet) {
            for (const ShipPtr& ship : SpawnNavy(world.sim, &world.PortOf(port))->ships) {
                classes.insert(ship->cls);
            }
        }
        return classes;
    };
    using Classes = std::set<std::string>;
    EXPECT_EQ(classesFrom("londres"),
              (Classes{"caravel_w", "carrack_w", "galleon_w", "galeon_race"}));
    EXPECT_EQ(classesFrom("constantinopla"),
              (Classes{"caravel_w", "carrack_w", "galleon_w", "kalite", "kadirga", "mahone"}));
}

TEST(Spawning, ACapitalPaysForItsTradersAfterTheFreeOnes) {
    const ScopedValue mode(CapSpawn, true);
    const ScopedValue free(CapWave, 2);
    TestWorld world;
    world.sim.NationTreasury["english"] = 25'000;

    TickCapSpawn(world.sim, 1);

    // Two free traders from each of the 8 capitals make 16. The English treasury then falls from
    // 25000 to 5000 for two more, 10000 apiece, and the rest does not buy a third.
    EXPECT_EQ(world.sim.shipping->stats.CapFree, 2 * CrownCapitals);
    EXPECT_EQ(world.sim.shipping->stats.CapPaid, 2);
    EXPECT_EQ(world.sim.NationTreasury["english"], 5000);
    EXPECT_EQ(Count(world.sim.Captains), 2 * CrownCapitals + 2);
}

TEST(Spawning, NeutralTradersStartInEveryRegionThatHasAPort) {
    const ScopedValue perRegion(NeutralPerRegion, 2);
    TestWorld world;
    std::map<std::string, int> expected;
    for (const PortData& port : world.sim.ports) {
        // Assigned, not added, because a region gets two traders however many ports it has.
        if (!port.region.empty()) expected[port.region] = 2;
    }

    SpawnNeutrals(world.sim);

    std::map<std::string, int> homes;
    for (const CaptainPtr& trader : world.sim.Captains) {
        EXPECT_TRUE(world.sim.neutralBots.contains(trader->id));
        ++homes[world.PortOf(trader->dockedPort).region];
    }
    EXPECT_EQ(homes, expected);
}

TEST(NavyUpkeep, PatrolsComeAndGoWithUnrest) {
    TestWorld world;
    WorldSim& sim = world.sim;
    sim.navyCount = 1;
    const auto settle = [&sim] {
        for (int round = 0; round < 5; ++round) {
            ManageNavy(sim);
        }
    };
    sim.zones.Hit(world.PortOf("goa").Dock(), -60);
    settle();
    ASSERT_EQ(Navies(sim), 3);
    EXPECT_EQ(world.PortOf(sim.Captains[0]->dockedPort).region, "India");

    sim.zones.Hit(world.PortOf("goa").Dock(), 60);
    // With two of the three patrols at sea, calm can remove just the one in port. Two therefore
    // remain, although navyCount is 1.
    sim.Captains[0]->state = sim.Captains[1]->state = CaptainState::Sailing;
    settle();
    EXPECT_EQ(Navies(sim), 2);  // those at sea are not recalled
}

TEST(NavyUpkeep, AnEscortKeepsStationUntilItsChargeIsGone) {
    TestWorld world;
    WorldSim& sim = world.sim;
    const CaptainPtr trader = world.AddTrader("goa");
    trader->state = CaptainState::Sailing;
    trader->dockedPort.clear();
    sim.shipping->escortReq.push_back({trader, &world.PortOf("goa")});

    ProcessEscorts(sim);
    const CaptainPtr escort = sim.Captains.at(1);
    TickEscort(sim, *escort);
    EXPECT_EQ(escort->pos, trader->pos + Vec2(5, 3));

    // The local pointer keeps the trader's object alive, so the escort has to notice that he left
    // the world, not that the object is gone. It then ends up in the port named in the request.
    RemoveBot(sim, trader);
    TickEscort(sim, *escort);
    EXPECT_EQ(escort->state, CaptainState::Docked);
    EXPECT_EQ(escort->dockedPort, "goa");
}

}  // namespace
}  // namespace Korvane
