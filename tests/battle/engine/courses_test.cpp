/*
 * Checks the steering rules one at a time: the course towards an enemy line, the point on that
 * line to steer by, the turning of a fleet's heading, the following of a leader's wake and the
 * question whether a turn needs a tack. The functions are called directly on ships placed by hand,
 * without running the simulation, so the expected angles and distances follow from simple
 * geometry.
 */
#include "battle/engine/maneuver/column.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/wind.h"
#include "sea_trial.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

using testing::DoubleNear;

TEST(Courses, TheApproachOpensAndClosesWithTheDistance) {
    const SeaTrial trial(90);
    constexpr double WantM = 300;
    struct Case {
        bool strict;
        double distanceM;
        double offBearingDeg;  // With the enemy to starboard.
    };
    // The loose course is 90 - 32.5 * (distance / WantM - 1), held between 30 and 115: at 2.85 it
    // would be 29.9 and becomes 30. The strict one is three times as steep, 97.5, and may go down
    // to 12: at 0.9 it gives 90 + 9.75 = 99.75.
    for (const auto& [strict, distanceM, offBearingDeg] : {
             Case{false, WantM, 90},
             {false, 0, 115},
             {false, 0.23 * WantM, 115},
             {false, 2 * WantM, 57.5},
             {false, 2.85 * WantM, 30},
             {false, 5 * WantM, 30},
             {true, WantM, 90},
             {true, 0.9 * WantM, 99.75},
             {true, 1.8 * WantM, 12},
             {true, 3 * WantM, 12},
             {true, 0.5 * WantM, 115},
         }) {
        // With the enemy due north the angle off her bearing is itself the heading. An angle of
        // 57.5 becomes 302.5 with her to starboard and 57.5 with her to port.
        const Vec2d north{0, distanceM};
        const auto course = [&](int side) {
            return strict ? StrictCourse(trial.v2, north, side, WantM)
                          : LineCourse(trial.v2, north, side, WantM);
        };
        EXPECT_THAT(course(1), DoubleNear(Norm360(-offBearingDeg), 1e-9))
            << strict << " " << distanceM;
        EXPECT_THAT(course(-1), DoubleNear(offBearingDeg, 1e-9)) << strict << " " << distanceM;
    }
    EXPECT_THAT(LineCourse(trial.v2, {0, 30}, 1, 10), DoubleNear(270, 1e-9))
        << "no working distance is less than 30 m";
}

TEST(Courses, TheEnemyLineIsTakenFromItsTwoNearestShipsWhenTheyAreClose) {
    SeaTrial trial(90);
    trial.Add({.team = 1});
    trial.Add({.team = 1, .fleet = 1, .head = {300, 0}});
    const ShipList line{&trial.Ship(0), &trial.Ship(1)};
    // Both ships lie on y = 0, so the point must too, and its x alone tells where along the line
    // it falls.
    const auto alongX = [&](Vec2d from) {
        const Vec2d point = LineRef(from, line);
        EXPECT_THAT(point.y, DoubleNear(0, 1e-9));
        return point.x;
    };
    EXPECT_THAT(alongX({100, 500}), DoubleNear(100, 1e-9)) << "the foot of the perpendicular";
    EXPECT_THAT(alongX({-100, 500}), DoubleNear(0, 1e-9)) << "not beyond the nearest";
    EXPECT_THAT(alongX({400, 500}), DoubleNear(300, 1e-9));
    // With the second ship moved away, a perpendicular from x = 400 would still fall between the
    // two, yet the answer must be the nearest ship herself.
    trial.Ship(1).st.x = 500;
    EXPECT_THAT(alongX({400, 500}), DoubleNear(500, 1e-9)) << "the nearest is now the other";
    EXPECT_THAT(alongX({100, 500}), DoubleNear(0, 1e-9)) << "400 m apart they are no line";
}

TEST(Courses, TheFleetHeadingTurnsFourDegreesASecondUnlessTheTurnIsLarge) {
    const SeaTrial trial(90);
    MV2Fleet fleet;
    // A turn of 61 degrees is taken in a single call, while 59 is worked off in steps.
    SlewCourse(trial.v2, fleet, 61);
    EXPECT_EQ(fleet.comH, 61);

    fleet.comH = 0;
    int seconds = 0;
    // Fourteen steps of 4 degrees reach 56, and the fifteenth must stop at 59 without
    // overshooting. The limit of 100 ends the loop if the heading never arrives.
    while (fleet.comH != 59 && seconds < 100) {
        SlewCourse(trial.v2, fleet, 59);
        ++seconds;
    }
    EXPECT_EQ(seconds, 15);
}

