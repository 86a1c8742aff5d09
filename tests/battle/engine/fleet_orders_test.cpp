/*
 * Sails whole squadrons for a number of turns and judges their orders by where the ships end up. A
 * SeaTrial takes the direction the wind blows from, and ships get ids from 0 in the order they are
 * added, across both teams. Orders are plain fields on a fleet, written directly or through
 * SetDoctrine and OrderTo, and take effect as the trial sails on. SailUntil reports whether its
 * condition came true within the given turns, so an expected false means that it held off for the
 * whole time.
 */
#include "battle/engine/maneuver/wind.h"
#include "core/random.h"
#include "sea_trial.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

using testing::AllOf;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;

constexpr DoctrineForm DoctrineForms[] = {DoctrineForm::LineAhead, DoctrineForm::Breakthrough,
                                          DoctrineForm::TurnTogether};

// Measures between neighbours in column order, which can differ from id order once a fleet has
// reversed. With fewer than two ships the list is empty, and Each accepts an empty list.
std::vector<double> GapsOf(SeaTrial& trial, const MV2Fleet& fleet) {
    std::vector<double> gaps;
    for (int place = 1; place < Count(fleet.column); ++place) {
        gaps.push_back(Dist(trial.Ship(fleet.column[place - 1]), trial.Ship(fleet.column[place])));
    }
    return gaps;
}

// Four frigates, and 700 m south of them four galleons under the computer admiral.
MV2Fleet& MeetGalleons(SeaTrial& trial, DoctrineStance stance, DoctrineForm form) {
    // These frigates are ships 0 to 3 and the galleons 4 to 7. The reference is returned after a
    // second Add, so fleets must keep their addresses while others join the trial.
    MV2Fleet& fleet = trial.Add({.ships = 4, .heading = 90});
    SetDoctrine(fleet, stance, form);
    trial.Add({.team = 1, .ships = 4, .head = {0, -700}, .heading = 90, .type = "galleon"});
    trial.v2.aiAdmiral[1] = true;
    return fleet;
}

TEST(Stances, PassiveKeepsItsDistanceFromAnEnemyWhoWantsLess) {
    for (const DoctrineForm form : DoctrineForms) {
        SeaTrial trial(180);
        MeetGalleons(trial, DoctrineStance::Passive, form);
        EXPECT_FALSE(trial.SailUntil(16, [&] { return trial.Separation() < 400; }))
            << static_cast<int>(form);
        // The upper bound rules out simple flight: from 700 m she may neither come under 400 m nor
        // drift beyond 900 m.
        EXPECT_LT(trial.Separation(), 900);
    }
}

TEST(Stances, AggressiveCloses) {
    SeaTrial trial(0);
    MeetGalleons(trial, DoctrineStance::Aggressive, DoctrineForm::TurnTogether);
    EXPECT_TRUE(trial.SailUntil(12, [&] { return trial.Separation() < 250; }));
}

TEST(Stances, RetreatEscapesWhateverElseWasOrdered) {
    SeaTrial trial(90);
    MV2Fleet& fleet = MeetGalleons(trial, DoctrineStance::Retreat, DoctrineForm::TurnTogether);
    // Both orders would bring the fleet closer; the Retreat stance has to override them.
    fleet.ordTac = Tactic::Press;
    fleet.ordRng = FleetRange::Boarding;
    EXPECT_TRUE(
        trial.SailUntil(30, [&] { return trial.Separation() > BattleGeo::LeaveDistanceM; }));
    EXPECT_EQ(ManeuverV2::OrderName(trial.Ship(0)), "Open");
}

TEST(Formations, ALineThatStartsRaggedSettlesAtNinetyMetres) {
    for (const Execution execution : {Execution::StrictColumn, Execution::Together}) {
        SeaTrial trial(0);
        MV2Fleet& fleet = trial.Add({.ships = 5, .heading = 90});
        fleet.ordExe = execution;
        // The fleet heads east, so this moves ship 1 towards the head and the next line drops the
        // last ship astern. The line then has gaps both too short and too long to mend.
        trial.Ship(1).st.x += 30;
        trial.Ship(4).st.x -= 50;
        OrderTo(trial.Add({.team = 1, .head = {0, -375}, .heading = 90}), {9000, -375});
        trial.Sail(14);
        EXPECT_THAT(GapsOf(trial, fleet), Each(DoubleNear(90, 10)));
    }
}

