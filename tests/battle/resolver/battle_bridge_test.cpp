/*
 * Follows fleets through BattleBridge: Make turns a captain's ships into a battle fleet, and Apply
 * writes the state of that fleet back to the captain. Several tests change one side between the
 * two calls and then read the other. Fight is covered apart, by comparing whole event logs for
 * equal and different seeds.
 */
#include "battle/resolver/battle_bridge.h"

#include "model/captain.h"
#include "model/game_clock.h"
#include "model/ship_classes.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// Each ship starts with the crew listed for its class, so every name must be one that Eco::Ship
// finds.
CaptainPtr CaptainOf(const std::vector<std::string>& classes) {
    auto captain = std::make_shared<Captain>();
    for (const std::string& cls : classes) {
        auto ship = std::make_shared<Ship>();
        ship->cls = cls;
        ship->crew = Eco::Ship(cls)->crew;
        captain->ships.push_back(ship);
    }
    return captain;
}

// The captains are built anew on each call, so the seed is the one thing that differs between two
// calls.
std::string LogOfFight(std::uint64_t seed) {
    const Encounter encounter{.attacker = CaptainOf({"carrack", "caravel"}),
                              .defender = CaptainOf({"galleon"}),
                              .seed = seed,
                              .attAllies = {CaptainOf({"galley"})},
                              .defAllies = {CaptainOf({"caravel"})}};
    std::string log;
    for (const auto& event : BattleBridge::Fight(GameClock(), encounter).log) {
        log += event.ToString() + "\n";
    }
    return log;
}

TEST(BattleBridge, TheSameFightGivesTheSameLog) {
    // Without this check two empty logs would pass as equal.
    EXPECT_NE(LogOfFight(7).find("shots"), std::string::npos);
    EXPECT_EQ(LogOfFight(7), LogOfFight(7));
    EXPECT_NE(LogOfFight(7), LogOfFight(8));
}

TEST(BattleBridge, ShipsEnterWithTheirDamageAndTheirOwnCommanders) {
    const CaptainPtr captain = CaptainOf({"caravel", "sloop"});
    captain->ships[0]->hull = 0.02f;
    captain->ships[1]->crew = 0;
    captain->captains.push_back(std::make_shared<Person>());
    captain->captains[0]->SetSkill(0.9f);

    const auto fleet = BattleBridge::Make(*captain, 1, Battle::AttackingTeam);

    // A hull of 0.02 enters at the floor of 0.05, and a crew of 0 enters as 1.
    EXPECT_FLOAT_EQ(fleet->ships[0].structure, 0.05f * fleet->ships[0].structMax);
    EXPECT_EQ(fleet->ships[1].baseCrew, 1);
    // Ship 0 goes by the captain's own skill of 0.1 and ship 1 by that of the added commander;
    // seamanship is the mean, (0.1 + 0.9) / 2 = 0.5.
    EXPECT_FLOAT_EQ(fleet->ships[0].gunnery, 0.1f);
    EXPECT_FLOAT_EQ(fleet->ships[1].gunnery, 0.9f);
    EXPECT_FLOAT_EQ(fleet->seamanship, 0.5f);
}

TEST(BattleBridge, LostShipsBecomeWrecksButNeverTheLast) {
    const CaptainPtr captain = CaptainOf({"carrack", "caravel", "sloop"});
    const auto fleet = BattleBridge::Make(*captain, 1, Battle::AttackingTeam);
    for (Battle::BShip& ship : fleet->ships) {
        ship.structure = -5;
        ship.crew /= 2;
    }

    // The count covers all three ships below zero, although the first stays with the captain, at
    // the hull of 0.4 passed in, and just two become wrecks.
    EXPECT_EQ(BattleBridge::Apply(*captain, *fleet, 0.5f, 0.4f, true), 3);

    ASSERT_EQ(captain->ships.size(), 1u);
    EXPECT_EQ(captain->ships[0]->cls, "carrack");
    EXPECT_EQ(captain->ships[0]->crew, 18);  // a quarter of 70, rounded to even
    EXPECT_EQ(captain->ships[0]->hull, 0.4f);
    ASSERT_EQ(captain->wrecks.size(), 2u);
    EXPECT_TRUE(captain->wrecks[0]->wrecked);
}

TEST(BattleBridge, MenInRefittedBerthsSurviveAnUnscathedBattle) {
    const CaptainPtr captain = CaptainOf({"caravel"});
    captain->ships[0]->crew = captain->ships[0]->crewCap = 40;
    BattleBridge::Apply(*captain, *BattleBridge::Make(*captain, 1, Battle::AttackingTeam));
    EXPECT_EQ(captain->ships[0]->crew, 40);
}

TEST(BattleBridge, OnlyTradersNeverRunOutOfShot) {
    for (const bool trader : {false, true}) {
        const CaptainPtr captain = CaptainOf({"caravel"});
        captain->isBot = trader;
        const auto fleet = BattleBridge::Make(*captain, 1, Battle::AttackingTeam);
        fleet->ships[0].ammo = {};
        BattleBridge::Apply(*captain, *fleet);
        // Both fleets came back with no ammo, yet the trader still reads 1.
        EXPECT_EQ(BattleBridge::AmmoLeft(*captain), trader ? 1 : 0);
    }
}

}  // namespace
}  // namespace Korvane
