/*
 * Sets up small squadrons, makes the plan for a turn and reads what it decided, mostly without
 * sailing. One call of PlanTurn turns a fleet's raw orders and role into its tactic, range,
 * formation and manoeuvre, and gives the ships their modes, targets and shot. Plans build on what
 * earlier ones left behind, such as the column or the engaged enemy, so tables of unrelated cases
 * start a new trial for each row, while other tests plan repeatedly on purpose. The rule book
 * tests at the end question Admiral directly and need no plan.
 */
#include "battle/engine/maneuver/admiral.h"
#include "battle/engine/maneuver/stance.h"
#include "sea_trial.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane::Battle {
namespace {

using testing::ElementsAre;

TEST(FleetPlan, RangesAreThoseOfTheSailingShipsAndNewcomersJoinAtTheTail) {
    SeaTrial trial(90);
    double y = 0;
    for (const char* gun : {"falconet", "minion", "saker", "demiculverin"})
        trial.Add({.head = {0, y += 100}, .gun = gun});
    // The galley's gun reaches 1000 m, farther than the others. That makes it visible below
    // whether her range is counted in a fleet of sailing ships.
    const MV2Fleet& galleys =
        trial.Add({.fleet = 1, .head = {0, 900}, .type = "galley", .gun = "culverin"});
    const MV2Fleet& fleet = trial.v2.Fleet(0, 0);
    // The first plan gives fleet 0 its column. It must come before the transfer, or the galley
    // would not be a newcomer.
    trial.v2.PlanTurn();
    EXPECT_EQ(galleys.rMax, 1000);

    ManeuverV2::Assign(trial.Ship(4), -3);
    trial.v2.PlanTurn();
    // The galley is now in fleet 0, yet the longest range stays at 800. She is also the
    // northernmost ship, but takes the tail instead of the lead that her position would suggest.
    EXPECT_EQ(std::tuple(fleet.rMin, fleet.rMed, fleet.rMax), std::tuple(250, 450, 800));
    EXPECT_THAT(fleet.column, ElementsAre(3, 2, 1, 0, 4));
}

TEST(FleetPlan, RolesFollowFromTheShipsAndUnknownOrdersCountAsNone) {
    SeaTrial trial(90);
    const MV2Fleet& escorts = trial.Add({});
    const MV2Fleet& convoy = trial.Add({.fleet = 1, .type = "fluyt"});
    const MV2Fleet& raiders = trial.Add({.team = 1, .type = "xebec"});
    const MV2Fleet& line = trial.Add({.team = 1, .fleet = 1, .type = "galleon"});
    for (MV2Fleet& fleet : trial.v2.fleets) {
        fleet.rawRole = FleetRole::Auto;
        // Neither 5 nor 105 stands for an order, so the plan must fall back on what suits the
        // role.
        fleet.ordRng = FleetRange{5};
        fleet.ordTac = Tactic{105};
    }
    // A convoy keeps away even under an aggressive doctrine: its plan below is still Retreat and
    // Far.
    SetDoctrine(trial.v2.Fleet(0, 1), DoctrineStance::Aggressive, DoctrineForm::LineAhead);
    trial.v2.PlanTurn();

    const auto planOf = [](const MV2Fleet& fleet) {
        return std::tuple(fleet.role, fleet.tac, fleet.rng);
    };
    EXPECT_EQ(planOf(escorts), std::tuple(FleetRole::Escort, Tactic::Screen, FleetRange::Median));
    EXPECT_EQ(planOf(convoy), std::tuple(FleetRole::Merchant, Tactic::Retreat, FleetRange::Far));
    EXPECT_EQ(planOf(raiders), std::tuple(FleetRole::Raider, Tactic::Press, FleetRange::Close));
    EXPECT_EQ(planOf(line), std::tuple(FleetRole::Line, Tactic::Line, FleetRange::Median));
}

// The formation that a fleet's standing orders give it, 400 m north of an enemy line.
TEST(FleetPlan, TheOrdersGiveTheFormation) {
    // The defaults describe a line fleet under Together with no further orders, so a row names
    // just what differs from that, in the order the fields are declared. An empty move means that
    // no destination is ordered.
    struct Case {
        Tactic tac = Tactic::Line;
        FleetRole role = FleetRole::Line;
        FleetRange rng = FleetRange::None;
        Execution exe = Execution::Together;
        FleetManeuver man = FleetManeuver::None;
        std::optional<DirectForm> move;
        Formation form;
        bool sync = false;
    };
    using enum Formation;
    // Several rows set two orders against each other to fix which one wins. Retreat beats both
    // Boarding and HeaveTo; Boarding beats the merchant role, but HeaveTo does not. A direct move
    // replaces Press: LineAhead gives a column, while TurnTogether and TwoColumns both give
    // FCommon and differ in sync.
    const Case cases[] = {
        {.form = FCommon, .sync = true},  // A column's intent is sailed as one line.
        {.exe = Execution::StrictColumn, .form = FColumn},
        {.tac = Tactic::Press, .form = FFree},
        {.tac = Tactic::Screen, .form = FScreen},
        {.tac = Tactic::Retreat, .form = FCommon},
        {.rng = FleetRange::Boarding, .form = FFree},
        {.tac = Tactic::Retreat, .rng = FleetRange::Boarding, .form = FCommon},
        {.role = FleetRole::Merchant, .form = FCommon},
        {.role = FleetRole::Merchant, .rng = FleetRange::Boarding, .form = FFree},
        {.man = FleetManeuver::HeaveTo, .form = FHeave},
        {.tac = Tactic::Retreat, .man = FleetManeuver::HeaveTo, .form = FCommon},
        {.role = FleetRole::Merchant, .man = FleetManeuver::HeaveTo, .form = FCommon},
        {.tac = Tactic::Press, .move = DirectForm::LineAhead, .form = FColumn},
        {.tac = Tactic::Press, .move = DirectForm::TurnTogether, .form = FCommon, .sync = true},
        {.move = DirectForm::TwoColumns, .form = FCommon},
    };
    for (const Case& order : cases) {
        SeaTrial trial(0);
        MV2Fleet& fleet = trial.Add({.ships = 3, .heading = 90});
        trial.AddMark({0, -400}, 3);
        fleet.ordTac = order.tac;
        fleet.rawRole = order.role;
        fleet.ordRng = order.rng;
        fleet.ordExe = order.exe;
        fleet.ordMan = order.man;
        fleet.gotoOn = order.move.has_value();
        fleet.gotoX = 1000;
        fleet.ordForm = order.move.value_or(DirectForm::LineAhead);
        trial.v2.PlanTurn();
        const auto what = testing::Message()
                          << "tactic " << static_cast<int>(order.tac) << ", role "
                          << static_cast<char>(order.role) << ", range "
                          << static_cast<int>(order.rng) << ", execution "
                          << static_cast<int>(order.exe) << ", manoeuvre "
                          << static_cast<int>(order.man) << ", move "
                          << (order.move ? static_cast<int>(*order.move) : -1);
        EXPECT_EQ(fleet.form, order.form) << what;
        EXPECT_EQ(fleet.sync, order.sync) << what;
        // HeaveTo is the one manoeuvre in the table, so it must be active exactly where the fleet
        // heaves to and inactive in the two rows that refuse it.
        EXPECT_EQ(fleet.manActive, order.form == FHeave) << what;
    }
}

// Already to windward and within reach: the gage is won on the plan that orders it.
TEST(FleetPlan, AWeatherGageThatIsAlreadyHeldIsWonAtOnce) {
    SeaTrial trial(0);
    MV2Fleet& fleet = trial.Add({.ships = 3, .heading = 90});
    trial.AddMark({0, -250}, 3);
    fleet.ordMan = FleetManeuver::WeatherGage;
    trial.v2.PlanTurn();
    EXPECT_TRUE(fleet.manDone);
    EXPECT_FALSE(fleet.manActive);
}

TEST(FleetPlan, AFleetKeepsItsEnemyUntilAnotherIsClearlyNearerOrOrdered) {
    SeaTrial trial(90);
    MV2Fleet& fleet = trial.Add({});
    trial.Add({.team = 1, .head = {500, 0}});
    trial.Add({.team = 1, .fleet = 1});
    // The rows share one trial and their order matters. The first enemy stays 500 m off: at equal
    // distance she is chosen, at 360 m the second is not near enough to replace her, and at 340 m
    // it is. The limit thus lies between 0.68 and 0.72 of the distance to the present enemy.
    for (const auto& [secondAtM, engaged] : {std::pair{500, 0}, {360, 0}, {340, 1}}) {
        trial.Ship(2).st.x = -secondAtM;
        trial.v2.PlanTurn();
        EXPECT_EQ(fleet.eFleet, engaged) << secondAtM;
    }
    // The second fleet is engaged by now and is nearer, so only the lock can bring the first one
    // back.
    fleet.lockFleet = 0;
    trial.v2.PlanTurn();
    EXPECT_EQ(fleet.eFleet, 0);
}

TEST(ComputerAdmiral, ChoosesByTheOdds) {
    // The opponents are two ships, 400 m to the east. Numbers do not decide alone: four ships at
    // 0.3 of their hull retreat, and a single ship with the longer gun stands off at Far.
    const struct {
        const char* why;
        SeaTrial::Squadron own;
        float hull;
        Tactic tactic;
        FleetRange range;
    } cases[] = {
        {"even", {.ships = 2}, 1, Tactic::Line, FleetRange::Median},
        {"stronger", {.ships = 4}, 1, Tactic::Press, FleetRange::Close},
        {"beaten", {.ships = 4}, 0.3f, Tactic::Retreat, FleetRange::Far},
        {"outranges", {.gun = "demiculverin"}, 1, Tactic::Line, FleetRange::Far},
        {"outranged", {.ships = 2, .gun = "minion"}, 1, Tactic::Line, FleetRange::Close},
        {"galleys", {.type = "galley"}, 1, Tactic::Press, FleetRange::Boarding},
    };
    for (const auto& [why, own, hull, tactic, range] : cases) {
        SeaTrial trial(0);
        trial.v2.aiAdmiral[0] = true;
        const MV2Fleet& fleet = trial.Add(own);
        // Runs before the enemy joins the trial, so the damage falls on the computer's own ships
        // alone.
        for (BMShip& ship : trial.run.ships)
            ship.structure *= hull;
        trial.Add({.team = 1, .ships = 2, .head = {400, 0}});
        trial.v2.PlanTurn();
        EXPECT_EQ(std::pair(fleet.tac, fleet.rng), std::pair(tactic, range)) << why;
    }
}

TEST(ComputerAdmiral, KnowsMoreManeuversWithMoreSkill) {
    // Neighbouring rows keep the enemy in place and raise the skill by 0.1 to show where a
    // manoeuvre becomes known: Reverse at 0.4 for an enemy astern, WeatherGage at 0.5 from 900 m
    // but at 0.6 from 400 m, and Break at 0.7 for an enemy to leeward.
    const struct {
        double skill;
        Vec2d enemy;  // The fleet heads east, in a wind from the north.
        FleetManeuver expected;
    } cases[] = {
        {0.3, {-900, 0}, FleetManeuver::None},       {0.4, {-900, 0}, FleetManeuver::Reverse},
        {0.5, {0, 900}, FleetManeuver::WeatherGage}, {0.5, {0, 400}, FleetManeuver::None},
        {0.6, {0, 400}, FleetManeuver::WeatherGage}, {0.6, {0, -400}, FleetManeuver::None},
        {0.7, {0, -400}, FleetManeuver::Break},
    };
    for (const auto& [skill, enemy, expected] : cases) {
        SeaTrial trial(0);
        trial.v2.aiAdmiral[0] = true;
        trial.v2.admSkill[0] = skill;
        const MV2Fleet& fleet = trial.Add({.ships = 3, .heading = 90});
        trial.AddMark(enemy, 3);
        trial.v2.PlanTurn();
        EXPECT_EQ(fleet.man, expected) << skill << " against " << enemy.x << ", " << enemy.y;
    }
}

// Two lines of three, 400 m apart.
struct CaptainsOrders : testing::Test {
    // Makes a new plan on every call, so asking twice is not the same as reading the mode twice.
    ShipMode ModeAfterPlan(int id) {
        trial.v2.PlanTurn();
        return trial.Ship(id).v2.mode;
    }