TEST(Formations, ABreakthroughPutsTheStoutestShipsInFront) {
    SeaTrial trial(0);
    MV2Fleet& fleet = trial.Add({.ships = 4, .heading = 90});
    // Ships 0 and 2 lose a fifth of their hull, so 1 and 3 must each take the front of a pair,
    // BreakLineM ahead of the weaker ship.
    trial.Ship(0).structure *= 0.8f;
    trial.Ship(2).structure *= 0.8f;
    trial.AddMark({0, 5000});
    OrderTo(fleet, {9000, 0}, DirectForm::TwoColumns);
    trial.Sail(16);
    for (const auto& [front, rear] : {std::pair{1, 0}, {3, 2}}) {
        EXPECT_NEAR(trial.Ship(front).st.x - trial.Ship(rear).st.x, trial.v2.BreakLineM, 40);
    }
    EXPECT_NEAR(trial.Ship(1).st.y - trial.Ship(3).st.y, trial.v2.AbreastGapM, 40);
}

TEST(Formations, AChargeBearsDownAbreastAndFormsColumnAgain) {
    SeaTrial trial(180);
    MV2Fleet& fleet = trial.Add({.ships = 4, .head = {0, -1000}, .heading = 90});
    fleet.ordExe = Execution::Charge;
    trial.AddMark({100, 0}, 4);
    trial.Sail(2);
    for (const BMShip* ship : fleet.ships)
        EXPECT_LT(Diff180(ship->st.headingDeg, 0), 20);
    // A charge passes through two flags: chg while bearing down, then reform while the column
    // closes up. Both must be clear before the gaps are measured.
    EXPECT_TRUE(trial.SailUntil(6, [&] { return fleet.reform; }));
    trial.Sail(4);
    EXPECT_FALSE(fleet.chg || fleet.reform);
    EXPECT_THAT(GapsOf(trial, fleet), Each(DoubleNear(90, 15)));
}

TEST(Formations, EscortsScreenTheirConvoy) {
    SeaTrial trial(270);
    // The leading escort starts about 760 m from the raider and the leading merchantman 600 m, so
    // the escorts pass only by getting in between.
    const MV2Fleet& escorts = trial.Add({.ships = 2, .head = {300, -700}, .heading = 180});
    const MV2Fleet& convoy =
        trial.Add({.fleet = 1, .ships = 2, .head = {0, -600}, .heading = 180, .type = "fluyt"});
    // Auto leaves the role to the plan, which makes merchants of fluyts and so gives the other
    // fleet something to screen.
    trial.v2.Fleet(0, 1).rawRole = FleetRole::Auto;
    trial.AddMark({0, 0});
    trial.Sail(10);
    const Vec2d raider = trial.Ship(4).st.Position();
    EXPECT_LT(Distance(escorts.centre, raider), Distance(convoy.centre, raider) - 100);
    EXPECT_LT(Diff180(BearingOf(escorts.centre - convoy.centre), BearingOf(raider - convoy.centre)),
              25);
    EXPECT_GT(Distance(convoy.centre, raider), 1200);
}

TEST(Orders, TheFleetSteersByItsFocusWhileSheFights) {
    SeaTrial trial(0);
    MV2Fleet& fleet = trial.Add({.ships = 3, .heading = 90});
    SetDoctrine(fleet, DoctrineStance::Defensive, DoctrineForm::LineAhead);
    trial.AddMark({-300, -400});
    trial.AddMark({1500, -400});
    // Ship 4 is about 1550 m from the head and ship 3 only 500 m, so nothing but the focus draws
    // the fleet to her.
    fleet.focusId = 4;
    trial.Sail(16);
    EXPECT_NEAR(Dist(trial.Ship(0), trial.Ship(4)), fleet.wantM, 60);

    // The focus still names ship 4, but with her hull gone the fleet must turn to the enemy that
    // is left.
    trial.Ship(4).structure = 0;
    EXPECT_TRUE(
        trial.SailUntil(30, [&] { return Dist(trial.Ship(0), trial.Ship(3)) < fleet.wantM + 60; }));
}

