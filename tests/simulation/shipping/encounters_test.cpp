/*
 * Tests who may attack whom at sea, which fights the encounter tick starts, and what an outcome
 * does to gold, cargo, reputation and commissions. The fixture puts one human on the open sea and
 * places bots at offsets from him. Attacks go through sim.shipping->gateway, which decides when a
 * battle ends, so tests swap it to settle, record or never finish battles. Tests of a given
 * outcome skip the gateway: Ended builds the result and ApplyEncounter or ApplyNavyResult applies
 * it to the world.
 */
#include "quests/jobs.h"
#include "simulation/core/seats.h"
#include "simulation/core/war.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/navy_encounters.h"
#include "simulation/shipping/pirate_encounters.h"
#include "simulation/shipping/player_attack.h"
#include "simulation/shipping/settling_gateway.h"
#include "simulation/shipping/shipping.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_warships.h"
#include "support/fleets.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using namespace Battle;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// Starts every battle and ends none.
struct EndlessGateway : BattleGateway {
    // The callback is dropped, so no result is ever applied and the fleets stay flagged as in
    // battle for the rest of the test.
    Refusal Begin(const Encounter& encounter, BattleDone) override {
        SetInBattle(encounter, true);
        return std::nullopt;
    }
};

// Settles every battle as the world does, and keeps the results.
struct WatchedGateway : BattleGateway {
    explicit WatchedGateway(WorldSim& sim) : settling(sim) {}

    Refusal Begin(const Encounter& encounter, BattleDone done) override {
        // The result is copied before the world's own callback applies it. Capturing this ties the
        // callback to the gateway, which therefore has to outlive the battles it began.
        return settling.Begin(encounter, [this, done](const BattleBridge::Result& result) {
            results.push_back(result);
            done(result);
        });
    }
    // Must be passed on, since battles begun through settling end in its update and not in Begin.
    void Update() override { settling.Update(); }

    SettlingGateway settling;
    std::vector<BattleBridge::Result> results;
};

class Encounters : public testing::Test {
protected:
    // The notices are taken once here so that a test sees just those its own actions cause.
    Encounters() {
        sim.shipping->gateway = std::make_unique<SettlingGateway>(sim);
        world.PutToSea(seat, openSea);
        world.TakeNotices(seat);
    }

    // Turns a freshly spawned, docked bot into a one-ship fleet under sail near the human. The
    // zero cooldown lets it act at once, and the default offset of 10 is within reach of an
    // attack.
    CaptainPtr AtSea(CaptainPtr bot, const std::string& ship, Vec2 offset = {10, 0}) {
        bot->ships = {ShipOfClass(ship)};
        bot->ships[0]->arm = std::make_shared<Loadout>(
            Loadout::Default(ship, Led(*bot) ? Role::Merchant : Role::Warship));
        bot->state = CaptainState::Sailing;
        bot->dockedPort.clear();
        bot->pos = openSea + offset;
        bot->cooldown = 0;
        return bot;
    }
    CaptainPtr Trader(Vec2 offset = {10, 0}) {
        CaptainPtr trader = AtSea(world.AddTrader("lisboa"), "fluyt", offset);
        trader->culture = "english";
        trader->cargo["salt"] = 100;
        return trader;
    }
    CaptainPtr Pirate(const std::string& ship = "galleon_p", Vec2 offset = {10, 0}) {
        return AtSea(SpawnPirate(sim), ship, offset);
    }

    // A battle that ended with `loser` meeting that fate, before a shot was fired.
    BattleBridge::Result Ended(Captain& attacker, Captain& victim, const Captain& loser,
                               Fate fate) {
        BattleSim battle(1);
        auto members = BattleBridge::Deploy(battle, sim.clock, Engage(sim, attacker, victim));
        // Members come back as attacker first, victim second. The loser is recognised by address,
        // so it has to be one of the two objects passed in and not a copy.
        BFleet& beaten = *members[&loser == &attacker ? 0 : 1].fleet;
        beaten.fate = fate;
        // A quarter of the cargo's value is the ransom offered; it matters when the fate is
        // Ransomed.
        beaten.offer = 0.25f;
        battle.outcome = fate == Fate::Ransomed ? Outcome::Ransom : Outcome::Victory;
        // The two teams are numbered 0 and 1, so this names the side that did not lose.
        battle.winnerTeam = 1 - beaten.team;
        return BattleBridge::Finish(battle, members);
    }

    // Long enough for a pirate to get over his hesitation.
    void LetFleetsMeet() {
        // Forty ticks of 30 rather than one of 1200, because a battle begun in one tick is settled
        // in a later one.
        for (int round = 0; round < 40; ++round) {
            TickEncounters(sim, 30);
        }
    }

