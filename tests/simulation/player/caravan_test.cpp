/*
 * Forms caravans from the ships and captains that the fixture lays up in Lisboa, takes them
 * through trade, queued orders, losses and disbanding, and checks where gold, ships and captains
 * end up. Orders given while a caravan is away are queued and set its recall flag; ComeHome docks
 * it at Lisboa and calls CarReachPort, which carries them out. The helpers work on the caravan
 * pointer, so a test must call Form or set it first.
 */
#include "simulation/player/caravan.h"
#include "affairs_test_world.h"
#include "core/scope.h"
#include "simulation/player/armada.h"
#include "simulation/player/caravan_creation.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/caravan_orders.h"
#include "simulation/player/caravan_palace_orders.h"
#include "simulation/player/caravan_refit.h"
#include "simulation/player/caravan_voyages.h"
#include "simulation/player/manor.h"
#include "simulation/player/royal_ships.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace Korvane {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class Caravan : public AffairsTest {
protected:
    // This rank leaves room for a single caravan: a second launch is refused for want of slots.
    Caravan() { me.noble = 1; }

    // Of the two fluyts, under Ana and Bento.
    Captain& Form(CaravanRole role = CaravanRole::Trade) {
        // The ship list pairs a reserve index with the class expected there. An empty captain list
        // lets the code choose, and it takes Ana (60) and Bento (50) before Caio (20).
        EXPECT_EQ(CarCreate(sim, me, static_cast<int>(role), "20000", "0:fluyt,1:fluyt", ""), Done);
        caravan = Caravans(sim, me).at(0);
        return *caravan;
    }

    void ComeHome() {
        Dock(*caravan, "lisboa");
        CarReachPort(sim, *caravan, PortOf("lisboa"));
    }

    // Returns whether it came true within some game days.
    bool RunUntil(const std::function<bool()>& happened) {
        // The limit of 4000 steps makes a caravan that never gets there fail the test instead of
        // hanging it.
        for (int step = 0; step < 4000 && !happened(); ++step) {
            TestWorld::Run(5, 5);
        }
        return happened();
    }

    // Members are initialized in the order of declaration, so Sol gets reserve index 0 and Lua 1.
    // The ship lists in the tests count on this.
    const ShipPtr sol = LayUpShip("fluyt", "Sol");
    const ShipPtr lua = LayUpShip("fluyt", "Lua");
    const PersonPtr ana = Lodge("ana", 60);
    const PersonPtr bento = Lodge("bento", 50);
    // The points apply to Leadership too and so limit the ships each may lead: Bento's 50 allow 2,
    // Caio's 20 only 1.
    const PersonPtr caio = Lodge("caio", 20);
    CaptainPtr caravan;
};

TEST_F(Caravan, TradesPaysItsProfitAndGivesEverythingBackWhenDisbanded) {
    ASSERT_EQ(LaunchCaravan(sim, me), Done);
    caravan = Caravans(sim, me).at(0);
    EXPECT_EQ(CarCollect(sim, me, caravan->id), "There is no profit to collect.");
    // The caravan must be at sea here: in Lisboa a recall would disband it at once, and no order
    // to return would be heard.
    ASSERT_TRUE(RunUntil([&] { return caravan->carProfit > 0 && caravan->dockedPort.empty(); }));

    const int due = me.gold + caravan->carProfit;
    ASSERT_EQ(CarCollect(sim, me, caravan->id), Done);
    EXPECT_EQ(me.gold, due);

    ASSERT_EQ(RecallCaravan(sim, me, caravan->id), Done);
    EXPECT_TRUE(Heard("received the order to return"));
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(sim.Captains, caravan) == 0; }));
    EXPECT_GT(me.gold, due);
    EXPECT_THAT(me.manor, UnorderedElementsAre(ana, bento, caio));
    EXPECT_THAT(ReserveAt(me, "lisboa"), ElementsAre(testing::Field(&ResEntry::ship, sol),
                                                     testing::Field(&ResEntry::ship, lua)));
}