TEST(Orders, AMoveArrivesFromEveryQuarterInEveryFormation) {
    for (const DirectForm form :
         {DirectForm::LineAhead, DirectForm::TurnTogether, DirectForm::TwoColumns}) {
        for (int bearing = 0; bearing < 360; bearing += 60) {
            SeaTrial trial(0);
            MV2Fleet& fleet = trial.Add({.ships = 4, .heading = 90});
            trial.AddMark({3000, 3000});
            // The fleet heads east, so the points at 240 and 300 degrees lie astern and the head
            // has to come round past her own column.
            const Vec2d point = Ahead(bearing) * 500.0;
            OrderTo(fleet, point, form);
            EXPECT_TRUE(trial.SailUntil(40,
                                        [&] {
                                            // In line ahead the head ship is sent to the point; in
                                            // the other forms it is the middle of the fleet that
                                            // must reach it.
                                            const bool byHead = form == DirectForm::LineAhead;
                                            return Distance(byHead ? trial.Ship(0).st.Position()
                                                                   : CentreOf(fleet.ships),
                                                            point) <= 45;
                                        }))
                << "form " << static_cast<int>(form) << ", bearing " << bearing;
            EXPECT_GT(HullOf(trial.Ship(0)), 0.97) << "the head ran foul of her own line";
        }
    }
}

TEST(Orders, AnArrivedFleetHoldsTheOrderedHeading) {
    SeaTrial trial(0);
    MV2Fleet& fleet = trial.Add({.heading = 90});
    trial.AddMark({3000, 3000});
    OrderTo(fleet, {400, 0});
    fleet.gotoHdg = 150;
    EXPECT_TRUE(trial.SailUntil(
        8, [&] { return fleet.gotoArr && Diff180(trial.Ship(0).st.headingDeg, 150) < 1; }));
    EXPECT_FALSE(trial.SailUntil(
        20, [&] { return Distance(trial.Ship(0).st.Position(), Vec2d(400, 0)) > 200; }));
}

// The draws come in a fixed order from one generator, so a seed that fails can be run again.
// Adding or moving a draw changes what every seed tests.
void OrderAnything(MV2Fleet& fleet, Random& random) {
    fleet.ordTac = Tactic{random.Next(100, 105)};
    fleet.ordMan = FleetManeuver{random.Next(99, 105)};
    fleet.ordRng = FleetRange{random.Next(5)};
    fleet.ordExe = Execution{random.Next(4)};
    fleet.ordFire = DirectFire{random.Next(3)};
    fleet.ordStance = DirectStance{random.Next(3)};
    fleet.ordForm = DirectForm{random.Next(3)};
    fleet.docStance = DoctrineStance{random.Next(4)};
    fleet.docForm = DoctrineForm{random.Next(3)};
    fleet.docOn = random.Chance(0.3);
    fleet.gotoOn = random.Chance(0.2);
    // The ships have ids 0 to 11, so this can name an enemy, a friend, the fleet's own ship or
    // nobody.
    fleet.focusId = random.Next(-10, 14);
}

TEST(Orders, AnyMixOfOrdersAndLossesLeavesEveryShipOnTheChart) {
    for (int seed = 0; seed < 30; ++seed) {
        Random random(seed);
        SeaTrial trial(random.Next(360), seed);
        trial.v2.aiAdmiral[1] = true;
        trial.Add({.ships = 4, .head = {0, -200}});
        trial.Add({.fleet = 1, .ships = 2, .head = {200, -200}, .type = "fluyt"}).rawRole =
            FleetRole::Auto;
        trial.Add({.team = 1, .ships = 3, .head = {0, 200}, .heading = 180});
        trial.Add({.team = 1,
                   .fleet = 1,
                   .ships = 3,
                   .head = {200, 200},
                   .heading = 180,
                   .type = "galley"});
        // Ships are lost in the middle of turns, when the plan still counts on them.
        const auto wentAstray = [&] {
            // The condition also does the damage. Whenever it is asked, it picks one ship, takes
            // 30% of her full hull once in twenty times on average, and then checks that same
            // ship, so four such losses finish a sound one. Returning true stops the sailing and
            // fails the test with its seed.
            BMShip& victim = random.Pick(trial.run.ships);
            if (random.Chance(0.05)) victim.structure -= 0.3f * victim.structMax;
            return !IsFinite(victim.st.Position()) || std::isnan(victim.v2.sail);
        };
        for (int round = 0; round < 12; ++round) {
            OrderAnything(random.Pick(trial.v2.fleets), random);
            ASSERT_FALSE(trial.SailUntil(3, wentAstray)) << seed;
        }
    }
}

// Four frigates in line, 400 m south of four enemies who lie hove to.
struct Maneuvers : testing::Test {
    void Order(FleetManeuver maneuver, double windFromDeg) {
        trial.run.geo.windFromDeg = windFromDeg;
        fleet.ordMan = maneuver;
    }

