/*
 * Plays small battles through BattleSim and checks the orders, events and spoils around them. A
 * battle begins with Start for the two main fleets, can take in more by Join, and then moves one
 * turn at a time through SetOrder and Resolve, which returns the events of that turn. Sim and
 * tests share the fleets through pointers, so a test can change a ship before a turn and read its
 * state afterwards. Random draws follow from the seed, which lets exact results be expected.
 */
#include "battle/resolver/battle_sim.h"

#include "battle/resolver/aftermath.h"
#include "battle/resolver/battle_ai.h"
#include "battle/resolver/maneuvers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane::Battle {
namespace {

// Fleets get the same wind angle and default settings here, so a result comes from the ships,
// roles and ranges that a test picks.
std::shared_ptr<BFleet> FleetOf(int id, int team, const std::vector<std::string>& ships,
                                Role role = Role::Warship) {
    auto fleet = BFleet::Make(id, team, "Fleet", ships, 0.3f, 0.3f, false, role);
    fleet->windAngle = 135;
    return fleet;
}

// Two fleets at a chosen range, each showing its port side.
struct Duel {
    // Must stay non-explicit, since the cases in FitsItsOrderToTheOdds build a Duel from a bare
    // braced list.
    Duel(const std::string& attackerShip, const std::string& defenderShip, int range,
         Role attackerRole = Role::Warship, Role defenderRole = Role::Warship,
         std::uint64_t seed = 1)
        : sim(seed),
          attacker(FleetOf(1, AttackingTeam, {attackerShip}, attackerRole)),
          defender(FleetOf(2, DefendingTeam, {defenderShip}, defenderRole)) {
        sim.Start(attacker, defender, false);
        // Start gives the pair an opening range, so the chosen one has to be written after it.
        sim.GetPair(1, 2).range = range;
        sim.GetPair(1, 2).facing = {Sector::Port, Sector::Port};
    }

    // The defender lies still and does nothing.
    std::vector<BattleEvent> Play(Order order) {
        // The target is filled in here, so callers name just the act or the ammo.
        order.target = 2;
        sim.SetOrder(1, order);
        sim.SetOrder(2, {.act = BAction::HoldFire, .target = 1});
        return sim.Resolve();
    }

    void PlayOut() {
        // No orders are set, so both fleets choose their own; the loop ends once the sim reaches
        // an outcome.
        while (sim.outcome == Outcome::Ongoing) {
            sim.Resolve();
        }
    }

    BattleSim sim;
    std::shared_ptr<BFleet> attacker;
    std::shared_ptr<BFleet> defender;
};

TEST(Rng, GivesTheSameSequenceOnEveryPlatform) {
    Rng rng(1);
    EXPECT_EQ(rng.I(1), 0);  // draws nothing
    EXPECT_EQ(rng.Next(), 0xEDE7100A765FA6BCULL);
    // A float carries 24 significant bits, so this fraction, about 0.168, is exact and can be
    // compared with EXPECT_EQ.
    EXPECT_EQ(rng.F(), static_cast<float>(0x2B0191) * 0x1p-24f);
    // These scramble to 0 and 1; a state of 0 would never change.
    EXPECT_EQ(Rng(0x8A47CEE458E02D49ULL).Next(), Rng(0x7C2652C5F217A086ULL).Next());
}

TEST(BattleEvent, ReadsAsOneLine) {
    // Fields that are not named keep their defaults, so a boarding with no success set reads
    // FAILED. Amounts are rounded for print: 0.226 becomes 0.23 and 1.26 becomes 1.3.
    const std::pair<BattleEvent, std::string> cases[] = {
        {{.kind = EvKind::Board, .turn = 4, .a = 1, .b = 2, .note = "grapple failed"},
         "T4 F1 boards F2 FAILED grapple failed"},
        {{.kind = EvKind::Maneuver, .turn = 1, .a = 2, .b = 1, .man = Maneuver::GoAstern},
         "T1 F2 GoAstern FAILED vs F1"},
        {{.kind = EvKind::Ransom, .turn = 2, .a = 2, .lossD = 0.226f, .note = "paid"},
         "T2 F2 ransom paid 0.23"},
        {{.kind = EvKind::Volley, .a = 1, .b = 2, .bi = 1, .shots = 5, .hits = 3, .crewD = 1.26f},
         "T0 F1/0 -> F2/1 Bow Round shots 5 hits 3 ric 0 | struct 0.0 armor 0.0 rig 0.0 crew 1.3"},
    };
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(event.ToString(), text);
    }
}

