/*
 * Checks the arithmetic beneath a battle with states built by hand: the small formulas, the
 * turning of a chart scene into the battle's own frame, and the movement, escape and gunnery that
 * BattleGeo works out. Headings and wind directions are in degrees clockwise from north, with x to
 * the east and y to the north. BattleGeo looks at ships held by the caller, so a test can change a
 * ship between two calls and the next answer takes it into account.
 */
#include "battle/engine/ballistics/ship_shape.h"
#include "battle/engine/battle_entry.h"
#include "battle/engine/formulas.h"
#include "battle/resolver/battle_sim.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Formulas, MatchTheirReferenceValues) {
    // Several rows lie beyond a limit to show that it holds. The first flight covers 270 m a
    // second; at that rate 5 m would take under 0.02 s and 3000 m over 11 s, but the results stop
    // at 0.05 and 8. In the same way a skill of 1.5 counts as 1, and a spread of 1.2 leaves a
    // factor of 0.2 instead of going below zero.
    const std::pair<double, double> cases[] = {
        {Hash01(0, 0, 0), 0},
        {Hash01(1, 2, 3), 0.14527851343154907},
        {Hash01(1, 0, 0), 0.18706101179122925},
        {Hash01(-1, 5, 2), 0.673689067363739},
        {SkillNorm(0.3), 0},
        {SkillNorm(0.75), 0.5},
        {SkillNorm(1.5), 1},
        {SkillMul(0, 0.35), 0.65},
        {SkillMul(0.5, 9), 1},
        {SkillMul(0, 1.2), 0.2},
        {FlightS(540, 1), 2},
        {FlightS(5, 1), 0.05},
        {FlightS(3000, 1), 8},
        {FloodFactor(5, 0, 0.5), 1},
        {FloodFactor(0, 100, 0.5), 0.5},
        {PolarMul(45, false), 0.5},
        {PolarMul(-5, true), 0.25},
        {Norm360(-30), 330},
        {Diff180(350, 10), 20},
        {Signed180(-180), 180},
    };
    for (int row = 0; const auto& [actual, expected] : cases)
        EXPECT_DOUBLE_EQ(actual, expected) << row++;
}

TEST(BattleEntry, TurnsAndShrinksTheSceneAboutTheMainFleets) {
    const EntryState entry{90, 1.4, {{1, 100, 0, 90}, {2, 3100, 0, 0}, {3, 1600, 500, 0}}};
    // The old entry must disappear: the call replaces the contents with the place of each id among
    // the poses.
    std::map<int, int> index{{7, 7}};
    // Fleets 1 and 2 are 3000 m apart, so 1200 m shrinks the scene by 0.4 about their midpoint,
    // (1600, 0). The line from 1 to 2 turns from east to north, which puts them at y = -600 and
    // 600. Ship 3, 500 m north of the midpoint, lands 200 m to the west, and a heading of 0
    // becomes 270.
    const auto poses = BattleEntry::ToBattleFrame(entry, 1, 2, index, 1200);
    EXPECT_THAT(index, ElementsAre(Pair(1, 0), Pair(2, 1), Pair(3, 2)));
    EXPECT_NEAR(poses[0].y, -600, 1e-6);
    EXPECT_NEAR(poses[1].y, 600, 1e-6);
    EXPECT_NEAR(poses[2].x, -200, 1e-6);
    EXPECT_NEAR(poses[1].headingDeg, 270, 1e-6);
    EXPECT_NEAR(BattleEntry::WindInFrame(entry, 1, 2), 0, 1e-6);
    EXPECT_EQ(BattleEntry::Upwind(entry, 1, 2), 2);
    EXPECT_TRUE(BattleEntry::CaughtClose(entry, 1, 2, 6000, 0.5));
    // There is no fleet 9 in the entry, and an absent fleet counts as not caught.
    EXPECT_FALSE(BattleEntry::CaughtClose(entry, 1, 9, 6000, 0.5));

    BattleSim sim(1);
    sim.fleets = {BFleet::Make(2, 0, "", {}, 0, 0, false, Role::Warship),
                  BFleet::Make(3, 1, "", {}, 0, 0, false, Role::Warship)};
    sim.fleets[1]->windAngle = 45;
    BattleEntry::Apply(sim, entry, std::span(sim.fleets).first(1));
    // The entry's strength of 1.4 is cut to 1.
    EXPECT_EQ(sim.windStrength, 1);
    EXPECT_EQ(sim.fleets[0]->windAngle, 90.01f) << "a beam wind must not read as unset";
    EXPECT_EQ(sim.fleets[1]->windAngle, 45) << "only the fleets given are touched";
}

