/*
 * Pilots fleets into and out of harbours, and checks that they stay on water, stop at the right
 * spot and lie the right way. The fixture builds a world with one human seat and the coast loaded;
 * a test enters or leaves a port, then steps the scene until the drive is over. World pointer,
 * coast and cache are global, so the fixture takes them down after each test.
 */
#include "map/harbour/harbor_pilot.h"

#include "core/scope.h"
#include "engine/scene/scene.h"
#include "map/coast_map.h"
#include "map/harbour/channel_search.h"
#include "map/harbour/piers.h"
#include "map/harbour/pilot_path.h"
#include "map/terrain/biome.h"
#include "navigation/ports.h"
#include "stage/battle_screen.h"
#include "stage/port_harbor.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Korvane::HarborPilot {
namespace {

constexpr float Step = 0.1f;

class Pilot : public testing::Test {
protected:
    Pilot() {
        WorldSim::I = &world.sim;
        world.sim.Player = seat.captain;
        world.PutToSea(seat, AtLatLon(30, -40));
        Biome::LoadSdf(CoastMap::Field());
        Boot();
        Scene::Update(Step);
    }

    ~Pilot() override {
        Scene::Clear();
        Biome::Unload();
        ClearCache();
        // The world dies with the fixture, so the global pointer must not outlive it.
        WorldSim::I = nullptr;
    }

    // Runs the drive to its end, and gives its seconds.
    float Drive() {
        float seconds = 0;
        // The limit of 60 simulated seconds, some 600 steps, keeps a drive that never ends from
        // hanging the test.
        for (; Driving() && seconds < 60; seconds += Step) {
            Scene::Update(Step);
            aground = aground || !Water(seat.fleet.Position());
        }
        return seconds;
    }

