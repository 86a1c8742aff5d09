/*
 * Fights whole encounters in process, with no server. Captains built from ship classes go into an
 * Encounter, EncounterBattle turns that into a setup, and BattleHost plays the setup segment by
 * segment until it is over. Finish then reads the host's end state into a result, which Apply
 * carries back to the captains. Changes to ships, skills or ammunition are therefore made before
 * the EncounterBattle is built.
 */
#include "battle/host/encounter_battle.h"

#include "battle/host/battle_host.h"
#include "battle/recording/battle_recording.h"
#include "model/game_clock.h"
#include "support/fleets.h"

#include <gtest/gtest.h>

namespace Korvane::Battle {
namespace {

// Gives each ship a default warship loadout of its own, so a test can change one ship's guns or
// ammunition through Arm() without touching another's.
CaptainPtr Armed(std::initializer_list<std::string> classes) {
    auto captain = std::make_shared<Captain>(NoviceWith(classes));
    for (const ShipPtr& ship : captain->ships)
        ship->arm = std::make_shared<Loadout>(Loadout::Default(ship->cls, Role::Warship));
    return captain;
}

// The host has to be played out before Finish, which takes its outcome from the host and not from
// the setup.
BattleBridge::Result FightOut(EncounterBattle& battle) {
    BattleHost host(battle.Setup());
    while (!host.Over())
        host.NextSegment();
    return battle.Finish(host);
}

TEST(EncounterBattle, ShipsEnterAsTheyAreInTheWorld) {
    const CaptainPtr pirate = Armed({"sloop"});
    const CaptainPtr player = Armed({"galleon", "caravel"});
    pirate->isPirate = true;
    player->ships[0]->hull = 0.5f;
    // The four counts add up to 9, the number of mounts expected on the flagship below.
    player->ships[0]->Arm().count = {0, 3, 5, 1};
    player->skills.v[Skill::Gunnery] = 100;
    const EncounterBattle battle(GameClock(), {pirate, player, 1, true}, *player, {});
    // No segment is run, so the checks below see the ships exactly as they were deployed.
    const BattleHost host(battle.Setup());

    const BMShip& flagship = *host.Run().Ship(0);
    EXPECT_EQ(flagship.team, PlayerTeam) << "though he is the defender";
    EXPECT_EQ(flagship.structure, 450);
    EXPECT_EQ(Count(flagship.mounts), 9);
    EXPECT_EQ(flagship.GunsInArc(270, 3), 3);
    EXPECT_EQ(flagship.geo.OpenPortCount(), 8);
    EXPECT_DOUBLE_EQ(flagship.Gun(), 1.2);
    EXPECT_NEAR(host.Run().geo.Distance(0, 1), 90, 1e-6);
    EXPECT_NEAR(host.Run().geo.Distance(0, 2), 600, 46);
}

TEST(EncounterBattle, TheResultNamesTheAttackerFirstWhicheverSideThePlayerIs) {
    for (const bool playerAttacks : {true, false}) {
        const CaptainPtr player = Armed({"galleon", "galleon"});
        const CaptainPtr pirate = Armed({"sloop"});
        player->skills.v.fill(100);
        pirate->isPirate = true;
        pirate->ships[0]->hull = 0.4f;
        const Encounter encounter{playerAttacks ? player : pirate, playerAttacks ? pirate : player,
                                  3, true};
        const int shotBefore = player->ships[0]->Arm().AmmoTotal();
        EncounterBattle battle(GameClock(), encounter, *player, {});
        const BattleBridge::Result result = FightOut(battle);

        ASSERT_EQ(result.outcome, Outcome::Victory);
        // The pirate fields stand for the attacker, not for the captain with isPirate set. When
        // the player attacks and wins this is true; when the pirate attacks and loses it is false.
        EXPECT_EQ(result.pirateWon, playerAttacks);
        EXPECT_NE(playerAttacks ? result.victimFate : result.pirateFate, Fate::None);
        EXPECT_GT(result.report.loot, 0);
        EXPECT_GT(result.Victor().dealt, 0);
        EXPECT_EQ(BattleBridge::Apply(*player, result.Victor()), 0);
        EXPECT_LT(player->ships[0]->Arm().AmmoTotal(), shotBefore);
        // The loser's forces sit on the other side from the victor's: in vf when the player
        // attacked, in pf when the pirate did.
        EXPECT_EQ(BattleBridge::Apply(*pirate, playerAttacks ? *result.vf : *result.pf), 1);
    }
}

TEST(EncounterBattle, AFastTraderGetsAway) {
    const CaptainPtr player = Armed({"galleon"});
    const CaptainPtr trader = Armed({"xebec"});
    // With no ammunition the galleon cannot stop the trader by gunfire, so the chase is decided by
    // sailing.
    player->ships[0]->Arm().ammo = {};
    trader->cargo["wine"] = 10;
    EncounterBattle battle(GameClock(), {player, trader}, *player, {DoctrineStance::Passive});
    const BattleBridge::Result result = FightOut(battle);
    EXPECT_EQ(result.outcome, Outcome::Escape);
    EXPECT_TRUE(result.vf->fled);
    EXPECT_EQ(result.victimFate, Fate::None);
}

// A pirate who runs from the start and is never caught: the pursuit that the player might have
// called off ends with the time, and it ends as that would have, not as a draw.
TEST(EncounterBattle, APursuitThatTimeEndsLetsTheEnemyGo) {
    const CaptainPtr player = Armed({"carrack", "caravel", "caravel"});
    const CaptainPtr pirate = Armed({"fusta"});
    pirate->isPirate = true;
    pirate->ships[0]->hull = 0.3f;
    EncounterBattle battle(GameClock(), {player, pirate, 1, false}, *player, {});
    BattleHost host(battle.Setup());
    std::string last;
    while (!host.Over())
        last = host.NextSegment();
    // Guards the scenario itself: if the battle ended before the turn limit, the checks below
    // would pass or fail for another reason.
    ASSERT_EQ(host.Run().turn, battle.Setup().turnLimit) << "no longer a chase that time ends";

    const Director::BattleRecording end = Director::BattleRecording::Parse(last);
    // The default of 0 makes a missing "fled" fail the check as well as a false one.
    EXPECT_EQ(Director::CtlNum(&end.ctl.back(), "fled", 0), 1) << "the banner reads the enemy fled";
    const BattleBridge::Result result = battle.Finish(host);
    EXPECT_EQ(result.outcome, Outcome::Escape);
    EXPECT_TRUE(result.vf->fled);
    EXPECT_FALSE(result.pf->fled);
}

}  // namespace
}  // namespace Korvane::Battle
