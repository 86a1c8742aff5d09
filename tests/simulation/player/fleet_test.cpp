/*
 * Checks the orders a captain gives for his own ships, from purchase, exchange and refit to crews,
 * insurance and stores, and then hunger and the cleaning of names. Many tests try the refusals
 * first and then the order that succeeds, starting from Fortune so that the exact cost shows in
 * the gold that is left. The lists of ships and captains are shifted by one: the player sails in
 * ships[0], and captains[i] commands ships[i + 1].
 */
#include "affairs_test_world.h"
#include "core/format.h"
#include "core/scope.h"
#include "model/capacities.h"
#include "model/guns.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"
#include "simulation/player/crew_orders.h"
#include "simulation/player/expansions.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/freight.h"
#include "simulation/player/hunger.h"
#include "simulation/player/insurance.h"
#include "simulation/player/manor.h"
#include "simulation/player/port_services.h"
#include "simulation/player/ship_names.h"
#include "simulation/player/ship_orders.h"
#include "simulation/player/ship_refit.h"
#include "simulation/player/ship_replacement.h"
#include "simulation/player/shipyard.h"
#include "simulation/shipping/voyage_costs.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane {

namespace {

// The captain starts with a carrack and two caravels, and a captain for each caravel.
class OwnFleet : public AffairsTest {
protected:
    // Four ships take 70, so the fleet limit does not get in the way; the first test lowers the
    // skill on purpose.
    OwnFleet() { me.skills.v[Skill::Leadership] = 80; }
};

TEST_F(OwnFleet, ANewShipNeedsLeadershipACaptainAndGold) {
    EXPECT_EQ(BuyShip(sim, me, "caravel#Sw"), "There is no such ship at the shipyard.");
    // The skill is compared unrounded, so 69.9 does not pass for 70.
    me.skills.v[Skill::Leadership] = 69.9f;
    EXPECT_EQ(BuyShip(sim, me, "caravel"), "Leadership 70 is required to command 4 ships.");
    me.skills.v[Skill::Leadership] = 70;
    EXPECT_EQ(BuyShip(sim, me, "caravel"), NoCaptainForShipMsg);

    Lodge("worse", 20);
    // The purchase picks the better captain although he was lodged last. He joins the fleet before
    // the gold is checked, and the second try uses him instead of fetching another, which is why
    // one captain is still at the manor at the end.
    const PersonPtr better = Lodge("better", 40);
    me.gold = ShipPrice("caravel") - 1;
    EXPECT_EQ(BuyShip(sim, me, "caravel"), NoGoldMsg);
    EXPECT_EQ(me.captains.back(), better) << "he stays for the next try";
    ++me.gold;
    ASSERT_EQ(BuyShip(sim, me, "caravel"), Done);
    EXPECT_EQ(std::tuple(me.gold, Count(me.ships), Count(me.manor)), std::tuple(0, 4, 1));
}

TEST_F(OwnFleet, NoShipLeavesWhileHerHoldIsNeeded) {
    LayUpShip("sloop", "Small");
    // Salt fills the hold to the last unit, so the loss of a ship or a smaller one in her place
    // leaves cargo without room. The count at the end shows that none of the refused orders had
    // let a ship go.
    me.cargo["salt"] = Hold(me);
    EXPECT_EQ(SellShip(sim, me, 1), "The cargo will not fit in the remaining ships.");
    EXPECT_EQ(FleetToReserve(sim, me), "First unload the hold.");
    EXPECT_EQ(ReserveSwapAt(sim, me, 0, 0, "sloop"),
              "The cargo will not fit: unload some goods first.");
    EXPECT_THAT(*ReplaceShipAt(sim, me, 1, "caravel", true),
                testing::StartsWith("The cargo will not fit: free "));
    EXPECT_EQ(Count(me.ships), 3);
}

TEST_F(OwnFleet, AShipGoesToTheReserveAndBackWithHerCaptain) {
    // These are copies, because the orders below change the captain's own lists.
    const auto ships = me.ships;
    const auto captains = me.captains;
    ASSERT_EQ(FleetToReserve(sim, me), Done);
    EXPECT_THAT(me.manor, testing::ElementsAre(captains.back()));
    // The class goes along with the index to prove that the list is still the one the player saw;
    // here index 0 is a caravel.
    EXPECT_EQ(ReserveToFleetAt(sim, me, 0, "galleon"), ReserveChangedMsg);
    ASSERT_EQ(ReserveToFleet(sim, me), Done);
    EXPECT_EQ(me.ships, ships);
    EXPECT_EQ(me.captains, captains);

    for (int slot = 0; slot < 5; ++slot) {
        LayUpShip("sloop", "Filler");
    }
    EXPECT_EQ(FleetToReserve(sim, me), "All reserve slots are occupied (5).");
    EXPECT_THAT(BuyReserveSlot(me), testing::HasSubstr("not connected"));
    // The shop counts as connected until the end of the test. The slot bought through it is what
    // lets the same order succeed.
    const ScopedValue shop(TestShop, true);
    BuyReserveSlot(me);
    EXPECT_EQ(FleetToReserve(sim, me), Done);
}

TEST_F(OwnFleet, SailorsWithoutABerthAfterASwapStayInPort) {
    const ShipPtr sloop = LayUpShip("sloop", "Small");
    // A reference to the port's own count, so it shows the new value after the swap. Sailors who
    // lose their berth must turn up here, which keeps the sum of crew and port unchanged.
    const float& ashore = State(sim, PortOf("lisboa")).sailors;
    const float everyone = ashore + static_cast<float>(Crew(me));
    ASSERT_EQ(ReserveSwapAt(sim, me, 0, 0, "sloop"), Done);
    EXPECT_EQ(me.ships[0], sloop);
    EXPECT_EQ(Crew(me), CrewMax(me));
    EXPECT_EQ(ReserveAt(me, "lisboa")[0].ship->crew, 0);
    EXPECT_FLOAT_EQ(ashore + static_cast<float>(Crew(me)), everyone);
}

TEST_F(OwnFleet, AReplacementDismissesSailorsOnlyWhenAllowedTo) {
    // This leaves free berths only on ships[2]. The new ship comes without a crew and is not
    // counted as room, so if the old one had 30 men and ships[2] 10 berths, 20 would be extra.
    me.ships[1]->crewCap = me.ships[1]->crew;
    const ShipPtr old = me.ships[0];
    const int berths = FreeBerths(*me.ships[2]);
    EXPECT_EQ(ReplaceNeeds(me, 0, "caravel").extraCrew, old->crew - berths);
    EXPECT_THAT(*ReplaceShipStoreAt(sim, me, 0, "caravel", false),
                testing::HasSubstr("sailors will not fit"));

    ASSERT_EQ(ReplaceShipStoreAt(sim, me, 0, "caravel", true), Done);
    EXPECT_EQ(me.gold, Fortune - ShipPrice("caravel")) << "no freight from a capital";
    EXPECT_EQ(std::tuple(me.ships[0]->crew, FreeBerths(*me.ships[2])), std::tuple(0, 0));
    EXPECT_EQ(ReserveAt(me, "lisboa")[0].ship, old);
}

TEST_F(OwnFleet, AnAssignedCaptainChangesPlacesWithTheShipsOwn) {
    const auto old = me.captains;
    const PersonPtr newcomer = Lodge("new", 30);
    // A value here is a refusal: ships[0] is under the player himself.
    EXPECT_TRUE(AssignCaptain(sim, me, 0, "new"));
    // The newcomer takes ships[2] and sends old[1] to the manor. The next order moves him to
    // ships[1], and old[0] changes over to ships[2], so nobody else goes ashore.
    ASSERT_EQ(AssignCaptain(sim, me, 2, "new"), Done);
    ASSERT_EQ(AssignCaptain(sim, me, 1, "new"), Done);
    EXPECT_THAT(me.captains, testing::ElementsAre(newcomer, old[0]));
    EXPECT_THAT(me.manor, testing::ElementsAre(old[1]));
    EXPECT_EQ(CaptainToManor(sim, me), "All fleet captains are commanding ships.");
}

TEST_F(OwnFleet, AnOrderedShipIsGradedAndTakesHerTime) {
    EXPECT_THAT(*OrderShip(sim, me, "caravel", "tw"), testing::StartsWith("Choose a profile"));
    ASSERT_EQ(OrderShip(sim, me, "caravel", "w"), Done);
    EXPECT_EQ(me.gold, Fortune - 10 * ShipPrice("caravel"));
    EXPECT_THAT(*OrderShip(sim, me, "caravel", "w"), testing::StartsWith("You already have"));
    EXPECT_EQ(ClaimOrder(sim, me), "The ship is not ready: 20 more days.");

    // An order is kept in a reserve list under a key of its own, apart from the ships laid up in
    // the same port.
    Reserve(me, OrderKey("lisboa"))[0].arrive = Now(sim) + 20;
    EXPECT_NEAR(OrderLeft(sim, me, "lisboa"), 20, 1e-6) << "stored in calendar days";

    // One day of the game clock is enough for the 20 calendar days to run out, as the two do not
    // pass at the same rate.
    sim.clock.totalDays += 1;
    const ShipPtr old = me.ships[1];
    EXPECT_EQ(ClaimOrderMode(sim, me, 4, 1), "Unknown way to collect the order.");
    ASSERT_EQ(ClaimOrderMode(sim, me, ClaimAndStoreOld, 1), Done);
    EXPECT_EQ(ShipGrade::ProfOf(me.ships[1]->cls), 'w');
    EXPECT_EQ(ReserveAt(me, "lisboa")[0].ship, old);
    // A result of -1 means that there is no order.
    EXPECT_EQ(OrderLeft(sim, me, "lisboa"), -1);
}

TEST_F(OwnFleet, AShipBoughtByFreightIsAnnouncedAndArrivesLater) {
    Dock(me, "funchal");
    const std::string cls = YardList(sim, PortOf("funchal")).at(0);
    ASSERT_EQ(BuyShipToReserve(sim, me, cls), Done);
    EXPECT_TRUE(Heard("sent by freight to Lisbon (about "));
    Dock(me, "lisboa");
    EXPECT_EQ(SellReserveShip(sim, me, 0), "The ship has not arrived yet.");
    sim.clock.totalDays += FreightDays(sim, PortOf("funchal"));
    ASSERT_EQ(SellReserveShip(sim, me, 0), Done);
    // FreightCost is the whole bill, ship and passage together, and the sale returns half the
    // price of the ship.
    EXPECT_EQ(me.gold, Fortune - FreightCost(cls) + ShipPrice(cls) / 2);
}

TEST_F(OwnFleet, InsuranceIsChargedDailyAndMakesAWreckCheap) {
    const ShipPtr ship = me.ships.back();
    // Each call moves the cover one step on, and the third reaches the one charged at 0.16% a day.
    // A ship worth 10000 would cost 16 a day, 80 in five days, and 300 to raise.
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(CycleInsurance(sim, me, 2), Done);
    }
    const auto price = static_cast<float>(ShipPrice(ship->cls));
    RunDays(5, 60);
    EXPECT_NEAR(Fortune - me.gold, 5 * 0.0016f * price, 1);