TEST(BattleGeo, AFlagshipThatGetsAwayLeavesHerStragglers) {
    const std::map<int, ShipState> specs{{1, {.maxSpeed = 4, .oared = true, .team = 9}}};
    // FromEntry fills this deque and the geometry goes on reading the ships from it, so it has to
    // outlive geo.
    std::deque<ShipState> ships;
    const BattleGeo geo =
        BattleGeo::FromEntry({0, 0.6, {{1, 2500}, {2, 1200}, {3}}}, &specs, ships);
    EXPECT_EQ(ships[0].speed, 0.7 * 4);
    EXPECT_TRUE(ships[0].oared);
    EXPECT_EQ(ships[0].team, 0) << "a spec lends only how she sails";
    ships[0].flagship = true;
    ships[2].team = 1;
    // Ship 3 at the origin is the enemy. The flagship is 2500 m from her and gets away; ship 2 at
    // 1200 m is taken.
    const LeaveResult result = geo.Leave(0, 1);
    EXPECT_THAT(result.escaped, ElementsAre(1));
    EXPECT_THAT(result.captured, ElementsAre(2));
    EXPECT_EQ(result.Text(), "Defeat: part of the ships left the battle");
    EXPECT_EQ(geo.Band(2, 3), 4);

    ships[1].flagship = true;
    EXPECT_TRUE(geo.CanLeave(0, 1)) << "the first flagship decides whether the side may go";
    EXPECT_FALSE(geo.Leave(0, 1).allowed) << "and the last whether it goes";
    ships[1].flagship = false;
    // At 1900 m the flagship is too close to leave, so the limit lies between that and 2500 m.
    ships[0].x = 1900;
    EXPECT_FALSE(geo.CanLeave(0, 1));
}

TEST(BattleGeo, WayAndWindGovernTurningAndSpeed) {
    const auto halfDrive = [](double) { return 0.5; };
    const struct {
        double wind;
        ShipState ship;
        double want, sail;
        double heading, speed;
    } cases[] = {
        {0.6, {.accel = 100}, 0, 1, 0, 3},
        {0, {.accel = 100}, 0, 1, 0, 0.6},
        {0, {.accel = 100, .oared = true}, 0, 1, 0, 6},
        {0.6, {.speed = 6}, 0, 0, 0, 5.2},
        {0.6, {}, 90, 0, 1.2, 0},
        {0.6, {.speed = 3}, 90, 0, 3, 2.2},
    };
    for (int row = 0; const auto& [wind, ship, want, sail, heading, speed] : cases) {
        SCOPED_TRACE(row++);
        ShipState moved = ship;
        BattleGeo{0, wind}.Advance(moved, want, sail, halfDrive, 1);
        EXPECT_NEAR(moved.headingDeg, heading, 1e-9);
        EXPECT_NEAR(moved.speed, speed, 1e-9);
    }
}

TEST(BattleGeo, AVolleyFliesFromHerMuzzleToTheTarget) {
    EXPECT_LT(Distance(BattleGeo::Muzzle({.x = 10, .y = 20, .headingDeg = 90}, {1, 2, 3}),
                       Vec3d(12, 19, 3)),
              1e-9)
        << "a gun to starboard of a ship heading east stands to the south";

    // Heading west, she has the target to starboard, the side on which the muzzle stands.
    ShipState shooter{.id = 1, .y = -150, .headingDeg = 270};
    ShipState target{.id = 2, .headingDeg = 90};
    const BattleGeo geo{0, 0.6, {&shooter, &target}};
    ShipGeoData hull;
    // This is the sole box, so a hit on the hull is reported as hull_port although the shooter
    // lies to the target's starboard.
    hull.hitboxes.push_back({.name = "hull_port", .center = {0, 0, 1.5}, .half = {3, 15, 3}});
    GeoShip targetGeo(std::make_shared<const ShipShape>(hull));
    const GunGroupShot shot{.muzzle = {2, 0, 2},
                            .aimLocalZ = 1.5,
                            .ball = Gunnery::BallOf({.id = "culverin", .shotLb = 18}),
                            .gunnery = 1,
                            .shots = 20,
                            .seed = 3};
    const HitReport report = geo.Volley(1, 2, targetGeo, shot, {});
    EXPECT_EQ(report.shots, 20);
    EXPECT_GE(report.hits, 16);
    EXPECT_EQ(report.byPart.begin()->first, "hull_port");
}

TEST(BattleGeo, ConsortsFindTheirSlots) {
    const BattleGeo geo{270};
    ShipState flag{.flagship = true};
    ShipState first{.x = -200, .y = -100};
    ShipState second{.x = 300, .headingDeg = 180};
    // The flagship may stand anywhere in the list and gets no slot; the others take opposite sides
    // of her, 55 m out.
    BattleGeo::SetFormation(std::array{&first, &flag, &second}, false);
    EXPECT_EQ(first.slotX, 55);
    EXPECT_EQ(second.slotX, -55);
    for (int seconds = 0; seconds < 600; ++seconds) {
        // The flagship moves first, so that the consorts steer by where she is now and not by
        // where she was a second ago.
        geo.Advance(flag, 0, 0.6, nullptr, 1);
        geo.Follow(first, flag, 0.6, nullptr, 1);
        geo.Follow(second, flag, 0.6, nullptr, 1);
    }
    EXPECT_LT(BattleGeo::SlotError(first, flag), 35);
    EXPECT_LT(BattleGeo::SlotError(second, flag), 35);
}

}  // namespace
}  // namespace Korvane::Battle
