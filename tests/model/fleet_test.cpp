/*
 * Checks the figures that the model derives from a Captain and the ships he holds: hold, pace,
 * draught, rations, crew stations, leadership and combat power. NoviceWith builds a fleet from
 * class ids; a test then changes a skill, a crew or a loadout and asks again, so the figures must
 * come from the present state rather than from an earlier answer. Supplies are the exception,
 * since setting them turns them into a stock that is kept on the captain. Two static switches
 * change how that stock is counted and stowed.
 */
#include "core/scope.h"
#include "model/capacities.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/gold.h"
#include "model/provisions.h"
#include "support/fleets.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane {
namespace {

using testing::ElementsAre;

TEST(Gold, StopsAtTheLimitsOfThePurse) {
    constexpr int Most = std::numeric_limits<int>::max();
    int purse = Most - 1;
    // Adding this amount to the purse would overflow even in 64 bits, so the limit has to be
    // applied without first forming the plain sum.
    AddGold(purse, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(purse, Most);
    AddGold(purse, -10);
    EXPECT_EQ(purse, Most - 10);

    Captain captain;
    // The sum of debt and interest does not fit in an int; formed there, it could come out
    // negative and hide the debt.
    captain.debt = captain.debtInterest = Most;
    EXPECT_TRUE(captain.Debtor());
}

TEST(Capacities, GunsBerthsAndProvisionsShareTheHoldWithCargo) {
    Captain captain = NoviceWith({"caravel"});
    // 70 t, less 4.7 t of guns and shot and 13.5 t of provisions.
    EXPECT_EQ(Hold(captain), 52);
    // The load counts guns and provisions along with the 10 t of cargo: 10 + 4.7 + 13.5 = 28.2,
    // shown as 28.
    EXPECT_EQ(ShipLoadText(captain, *captain.ships[0], 10), "28/70");
    // Fewer men need fewer berths and less food, and both go back to the hold.
    captain.ships[0]->crewCap = 15;
    EXPECT_EQ(Hold(captain), 60);
    captain.skills.v[Skill::Cunning] = 50;
    EXPECT_EQ(HoldGross(captain), 75);

    Captain warship = NoviceWith({"galleon_w"});
    warship.ships[0]->Arm() = Loadout::Default("galleon_w", Role::Warship);
    EXPECT_EQ(Hold(warship), 17) << "some room is always left for cargo";
}

TEST(Capacities, TheSlowestShipTheLoadAndTheCommanderSetThePace) {
    Captain captain = NoviceWith({"sloop", "fluyt"});
    captain.skills.v[Skill::Leadership] = 100;
    captain.cargo["grain"] = 500;
    const float laden = 0.9f * 0.7f;
    EXPECT_FLOAT_EQ(SpeedMul(captain), laden);
    EXPECT_FLOAT_EQ(Draught(captain), 3.4f);

    // The guns cost 4% of the speed and add 6% to the draught, and the sextant gives 5% back. A
    // command penalty of 0.2 takes 0.6 of itself, leaving 0.88, so the pace falls from 0.63 to
    // about 0.559.
    captain.ships[1]->Arm().count = {0, 5, 5, 1};
    captain.gear.insert("sextant");
    captain.skills.v[Skill::Leadership] = 14;
    EXPECT_FLOAT_EQ(SpeedMul(captain), laden * 0.96f * 1.05f * (1 - 0.6f * 0.2f));
    EXPECT_FLOAT_EQ(Draught(captain), 3.4f * 1.06f);
}

TEST(Capacities, AnEmptyFleetHasNoFiguresButKeepsItsPendingSupplies) {
    Captain captain;
    // The speed is a multiplier, so its neutral value is 1 where the other figures are 0.
    EXPECT_EQ(std::tuple(Hold(captain), LoadFrac(captain), Draught(captain), SpeedMul(captain)),
              std::tuple(0, 0.0f, 0.0f, 1.0f));
    // A plain test of every ship would hold for a fleet of none, so the empty case must answer no.
    EXPECT_FALSE(AllOared(captain));
    captain.prov = 100;
    EXPECT_EQ(Supplies(captain), 0);
    // With no crew there is no daily ration to turn days into a stock. The 7 days are therefore
    // kept as days and `prov` is marked as not a number, which makes the old stock of 100 void.
    SetSupplies(captain, 7);
    EXPECT_TRUE(std::isnan(captain.prov));
    EXPECT_EQ(Supplies(captain), 7);
}

TEST(Provisions, RowersAndShortHandedCrewsEatMore) {
    Captain captain = NoviceWith({"galley"});
    EXPECT_NEAR(DailyRations(captain), 246.68f, 0.001f);
    captain.ships[0]->crew = 90;
    // The rations shrink with the crew, then grow for the 50 missing men: 0.25 x 50 / 56 is 0.223,
    // so 158.58 becomes about 193.98.
    EXPECT_NEAR(DailyRations(captain), 246.68f * 90 / 140 * (1 + 0.25f * 50 / 56), 0.001f);
    EXPECT_EQ(Endurance("caravel_w"), 45);
    EXPECT_EQ(Endurance("galeao_pt"), 30);
}

TEST(Provisions, BecomeAStockOnceSetAndLeaveWithTheirShip) {
    Captain captain = NoviceWith({"caravel", "caravel"});
    EXPECT_EQ(Supplies(captain), 20);
    SetSupplies(captain, MaxSupplyDaysFor(captain));
    // Two caravels carry 50 men at one ration a day each, so 90 days are 4500 rations.
    EXPECT_EQ(captain.prov, 90 * 50);
    // The leaving ship's share is taken while she is still in the fleet. Half the stock goes, and
    // the 2250 rations left last 50 men 45 days; once she is removed, they last the remaining 25
    // men 90 days again.
    ProvShipLeaves(captain, *captain.ships[1]);
    EXPECT_EQ(Supplies(captain), 45);
    captain.ships.pop_back();
    EXPECT_EQ(Supplies(captain), 90);
}

TEST(Provisions, TheSwitchesChangeHowTheyAreCountedAndStowed) {
    Captain captain = NoviceWith({"galley"});
    EXPECT_NEAR(MaxSupplyDaysFor(captain), 16.72f, 0.01f);
    {
        // This switch is confined to its block so that the figures after it depend on `ProvModel`
        // alone.
        const ScopedValue measuring(ProvMeasure, true);
        EXPECT_FLOAT_EQ(MaxSupplyDaysFor(captain), 20);
        EXPECT_EQ(ProvReserveT(captain), 0);
    }
    const ScopedValue inDays(ProvModel, false);
    SetSupplies(captain, 5);
    // Five days at 246.68 rations are 1233.4 rations, and at 6 kg each they take 7.4 t.
    EXPECT_NEAR(ProvReserveT(captain), 7.4f, 0.01f);
    EXPECT_NEAR(MaxSupplyDaysFor(captain), 10.64f, 0.01f);
}

TEST(Provisions, CountedInDaysOnlyACatalogueClassHasRowers) {
    const Captain plain = NoviceWith({"galley"});
    const Captain graded = NoviceWith({"galley#Bt-100-100-100-100-100"});
    // DailyRations finds the galley's rowers behind the graded id, while RationUnits looks up the
    // id as written and falls back to 1.15 for each of the 140 men.
    EXPECT_NEAR(DailyRations(graded), 246.68f, 0.001f);
    EXPECT_NEAR(RationUnits(plain), 246.68f, 0.001f);
    EXPECT_NEAR(RationUnits(graded), 140 * 1.15f, 0.001f)
        << "a graded id is not in the table of rowers";
}

TEST(Crew, ScarceMenGoToTheUrgentStationsFirst) {
    const Captain captain = NoviceWith({"caravel"});
    Ship& ship = *captain.ships[0];
    ship.crew = 15;
    const ShipCrewAlloc crew = AllocCrew(ship, captain);
    EXPECT_THAT(crew.req, ElementsAre(10, 0, 8, 1, 2));
    // The stations ask for 21 men and get the 15 there are: the first and third are nearly filled
    // and the last two go without.
    EXPECT_THAT(crew.alloc, ElementsAre(9, 0, 6, 0, 0));
    EXPECT_EQ(crew.minCrew, 11);
    EXPECT_FLOAT_EQ(CrewSpeedF(captain), 0.95f);
    EXPECT_FLOAT_EQ(CrewLookoutMul(captain), 0.7f);

    ship.crewPrio = CrewPreset(9);
    EXPECT_EQ(CrewPresetNames[CrewPresetOf(ship.crewPrio)], "Escape");
    // With these priorities the third station gets nobody, and 2 of the 15 men are left over
    // rather than sent there.
    EXPECT_THAT(AllocCrew(ship, captain).alloc, ElementsAre(10, 0, 0, 1, 2));
}

TEST(Command, TheHardestShipAndTheSizeOfTheFleetAskForLeadership) {
    Captain captain = NoviceWith({"sloop", "galleon_w", "sloop"});
    captain.skills.v[Skill::Leadership] = 50;
    EXPECT_EQ(CommandNeed(captain), 73);
    // The penalty is the shortfall in hundredths: 73 needed less 50 held gives 0.23.
    EXPECT_FLOAT_EQ(CommandPenalty(captain), 0.23f);
    EXPECT_EQ(CommandNeed(NoviceWith({"galeao_pt"})), 75);
    EXPECT_EQ(CommandPenalty(NoviceWith({"galeao_pt"})), 0.5f);

    // A threshold counts once it is reached: 89.9 still commands one fleet and 90 two, with one
    // more for each further ten points shown here.
    for (const auto& [leadership, fleets] : {std::pair{89.9f, 1}, {90, 2}, {100, 3}, {110, 4}}) {
        captain.skills.v[Skill::Leadership] = leadership;
        EXPECT_EQ(ArmadaFleets(captain), fleets);
    }
}

TEST(Command, CombatPowerFallsWithHullAndCrew) {
    // Power is the square root of defence times attack: 384.25 x 121 gives 215.625. Weakening
    // either factor therefore lowers the whole, though by less than its own loss.
    const ShipPtr ship = ShipOfClass("caravel");
    // Her defence is 290 x 1.325 = 384.25 with her planking; her attack is the 12 pounds of shot
    // of her bow, stern and heavier side x 8 with a full crew, plus her 25 men: 121.
    EXPECT_NEAR(ship->CombatPower(), 215.625f, 1e-3f);
    ship->hull = 0.5f;
    ship->crew = 5;
    // Half the hull halves the defence; 5 men are a third of the 15 that fill her guns: the
    // square root of 192.125 x (32 + 5).
    EXPECT_NEAR(ship->CombatPower(), 84.3127f, 1e-3f);
    // Being wrecked overrides the hull and crew that she still has on record.
    ship->wrecked = true;
    EXPECT_EQ(ship->CombatPower(), 0);
}

}  // namespace
}  // namespace Korvane
