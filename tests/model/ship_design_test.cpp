/*
 * Follows a ship design from a base class to a finished ship: the limits of each deck, the
 * clamping of a request to them, the figures worked out by Calc and the loadout the ship sails
 * with. The arrays for guns and counts run deck by deck in the same order as the limits.
 * ClampToLimits changes the design in place, while Calc and ToLoadout leave it as it is.
 */
#include "model/ship_design.h"
#include "core/maths.h"
#include "model/ship_classes.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(ShipDesign, DecksGrowWithTheHullAndAGalleyHasOnlyOne) {
    EXPECT_THAT(ShipDesign{}.ComputeDeckLimits("caravel"),
                ElementsAre(FieldsAre(6, 3, 10.7f), FieldsAre(4, 2, _), FieldsAre(1, 2, _),
                            FieldsAre(1, 1, _)));
    EXPECT_THAT((ShipDesign{.hullScale = 9, .gunDeckShare = 1}.ComputeDeckLimits("ark")),
                ElementsAre(FieldsAre(10, _, _), FieldsAre(6, _, _), _, _));
    // The second deck of a galleass has no places and no weight allowance, and its middle field is
    // -1 because 0 could be taken for a real value.
    EXPECT_THAT(ShipDesign{}.ComputeDeckLimits("galleass"),
                ElementsAre(FieldsAre(16, 4, _), FieldsAre(0, -1, 0), FieldsAre(5, 4, _),
                            FieldsAre(2, 2, _)));
}

TEST(ShipDesign, IsBroughtWithinWhatTheYardAndTheDecksAllow) {
    // Each field is unusable in its own way: an index past the end, an unset number, guns too
    // heavy, a missing gun, and counts too large or negative.
    ShipDesign design{.wood = 3, .hullScale = NotSet, .rigType = 99};
    design.gun = {"demicannon", "cannon", "", "minion"};
    design.count = {ShipDesign::AsManyAsFit, 3, 50, -7};
    design.ClampToLimits("caravel", 3);
    // `wood` and `rigType` index their tables directly, so they may be used this way only after
    // the clamping; 99 would read past the end.
    EXPECT_EQ(ShipDesign::Woods[design.wood].name, "Oak");
    EXPECT_EQ(ShipDesign::Rigs[design.rigType].name, "Standard");
    EXPECT_FLOAT_EQ(design.hullScale, 1);
    EXPECT_THAT(design.gun, ElementsAre("demiculverin", "falconet", "minion", "minion"));
    // Asking for as many as fit gives 4 on the first deck; the others come down from 3 to 2 and
    // from 50 to 1, and -7 is raised to 0.
    EXPECT_THAT(design.count, ElementsAre(4, 2, 1, 0));
}

TEST(ShipDesign, GivesTheFiguresAndTheLoadoutOfTheFinishedShip) {
    const ShipDesign design{.count = {4, 2, 1, 0}};
    const ShipDesignStats stats = design.Calc("caravel");
    EXPECT_EQ(std::tuple(stats.totalGuns, stats.totalGunWeightT, stats.broadsideLb),
              std::tuple(7, 6.8f, 16.0f));
    EXPECT_EQ(std::tuple(stats.speedKn, stats.turnK, stats.draughtM),
              std::tuple(9.3f, 0.82f, 2.79f));
    EXPECT_EQ(std::tuple(stats.cargoT, stats.crewMin, stats.crewMax), std::tuple(61, 17, 27));
    EXPECT_EQ(std::tuple(stats.buildDays, stats.costGold), std::tuple(22, 7394));
    // The seven guns are regrouped from decks to mounts as 1 + 3 + 3: the six on the first two
    // decks split evenly between the sides, and a dash marks the mount left empty.
    EXPECT_EQ(design.ToLoadout("caravel").Serialize(), "saker*1/saker*3/saker*3/-/42.8.8/0");
}

TEST(ShipDesign, AWarshipOutgunsAMerchantOnEveryHullAndCarriesLess) {
    for (const ShipClass& base : Eco::BaseShips()) {
        for (int yard = 2; yard <= 4; ++yard) {
            const ShipDesignStats merchant = ShipDesign::Preset(base.id, 0, yard).Calc(base.id);
            const ShipDesignStats warship = ShipDesign::Preset(base.id, 9, yard).Calc(base.id);
            EXPECT_GT(warship.broadsideLb, merchant.broadsideLb) << base.id;
            EXPECT_LT(warship.cargoT, merchant.cargoT) << base.id;
            // The presets are used without ClampToLimits, so they must keep within each deck's
            // weight by themselves.
            for (const GunDeck deck : GunDecks) {
                EXPECT_LE(warship.deckWeights[deck], warship.deckLimits[deck].maxWeightT);
            }
        }
    }
}

}  // namespace
}  // namespace Korvane