    TestWorld world;
    WorldSim& sim = world.sim;
    Seat& seat = world.AddHuman();
    Captain& human = *seat.captain;
    const Vec2 openSea = AtLatLon(20, -60);
    const int saltPrice = static_cast<int>(TestWorld::GoodOf("salt").price);
};

TEST_F(Encounters, ProtectionsBarAnAttack) {
    // Every row adds one obstacle to a target that could otherwise be attacked, such as moving it
    // from 10 to 46 units away. The last row locks the human and not the fresh target, so the lock
    // would spill over into any row placed after it; 0.25 of a day reads as 6 hours.
    const std::pair<std::function<void(Captain&)>, std::string> cases[] = {
        {[](Captain& t) { t.dockedPort = "goa"; }, "Ships in port"},
        {[](Captain& t) { t.pos.x += 36; }, "too far away"},
        {[&](Captain& t) { t.owner = seat.captain; }, "No target"},
        {[](Captain& t) { t.inBattle = true; }, "is in a battle"},
        {[](Captain& t) { t.invulUntil = 1; }, "just left a battle"},
        {[&](Captain& t) { MarkLooted(sim, t); }, "already been plundered"},
        {[](Captain& t) { t.routeAttacks = 5; }, "too often"},
        {[](Captain& t) { t.isBot = false; }, "only in lawless waters"},
        {[&](Captain&) { human.attackLockUntil = Now(sim) + 0.25; }, "again in 6 h."},
    };
    for (const auto& [protect, reason] : cases) {
        const CaptainPtr target = Trader();
        protect(*target);
        EXPECT_THAT(PlayerAttack(sim, human, target.get()).value_or(""), HasSubstr(reason));
    }
    EXPECT_FALSE(PlayerOutlaw(sim, human));
}

TEST_F(Encounters, AttackingAPeacefulShipOutlawsTheAttackerOnceTheBattleStarts) {
    const CaptainPtr target = Trader();
    auto gateway = std::move(sim.shipping->gateway);
    // An empty string is still a refusal, unlike nullopt, which means that the battle began. The
    // checks that follow make sure that a refused attack costs the human neither reputation nor a
    // lock.
    EXPECT_EQ(PlayerAttack(sim, human, target.get()), "") << "a world with no gateway says nothing";
    EXPECT_FALSE(PlayerOutlaw(sim, human));
    EXPECT_EQ(human.Rep("english"), 0);
    EXPECT_EQ(human.attackLockUntil, 0);

    sim.shipping->gateway = std::move(gateway);
    EXPECT_EQ(PlayerAttack(sim, human, target.get()), std::nullopt);
    EXPECT_TRUE(PlayerOutlaw(sim, human));
    EXPECT_EQ(human.Rep("english"), -40);
    EXPECT_TRUE(target->inBattle);

    TickEncounters(sim, 1);
    EXPECT_FALSE(human.inBattle || target->inBattle);
    EXPECT_GT(human.gold, 6000);
    EXPECT_THAT(world.TakeNotices(seat), Contains(HasSubstr("The battle with Trader ended")));
}

TEST_F(Encounters, PiratesAndEnemiesAreFairGame) {
    const CaptainPtr enemy = Trader();
    human.warNation = "portuguese";
    DeclareWar(sim, "english", "portuguese");
    for (const CaptainPtr& target : {Pirate("sloop_p"), enemy}) {
        // A started attack locks the human for a while, so the lock is cleared before the next
        // target, and the gateway update below frees him from the previous battle.
        human.attackLockUntil = 0;
        EXPECT_EQ(PlayerAttack(sim, human, target.get()), std::nullopt);
        sim.shipping->gateway->Update();
        EXPECT_FALSE(PlayerOutlaw(sim, human));
    }
}

TEST_F(Encounters, ABattleOutlivesTheFleetsThatLeaveTheWorldDuringIt) {
    ASSERT_EQ(PlayerAttack(sim, human, Trader().get()), std::nullopt);
    // The trader was added last, so he is at the back. Both sides are gone before the battle is
    // settled, yet it must still be counted once, under whichever of the three outcomes it had.
    RemoveBot(sim, sim.Captains.back());
    RemoveSeat(sim, seat);
    world.Run(1);
    const ShippingStatistics& stats = sim.shipping->stats;
    EXPECT_EQ(stats.pirateAttacks + stats.pirateRansoms + stats.pirateEscapes, 1);
    EXPECT_TRUE(sim.shipping->bots.empty());
}