TEST_F(Caravan, AFaultyFormIsRefusedBeforeAnythingIsTaken) {
    LayUpShip("sloop", "Late", 99);
    // The rows share one world, in which index 2 is the sloop Late, not due before day 99. She is
    // in the reserve but not ready, so she cannot be the only ship. The captain taken from
    // me.captains serves in the fleet and is not at the manor. Role 2 is the naval one, whose
    // capital is measured in wages.
    const struct {
        int role;
        std::string gold, ships, captains, refusal;
    } cases[] = {{0, "-1", "0:fluyt", "", "Enter the starting gold."},
                 {4, "9000", "0:fluyt", "", "Unknown caravan role."},
                 {0, "9000", "0:fluyt,0:fluyt", "", "The reserve has changed."},
                 {0, "9000", "0:sloop", "", "The reserve has changed."},
                 {0, "9000", "-,", "", "Pick at least one ship"},
                 {0, "9000", "2:sloop", "", "Pick at least one ready ship"},
                 {0, "9000", "0:fluyt,1:fluyt", "ana,ana", "already assigned"},
                 {0, "9000", "0:fluyt", me.captains[0]->id, "not available"},
                 {0, "9000", "0:fluyt,1:fluyt,2:sloop", "bento",
                  "(Leadership 50) commands 2 ships at most: Leadership 60 is required"},
                 {0, "250", "0:fluyt", "", "Need at least 2500 gold of working capital."},
                 {2, "250", "0:fluyt", "", "30 days of wages"}};
    for (const auto& [role, gold, ships, captains, refusal] : cases) {
        EXPECT_THAT(CarCreate(sim, me, role, gold, ships, captains),
                    testing::Optional(HasSubstr(refusal)));
    }
    // One check after the loop is enough, since a refused row that had taken anything would leave
    // one of these three short.
    EXPECT_EQ(std::tuple(me.gold, Count(me.manor), ReserveUsed(me, "lisboa")),
              std::tuple(Fortune, 3, 3));
}

TEST_F(Caravan, AShipStillOnHerWayJoinsAtALaterRefitUnderANameOfHerOwn) {
    const ShipPtr late = LayUpShip("sloop", "Sol", 5);
    ASSERT_EQ(CarCreate(sim, me, 0, "9000", "2:sloop,0:fluyt", ""), Done);
    caravan = Caravans(sim, me).at(0);
    EXPECT_EQ(LaunchCaravan(sim, me), "No free slots: raise your rank or get a title.");
    ComeHome();
    EXPECT_THAT(caravan->ships, ElementsAre(sol));
    // Two captains of the own fleet and the three of the fixture, wherever each of them is at the
    // moment.
    EXPECT_EQ(TotalCaptains(sim, me), 5);

    // On the day of her arrival the next call at home takes her in as ship 1. Sol is already in
    // use there, so she becomes Sol 2.
    sim.clock.totalDays = 5;
    ComeHome();
    EXPECT_THAT(caravan->captains, ElementsAre(ana, bento));
    ASSERT_EQ(CarRemoveShip(sim, me, caravan->id, 1, "Sol 2"), Done);
    EXPECT_EQ(ReserveAt(me, "lisboa").back().ship, late);
}

