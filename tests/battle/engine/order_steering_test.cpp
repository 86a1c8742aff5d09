/*
 * Runs the plain helmsman, hull collisions, anchoring and the line diagnostics on small battles
 * built with PlainRun. Ships are placed by hand, then either a single function is asked for its
 * answer or RunFor advances the battle and the poses and counters are read back. The tuning
 * switches are set before the run, since the steps read them as they go.
 */
#include "battle/engine/order_steering.h"

#include "battle/engine/diagnostics.h"
#include "battle/engine/ship_condition.h"
#include "plain_run.h"

namespace Korvane::Battle {
namespace {

using OrderSteering = PlainRun;

TEST_F(OrderSteering, EachOrderHasItsHeading) {
    BMShip& ship = Add(0, {0, 0, 0, 10});
    BMShip& target = Add(1, {0, 150, 0, 90});
    ship.tackHeading = 275;
    ship.ptX = 500;
    // The target lies 150 m north and heads east. Raking aims 70 m astern of her: atan(70 / 150)
    // is 25.02 degrees west of north, hence 334.98. Her reverse course of 270 points straight into
    // the wind, so ParallelStarboard is bent off by the no-go angle.
    const std::pair<MoveOrder, double> cases[] = {
        {MoveOrder::KeepCourse, 10}, {MoveOrder::Close, 0},
        {MoveOrder::Open, 160},      {MoveOrder::ParallelPort, 90},
        {MoveOrder::Rake, 334.98},   {MoveOrder::Tack, 275},
        {MoveOrder::Point, 90},      {MoveOrder::ParallelStarboard, 270 + NoGo(ship)},
    };
    for (const auto& [order, heading] : cases) {
        ship.order = order;
        EXPECT_NEAR(Desired(run, ship, &target), heading, 0.01) << static_cast<int>(order);
    }
}

TEST_F(OrderSteering, ShipsMeetingHeadOnCollideUnlessTheyGiveWay) {
    tuning.Coll = true;
    BMShip& north = Add(0, {});
    BMShip& south = Add(0, {});
    // Poses, sails and the collision count are reset, but damage is not, so the structure checks
    // belong to the first call.
    const auto collisions = [&] {
        north.st.y = -150, north.st.headingDeg = 0;
        south.st.y = 150, south.st.headingDeg = 180;
        north.sailSet = south.sailSet = 1;
        tuning.CollN = 0;
        RunFor(120);
        return tuning.CollN;
    };
    EXPECT_GT(collisions(), 0);
    EXPECT_LT(north.structure, north.structMax);
    EXPECT_FALSE(ContactOf(north.st, north, south.st, south));
    tuning.CollAvoid = true;
    EXPECT_EQ(collisions(), 0);
}

TEST_F(OrderSteering, AnAnchorHoldsUntilItIsWeighed) {
    tuning.AnchorOn = true;
    BMShip& ship = Add(0, {});
    ship.wantAnchor = true;
    ship.sailSet = 1;
    RunFor(30);
    ship.wantAnchor = false;
    // Weighing takes time: she has not moved 19 s after the order but has made more than 5 m by 24
    // s.
    RunFor(19);
    EXPECT_EQ(ship.st.y, 0);
    RunFor(5);
    EXPECT_GT(ship.st.y, 5);
}

TEST_F(OrderSteering, DiagnosticsPlaceTheFirstLossInTheLine) {
    for (const double y : {0, 200, 100})
        Add(0, {0, y});
    Add(1, {450});
    ByTeam<SideDiagnostics> sides;
    Diag(run, sides);
    EXPECT_EQ(sides[0].sprSum, 200);
    EXPECT_EQ(sides[0].band[2], 3);
    // Ship 2 was added at y 100, midway in a line from 0 to 200, so her loss gives the rank 0.5.
    run.Ship(2)->structure = 0;
    Diag(run, sides);
    EXPECT_EQ(sides[0].firstLostRank, 0.5);
    EXPECT_EQ(sides[1].sprN, 0) << "one ship has no length";

    const int samples = sides[0].distN;
    // The two ships left now head 0 and 180, and their headings sum to nothing, so no new sample
    // is taken.
    run.Ship(1)->st.headingDeg = 180;
    Diag(run, sides);
    EXPECT_EQ(sides[0].distN, samples) << "headings that cancel out have no van and no rear";
}

}  // namespace
}  // namespace Korvane::Battle