class WakeFollowing : public testing::Test {
protected:
    WakeFollowing() { leader.st.speed = 3; }

    // Puts the follower at a point and steers her once. Her drive is set back to full first,
    // because WakeFollow may cut it and the cut would carry over into the next case.
    void Place(Vec2d at) {
        follower.st.x = at.x;
        follower.st.y = at.y;
        follower.v2.capNow = 1;
        WakeFollow(trial.v2, follower, {leader, GapM}, 0);
    }

    static constexpr double GapM = 90;
    // The ships are there before the references to them are taken.
    struct TwoShips : SeaTrial {
        TwoShips() : SeaTrial(90) { Add({.ships = 2}); }
    };

    // Must stay ahead of the two references, since members are initialised in the order of their
    // declaration.
    TwoShips trial;
    BMShip& leader = trial.Ship(0);
    BMShip& follower = trial.Ship(1);
};

TEST_F(WakeFollowing, WithNoWakeYetTheFollowerSteersForHerLeader) {
    Place({30, -100});
    EXPECT_THAT(follower.v2.course, DoubleNear(BearingOf(Vec2d(-30, 100)), 1e-9));
    EXPECT_EQ(follower.v2.capNow, 1) << "she lags";
}

TEST_F(WakeFollowing, AFollowerTooCloseTakesHerWayOff) {
    // Lays a straight wake due south, oldest point first, from 128 m astern to 2 m astern. It
    // reaches past the gap of 90 m, so the follower has a track to steer by in each case.
    for (int k = 64; k > 0; --k)
        leader.v2.wake.Push({{0, -2.0 * k}, 0});
    struct Case {
        double asternM;
        bool stopped;  // Sail and drive at nothing.
        bool capped;   // Her drive no more than her sail.
    };
    // At nine tenths of the gap she still sails freely, at 0.7 (63 m) her drive is held to her
    // sail, and at half (45 m) she stops. Her course stays on the wake throughout.
    for (const auto& [asternM, stopped, capped] : {
             Case{GapM, false, false},
             {0.9 * GapM, false, false},
             {0.7 * GapM, false, true},
             {0.5 * GapM, true, true},
         }) {
        Place({0, -asternM});
        EXPECT_EQ(follower.v2.sail == 0 && follower.v2.capNow == 0, stopped) << asternM;
        EXPECT_EQ(follower.v2.capNow < 1, capped) << asternM;
        EXPECT_LE(follower.v2.capNow, capped ? follower.v2.sail : 1) << asternM;
        EXPECT_THAT(follower.v2.course, DoubleNear(0, 1e-9)) << asternM;
    }
}

TEST(Courses, ATurnNeedsNoTackOnOneSideOfTheWindOrThroughDownwind) {
    SeaTrial trial(0);
    trial.Add({});
    trial.Add({.fleet = 1, .head = {500, 0}, .type = "galley"});
    BMShip& sailer = trial.Ship(0);
    BMShip& galley = trial.Ship(1);
    struct Case {
        double fromDeg;
        double toDeg;
        bool free;
    };
    // The wind is at 0. From 100 to 260 the short way leads through 180 and is free; from 80 to
    // 280 it leads through 0 and needs a tack. A heading of 10 lies too close to the wind to be
    // sailed.
    for (const auto& [fromDeg, toDeg, free] : {
             Case{100, 150, true},
             {100, 260, true},
             {135, 225, true},
             {80, 280, false},
             {100, 10, false},
         }) {
        sailer.st.headingDeg = galley.st.headingDeg = fromDeg;
        EXPECT_EQ(CanSailNoTack(trial.v2, sailer, toDeg), free) << fromDeg << " " << toDeg;
        // The galley has oars, so the same turns are open to her whatever the wind.
        EXPECT_TRUE(CanSailNoTack(trial.v2, galley, toDeg)) << fromDeg << " " << toDeg;
    }
}

}  // namespace
}  // namespace Korvane::Battle
