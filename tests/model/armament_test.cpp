/*
 * Pins down how guns, shot and crew are written as text, cut to what a hull can bear, picked from
 * presets and priced in a refit. A Loadout is the full armament and has a text form; a GunLayout
 * holds only the counts for side, bow and stern and travels as one int, which may also be a
 * percentage. A RefitOrder carries such an int, and ApplyRefit turns it into a new Loadout on the
 * ship. The Refit tests start from a fresh merchant caravel with its default guns.
 */
#include "model/guns.h"
#include "model/loadout.h"
#include "model/provisions.h"
#include "model/refit.h"
#include "support/fleets.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane {
namespace {

using testing::ElementsAre;

TEST(Loadout, DefaultsSuitTheRoleAndSurviveTheirTextForm) {
    // The text lists bow, both sides and stern as gun*count or a dash, then three shot figures
    // joined by dots, then the crew.
    const std::tuple<const char*, Role, const char*> cases[] = {
        {"caravel", Role::Merchant, "-/saker*2/saker*2/-/80.0.16/0"},
        {"galleon", Role::Warship,
         "culverin*2/demicannon*14/demicannon*14/culverin*2/960.192.192/126"},
        {"sloop", Role::Pirate, "minion*1/saker*2/saker*2/-/150.30.30/19"},
    };
    for (const auto& [cls, role, text] : cases) {
        EXPECT_EQ(Loadout::Default(cls, role).Serialize(), text);
        EXPECT_EQ(Loadout::Parse(text), Loadout::Default(cls, role));
    }
}

TEST(Loadout, AnyFaultRejectsTheWholeText) {
    // In turn: no text, no crew field, an unknown gun, a gun without a count, two counts, a count
    // of 101, only two shot figures, a negative one, a letter for the crew, and a number too large
    // for an int.
    for (const char* text :
         {"", "minion*1/saker*2/saker*2/-/10.0.0", "cannon*2/-/-/-/0.0.0/0", "saker/-/-/-/0.0.0/0",
          "saker*1*1/-/-/-/0.0.0/0", "saker*101/-/-/-/0.0.0/0", "-/-/-/-/0.0/0", "-/-/-/-/0.-1.0/0",
          "-/-/-/-/0.0.0/x", "-/-/-/-/0.0.99999999999/0"}) {
        EXPECT_FALSE(Loadout::Parse(text)) << text;
    }
}

// The whole weight is worked in one pass over the guns; it must stay the sum of its parts.
TEST(Loadout, ItsWholeWeightIsItsGunsShotAndMen) {
    for (const char* text : {"-/-/-/-/0.0.0/0", "-/-/-/-/0.0.0/12", "-/saker*2/saker*2/-/80.0.16/0",
                             "culverin*2/demicannon*14/demicannon*14/culverin*2/960.192.192/126",
                             "minion*1/-/saker*3/-/0.50.7/3"}) {
        const Loadout loadout = Loadout::Parse(text).value();
        EXPECT_EQ(loadout.TotalT(),
                  loadout.GunWeightT() + loadout.AmmoWeightT() + loadout.CrewWeightT())
            << text;
    }
    // The equality above would also hold if every weight came out as 0; this rules that out.
    EXPECT_GT(Loadout::Parse("-/saker*2/saker*2/-/80.0.16/4").value().TotalT(), 0);
}

TEST(Loadout, IsCutDownToTheHull) {
    Loadout loadout = Loadout::Parse("/demicannon*20/minion*1/saker*1/0.0.0/0").value();
    // The demicannon is too heavy for a sloop and becomes a saker, 20 a side shrink to 3, and the
    // stern gun goes altogether. The empty first field was read as no gun, like a dash.
    loadout.Validate(*Tables::Ship("sloop"));
    EXPECT_EQ(loadout.Serialize(), "-/saker*3/minion*1/-/0.0.0/0");
    EXPECT_EQ(loadout.gunId[Sector::Stern], "");
}

TEST(Loadout, TheShotLockerFollowsTheProfile) {
    Loadout loadout = Loadout::Parse("-/saker*5/saker*5/-/0.0.0/0").value();
    loadout.FillAmmo('t');
    EXPECT_THAT(loadout.ammo, ElementsAre(40, 0, 8));
    EXPECT_FLOAT_EQ(loadout.AmmoFraction('w'), 0.25f);
    loadout.ammo = {60, 20, 16};
    loadout.ClampAmmo('t');
    // A 't' fill holds 40 + 8 = 48 shot for these ten guns. The 96 aboard are twice that, so each
    // kind is halved and the mix is kept.
    EXPECT_THAT(loadout.ammo, ElementsAre(30, 10, 8));
    // With no guns there is nothing to fill, and the locker counts as full.
    EXPECT_EQ(Loadout{}.AmmoFraction('w'), 1);
}

std::vector<int> PresetLayouts(const char* cls) {
    std::vector<int> layouts;
    for (const GunPreset& preset : GunPresetsOf(cls)) {
        // The code is 1000 + 100 for each gun a side + 10 for each bow gun + the stern guns: 15, 2
        // and 2 give 2522, listed here as 1522. The 1000 keeps even an empty layout clear of the
        // percentages that share the same int.
        layouts.push_back(EncodeSectorGuns(preset.side, preset.bow, preset.stern) - 1000);
    }
    return layouts;
}

TEST(Guns, PresetsRiseAndNeverRepeatALayout) {
    EXPECT_THAT(PresetLayouts("galleon"), ElementsAre(0, 400, 911, 1122, 1422, 1522));
    EXPECT_THAT(PresetLayouts("sloop"), ElementsAre(0, 100, 210, 310, 410));
    EXPECT_EQ(GunPresetsOf("sloop")[2].name, "Heavy (3/4)");
    EXPECT_THAT(PresetLayouts("ark"), ElementsAre(0));
}

TEST(Guns, APercentagePicksAPresetAndAnEncodedLayoutIsCutToTheHull) {
    EXPECT_EQ(DecodeSectorGuns("galleon", 70), (GunLayout{9, 1, 1}));
    EXPECT_EQ(DecodeSectorGuns("galleon", std::numeric_limits<int>::min()), GunLayout{});
    EXPECT_EQ(DecodeSectorGuns("galleon", EncodeSectorGuns(120, 12, -3)), (GunLayout{15, 2, 0}));
    EXPECT_FALSE(DecodeSectorGuns("ark", 100));
    EXPECT_EQ(GunsFromPct("sloop", 200), 9);
}

TEST(Guns, TheMainCalibreIsTheHeaviestMountedAndTheDefaultOneTierBelowTheHullsBest) {
    const ShipPtr ship = ShipOfClass("galleon");
    ship->Arm() = Loadout::Default("galleon", Role::Warship);
    EXPECT_EQ(MainCaliber(*ship), "demicannon");
    // The sides still name demicannons but mount none, so only the culverins at bow and stern
    // count.
    ship->Arm().count = {2, 0, 0, 2};
    EXPECT_EQ(MainCaliber(*ship), "culverin");
    ship->Arm().count = {};
    EXPECT_EQ(MainCaliber(*ship), "");

    EXPECT_EQ(DefaultCaliber("galleon"), "culverin");
    EXPECT_EQ(DefaultCaliber("fusta"), "falconet");
    EXPECT_EQ(DefaultCaliber("ark"), "");
}

TEST(Guns, CountingOverGunsDoesNotArmTheShip) {
    const ShipPtr ship = ShipOfClass("sloop");
    EXPECT_EQ(OverGuns(*ship), 0);
    // Arm() creates the armament on first use, so a mere count must not go through it.
    EXPECT_EQ(ship->arm, nullptr);
    ship->Arm().count = {1, 4, 4, 0};
    EXPECT_EQ(OverGuns(*ship), 2);
}

class Refit : public testing::Test {
protected:
    // Members are set up in this order, and each needs the one before: ship points into captain,
    // and sameGuns is read from ship.
    Captain captain = NoviceWith({"caravel"});
    Ship& ship = *captain.ships[0];
    const int sameGuns = GunsPctOf(ship);
};

TEST_F(Refit, EachKindOfWorkHasItsPriceOnTopOfTheYardsFee) {
    constexpr int Fee = 90;
    // An order gives crew, days of provisions, guns and calibre; 0, sameGuns and an empty name
    // leave things as they are. The standard is 25 men and 90 days, so 30 men pay for 5 berths and
    // 100 days for 10. Three guns a side instead of two means 2 new guns at 260. The layout 1, 1,
    // 1 keeps four guns and only moves them. The demicannon costs nothing because the hull cannot
    // take it.
    const std::pair<RefitOrder, int> cases[] = {
        {{0, 0, sameGuns, ""}, 0},
        {{25, 90, sameGuns, "saker"}, 0},
        {{0, 0, sameGuns, "demicannon"}, 0},
        {{30, 0, sameGuns, ""}, Fee + 5 * 24},
        {{0, 100, sameGuns, ""}, Fee + 10 * 5},
        {{0, 0, EncodeSectorGuns(3, 0, 0), ""}, Fee + 2 * 260},
        {{0, 0, EncodeSectorGuns(1, 0, 0), ""}, Fee + 2 * 39},
        {{0, 0, EncodeSectorGuns(1, 1, 1), ""}, Fee + 63},
        {{0, 0, sameGuns, "demiculverin"}, Fee + 4 * (480 - 130)},
    };
    for (const auto& [order, cost] : cases) {
        EXPECT_EQ(RefitCostOf(ship, order, captain), cost);
    }
    EXPECT_EQ(RefitCheck(ship, "demicannon"), "This calibre is too heavy for the hull.");
    EXPECT_EQ(RefitCheck(ship, "cannon"), "There is no such gun.");
}

TEST_F(Refit, KeepsToTheLimitsAndSendsSurplusMenAshore) {
    ApplyRefit(ship, {1, 5, sameGuns, ""}, captain);
    EXPECT_EQ(std::tuple(ship.crewCap, ship.crew, ProvDaysOf(ship)), std::tuple(15, 15, 15.0f));
    ApplyRefit(ship, {999, 999, sameGuns, ""}, captain);
    // A higher cap adds berths, not men: the crew stays at the 15 left by the order before.
    EXPECT_EQ(std::tuple(ship.crewCap, ship.crew, ProvDaysOf(ship)), std::tuple(31, 15, 200.0f));
    ApplyRefit(ship, {25, 90, sameGuns, ""}, captain);
    // Ordering the standard 25 men and 90 days stores 0, which means no cap of the ship's own.
    EXPECT_EQ(std::tuple(ship.crewCap, ship.provDaysCap), std::tuple(0, 0.0f));
}

TEST_F(Refit, HeavierGunsBringBerthsAndLeaveTheOldLoadoutAlone) {
    // The copy must have its own armament; if it were shared, the refit would show up in ship in
    // the last check.
    Ship trial = ship;
    ApplyRefit(trial, {0, 0, 100, "demiculverin"}, captain);
    EXPECT_EQ(trial.Arm().Serialize(),
              "demiculverin*1/demiculverin*5/demiculverin*5/demiculverin*1/30.0.6/0");
    EXPECT_EQ(trial.crewCap, 29);
    EXPECT_EQ(MaxCrewForRefit(ship, captain, 100, "demiculverin"), 48);
    EXPECT_EQ(ship.Arm(), Loadout::Default("caravel", Role::Merchant));
}

}  // namespace
}  // namespace Korvane