TEST_F(Encounters, PiratesTakeOnlyLadenFleetsOutsideSafeWaters) {
    const CaptainPtr pirate = Pirate();
    LetFleetsMeet();
    EXPECT_THAT(world.TakeNotices(seat), IsEmpty());

    // A laden hold alone is not enough: at the dock of Havana the pirate still holds back. The
    // third phase changes just the position, which shows that the waters made the difference.
    human.cargo["salt"] = 50;
    human.pos = pirate->pos = world.PortOf("havana").Dock();
    LetFleetsMeet();
    EXPECT_THAT(world.TakeNotices(seat), IsEmpty());

    human.pos = pirate->pos = openSea;
    LetFleetsMeet();
    EXPECT_THAT(world.TakeNotices(seat), Contains(HasSubstr("The battle with " + pirate->name)));
}

TEST_F(Encounters, OneHumansBattleStopsNobodyElses) {
    // With battles that never end, the human stays engaged throughout, while the trader and the
    // pirate 500 units away are 10 apart and must still meet.
    sim.shipping->gateway = std::make_unique<EndlessGateway>();
    ASSERT_EQ(PlayerAttack(sim, human, Pirate().get()), std::nullopt);
    const CaptainPtr trader = Trader({500, 0});
    Pirate("galleon_p", {510, 0});
    LetFleetsMeet();
    EXPECT_EQ(trader->routeAttacks, 1);
    EXPECT_TRUE(human.inBattle);
}

TEST_F(Encounters, APatrolAttacksOnlyTheHumanThatItsNationWants) {
    Seat& outlaw = world.AddHuman("french");
    world.PutToSea(outlaw, openSea);
    // Both humans are at the same spot, so distance cannot decide; the outlaw's bad standing with
    // the patrol's nation does.
    outlaw.captain->rep["english"] = -76;
    AtSea(SpawnNavy(sim, &world.PortOf("londres")), "galleon_w");

    TickEncounters(sim, 1);

    EXPECT_THAT(world.TakeNotices(outlaw), Contains(HasSubstr("is hunting you!")));
    EXPECT_THAT(world.TakeNotices(seat), IsEmpty());
}

TEST_F(Encounters, ATickInWhichAPatrolCatchesAHumanHasNoNavyFight) {
    sim.shipping->gateway = std::make_unique<EndlessGateway>();
    Seat& outlaw = world.AddHuman("french");
    world.PutToSea(outlaw, openSea);
    outlaw.captain->rep["english"] = -76;
    AtSea(SpawnNavy(sim, &world.PortOf("londres")), "galleon_w");
    // This second patrol has a pirate within 10 units but lies 2000 away from the human. Its fight
    // is held over while the first patrol makes its catch, and takes place one tick later, when
    // the human is already in battle.
    AtSea(SpawnNavy(sim, &world.PortOf("londres")), "galleon_w", {2000, 0});
    Pirate("galleon_p", {2010, 0});

    TickEncounters(sim, 1);
    EXPECT_TRUE(outlaw.captain->inBattle);
    EXPECT_EQ(sim.shipping->stats.navyFights, 0);

    TickEncounters(sim, 1);
    EXPECT_EQ(sim.shipping->stats.navyFights, 1);
}

TEST_F(Encounters, PlunderTakesHalfOfAHumansCargoButATenthOfATraders) {
    const CaptainPtr pirate = Pirate();
    const CaptainPtr trader = Trader();
    const PortData& chainEnd = world.PortOf("goa");
    BookInbound(sim, *trader, chainEnd, TestWorld::GoodOf("salt"));
    human.cargo["salt"] = 101;

    ApplyEncounter(sim, *pirate, *trader, Ended(*pirate, *trader, *trader, Fate::Boarded));
    ApplyEncounter(sim, *pirate, human, Ended(*pirate, human, human, Fate::Boarded));

    EXPECT_EQ(trader->Cargo("salt"), 90);
    EXPECT_EQ(human.Cargo("salt"), 50);
    // The trader loses 10 of 100 and the human 51 of 101, the odd unit going to the pirate, so the
    // loot is worth 61 units at the base price.
    EXPECT_EQ(pirate->loot, 61 * saltPrice);
    EXPECT_EQ(Inbound(sim, chainEnd, TestWorld::GoodOf("salt")), 0);
    EXPECT_EQ(sim.zones.Health(sim.zones.RegionOf(openSea)), 90);
    EXPECT_THAT(world.TakeNotices(seat), Contains(HasSubstr("boarded and plundered your ships")));
    EXPECT_TRUE(AttackBlock(sim, *pirate, human));
}

TEST_F(Encounters, ARansomIsPaidByWhoeverOfferedIt) {
    const CaptainPtr pirate = Pirate();
    human.cargo["salt"] = 100;
    // The offer of 0.25 on 100 units of salt comes to 25 units at the base price.
    const int ransom = 25 * saltPrice;

    ApplyEncounter(sim, *pirate, human, Ended(*pirate, human, human, Fate::Ransomed));
    EXPECT_EQ(human.gold, 6000 - ransom);
    EXPECT_EQ(human.immune[pirate->id], Now(sim) + 10);

    human.gold = 7;
    // Now the human is the attacker and still the one who pays, because the payment follows the
    // offer. With 7 gold he hands over what he has and his purse stops at zero.
    ApplyEncounter(sim, human, *pirate, Ended(human, *pirate, human, Fate::Ransomed));
    EXPECT_EQ(human.gold, 0);
    EXPECT_EQ(pirate->gold, 2000 + ransom + 7);
}