    me.gold = RoundToInt(0.03f * price);
    me.wrecks.push_back(ship);
    me.ships.pop_back();
    ASSERT_EQ(RaiseWreck(sim, me, 0), Done);
    EXPECT_EQ(std::tuple(me.gold, me.ships.back()), std::tuple(0, ship));
}

TEST_F(OwnFleet, ARefitThatLeavesNoRoomIsUndone) {
    const Ship& ship = *me.ships[0];
    const int guns = GunsPctOf(ship);
    EXPECT_EQ(RefitShip(sim, me, 0, 0, 0, guns, ""), "Nothing to change.");
    EXPECT_EQ(RefitShip(sim, me, 0, 0, NotSet, guns, ""), NoDaysMsg);
    EXPECT_THAT(*RefitShip(sim, me, 0, 1, 0, guns, ""), testing::HasSubstr("berths are needed"));

    const int hold = me.cargo["salt"] = Hold(me);
    // The new fittings leave too little room for the salt, so the whole refit is refused and hold,
    // guns and gold must be as they were.
    EXPECT_THAT(*RefitShip(sim, me, 0, 999, 200, 100, ""), testing::HasSubstr("will not fit"));
    EXPECT_EQ(std::tuple(Hold(me), GunsPctOf(ship), me.gold), std::tuple(hold, guns, Fortune));

    me.cargo.clear();
    // The cost is worked out first, because it depends on how the ship differs from what is asked,
    // and the refit removes that difference.
    const int cost = RefitCost(ship, 999, 200, 100, "", me);
    ASSERT_EQ(RefitShip(sim, me, 0, 999, 200, 100, ""), Done);
    EXPECT_EQ(me.gold, Fortune - cost);
    EXPECT_LT(Hold(me), hold);
}

