/*
 * Checks the helm, wind, giving way and collision rules of the manoeuvre model. Some tests sail a
 * SeaTrial for whole turns and watch the ships through SailUntil, while others set the ship's
 * state by hand and call one function such as TackPlan, Move, Avoid or Collide. The second kind
 * has to fill in the speed, the clock and the turn state first, because no step has run to set
 * them. Bearings are in degrees clockwise from north, which is +y, and the trial is given the
 * direction the wind comes from.
 */
#include "battle/engine/hull_collisions.h"
#include "battle/engine/maneuver/avoidance.h"
#include "battle/engine/maneuver/collisions.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/tacking.h"
#include "battle/engine/maneuver/wind.h"
#include "battle/engine/ship_condition.h"
#include "sea_trial.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

TEST(ManeuverModel, DrawsAndAnglesAreFixed) {
    // These exact values pin the generator, so another seeding or step order, which would change
    // each seeded battle, fails here.
    EXPECT_EQ(ManeuverV2(0).Rnd(), 0.23851468603525405);
    EXPECT_EQ(ManeuverV2(1).Rnd(), 0.048791354933400255);

    // The result lies above -180 and up to 180 inclusive, so -180 itself becomes 180.
    for (const auto& [angle, wrapped] : {std::pair{180, 180}, {-180, 180}, {540, 180}, {-190, 170}})
        EXPECT_EQ(Signed180(angle), wrapped) << angle;
    for (const auto& [offset, bearing] :
         {std::pair{Vec2d(0, 1), 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}})
        EXPECT_DOUBLE_EQ(BearingOf(offset), bearing);
    // The difference is signed and crosses north: 10 less 350 is 20, not -340.
    EXPECT_EQ(Diff180(10, 350), 20);
    // Equal bearings count as the positive side, so the result is never 0 here.
    EXPECT_EQ(SideOf(40, 40), 1);
    EXPECT_EQ(SideOf(350, 10), -1);
}

TEST(Sailing, ShipsWorkToWindwardByTackingOrWearing) {
    for (const auto& [rigShare, expected] :
         {std::pair{1.0f, TurnKind::Tack}, {0.3f, TurnKind::Wear}}) {
        SeaTrial trial(0);
        MV2Fleet& fleet = trial.Add({.heading = 90, .type = "xebec"});
        trial.AddMark({5000, 0});
        // The goal lies due north, straight into the wind, so it cannot be reached on one course.
        OrderTo(fleet, {0, 500});
        BMShip& ship = trial.Ship(0);
        // The cut is made in the rigging itself: at 0.3 of it she must turn away from the wind
        // instead of through it.
        ship.rigging *= rigShare;

        std::set<TurnKind> turns;
        int secondsInIrons = 0;
        EXPECT_TRUE(trial.SailUntil(40, [&] {
            // The kind of turn is gathered each second, so a single turn of the other kind would
            // spoil the set.
            turns.insert(ship.v2.turnKind);
            secondsInIrons += InIrons(trial.v2, ship);
            return fleet.gotoArr;
        }));
        EXPECT_THAT(turns, testing::UnorderedElementsAre(TurnKind::None, expected));
        // Less than a third of the passage may be spent in irons, so a ship that arrives only
        // after long stalls still fails.
        EXPECT_LT(secondsInIrons, trial.run.time / 3);
    }
}