// An attacker whose ally joins him against a lone defender.
struct WithAlly {
    WithAlly(const std::string& defenderShip, bool caughtClose)
        : sim(1),
          attacker(FleetOf(1, AttackingTeam, {"caravel"})),
          defender(FleetOf(2, DefendingTeam, {defenderShip})),
          ally(FleetOf(3, AttackingTeam, {"sloop"})) {
        sim.Start(attacker, defender, caughtClose);
        sim.Join(ally);
    }

    // Tests unpack these by position, so their order must match the names in the structured
    // bindings.
    BattleSim sim;
    std::shared_ptr<BFleet> attacker;
    std::shared_ptr<BFleet> defender;
    std::shared_ptr<BFleet> ally;
};

TEST(BattleSim, AlliesJoinOutOfReachAndOarsHoldTheGauge) {
    WithAlly battle("galley", true);
    const auto& [sim, attacker, defender, ally] = battle;

    // Being caught close puts the main pair at medium range. The ally enters far from his friend
    // and out of reach of the enemy.
    EXPECT_EQ(sim.Range(*attacker, *defender), MediumRange);
    EXPECT_EQ(sim.Range(*ally, *attacker), FarRange);
    EXPECT_EQ(sim.Range(*ally, *defender), OutOfReach);
    EXPECT_TRUE(sim.HasGauge(*defender, *attacker));
}

TEST(BattleSim, TwentyIdleTurnsAreADraw) {
    Duel duel("caravel", "caravel", FarRange);
    while (duel.sim.outcome == Outcome::Ongoing) {
        duel.Play({.act = BAction::HoldFire});
    }
    EXPECT_EQ(duel.sim.log.back().ToString(), "T20 End Draw");
    EXPECT_TRUE(duel.sim.Resolve().empty());
}

TEST(BattleSim, ALoneFasterFleetBreaksAwayAfterTwoTurnsOutOfReach) {
    Duel duel("galleon", "sloop", OutOfReach);
    while (duel.sim.outcome == Outcome::Ongoing) {
        duel.sim.SetOrder(1, {.target = 2});
        duel.sim.Resolve();
    }
    EXPECT_EQ(duel.sim.turn, 2);
    EXPECT_EQ(duel.sim.outcome, Outcome::Escape);
    EXPECT_EQ(duel.sim.winnerTeam, NoTeam);
    EXPECT_TRUE(duel.defender->fled);
    // An escape has no winner and leaves the fate at None; the flight shows in fled.
    EXPECT_EQ(duel.defender->fate, Fate::None);
}

// Out of reach, only a fleet with no friend left fighting may open the range further, which is
// how it breaks away; from within reach any fleet may open unless it is grappled.
TEST(BattleSim, OnlyALoneFleetOpensFromOutOfReach) {
    WithAlly battle("caravel", false);
    auto& [sim, attacker, defender, ally] = battle;
    // Held by reference, so each change below reaches the sim that CanDo asks.
    Pair& pair = sim.GetPair(1, 2);
    const auto canOpen = [&](const BFleet& fleet, const BFleet& target) {
        return CanDo(sim, fleet, target, Maneuver::Open);
    };

    pair.range = OutOfReach;
    EXPECT_FALSE(canOpen(*attacker, *defender)) << "his ally still fights";
    EXPECT_TRUE(canOpen(*defender, *attacker)) << "alone on his side";
    pair.range = FarRange;
    EXPECT_TRUE(canOpen(*attacker, *defender));
    pair.grappled = true;
    EXPECT_FALSE(canOpen(*defender, *attacker));
    pair.grappled = false;
    pair.range = OutOfReach;
    ally->left = true;
    EXPECT_TRUE(canOpen(*attacker, *defender)) << "his ally has left";

    // An order that cannot be carried out is held instead.
    ally->left = false;
    // With the ally back and the range still out of reach, Open is refused again. The turn then
    // logs no maneuver event for this fleet, not even a failed one.
    sim.SetOrder(1, {.man = Maneuver::Open, .act = BAction::HoldFire, .target = 2});
    sim.SetOrder(2, {.act = BAction::HoldFire, .target = 1});
    sim.SetOrder(3, {.act = BAction::HoldFire, .target = 2});
    const auto events = sim.Resolve();
    EXPECT_FALSE(std::ranges::any_of(events, [](const BattleEvent& event) {
        return event.kind == EvKind::Maneuver && event.a == 1;
    }));
}

