/*
 * Plays out boarding between a galley and a carrack, from the chase through grappling to capture
 * or escape. Most tests let the simulation sail until a condition holds and then look at the state
 * of both ships; others set distances, crews or lashings by hand to reach one rule directly. The
 * ships are found by number, so the order in which they are added matters.
 */
#include "battle/engine/maneuver/collisions.h"
#include "battle/engine/maneuver/melee.h"
#include "battle/engine/maneuver/repel.h"
#include "sea_trial.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

// A galley under orders to board, 400 m south of a carrack.
struct Chase : SeaTrial {
    Chase() : SeaTrial(270) {
        Add({.head = {0, -400}, .type = "galley"}).ordRng = FleetRange::Boarding;
        Add({.team = 1, .heading = 90, .type = "carrack"});
    }

    // Offers all the shooter's mounts to FireGate, which strikes from the list those that must
    // hold their fire. What remains may shoot, and an empty list means that the whole ship is
    // waiting.
    std::vector<GunMount*> GunsLetFire(BMShip& shooter, const BMShip& target) const {
        std::vector<GunMount*> ready;
        for (GunMount& mount : shooter.mounts)
            ready.push_back(&mount);
        FireGate(v2, shooter, target, ready, Dist(shooter, target));
        return ready;
    }

    BMShip& Galley() { return Ship(0); }
    BMShip& Prize() { return Ship(1); }
};

TEST(Boarding, AGalleyTakesADismastedShipWithOrWithoutFleetManeuvers) {
    for (const bool maneuver : {true, false}) {
        Chase chase;
        chase.v2.maneuver = maneuver;
        chase.Prize().rigging = 0;
        ASSERT_TRUE(chase.SailUntil(20, [&] { return chase.Prize().v2.struck; })) << maneuver;
        EXPECT_FALSE(chase.Prize().Alive());
        EXPECT_EQ(chase.Prize().v2.capturedBy, 0);
        EXPECT_TRUE(chase.Galley().Alive());
        // Taking a ship costs the boarder men, and the capture must also release the lashing.
        EXPECT_LT(chase.Galley().crew, chase.Galley().crewMax);
        EXPECT_FALSE(Grappled(chase.Galley()));
    }
}

TEST(Boarding, NobodyBoardsWithTheSwitchOff) {
    Chase chase;
    chase.v2.board = false;
    chase.Prize().rigging = 0;
    EXPECT_FALSE(
        chase.SailUntil(12, [&] { return ManeuverV2::OrderName(chase.Galley()) == "board"; }));
}

TEST(Boarding, ASoundShipRunsUntilTheBoarderGivesUp) {
    Chase chase;
    chase.Prize().skLook = MasterSkill;
    ASSERT_TRUE(chase.SailUntil(10, [&] { return chase.Prize().v2.mode == ShipMode::MEvade; }));
    chase.Sail(1);
    // A positive product means that she moves along the line leading from the galley to herself,
    // so the gap is being opened on her part.
    EXPECT_GT(Dot(chase.Prize().st.Velocity(),
                  chase.Prize().st.Position() - chase.Galley().st.Position()),
              0);

    // Withdrawing the boarding order must end the chase for both: the prey returns to her station
    // and the galley stops her dash under oars.
    chase.v2.Fleet(0, 0).ordRng = FleetRange::Far;
    chase.Sail(1);
    EXPECT_EQ(chase.Prize().v2.mode, ShipMode::MStation);
    EXPECT_FALSE(chase.Galley().oarDash);
}