TEST_F(OwnFleet, CrewOrdersAreFiveDigitsAndTheFirstPresetIsStoredAsNone) {
    EXPECT_EQ(SetCrewPrio(sim, me, 0, "2121"), "Crew priorities: five stations are needed.");
    // The text has five characters but six bytes in UTF-8. It passes the check of length and fails
    // on the last character, so stations are counted by characters.
    EXPECT_EQ(SetCrewPrio(sim, me, 0, "2121é"), "Crew priorities: 0 Off, 1 Normal, 2 High.");
    ASSERT_EQ(SetCrewPreset(sim, me, 0, 3), Done);
    EXPECT_EQ(CrewPrioText(me.ships[0]->crewPrio), "22021");
    // 21211 is what the first preset stands for, so typing it leaves the ship with no stored order
    // at all.
    ASSERT_EQ(SetCrewPrio(sim, me, 0, "21211"), Done);
    EXPECT_FALSE(me.ships[0]->crewPrio);
}

TEST_F(OwnFleet, ProvisionsAreBoughtAsFarAsThePurseReachesAndShotComesWithThem) {
    SetSupplies(me, 0);
    me.ships[0]->Arm().ammo = {};
    EXPECT_EQ(Resupply(sim, me, NotSet), NoDaysMsg);
    // Shot is bought before provisions. A purse of exactly this size goes on shot alone, and the
    // order still ends in a refusal because nothing is left for food.
    me.gold = AmmoCost(me);
    ASSERT_GT(me.gold, 0);
    const int shot = me.gold;
    EXPECT_EQ(Resupply(sim, me, 10), NoGoldMsg);
    EXPECT_EQ(AmmoCost(me), 0) << "the shot stays bought";
    EXPECT_TRUE(Heard(Format("Ammunition refilled for {0} gold.", shot)));

    // Whatever the purse or the hold cuts short is told, with what it cost.
    me.gold = 3 * SupplyCost(me, 1) + 5;
    // The purse holds the price of three days and 5 gold over, so three of the ten days are
    // bought.
    ASSERT_EQ(Resupply(sim, me, 10), Done);
    EXPECT_FLOAT_EQ(Supplies(me), 3);
    EXPECT_TRUE(Heard(Format("Bought 3 days of provisions for {0} gold: not enough gold for more.",
                             3 * SupplyCost(me, 1))));
    me.gold = Fortune;
    // A huge number of days is cut to what the stores can hold; converted to an int first, it
    // would be out of range.
    ASSERT_EQ(Resupply(sim, me, 1e30f), Done);
    EXPECT_FLOAT_EQ(Supplies(me), MaxSupplyDaysFor(me));
    EXPECT_FALSE(Heard("Bought")) << "the stores were filled as asked";
    EXPECT_EQ(Resupply(sim, me, 10), "Stores are already full.");
}