TEST_F(Encounters, BeatingOffAPirateEarnsFameExperienceAndACommission) {
    Seat& other = world.AddHuman("french");
    world.TakeNotices(other);
    const CaptainPtr pirate = Pirate();
    // One victory is all that this commission needs, so the single battle both completes it and
    // raises the permit to its level.
    human.quest = CrownQuest{.giver = "", .kind = 2, .level = 3, .need = 1};

    ApplyEncounter(sim, *pirate, human, Ended(*pirate, human, *pirate, Fate::Surrendered));

    EXPECT_EQ(human.gold, 6120);
    EXPECT_GT(human.fameCombat, 60);
    EXPECT_GT(human.skills.v[Skill::Swordplay], 10);
    EXPECT_GT(human.captains[0]->sk.v[Skill::Swordplay], 50);
    EXPECT_EQ(human.permit, 3);
    EXPECT_THAT(world.TakeNotices(seat), Contains(HasSubstr("Crown commission completed!")));
    EXPECT_THAT(world.TakeNotices(other), IsEmpty());
    EXPECT_FALSE(AtLarge(sim, *pirate));
}

TEST_F(Encounters, PiratesBeatenInABattleCountForTheHuntsInTheseWaters) {
    auto watched = std::make_unique<WatchedGateway>(sim);
    // Taken before the move, because sim.shipping owns the gateway afterwards and the test still
    // has to read its results.
    WatchedGateway& gateway = *watched;
    sim.shipping->gateway = std::move(watched);
    for (const ShipPtr& ship : human.ships = {ShipOfClass("galleon_w"), ShipOfClass("galleon_w")}) {
        ship->arm = std::make_shared<Loadout>(Loadout::Default(ship->cls, Role::Warship));
    }
    const auto hunt = [&](int kind, std::string region) {
        return human.jobs.emplace_back(std::make_shared<QJob>(
            QJob{.title = "Hunt", .region = std::move(region), .kind = kind, .qty = 9}));
    };
    const std::string here(sim.zones.RegionOf(openSea));
    const QJobPtr sink = hunt(Quests::Kind::PirateHunt, here);
    const QJobPtr corsair = hunt(Quests::Kind::Corsair, here);
    const QJobPtr elsewhere = hunt(Quests::Kind::PirateHunt, "Nowhere");

    // Attacked and attacking.
    human.cargo["salt"] = 50;
    Pirate("galleon_p");
    LetFleetsMeet();
    // The first battle leaves the human protected and possibly locked; both have to be cleared or
    // the attack would be refused.
    human.attackLockUntil = human.invulUntil = 0;
    ASSERT_EQ(PlayerAttack(sim, human, Pirate("galleon_p").get()), std::nullopt);
    gateway.Update();

    ASSERT_EQ(gateway.results.size(), 2);
    EXPECT_TRUE(gateway.results[0].victimWon);
    // The field pirateWon stands for the attacking side, here the human, who was the victim in the
    // first battle and the attacker in the second.
    EXPECT_TRUE(gateway.results[1].pirateWon);
    EXPECT_EQ(sink->got, 2);
    EXPECT_EQ(corsair->got, 2);
    EXPECT_EQ(elsewhere->got, 0);
    EXPECT_THAT(world.TakeNotices(seat), Contains("Hunt: 2/9"));
}

TEST_F(Encounters, ABeatenPirateIsPrizeMoneyAndIsReplacedLater) {
    const CaptainPtr navy = AtSea(SpawnNavy(sim, nullptr), "galleon_w");
    const CaptainPtr pirate = Pirate("sloop_p", {1000, 0});
    const auto pirates = [&] { return std::ranges::count_if(sim.Captains, &Captain::isPirate); };

    ApplyNavyResult(sim, *navy, *pirate, Ended(*navy, *pirate, *pirate, Fate::Sunk));
    TickEncounters(sim, 1);
    EXPECT_EQ(navy->loot, 1400 + 300);
    // Of the 1700 taken as loot, 1360 reaches the purse, which is four fifths.
    EXPECT_EQ(navy->gold, 5000 + 1360);
    EXPECT_EQ(pirates(), 0);

    sim.clock.totalDays += 8;
    TickEncounters(sim, 1);
    EXPECT_EQ(pirates(), 1);
}

}  // namespace
}  // namespace Korvane