// The wind is from the north. She lies inside her no-go angle, 20 degrees off it to starboard, and
// wants a course on the other tack.
TEST(Sailing, AShipThatMissesStaysFallsOffAndWearsUntilSheDaresTackAgain) {
    SeaTrial trial(0);
    trial.Add({.heading = 20});
    BMShip& ship = trial.Ship(0);
    // This is the closest course she can hold: the no-go angle plus the margin kept outside it.
    const double hauled = NoGo(ship) + trial.v2.CloseHauledDeg;
    trial.run.time = 100;
    ship.v2.turnKind = TurnKind::Tack;
    ship.v2.turnTo = 300;
    // The tack began at 93 and the clock stands at 100, so after 7 s she is still at 0.1 speed and
    // has missed stays.
    ship.v2.turnT0 = 93;
    ship.st.speed = 0.1;
    EXPECT_NEAR(TackPlan(trial.v2, ship, 300, 0), hauled + 15, 1e-9) << "falls off on her tack";
    EXPECT_EQ(ship.v2.turnKind, TurnKind::None);
    // The time of the miss is kept, and the choice between tacking and wearing below depends on
    // how long ago it was.
    EXPECT_EQ(ship.v2.missStaysT, 100);

    ship.st.speed = ship.st.maxSpeed;
    // She has her full speed again, but only 20 s have passed since the miss. The course of 120 is
    // the reverse of 300 and leads away from the wind.
    trial.run.time = 120;
    EXPECT_EQ(TackPlan(trial.v2, ship, 300, 0), 120) << "bears away to wear";
    EXPECT_EQ(ship.v2.turnKind, TurnKind::Wear);

    ship.v2.turnKind = TurnKind::None;
    // At 26 s after the miss the same request is answered with a tack, so the wait ends somewhere
    // between 20 and 26 s.
    trial.run.time = 126;
    EXPECT_EQ(TackPlan(trial.v2, ship, 300, 0), 300);
    EXPECT_EQ(ship.v2.turnKind, TurnKind::Tack);
}

TEST(Sailing, TheHelmEasesOntoItsHeadingAndADamagedRudderSwingsHalfAsFast) {
    SeaTrial trial(270);
    trial.Add({.ships = 2});
    BMShip& sound = trial.Ship(0);
    BMShip& damaged = trial.Ship(1);
    damaged.rudderDmg = 1;
    for (BMShip* ship : {&sound, &damaged}) {
        ship->st.speed = ship->st.maxSpeed;
        Move(trial.v2, *ship, 60, 1, 1);
    }
    EXPECT_GT(sound.st.headingDeg, 0);
    EXPECT_DOUBLE_EQ(damaged.st.headingDeg, sound.st.headingDeg / 2);
    // After each step she must not have passed 60, so the swing has to shrink as the heading
    // nears. Swinging past and coming back would fail even if she ended on 60.
    for (int step = 0; step < 60; ++step) {
        Move(trial.v2, sound, 60, 1, 1);
        ASSERT_LE(sound.st.headingDeg, 60) << step;
    }
    EXPECT_NEAR(sound.st.headingDeg, 60, 1e-6);
}

TEST(Sailing, OarsGoStraightUpwindButTire) {
    SeaTrial trial(0);
    OrderTo(trial.Add({.type = "galley"}), {0, 5000});
    trial.AddMark({5000, 0});
    BMShip& galley = trial.Ship(0);
    trial.Sail(1);
    // The speed after the first turn is the measure for the tired crew, who must fall below three
    // quarters of it three turns later.
    const double fresh = galley.st.speed;
    trial.Sail(3);
    // The goal is due north into the wind, and hardly any sideways drift means that she rowed
    // straight instead of beating.
    EXPECT_NEAR(galley.st.x, 0, 0.01);
    EXPECT_LT(galley.v2.oarStam, trial.v2.OarTired);
    EXPECT_LT(galley.st.speed, 0.75 * fresh);
}

TEST(Sailing, AHoledHulkSinksAndAnUnmannedOneDrifts) {
    SeaTrial trial(0);
    trial.Add({.ships = 2, .heading = 90});
    // With no structure left she still floats after one turn and is gone after two, so sinking
    // takes time. Losing the whole crew only stops a ship.
    trial.Ship(0).structure = 0;
    trial.Ship(1).crew = 0;
    trial.Sail(1);
    EXPECT_TRUE(Afloat(trial.Ship(0)));
    trial.Sail(1);
    EXPECT_FALSE(Afloat(trial.Ship(0)));
    EXPECT_TRUE(Afloat(trial.Ship(1)));
    EXPECT_EQ(trial.Ship(1).st.speed, 0);
}

