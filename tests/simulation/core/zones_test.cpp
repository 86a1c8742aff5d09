/*
 * Drives zone health through Hit, Restore and Tick, without any battle, and checks the zone's
 * state together with the texts that captains receive. The fixture builds a fresh world for each
 * test, and its zones reference points into that world. Tick is handed the time in days, so the
 * tests pass days by calling it with rising numbers.
 */
#include "simulation/core/zones.h"

#include "simulation/core/zone_notices.h"
#include "toy_chart.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Security : public testing::Test {
protected:
    TestWorld world;
    Zones& zones = world.sim.zones;
    const Vec2 offGoa = AtLatLon(14, 68);
};

TEST_F(Security, LawChangesOnlyAtDayBoundariesAndOnlyThoseThereAreTold) {
    Seat& atHome = world.AddHuman();
    Seat& inIndia = world.AddHuman();
    world.PutToSea(inIndia, offGoa);

    zones.Hit(offGoa, -90);
    zones.Tick(5.5, 0);
    zones.Tick(5.9, 0);
    // Day 5 is still running at 5.9, so this is only unrest although health is down to 10; the
    // tick at 6 begins a new day.
    EXPECT_EQ(ZoneText(world.sim, offGoa), "India: unrest (security 10%).");
    zones.Tick(6, 0);
    EXPECT_EQ(zones.UnrestLevel(), 2);
    zones.Hit(offGoa, 70);
    zones.Tick(7, 0);
    EXPECT_EQ(zones.StateOf("India"), ZoneState::Red) << "80 is not yet above 80";
    EXPECT_THAT(zones.Unhealthy(), ElementsAre("India"));
    zones.Tick(8, 10);
    EXPECT_EQ(zones.StateOf("India"), ZoneState::Green);

    EXPECT_THAT(world.TakeNotices(atHome), IsEmpty());
    EXPECT_THAT(
        world.TakeNotices(inIndia),
        ElementsAre(
            "Unrest in India: more patrols and escorted convoys.",
            "India is lawless: from the next day players may attack each other in these waters.",
            "India is calmer: security 83%."));
}

TEST_F(Security, CaptainsAreWarnedOnceOnEnteringTroubledWaters) {
    Seat& seat = world.AddHuman();
    zones.Hit(offGoa, -60);
    WatchPlayerRegion(world.sim);
    world.PutToSea(seat, offGoa);
    // The captain is now inside India for the first time and is told; the next call finds him
    // there already and stays silent.
    WatchPlayerRegion(world.sim);
    WatchPlayerRegion(world.sim);
    EXPECT_THAT(world.TakeNotices(seat), ElementsAre("You enter India: unrest (security 40%)."));
}

TEST_F(Security, StartingWatersAreProtectedEvenIfTheyWereLawless) {
    const Vec2 london = world.PortOf("londres").Dock();
    // The zone is made lawless before the english captain joins, so that his start there has a red
    // state to overcome.
    zones.Restore({.name = "Northern Europe", .hp = 5, .pvp = true});
    EXPECT_THAT(zones.Report(),
                testing::AllOf(testing::StartsWith("zones green 13, yellow 0, red 1  ["),
                               testing::HasSubstr("Northern Europe 5R; ")));
    world.AddHuman("english");
    zones.Hit(london, -100);
    EXPECT_EQ(zones.StateOf("Northern Europe"), ZoneState::Green);
    EXPECT_EQ(ZoneText(world.sim, london), "Protected waters (starting region).");
    EXPECT_EQ(ZoneText(world.sim, world.PortOf("goa").Dock()),
              "Safe waters near a port: players cannot be attacked here.");
}

}  // namespace
}  // namespace Korvane
