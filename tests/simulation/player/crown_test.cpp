/*
 * Takes a captain in portuguese service through his dealings with the crowns: pardons, fines,
 * arrest, patents, a change of nation, commissions, titles and bullion. The tests write standing,
 * fame, rank or cargo straight into the captain, give an order, and compare its refusal text or
 * Done and what it cost him. Time passes in two ways: PassHours moves the real clock, by which
 * pardons and patents are timed, while TestWorld::Run moves the simulation, in which patrols
 * appear and patents are revoked.
 */
#include "affairs_test_world.h"
#include "model/access.h"
#include "model/goods.h"
#include "navigation/ports.h"
#include "simulation/core/startup.h"
#include "simulation/core/trade.h"
#include "simulation/core/war.h"
#include "simulation/player/allegiance.h"
#include "simulation/player/bullion.h"
#include "simulation/player/commissions.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/nobility.h"
#include "simulation/player/patents.h"
#include "simulation/player/voyage_experience.h"
#include "simulation/shipping/crown_patrols.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace Korvane {

namespace {

class Crown : public AffairsTest {
protected:
    // Diplomacy is fixed so that the exact sums and standings below do not depend on what a new
    // captain starts with.
    Crown() { me.skills.v[Skill::Diplomacy] = 0; }

    void MakeWanted(const std::string& nation) {
        // The map holds the moment at which the search ends, not its length.
        me.wantedUntil[nation] = sim.clock.UtcTicks() + Ticks(24);
    }