    // Progress must only rise on the way.
    bool Completes(int turns) {
        double progress = 0;
        const bool done = trial.SailUntil(turns, [&] {
            // Tested first because a finished manoeuvre is no longer active and would fail the
            // checks below.
            if (fleet.manDone) return true;
            EXPECT_TRUE(fleet.manActive);
            // The exchange stores the new reading and hands back the previous one: 0.2 then 0.5
            // passes, and a following 0.4 fails against 0.5.
            EXPECT_GE(fleet.manProg, std::exchange(progress, fleet.manProg));
            return false;
        });
        // This is the last reading before the end. A manoeuvre that counts as done at the first
        // look leaves it at 0 and fails here.
        EXPECT_GT(progress, 0.7);
        return done && !fleet.manActive;
    }

    SeaTrial trial{0};
    MV2Fleet& fleet = trial.Add({.ships = 4, .head = {0, -400}, .heading = 90});
    MV2Fleet& enemy = trial.AddMark({100, 0}, 4);
};

TEST_F(Maneuvers, TheWeatherGageIsWonFromLeeward) {
    Order(FleetManeuver::WeatherGage, 0);
    EXPECT_TRUE(Completes(24));
    EXPECT_GT(fleet.centre.y, enemy.centre.y);
}

TEST_F(Maneuvers, ReversingMakesTheTailTheHeadOnceForEachOrder) {
    Order(FleetManeuver::Reverse, 0);
    EXPECT_TRUE(Completes(5));
    // The order still stands during these two turns, and the column must not reverse a second
    // time.
    trial.Sail(2);
    EXPECT_THAT(fleet.column, ElementsAre(3, 2, 1, 0));
    EXPECT_LT(Diff180(fleet.hd, 270), 45);

    // A turn without the order ends it, so that the next Reverse counts as a new one and brings
    // ship 0 back to the head.
    Order(FleetManeuver::None, 0);
    trial.Sail(1);
    Order(FleetManeuver::Reverse, 0);
    EXPECT_TRUE(Completes(5));
    EXPECT_THAT(fleet.column, ElementsAre(0, 1, 2, 3));
}

TEST_F(Maneuvers, AColumnBreaksThroughTheLine) {
    for (const int id : {0, 1, 2, 3}) {
        ShipState& ship = trial.Ship(id).st;
        ship.x = 0;
        // Places the fleet in column heading north, at y = -400, -490, -580 and -670, with the
        // enemy line across her course.
        ship.y = -400 - 90 * id;
        ship.headingDeg = 0;
    }
    Order(FleetManeuver::Break, 180);
    EXPECT_TRUE(Completes(8));
    for (const BMShip* ship : fleet.ships)
        EXPECT_GT(ship->st.y, -30) << ship->id;
    EXPECT_EQ(trial.run.tuning.CollN, 0);
}

TEST_F(Maneuvers, AFreeFleetRakesInstead) {
    Order(FleetManeuver::Break, 180);
    // Pressing frees the ships from their column, so the same Break order is carried out as a rake
    // of ship 7.
    fleet.ordTac = Tactic::Press;
    fleet.focusId = 7;
    const bool crossedHerStern = trial.SailUntil(6, [&] {
        return Dist(trial.Ship(3), trial.Ship(7)) < 150 &&
               Diff180(RelativeBearing(trial.Ship(7).st, trial.Ship(3).st), 180) < 10;
    });
    EXPECT_TRUE(crossedHerStern);
    EXPECT_EQ(ManeuverV2::OrderName(trial.Ship(0)), "Rake");
}

TEST_F(Maneuvers, HeavingToStopsAFleetUnlessItIsRetreating) {
    Order(FleetManeuver::HeaveTo, 90);
    trial.Sail(1);
    EXPECT_EQ(Length(MeanVelocity(fleet.ships)), 0);
    // Heaving to has no progress to measure, and -1 says so.
    EXPECT_EQ(fleet.manProg, -1);

    fleet.ordTac = Tactic::Retreat;
    trial.Sail(3);
    EXPECT_FALSE(fleet.manActive);
    // The enemy lies to the north, so a retreat shows as a southward, negative speed.
    EXPECT_THAT(MeanVelocity(fleet.ships).y, AllOf(Lt(-2), Gt(-7)));
}

}  // namespace
}  // namespace Korvane::Battle