TEST_F(Caravan, OrdersGivenWhileItIsAwayCallItHomeAndAreCarriedOutThere) {
    const std::string id = Form().id;
    Dock(*caravan, "ceuta");
    EXPECT_THAT(*CarSetCaptain(sim, me, id, 0, "caio"), HasSubstr("commands 1 ship at most"));
    ASSERT_EQ(CarSetFlagship(sim, me, id, 1), Done);
    ASSERT_EQ(CarSetCaptain(sim, me, id, 0, Lodge("dora", 70)->id), Done);
    // The purse starts at 20000. The first 70000 makes 90000, the second is cut to the 10000 that
    // still fit, and the order for 5 is dropped. The owner therefore pays 80000, and he pays at
    // home, because his gold is read after the orders were given.
    ASSERT_EQ(CarGold(sim, me, id, "70000"), Done);
    ASSERT_EQ(CarGold(sim, me, id, "70000"), Done);
    ASSERT_EQ(CarGold(sim, me, id, "5"), Done);
    ASSERT_EQ(CarSetRole(sim, me, id, 2), Done);
    EXPECT_TRUE(caravan->recall);
    EXPECT_EQ(TakeCaptain(sim, me), caio) << "Dora is promised";

    const int gold = me.gold;
    ComeHome();
    // An order for a captain follows the ship, not the place. Dora was named for place 0 while Sol
    // stood there; Lua then moves to the front with Bento, and Dora is found on Sol in place 1.
    EXPECT_THAT(caravan->ships, ElementsAre(lua, sol));
    EXPECT_EQ(std::tuple(caravan->captains[0], caravan->captains[1]->id),
              std::tuple(bento, "dora"));
    EXPECT_EQ(std::tuple(caravan->stake, me.gold), std::tuple(CarBudgetMax, gold - 80000));
    EXPECT_EQ(caravan->carRole, CaravanRole::Naval);
    EXPECT_FALSE(caravan->recall);
    EXPECT_TRUE(Heard("an order was dropped (the operating budget is at its maximum)"));
}

TEST_F(Caravan, ACaptainOrderedForAShipThatLeavesFirstIsReportedDropped) {
    const std::string id = Form().id;
    Dock(*caravan, "ceuta");
    ASSERT_EQ(CarRemoveShip(sim, me, id, 1, "Lua"), Done);
    // Orders are carried out in the sequence given. Lua leaves first and sends Bento to the manor,
    // so Caio's order finds no ship and he stays ashore.
    ASSERT_EQ(CarSetCaptain(sim, me, id, 1, "caio"), Done);
    ComeHome();
    EXPECT_THAT(caravan->ships, ElementsAre(sol));
    EXPECT_TRUE(Heard("an order was dropped (ship not found)"));
    EXPECT_THAT(me.manor, UnorderedElementsAre(bento, caio));
}

TEST_F(Caravan, TheQueueIsBoundedAndCancellingCountsIncomingShipsFirst) {
    const std::string id = Form().id;
    Dock(*caravan, "ceuta");
    LayUpShip("sloop", "Extra");
    ASSERT_EQ(CarAddShip(sim, me, id, 0, "sloop", "-"), Done);
    ASSERT_EQ(CarSetRole(sim, me, id, 1), Done);
    // The role order takes one place in the queue and this loop fills the rest. The incoming ship
    // does not use a place, or the last of these would be refused.
    for (int order = 1; order < CarMaxOps; ++order) {
        ASSERT_EQ(CarGold(sim, me, id, "-10"), Done);
    }
    EXPECT_EQ(CarGold(sim, me, id, "-10"), "Too many queued changes: cancel one first.");
    EXPECT_EQ(CarSetRole(sim, me, id, 2), Done) << "it replaces the other";

    EXPECT_EQ(CarCancel(sim, me, id, "9"), "There is no such order.");
    // Positions run through the incoming ship before the queued orders, so 8 still names an order
    // while 9 is past the end.
    ASSERT_EQ(CarCancel(sim, me, id, "8"), Done);
    EXPECT_EQ(caravan->carOps.back().kind, CarOp::Kind::Withdraw);
    ASSERT_EQ(CarCancel(sim, me, id, "all"), Done);
    EXPECT_FALSE(caravan->recall);
    EXPECT_THAT(me.manor, ElementsAre(caio));
    EXPECT_EQ(ReserveUsed(me, "lisboa"), 1);
}

TEST_F(Caravan, ObeysOnlyItsOwnerAndIsDisbandedOnlyOnce) {
    const std::string id = Form().id;
    EXPECT_EQ(CarGold(sim, *AddHuman().captain, id, "-5000"), NotYourCaravanMsg);
    // A ship may have lost her captain. Disbanding has to step over the empty place, and only Ana
    // comes back to join Caio.
    caravan->captains[1] = nullptr;
    ASSERT_EQ(RecallCaravan(sim, me, id), Done);
    EXPECT_EQ(RecallCaravan(sim, me, id), NotYourCaravanMsg);
    EXPECT_THAT(me.manor, ElementsAre(caio, ana));
}