    SeaTrial trial{0};
    MV2Fleet& fleet = trial.Add({.ships = 3, .heading = 90});
    MV2Fleet& enemy = trial.AddMark({0, -400}, 3);
};

TEST_F(CaptainsOrders, ADamagedShipWithdrawsUnderCoverAndRejoinsWhenRepairsStall) {
    BMShip& hurt = trial.Ship(1);
    // Just under the 0.5 at which a captain withdraws under normal orders.
    hurt.structure = 0.49f * hurt.structMax;
    EXPECT_EQ(ModeAfterPlan(1), ShipMode::MWithdraw);
    EXPECT_EQ(trial.Ship(2).v2.coverId, 1) << "the head does not leave her line";
    trial.Sail(2);
    // The enemy is to the south, so the hurt ship must have gone north of the head, with ship 2
    // between her and the enemy.
    EXPECT_GT(hurt.st.y, trial.Ship(0).st.y + 60);
    EXPECT_LT(trial.Ship(2).st.y, hurt.st.y);

    // Her hull has not improved in six turns, which sends her back to her station although she is
    // still under the limit. Only fresh damage, here down to 0.38, lets her withdraw again.
    trial.Sail(4);
    EXPECT_EQ(ModeAfterPlan(1), ShipMode::MStation);
    hurt.structure = 0.38f * hurt.structMax;
    EXPECT_EQ(ModeAfterPlan(1), ShipMode::MWithdraw);
}

TEST(CaptainsStance, SetsHowHurtAShipMustBeToWithdrawWhileDirectOrdersAreObeyed) {
    constexpr auto Unknown = static_cast<DirectStance>(3);
    // The hull limit is 0.5 for Normal, 0.25 for Aggressive and 0.65 for Cautious. A hull of 0.45
    // therefore stays in line only under Aggressive, and 0.6 leaves it only under Cautious. Where
    // direct orders are not obeyed, or the stance is unknown, 0.5 applies.
    const struct {
        bool obeyed;
        DirectStance stance;
        float hull;
        bool withdraws;
    } cases[] = {
        {true, DirectStance::Normal, 0.45f, true},
        {true, DirectStance::Aggressive, 0.45f, false},
        {false, DirectStance::Aggressive, 0.45f, true},
        {true, DirectStance::Cautious, 0.6f, true},
        {true, DirectStance::Normal, 0.6f, false},
        {false, DirectStance::Cautious, 0.6f, false},
        {true, Unknown, 0.45f, true},
    };
    for (const auto& [obeyed, stance, hull, withdraws] : cases) {
        SeaTrial trial(0);
        trial.v2.DirectOrderV3 = obeyed;
        trial.Add({.ships = 3, .heading = 90}).ordStance = stance;
        trial.AddMark({0, -400}, 3);
        trial.Ship(1).structure = hull * trial.Ship(1).structMax;
        trial.v2.PlanTurn();
        EXPECT_EQ(trial.Ship(1).v2.mode == ShipMode::MWithdraw, withdraws)
            << obeyed << " " << static_cast<int>(stance) << " " << hull;
    }
}

TEST(CaptainsStance, EachThresholdHasItsStanceFigure) {
    SeaTrial trial(0);
    MV2Fleet& fleet = trial.Add({});
    ManeuverV2& v2 = trial.v2;
    const auto figures = [&] {
        return std::array{WdHullOf(v2, fleet), WdRigOf(v2, fleet), WdPressHullOf(v2, fleet),
                          WdPressRigOf(v2, fleet), CoverHullOf(v2, fleet)};
    };
    // The order is that of the lambda above: hull and rigging limits for withdrawing, the same two
    // while pressing, then the hull limit for cover. They are compared without tolerance, so the
    // figures must be these very constants and not results of a calculation.
    const std::array normal{0.5, 0.35, 0.3, 0.2, 0.65};
    const struct {
        bool obeyed;
        int stance;
        // Stance 1 lowers the four withdrawal limits and leaves cover at 0.65; stance 2 raises
        // those four and lowers cover to 0.55. Numbers outside the known stances, -1 and 3, give
        // the normal figures.
        std::array<double, 5> expected;
    } cases[] = {
        {true, 1, {0.25, 0.18, 0.15, 0.1, 0.65}},
        {true, 2, {0.65, 0.45, 0.45, 0.3, 0.55}},
        {false, 1, normal},
        {false, 2, normal},
        {true, 0, normal},
        {true, 3, normal},
        {true, -1, normal},
    };
    for (const auto& [obeyed, stance, expected] : cases) {
        v2.DirectOrderV3 = obeyed;
        fleet.ordStance = static_cast<DirectStance>(stance);
        EXPECT_EQ(figures(), expected) << obeyed << " " << stance;
    }
}

TEST_F(CaptainsOrders, ADamagedShipStaysWhilePressingOrWithNoSoundFriendLeft) {
    // 0.4 is under the ordinary limit of 0.5 but over the 0.3 that holds while pressing.
    trial.Ship(4).structure *= 0.4f;
    // The marks start hove to; that order has to go before the fleet can press.
    enemy.ordMan = FleetManeuver::None;
    enemy.ordTac = Tactic::Press;
    EXPECT_EQ(ModeAfterPlan(4), ShipMode::MFree);

    // With all three ships equally hurt there is nobody sound to cover a withdrawal, so ship 1
    // keeps her station.
    for (const int id : {0, 1, 2})
        trial.Ship(id).structure *= 0.4f;
    EXPECT_EQ(ModeAfterPlan(1), ShipMode::MStation);
}

TEST_F(CaptainsOrders, ASkilledCaptainEdgesTowardsTheExposedAndAnyAwayFromCrossfire) {
    trial.Ship(0).skill = MasterSkill;
    // A ship without rigging is the exposed one. The master in ship 0 takes her as his opponent
    // and edges 60 m towards her; ship 1, without that skill, stays at 0.
    trial.Ship(4).rigging = 0;
    // Two enemies firing on ship 2 make the crossfire, and she edges away, to a negative offset,
    // without needing special skill.
    trial.Ship(3).gunTarget = trial.Ship(5).gunTarget = 2;
    trial.v2.PlanTurn();
    EXPECT_EQ(trial.Ship(0).v2.oppId, 4);
    EXPECT_NEAR(trial.Ship(0).v2.latOff, 60, 1e-9);
    EXPECT_EQ(trial.Ship(1).v2.latOff, 0);
    EXPECT_LT(trial.Ship(2).v2.latOff, -24);
}

TEST_F(CaptainsOrders, ChainShotIsLoadedOnlyWhileTheOrderLasts) {
    BMShip& ship = trial.Ship(0);
    BMShip& runaway = trial.Ship(3);
    ship.ammoPolicy = runaway.ammoPolicy = AmmoPolicy::ChainByRule;
    fleet.ordFire = DirectFire::Dismast;
    // The other side comes to chain shot by a different way: no fire order, but a retreat under
    // its computer admiral.
    trial.v2.aiAdmiral[1] = true;
    enemy.ordTac = Tactic::Retreat;
    trial.v2.PlanTurn();
    trial.v2.PlanTurn();
    EXPECT_EQ(ship.gunTarget, 3);
    EXPECT_EQ(ship.ammoPolicy, AmmoPolicy::ChainInRange);
    EXPECT_EQ(runaway.ammoPolicy, AmmoPolicy::ChainInRange);

    // With no rigging left to shoot at, the Dismast order ends by itself. Ending the retreat does
    // the same for the other side, and both must return to the policy they had before.
    for (BMShip* target : enemy.ships)
        target->rigging = 0;
    enemy.ordTac = Tactic::Line;
    trial.v2.PlanTurn();
    EXPECT_EQ(fleet.ordFire, DirectFire::None);
    EXPECT_EQ(ship.ammoPolicy, AmmoPolicy::ChainByRule);
    EXPECT_EQ(runaway.ammoPolicy, AmmoPolicy::ChainByRule);
}

TEST_F(CaptainsOrders, FocusedFireFallsOnWhoeverFiresOnTheFleet) {
    fleet.ordFire = DirectFire::Focus;
    // Ship 5 is at the far end of the enemy line, so her fire on ship 0 is what singles her out
    // for the whole fleet.
    trial.Ship(5).gunTarget = 0;
    trial.v2.PlanTurn();
    for (const BMShip* ship : fleet.ships)
        EXPECT_EQ(ship->gunTarget, 5);
}

TEST(RuleBook, NamesTheSituation) {
    SeaTrial trial(0);
    trial.Add({.ships = 3, .heading = 90});
    trial.AddMark({0, -400}, 3);
    // The wind is from the north and team 0 lies 400 m north of team 1, so the same position is
    // windward for one and leeward for the other.
    EXPECT_EQ(Admiral::Detect(trial.run, 0).situation, Situation::WindwardNear);
    EXPECT_EQ(Admiral::Detect(trial.run, 1).situation, Situation::LeewardNear);
    EXPECT_EQ(Admiral::RearOf(trial.run, 1), 5);

    trial.Ship(5).st.x -= 300;
    EXPECT_EQ(Admiral::Detect(trial.run, 0).straggler, 5);
    // Losing one ship leaves two against three, and that outweighs the windward position.
    trial.Ship(0).structure = 0;
    EXPECT_EQ(Admiral::Detect(trial.run, 0).situation, Situation::Outgunned);
}

TEST(RuleBook, OffersWhatSkillAllowsAndPicksByWeightOrNumber) {
    using enum AdmiralManeuver;
    EXPECT_EQ(Admiral::Available(Situation::Outgunned, 0.2, false).size(), 1u);
    EXPECT_EQ(Admiral::Available(Situation::Outgunned, 0.5, true).back().m, AnchorSpring);

    const auto options = Admiral::Available(Situation::Outgunned, 0.75, false);
    // The draw matters under "auto": 0 gives Retreat, while 0.65 is already past Retreat's share
    // and reaches HoldRange. Text that is neither a number nor "auto" also gives Retreat.
    const std::tuple<const char*, double, AdmiralManeuver> picks[] = {{"2", 0, HoldRange},
                                                                      {"9", 0, Board},
                                                                      {"x", 0, Retreat},
                                                                      {"auto", 0, Retreat},
                                                                      {"auto", 0.65, HoldRange}};
    for (const auto& [mode, draw, expected] : picks)
        EXPECT_EQ(Admiral::Pick(options, mode, draw).m, expected) << mode;
}

}  // namespace
}  // namespace Korvane::Battle