TEST(BattleSim, AMerchantOffersRansomOnceAndThenYields) {
    std::set<Outcome> outcomes;
    // Whether the ransom is accepted depends on the seed, and thirty of them are enough for both
    // endings to occur. A refusal uses up the single offer, so the merchant then surrenders.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Duel duel("galleon_p", "fluyt", MediumRange, Role::Pirate, Role::Merchant, seed);
        duel.PlayOut();
        outcomes.insert(duel.sim.outcome);
        EXPECT_EQ(std::ranges::count(duel.sim.log, EvKind::Ransom, &BattleEvent::kind), 1);
        EXPECT_EQ(duel.sim.winnerTeam, AttackingTeam);
        EXPECT_EQ(duel.defender->fate,
                  duel.sim.outcome == Outcome::Ransom ? Fate::Ransomed : Fate::Surrendered);
    }
    EXPECT_EQ(outcomes, (std::set{Outcome::Victory, Outcome::Ransom}));
}

TEST(Gunfire, SpendsShotAndBooksTheDamageThatItReports) {
    Duel duel("galleon", "carrack", CloseRange);
    const BShip before = duel.defender->ships[0];
    const int shotBefore = duel.attacker->ships[0].ammo[AmmoKind::Round];

    const BattleEvent volley = duel.Play({}).at(0);

    const BShip& hit = duel.defender->ships[0];
    // 14 * 30 / 21.5 gives 19.53, and the unfinished shot does not count.
    EXPECT_EQ(volley.shots, 19);  // 14 guns that reload in 21.5 of the turn's 30 seconds
    EXPECT_EQ(duel.attacker->ships[0].ammo[AmmoKind::Round], shotBefore - 19);
    EXPECT_GT(volley.structD, 0);
    EXPECT_NEAR(before.structure - hit.structure, volley.structD, 0.01f);
    EXPECT_NEAR(before.crew - hit.crew, volley.crewD, 0.01f);
    // The defender shows his port side, so the far side keeps its armour.
    EXPECT_EQ(hit.armor[Sector::Starboard], before.armor[Sector::Starboard]);
    EXPECT_EQ(duel.attacker->dealt, duel.defender->taken);
}

TEST(Gunfire, FallsBackToRoundShotAndNeverReachesTheLastBand) {
    EXPECT_EQ(Duel("galleon", "carrack", MediumRange).Play({.ammo = AmmoKind::Grape}).at(0).ammo,
              AmmoKind::Round);
    EXPECT_TRUE(Duel("galleon", "carrack", OutOfReach).Play({}).empty());

    Duel duel("galleon", "carrack", CloseRange);
    // Three round shots and nothing else: the chain that is ordered is missing, and the volley
    // stops at 3 instead of the 19 that the guns could fire.
    duel.attacker->ships[0].ammo = {{3, 0, 0}};
    const BattleEvent volley = duel.Play({.ammo = AmmoKind::Chain}).at(0);
    EXPECT_EQ(volley.ammo, AmmoKind::Round);
    EXPECT_EQ(volley.shots, 3);
}

TEST(Boarding, IsDecidedByOverwhelmingNumbers) {
    EXPECT_TRUE(Duel("galleass", "sloop", CloseRange).Play({.act = BAction::Board}).empty());

    Duel strong("galleass", "sloop", PointBlank);
    // Set by hand, as an attempt to grapple can fail.
    strong.sim.GetPair(1, 2).grappled = true;
    strong.Play({.act = BAction::Board});
    EXPECT_EQ(strong.defender->fate, Fate::Boarded);
    EXPECT_EQ(strong.sim.log.back().note, "Victory team 0");

    Duel weak("sloop", "galleass", PointBlank);
    weak.sim.GetPair(1, 2).grappled = true;
    EXPECT_EQ(weak.Play({.act = BAction::Board}).at(1).note, "repelled");
    // A repelled boarding also parts the fleets, from point blank to close range.
    EXPECT_EQ(weak.sim.Range(*weak.attacker, *weak.defender), CloseRange);
}