TEST(GivingWay, ShipsOnCollisionCoursesPassClear) {
    // The other ship starts 320 m off on this bearing and steers through the origin, while the
    // first passes the origin after 300 m. Without giving way they would be there almost together.
    for (const double approach : {0, 90, 270}) {
        SeaTrial trial(45);
        OrderTo(trial.Add({.head = {0, -300}, .type = "galley"}), {0, 300});
        OrderTo(trial.Add({.team = 1,
                           .head = Ahead(approach) * 320.0,
                           .heading = approach + 180,
                           .type = "galley"}),
                Ahead(approach) * -300.0);
        EXPECT_TRUE(trial.SailUntil(20, [&] { return trial.Ship(0).st.y > 200; })) << approach;
        // At least one avoidance must be counted, so a pass that was clear by chance does not
        // satisfy the test.
        EXPECT_GT(trial.run.tuning.AvoidN, 0) << approach;
        EXPECT_EQ(trial.run.tuning.CollN, 0) << approach;
    }
}

TEST(GivingWay, ShipsMeetingBowsOnTurnToStarboardUnlessTheWindForbidsIt) {
    // With the wind abeam both turn away to starboard; with the wind ahead of one, she cannot
    // turn either way without losing it, and only shortens sail.
    for (const double windFrom : {90.0, 0.0}) {
        SeaTrial trial(windFrom);
        trial.Add({.head = {0, -50}, .heading = 0});
        trial.Add({.team = 1, .head = {0, 50}, .heading = 180});
        std::vector<double> want, sailCap;
        for (BMShip& ship : trial.run.ships) {
            ship.st.speed = 4;
            ship.v2.rank = WayRank::Free;
            // Avoid changes the wanted courses and sail limits in place, one entry for each ship
            // in the order of run.ships.
            want.push_back(ship.st.headingDeg);
            sailCap.push_back(1);
        }
        Avoid(trial.v2, want, sailCap);
        const BMShip& north = trial.Ship(0);
        EXPECT_GT(Signed180(want[1] - 180), 8) << windFrom;
        if (windFrom == 90) {
            EXPECT_GT(Signed180(want[0] - north.st.headingDeg), 8);
        } else {
            EXPECT_EQ(want[0], north.st.headingDeg);
            EXPECT_LT(sailCap[0], 0.5);
        }
    }
}

TEST(Collisions, AHardBlowStopsAtNothingUnderTheModelButMayBreakAPlainHull) {
    SeaTrial trial(0);
    trial.Add({});
    trial.Add({.team = 1, .head = {0, 24}, .heading = 180});
    // Speed, structure and places are set again before each blow, so both collision routines meet
    // the same case: bows on, 24 m apart, at speed 5 with structure 1.
    const auto afterBlow = [&](const std::function<void()>& collide) {
        for (BMShip& ship : trial.run.ships) {
            ship.st.speed = 5;
            ship.structure = 1;
        }
        trial.Ship(0).st.y = 0;
        trial.Ship(1).st.y = 24;
        collide();
        return std::pair(trial.Ship(0).structure, trial.Ship(1).structure);
    };
    EXPECT_EQ(afterBlow([&] { Collide(trial.v2); }), std::pair(0.0f, 0.0f));
    const auto [a, b] = afterBlow([&] { ResolveCollisions(trial.run); });
    EXPECT_LT(a, 0);
    EXPECT_LT(b, 0);
}

TEST(Collisions, TheLighterShipYieldsAndSuffersMore) {
    SeaTrial trial(0);
    trial.Add({.type = "sloop"});
    trial.Add({.team = 1, .head = {0, 24}, .heading = 180, .type = "galleon"});
    Collide(trial.v2);
    const BMShip& sloop = trial.Ship(0);
    const BMShip& galleon = trial.Ship(1);
    EXPECT_GT(Dist(sloop, galleon), sloop.HullRad() + galleon.HullRad());
    // The push is shared in inverse proportion to structMax. If the galleon had three times the
    // sloop's, the sloop would be moved three times as far.
    EXPECT_NEAR(-sloop.st.y / (galleon.st.y - 24), galleon.structMax / sloop.structMax, 1e-6);
    EXPECT_LT(HullOf(sloop), HullOf(galleon));
    EXPECT_LT(HullOf(galleon), 1);
}

}  // namespace
}  // namespace Korvane::Battle