TEST_F(Caravan, LosingItsOnlyShipToTheCrownReturnsItsPurseAndWhatWasToJoin) {
    sol->royal = true;
    // Both changes must precede Form, which takes the ships out of the reserve. Lua is not due
    // before day 99, so the caravan consists of Sol alone and Lua waits to join.
    Reserve(me, "lisboa")[1].arrive = 99;
    Form();
    const int gold = me.gold;
    RemoveRoyalShips(sim, me);
    EXPECT_TRUE(Caravans(sim, me).empty());
    EXPECT_EQ(me.gold, gold + 20000);
    EXPECT_THAT(me.manor, UnorderedElementsAre(ana, bento, caio));
    EXPECT_THAT(ReserveAt(me, "lisboa"), ElementsAre(testing::Field(&ResEntry::ship, lua)));
}

TEST_F(Caravan, APatrolGoesHomeEveryFourthLegAndWhenShortOfGold) {
    Form(CaravanRole::Naval);
    const PortData* home = &PortOf("lisboa");
    const PortData& away = PortOf("funchal");
    for (int leg = 1; leg < 4; ++leg) {
        const PortData* next = CarRoleDecide(sim, *caravan, away);
        ASSERT_TRUE(next && next != &away && next->owner == "portuguese");
    }
    EXPECT_EQ(CarRoleDecide(sim, *caravan, away), home);

    // With 1900 the purse is too small to go on; the notice proves that this return comes from the
    // funds and not from the leg count.
    caravan->gold = 1900;
    EXPECT_EQ(CarRoleDecide(sim, *caravan, away), home);
    EXPECT_TRUE(Heard("funds are low, sailing home."));
    // At home there is no port to send it to, so the result is null and the warning is not
    // repeated.
    EXPECT_EQ(CarRoleDecide(sim, *caravan, *home), nullptr);
    EXPECT_TRUE(TakeNotices(seat).empty());
}

TEST_F(Caravan, AnExplorerChartsPortsForItsOwnerAndReportsAtHome) {
    Form(CaravanRole::Explorer);
    const int fame = me.fameExplore;
    const int known = Count(me.visited);
    ASSERT_TRUE(RunUntil([&] { return caravan->carExplNew > 0; }));
    // RunUntil stops at the first step that brings a discovery, hence exactly one new port.
    EXPECT_EQ(Count(me.visited), known + 1);
    EXPECT_GT(me.fameExplore, fame);
    ComeHome();
    EXPECT_TRUE(Heard("Expedition report"));
}

TEST_F(Caravan, WithoutTheWalletTheOwnerGetsAShareOfALargeSurplus) {
    const ScopedValue wallet(CarProfitWallet, false);
    Form().gold = 24499;
    const int gold = me.gold;
    ComeHome();
    EXPECT_EQ(me.gold, gold);
    // At 24500 the purse is settled down to 24000, and of the 500 taken out the owner gets 350, or
    // 70%. One coin less and nothing is paid.
    ++caravan->gold;
    ComeHome();
    EXPECT_EQ(std::tuple(me.gold, caravan->gold), std::tuple(gold + 350, 24000));
}

TEST_F(Caravan, JoinsAnArmadaOnlyUnderAnAdmiralWithTheLeadership) {
    const std::string id = Form().id;
    EXPECT_EQ(ArmadaAttach(sim, me, id), "Leadership 90 is required to command 2 fleets.");
    me.skills.v[Skill::Leadership] = 90;
    ASSERT_EQ(ArmadaAttach(sim, me, id), Done);
    // The admiral's own fleet counts as one, so a single caravan makes 2.
    EXPECT_EQ(ArmadaSize(sim, me), 2);
    ASSERT_EQ(ArmadaDetach(sim, me, id), Done);
    EXPECT_EQ(ArmadaSize(sim, me), 1);
}

}  // namespace

}  // namespace Korvane