TEST(Repair, MendsUpToFullStrength) {
    Duel duel("caravel", "caravel", FarRange);
    BShip& ship = duel.attacker->ships[0];
    ship.structure = 100;
    duel.Play({.act = BAction::Repair});
    // The repair adds 0.51 * 260 * 0.015 = 1.989, so 100 becomes 101.989. The rigging was whole
    // already and must not rise above its maximum.
    EXPECT_NEAR(ship.structure, 100 + 0.51f * 260 * 0.015f, 0.001f);
    EXPECT_EQ(ship.rigging, ship.rigMax);
}

TEST(BattleAI, FitsItsOrderToTheOdds) {
    struct Case {
        Duel duel;
        Maneuver man;
        BAction act;
        AmmoKind ammo;
    };
    using enum Maneuver;
    using enum AmmoKind;
    // The fleet asked is the one named first. Odds, range and role each change the answer: at
    // medium range a sloop facing a galleon opens the distance as a warship but offers ransom as a
    // merchant, and at far range the merchant surrenders.
    const Case cases[] = {
        {{"caravel", "caravel", FarRange}, Close, BAction::Fire, Round},
        {{"caravel", "caravel", MediumRange}, Broadside, BAction::Fire, Round},
        {{"galleon", "sloop", MediumRange}, Close, BAction::Fire, Chain},
        {{"galleon", "sloop", PointBlank}, Hold, BAction::Board, Grape},
        {{"sloop", "galleon", MediumRange}, Open, BAction::Fire, Round},
        {{"sloop", "galleon", MediumRange, Role::Merchant}, Hold, BAction::OfferRansom, Round},
        {{"sloop", "galleon", FarRange, Role::Merchant}, Hold, BAction::Surrender, Round},
    };
    for (int index = 0; const Case& c : cases) {
        SCOPED_TRACE(index++);
        const Order order = BattleAI::Auto(c.duel.sim, *c.duel.attacker);
        EXPECT_EQ(order.man, c.man);
        EXPECT_EQ(order.act, c.act);
        EXPECT_EQ(order.ammo, c.ammo);
    }
}

TEST(BattleAI, AWeakAllyComesToHelpInsteadOfRunning) {
    Duel duel("galleon", "carrack", FarRange);
    const auto ally = FleetOf(3, DefendingTeam, {"sloop"});
    duel.sim.Join(ally);
    // Alone against a galleon, a sloop opens the range in the cases above; beside a friendly
    // carrack it closes instead.
    EXPECT_EQ(BattleAI::Auto(duel.sim, *ally).man, Maneuver::Close);
}

TEST(Aftermath, LootAndSurvivorsFollowTheLosersFate) {
    // The same default fleet stands on both sides, so the fate is all that differs between the
    // rows.
    const BFleet even;
    const Aftermath::Report cases[] = {
        {Fate::Sunk, 0.3f, 0.35f, 0.436f},
        {Fate::Surrendered, 0.65f, 0.85f, 0.906f},
        {Fate::Boarded, 1, 0.65f, 0.812f},
        {Fate::Ransomed, 0, 1, 1},
    };
    for (const auto& expected : cases) {
        const auto report = Aftermath::Evaluate(expected.fate, even, even);
        EXPECT_FLOAT_EQ(report.loot, expected.loot);
        EXPECT_FLOAT_EQ(report.crewKept, expected.crewKept);
        EXPECT_FLOAT_EQ(report.hullAfter, expected.hullAfter);
    }
    EXPECT_FLOAT_EQ(Aftermath::RansomOffer(0.3f, 0.3f), 0.226f);
    EXPECT_FLOAT_EQ(Aftermath::RaiseCost(1000, Insurance::Premium), 30);
}

TEST(Aftermath, SpoilsGoToThoseWhoFoughtAndStayed) {
    Duel duel("caravel", "caravel", FarRange);
    const auto ally = FleetOf(3, AttackingTeam, {"sloop"});
    duel.sim.Join(ally);
    duel.attacker->dealt = 300;
    ally->dealt = 100;
    ally->left = ally->fled = true;

    const auto shares = Aftermath::Shares(duel.sim, AttackingTeam);

    ASSERT_EQ(shares.size(), 2u);
    // By damage the split is 300 to 100, or 0.75 to 0.25. The ally who fled gets nine tenths of
    // his quarter, 0.225, and the other 0.025 goes to the attacker, so the shares still add up to
    // 1.
    EXPECT_FLOAT_EQ(shares.at(1), 0.775f);
    EXPECT_FLOAT_EQ(shares.at(3), 0.225f);
}

}  // namespace
}  // namespace Korvane::Battle