TEST(Boarding, GrappledShipsMaskOneBroadsideAndPartWhenOneSinks) {
    Chase chase;
    // Without losses in the melee neither side can win, so the ships stay lashed long enough to be
    // examined.
    chase.v2.MeleeRate = 0;
    chase.Prize().rigging = 0;
    chase.Prize().crew = chase.Prize().crewMax = chase.Galley().crew;
    ASSERT_TRUE(chase.SailUntil(20, [&] { return Lashed(chase.Galley(), chase.Prize()); }));
    ASSERT_TRUE(Lashed(chase.Galley(), chase.Prize()));

    const auto guns = chase.GunsLetFire(chase.Prize(), chase.Galley());
    // Just the broadside against the other hull is masked; the remaining guns may still fire.
    EXPECT_EQ(Count(guns), Count(chase.Prize().mounts) - chase.Prize().spec->side);
    for (const GunMount* gun : guns)
        EXPECT_NE(gun->kind, SideFacing(chase.Prize(), chase.Galley()));

    chase.Prize().structure = 0;
    chase.Sail(1);
    EXPECT_FALSE(Grappled(chase.Galley()));
    // A ship that sinks while grappled is lost and not captured.
    EXPECT_FALSE(chase.Prize().v2.struck);
}

// Each side keeps its own state: the one whose partner lets go is undone, and only as far as the
// lashing goes.
TEST(Boarding, APairThatNoLongerHoldsIsUndoneOnTheSideLeftHanging) {
    Chase chase;
    chase.v2.MeleeRate = 0;
    chase.Prize().rigging = 0;
    ASSERT_TRUE(chase.SailUntil(20, [&] { return Lashed(chase.Galley(), chase.Prize()); }));
    // Breaks the lashing on the prize's side alone, which leaves the galley holding a partner who
    // no longer holds her.
    chase.Prize().v2.grapId = NoShip;
    BoardStep(chase.v2, 1);
    EXPECT_FALSE(Grappled(chase.Galley()));
    EXPECT_EQ(chase.Galley().v2.boardPhase, BoardPhase::None);
    EXPECT_EQ(chase.Galley().v2.mode, ShipMode::MFree);
    // The target outlives the lashing, so the galley still means to board the same ship.
    EXPECT_EQ(chase.Galley().v2.boardTgt, chase.Prize().id);
    // Her own grapId was already cleared, so the step has nothing to undo for her and her mode
    // stays.
    EXPECT_EQ(chase.Prize().v2.mode, ShipMode::MGrappled);
}

TEST(Boarding, ABroadsideIsKeptForTheBoarderAndRoundShotTurnsHimBack) {
    Chase chase;
    chase.v2.PlanTurn();
    BMShip& galley = chase.Galley();
    // Fire is free at 240, kept back at 170 while the boarder comes on, and let go at 140. The
    // galley is set at each distance directly, with the prize at the origin.
    for (const auto& [distance, held] : {std::pair{240, false}, {170, true}, {140, false}}) {
        galley.st.y = -distance;
        EXPECT_EQ(chase.GunsLetFire(chase.Prize(), galley).empty(), held) << distance;
    }
    OnHit(chase.v2, chase.Prize(), galley, 30, true);
    EXPECT_EQ(galley.v2.shock, 0) << "chain shot";

    OnHit(chase.v2, chase.Prize(), galley, 30, false);
    EXPECT_LT(galley.crew, galley.crewMax);
    // The hits alone do not call off the attack; the next planning turn weighs them and gives it
    // up.
    chase.v2.PlanTurn();
    EXPECT_FALSE(ClosingToBoard(galley));
}

TEST(Boarding, AnAggressiveMoveOntoAnEnemyBoardsHer) {
    // The marks lie at x = 0, -90 and -180; of two equally near the point, the later is meant.
    for (const auto& [point, meant] :
         {std::pair{Vec2d{-180, 480}, 3}, {{-135, 500}, 3}, {{-45, 500}, 2}}) {
        // A new trial for each point keeps the target chosen in one case from influencing the
        // next. The own ship has number 0, so the marks are 1 to 3.
        SeaTrial trial(270);
        MV2Fleet& fleet = trial.Add({});
        trial.AddMark({0, 500}, 3);
        fleet.ordStance = DirectStance::Aggressive;
        OrderTo(fleet, point);
        trial.v2.PlanTurn();
        EXPECT_EQ(trial.Ship(0).v2.boardTgt, meant) << point.x;
    }
}

}  // namespace
}  // namespace Korvane::Battle