    // Counts the patrols of the whole world, not only those after this captain.
    int Hunters() const {
        return static_cast<int>(std::ranges::count_if(sim.Captains, &Captain::hunter));
    }
};

TEST_F(Crown, SurrenderCostsAFineAndAFifthOfTheCargoAndCannotBeRepeatedSoon) {
    EXPECT_EQ(Surrender(sim, me, "portuguese"), "The nation holds nothing against you.");
    me.rep["portuguese"] = -90;
    MakeWanted("portuguese");
    me.cargo = {{"salt", 1}, {"fish", 2}, {"wine", 15}};

    ASSERT_EQ(Surrender(sim, me, "portuguese"), Done);
    // Two fixed sums and 25 for each point of standing below zero: 800 + 2250 + 1200 = 4250.
    EXPECT_EQ(me.gold, Fortune - (800 + 25 * 90 + 1200));
    // Each good loses a fifth, but at least one unit: 1 of 1 salt, 1 of 2 fish and 3 of 15 wine
    // make the 5 in the notice. Salt falls to zero and its entry is removed.
    EXPECT_THAT(me.cargo,
                testing::ElementsAre(testing::Pair("fish", 1), testing::Pair("wine", 12)));
    EXPECT_EQ(me.Rep("portuguese"), -40);
    EXPECT_FALSE(Hunted(sim, me, "portuguese"));
    EXPECT_TRUE(Heard("5 units of cargo confiscated"));

    PassHours(2);
    // The wait is 72 hours from the pardon, less the 2 that have passed.
    EXPECT_EQ(Surrender(sim, me, "portuguese"),
              "The governor will not hear you again so soon: 70 h.");
}

TEST_F(Crown, OnlyAFreePortPassesAPleaOnAndItChargesHalfAgain) {
    me.rep["spanish"] = 5;
    MakeWanted("spanish");
    EXPECT_THAT(*Surrender(sim, me, "spanish"), testing::StartsWith("The governor of"));

    Dock(me, std::ranges::find_if(sim.ports, [](const PortData& port) {
                 return port.free && port.owner != "spanish";
             })->id);
    ASSERT_EQ(Surrender(sim, me, "spanish"), Done);
    // His standing is above zero and adds nothing, so the fine is 800 + 1200 = 2000, and the free
    // port's half again makes it 3000.
    EXPECT_EQ(me.gold, Fortune - 3000);
    EXPECT_EQ(me.Rep("spanish"), 5) << "a pardon never lowers standing";
}

TEST_F(Crown, AFineCanBePaidInThePortThatItClosed) {
    Access::Penalize(me, "portuguese", 1, 10, sim.clock);
    // Penalize is called directly, so the seat's view of the ports has to be refreshed by hand.
    // PayFine opens the port again without this help.
    Ports::RefreshAccess(seat);
    ASSERT_FALSE(seat.View(PortOf("lisboa")).open);
    ASSERT_EQ(PayFine(sim, me), Done);
    EXPECT_EQ(me.gold, Fortune - 1500);
    EXPECT_TRUE(seat.View(PortOf("lisboa")).open);
    EXPECT_EQ(PayFine(sim, me), "You have no fine.");
}

TEST_F(Crown, SendsTwoPatrolsAtMostAndCallsThemOffAfterAnArrest) {
    me.rep["portuguese"] = -90;
    TestWorld::Run(30);
    EXPECT_EQ(Hunters(), 0) << "he is in port";

    PutToSea(seat, PortOf("lisboa").Dock() - Vec2(1500, 0));
    TestWorld::Run(60);
    ASSERT_EQ(Hunters(), 2);

    // Less gold than the arrest would cost: it takes what there is and stops at 0.
    me.gold = 100;
    Captain& patrol = **std::ranges::find_if(sim.Captains, &Captain::hunter);
    // The attacker goes by the name of pirate in the result, and here that is the patrol, so true
    // means that the captain lost.
    AfterHunt(sim, patrol, me, {.pirateWon = true});
    EXPECT_EQ(me.gold, 0);
    EXPECT_EQ(me.Rep("portuguese"), -45);
    TestWorld::Run(15);
    EXPECT_EQ(Hunters(), 0);
}

TEST_F(Crown, APatentCoversTheEnemysBotsUntilItLapsesOrThePatronLosesFaith) {
    // Favoured begins at 11, and 10.9 must not be rounded up to it.
    me.rep["portuguese"] = 10.9f;
    EXPECT_THAT(*BuyPatent(sim, me, "spanish"), testing::HasSubstr("at least Favoured"));
    me.rep["portuguese"] = 11;
    EXPECT_EQ(BuyPatent(sim, me, "portuguese"), "Choose another nation as the enemy.");
    ASSERT_EQ(BuyPatent(sim, me, "spanish"), Done);
    EXPECT_EQ(me.gold, Fortune - PatentCost);

    const CaptainPtr prey = AddTrader("ceuta");
    EXPECT_FALSE(PatentAllows(sim, me, *prey));
    prey->culture = "spanish";
    EXPECT_TRUE(PatentAllows(sim, me, *prey));
    // The patent no longer covers anything once seven days have passed to the hour, which also
    // clears the way for the next purchase.
    PassHours(7 * 24);
    EXPECT_FALSE(PatentAllows(sim, me, *prey));

    ASSERT_EQ(BuyPatent(sim, me, "spanish"), Done);
    me.rep["portuguese"] = -5;
    TestWorld::Run(15);
    EXPECT_TRUE(Heard("patent is revoked"));
    EXPECT_EQ(CancelPatent(sim, me), "No patent.");
}

TEST_F(Crown, LettersBuyAFreeChangeOfNationOnceTheReserveIsEmpty) {
    me.fameTrade = 500;
    me.noble = 2;
    ASSERT_EQ(TakeLetters(sim, me, "spanish"), Done);
    Dock(me, CapitalOf(sim, "spanish")->id);
    LayUpShip("caravel", "Luz");
    EXPECT_EQ(SwitchNation(sim, me, "spanish", SwitchByLetters),
              "Dismiss your Crown caravans and reserve ships first.");
    TakeFromReserve(me, "lisboa", 0);

    // The letters spare his purse but not his career: the fame of 500 and rank 2 are both gone
    // afterwards.
    ASSERT_EQ(SwitchNation(sim, me, "spanish", SwitchByLetters), Done);
    EXPECT_EQ(std::tuple(me.culture, me.gold, me.Fame(), me.noble),
              std::tuple("spanish", Fortune, 0, 0));
}

TEST_F(Crown, AViceroyLeavesOnlyByBetrayalAndWithoutTheCrownsEscort) {
    me.title = Title::Viceroy;
    me.fameCombat = 1000;
    me.ships[0]->royal = me.ships[1]->royal = true;
    // Captains are listed from the second ship on, so this one commands ships[1]. Of three ships
    // two remain, and he is the one sent to the manor.
    const PersonPtr ofTheEscort = me.captains[0];
    Dock(me, CapitalOf(sim, "spanish")->id);
    EXPECT_THAT(*SwitchNation(sim, me, "spanish", SwitchPaid),
                testing::StartsWith("A title binds"));

    ASSERT_EQ(SwitchNation(sim, me, "spanish", SwitchByBetrayal), Done);
    EXPECT_EQ(me.gold, Fortune - ViceroyBetrayalFee);
    EXPECT_EQ(me.fameCombat, 900);
    // The new crown receives him at 20, while a nation with no part in the affair ends at -30.
    EXPECT_EQ(std::tuple(me.Rep("spanish"), me.Rep("english")), std::tuple(20, -30));
    EXPECT_THAT(HuntingNations(sim, me), testing::ElementsAre("portuguese"));
    EXPECT_EQ(Count(me.ships), 2);
    EXPECT_THAT(me.manor, testing::ElementsAre(ofTheEscort));
}

TEST_F(Crown, ATradeCommissionCountsOnlyGoodsFromAfarAndEarnsTheFirstRank) {
    EXPECT_THAT(*RequestNoble(sim, me), testing::StartsWith("First complete"));
    ASSERT_EQ(TakeCrownQuest(sim, me, TradeCommission), Done);
    me.cargo["wine"] = 100;
    Dock(me, "ceuta");
    QuestTrade(sim, me, PortOf("ceuta"), GoodOf("wine"), 20);
    EXPECT_EQ(me.quest->got, 0) << "it was bought nowhere";

    me.cargo = {{"silk", 60}};
    // The origin is what makes a sale count. The wine had none, while this silk comes from the
    // english capital. Sell reports to the commission itself, so QuestTrade is not called here.
    me.cargoFrom["silk"] = CapitalOf(sim, "english")->id;
    Dock(me, "lisboa");
    ASSERT_EQ(Sell(sim, me, "silk", 60), Done);
    EXPECT_EQ(TakeCrownQuest(sim, me, TradeCommission), "Commission completed: request the rank.");
    ASSERT_EQ(RequestNoble(sim, me), Done);
    EXPECT_EQ(std::tuple(me.noble, me.titleCrown), std::tuple(1, "portuguese"));
}

TEST_F(Crown, OnlyFirstVisitsEarnFameAndCountForAnExplorationCommission) {
    ASSERT_EQ(TakeCrownQuest(sim, me, ExplorationCommission), Done);
    Ports::Enter(seat, PortOf("ceuta"));
    const int fame = me.fameExplore;
    // Enter has already counted Ceuta, so this is a second visit and may add neither fame nor
    // progress.
    OnPortVisited(sim, me, PortOf("ceuta"));
    EXPECT_EQ(me.fameExplore, fame);
    EXPECT_EQ(me.quest->got, 1);

    OnPortVisited(sim, me, *CapitalOf(sim, "english"));
    EXPECT_GT(me.fameExplore, fame + 70);
    EXPECT_EQ(me.permit, 1);
}

TEST_F(Crown, AnExplorationCommissionAsksForNoMoreThanIsLeftToFind) {
    me.noble = me.permit = 2;
    me.fameTrade = 300;
    me.rep["portuguese"] = 10;
    // With all ports but Ceuta charted, a commission that asked for two could not be finished. The
    // single visit below must be enough to raise permit from 2 to 3.
    for (const PortData& port : sim.ports) {
        if (port.id != "ceuta") ChartPort(sim, me, port);
    }
    ASSERT_EQ(TakeCrownQuest(sim, me, ExplorationCommission), Done);
    OnPortVisited(sim, me, PortOf("ceuta"));
    EXPECT_EQ(me.permit, 3);
}

TEST_F(Crown, ATitleBringsAShipAndBothGoWithTheCrownsFavour) {
    me.fameTrade = me.fameCombat = me.fameExplore = 5000;
    me.rep["portuguese"] = 40;
    EXPECT_THAT(*RequestTitle(sim, me), testing::StartsWith("The barony is given after"));
    me.noble = 9;
    ASSERT_EQ(RequestTitle(sim, me), Done);
    ASSERT_EQ(Count(ReserveAt(me, "lisboa")), 1);
    // The crown's ship is listed in the reserve but takes up none of its slots.
    EXPECT_EQ(ReserveUsed(me, "lisboa"), 0);
    EXPECT_EQ(SellReserveShip(sim, me, 0), "A royal ship cannot be sold.");

    me.rep["portuguese"] = -6;
    me.inBattle = true;
    CheckTitles(sim);
    EXPECT_EQ(me.title, Title::Baron) << "the crown's ship is not taken in the midst of a battle";
    me.inBattle = false;
    CheckTitles(sim);
    EXPECT_EQ(me.title, Title::ExBaron);
    EXPECT_FALSE(ReserveAny(me));
    // At a standing of -6 ranks 9 and 6 hold, while 5 falls to 3 and 2 to 0. Rank is set anew for
    // each pair, so the losses do not add up.
    for (const auto& [held, kept] : {std::pair{9, 9}, {6, 6}, {5, 3}, {2, 0}}) {
        me.noble = held;
        me.inBattle = held == 5;  // a rank falls in a battle too
        CheckTitles(sim);
        EXPECT_EQ(me.noble, kept);
    }
}

TEST_F(Crown, BullionIsLimitedByThePurseAndFundsThePortWhereItIsInvested) {
    EXPECT_EQ(Gift(sim, me, 100), BullionMsgNoGift);
    me.gold = 3500;
    ASSERT_EQ(BuyCrownBullion(sim, me, 10), Done);
    // A unit costs 1000, so of the ten asked for 3500 gold buys three and leaves 500.
    EXPECT_EQ(std::tuple(me.gold, me.Cargo(Eco::BullionId)), std::tuple(500, 3));
    EXPECT_GT(me.Rep("portuguese"), 0);

    const double fund = State(sim, PortOf("lisboa")).devFund;
    // The amount must be cut to the three units held before it is multiplied by their value, or
    // the product would overflow an int.
    ASSERT_EQ(InvestBullion(sim, me, std::numeric_limits<int>::max()), Done);
    EXPECT_EQ(State(sim, PortOf("lisboa")).devFund, fund + 3000);
    EXPECT_TRUE(me.cargo.empty());
}

}  // namespace

}  // namespace Korvane