    TestWorld world;
    Seat& seat = world.AddHuman();
    const PortData& lisbon = BakedPort("lisboa");
    // Lisbon's dock lies in the Tagus, too narrow for a lane straight out to the offing; Funchal's
    // faces the open Atlantic.
    const PortData& funchal = BakedPort("funchal");
    // Stays set once any step of a drive has left the water, until a test resets it.
    bool aground = false;
};

TEST_F(Pilot, MoorsOnWaterAlongTheShoreAtEveryPortAndLeavesAgain) {
    int fromOffing = 0;
    for (const PortData& port : world.sim.ports) {
        SCOPED_TRACE(port.id);
        ForgetSea();
        Ports::Enter(seat, port);
        // A port without a drive in has the fleet moored at once; Drive() then gives 0 and the
        // checks below still hold.
        fromOffing += Driving();
        EXPECT_LT(Drive(), 20);
        ASSERT_TRUE(Moored());
        EXPECT_LT(Distance(seat.fleet.Position(), port.Dock()), 0.01f);
        const Vec2 bow = DirOf(seat.fleet.Heading(), GeoMath::LatOfY(port.dockY));
        // Square to the seaward direction means along the shore; 0.01 allows a little over half a
        // degree.
        EXPECT_NEAR(Dot(bow, ShoreOf(port).seaward), 0, 0.01);
        EXPECT_TRUE(ShoreOf(port).ok && Water(seat.fleet.Position()));

        Ports::Leave(seat);
        const bool piloted = Driving();
        Drive();
        // A piloted departure ends 10 units out, while a fleet that gets no drive is still at the
        // dock.
        EXPECT_NEAR(Along(port, seat.fleet.Position()), piloted ? 10 : 0, 0.05);
        EXPECT_TRUE(seat.leaveFrom) << "the seat has the helm again";
        // The exchange clears the flag, so one port's grounding is not blamed on the next.
        EXPECT_FALSE(std::exchange(aground, false));
    }
    EXPECT_GT(fromOffing, Count(world.sim.ports) * 2 / 3);
}

TEST_F(Pilot, BringsANearbyFleetInFromWhereItWas) {
    // In the mouth of the Tagus, some 30 units down the river from the dock.
    const Vec2 start = AtLatLon(38.6f, -9.4f);
    world.PutToSea(seat, start);
    Scene::Update(Step);
    Ports::Enter(seat, lisbon);
    // Entering must not move the fleet: the drive starts where it lay.
    EXPECT_LT(Distance(seat.fleet.Position(), start), 0.01f);
    EXPECT_GT(Drive(), MinS);
    EXPECT_FALSE(aground);
    EXPECT_EQ(Status(), "Moored at " + lisbon.name);
}

TEST_F(Pilot, BattleEndsTheDriveAndAnUnmooredFleetLeavesByItself) {
    Ports::Enter(seat, funchal);
    ASSERT_TRUE(Driving()) << "in from the offing";
    const ScopedValue battle(BattleLive::Active, true);
    Scene::Update(Step);
    EXPECT_FALSE(Driving() || Moored());
    // It never moored, so there is no drive out and the fleet is set exactly on the dock.
    Ports::Leave(seat);
    EXPECT_FALSE(Driving());
    EXPECT_EQ(seat.fleet.Position(), funchal.Dock());
}

TEST_F(Pilot, HarbourSceneSkipsBothDrives) {
    const ScopedValue covering(PortHarbor::Covering, true);
    Ports::Enter(seat, funchal);
    EXPECT_TRUE(SkipToPier(seat.fleet) && Moored());
    Ports::Leave(seat);
    EXPECT_FALSE(Driving());
    // The same 10 units out that a full drive reaches.
    EXPECT_NEAR(Along(funchal, seat.fleet.Position()), 10, 0.05);
}

TEST_F(Pilot, WithoutTheShoreRuleFollowsAChannelToThePier) {
    const ScopedValue rule(Rule, false);
    EXPECT_EQ(Count(ChannelOf(BakedPort("sevilla"))), 7);
    Ports::Enter(seat, lisbon);
    Drive();
    EXPECT_TRUE(Moored());
    EXPECT_TRUE(Water(seat.fleet.Position()));
    EXPECT_LT(Distance(seat.fleet.Position(), PierOf(lisbon)), 0.01f);
    // With the rule off the pier lies further in than the dock, nearer the town.
    EXPECT_LT(Distance(PierOf(lisbon), lisbon.Town()), Distance(lisbon.Dock(), lisbon.Town()));
}

TEST_F(Pilot, ChannelGoesRoundACape) {
    const Vec2 west = AtLatLon(37.3f, -9.05f);
    const Vec2 south = AtLatLon(36.95f, -8.5f);
    // If the straight line were clear, the search would have nothing to go round.
    ASSERT_FALSE(Clear(west, south));
    std::vector<Vec2> way = AStar(west, south).value();
    // A way holds only its turns and leaves out the goal, which is added so that the last leg is
    // checked too.
    way.push_back(south);
    Vec2 from = west;
    for (const Vec2& turn : way)
        EXPECT_TRUE(Clear(std::exchange(from, turn), turn));

    // An empty way means a clear straight run; no value means no way at all.
    EXPECT_TRUE(AStar(west, west - Vec2(50, 0)).value().empty());
    EXPECT_FALSE(AStar(west, west - 500.0f));
}

// Far from any coast the shore is guessed to lie behind the dock, on the side of the town.
TEST_F(Pilot, InOpenWaterLanesAndMooringFollowTheGuessedShore) {
    PortData port;
    port.id = "open_sea";
    const Vec2 dock = AtLatLon(30, -40);
    std::tie(port.dockX, port.dockY) = std::pair(dock.x, dock.y);
    // The town lies 10 units west of the dock, so seaward is due east.
    std::tie(port.x, port.y) = std::pair(dock.x - 10, dock.y);
    const Shore shore = ShoreOf(port);
    EXPECT_FALSE(shore.ok);
    EXPECT_LT(Distance(shore.seaward, Vec2(1, 0)), 1e-5f);
    EXPECT_LT(Distance(shore.point, dock - Vec2(DockR, 0)), 1e-3f);

    std::vector<Vec2> offsets;
    for (const Vec2& point : Lane(port, LaneSide::Inbound, 25))
        offsets.push_back(point - dock);
    // Five points 4 units apart, all 5 to one side, then a last one at half that offset that leads
    // in to the dock.
    const std::vector<Vec2> expected{{25, 5}, {21, 5}, {17, 5}, {13, 5}, {9, 5}, {4, 2.5f}};
    ASSERT_EQ(offsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(Distance(offsets[i], expected[i]), 1e-3f) << i;
    EXPECT_EQ(Count(Lane(port, LaneSide::Inbound, 6)), 1);

    // The shore runs north and south, so the ship lies along it, bow as it came.
    EXPECT_NEAR(StopHeading(port, dock, 30), 0, 1e-3);
    // The shore allows 0 or 180, and 200 is nearer to 180.
    EXPECT_NEAR(StopHeading(port, dock, 200), 180, 1e-3);
    ForgetShore(port.id);
}

TEST_F(Pilot, HandMadeHarbourOutlastsTheCache) {
    PortData port = lisbon;
    port.id = "by_hand";
    // Read in pairs: 1.234,5 is kept, x,2 falls out for its bad number, 3,4 is kept, and the 9 has
    // no partner. Writing rounds to two decimals, hence 1.23.
    SetOverride(port.id, {.channel = FromCsv("1.234,5;x,2:3,4,9"), .stopDir = 77});
    ClearCache();
    EXPECT_EQ(ToCsv(ChannelOf(port)), "1.23,5,3,4");
    EXPECT_EQ(StopHeading(port, port.Dock(), 0), 77);
}

}  // namespace
}  // namespace Korvane::HarborPilot