TEST_F(OwnFleet, RepairsAndClothesAreBoughtOnce) {
    me.ships[1]->hull = 0.5f;
    const int cost = RepairCost(me);
    ASSERT_EQ(Repair(sim, me), Done);
    EXPECT_EQ(me.gold, Fortune - cost);
    EXPECT_EQ(Repair(sim, me), "Ships are in good shape.");

    EXPECT_EQ(Equip(sim, me, Dress::Eastern), "There is no such clothing.");
    ASSERT_EQ(BuyItem(sim, me, "dress_eastern"), Done);
    EXPECT_EQ(BuyItem(sim, me, "dress_eastern"), "You already have this.");
    ASSERT_EQ(Equip(sim, me, Dress::Eastern), Done);
    // Clothes decide which ports let him in. The view shows Lisboa closed without a call to
    // RefreshAccess, so Equip brings it up to date.
    EXPECT_FALSE(seat.View(PortOf("lisboa")).open);
}

TEST_F(OwnFleet, HungerSparesTheLastManAndRaisesNoneFromTheDead) {
    // The last man is spared only where there is one: a plain minimum of 1 for each ship would put
    // a sailor on this empty one.
    me.ships[1]->crew = 0;
    Starvation(sim, me, 1000);
    EXPECT_EQ(std::tuple(me.ships[0]->crew, me.ships[1]->crew), std::tuple(1, 0));
}

TEST(ShipNames, HoldNoSeparatorAndAreCutByCharacters) {
    EXPECT_EQ(CleanShipName("  S|a;n~t:a,\n Fé "), "Santa Fé");
    // The limit is 24 characters. The letter é takes two bytes in UTF-8, so a cut by bytes would
    // come far too early and could split a letter.
    EXPECT_EQ(CleanShipName("Ééééééééééé ééééééééééé éééé"), "Ééééééééééé ééééééééééé");
    // The cut comes before the last trim, so a blank that a dropped separator uncovers counts.
    EXPECT_EQ(CleanShipName("| " + std::string(24, 'x')), std::string(23, 'x'));
    // Cleaning leaves a single letter, which is refused as a name; the value returned is the
    // refusal.
    EXPECT_TRUE(CheckShipName(":,x"));
    EXPECT_EQ(CleanCaravanLabel(" Spice|: road "), "Spice road");
    // Unlike a ship's name, a label may lose everything and come back empty, and its limit is 28
    // characters.
    EXPECT_EQ(CleanCaravanLabel(";;;"), "");
    EXPECT_EQ(CleanCaravanLabel(std::string(40, 'x')), std::string(28, 'x'));
}

}  // namespace

}  // namespace Korvane
