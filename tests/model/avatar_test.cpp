/*
 * Checks how a captain's look is read from text, changed slot by slot and matched against the
 * catalogue of items. AvatarState holds the choices and guards them in Set and Parse, while
 * AvatarCatalog finds the item behind a choice and decides its price and whether it is unlocked.
 * Both go by slot and id together.
 */
#include "model/avatar_catalog.h"
#include "model/avatar_state.h"
#include "model/captain.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

TEST(Avatar, ADamagedLookFallsBackSlotBySlot) {
    // Each field is mended alone. In the second row 9 is cut to 3, -2 to 0, the hat is trimmed and
    // put in lower case, and the missing fields take defaults. In the third, a coat in the hat
    // field gives way to the tricorn, and the ninth field is ignored.
    const std::pair<const char*, std::string> cases[] = {
        {"", Captain{}.avatarCfg},
        {"9:-2: Turban ", "3:0:turban:sea_coat:navy:none:dirk:none"},
        {"x:5:sea_coat:::\xFF:sabre:eyepatch:more",
         "0:5:tricorn:sea_coat:navy:none:sabre:eyepatch"},
    };
    for (const auto& [text, look] : cases) {
        EXPECT_EQ(AvatarState::Parse(text).Serialize(), look);
    }
    EXPECT_FALSE(AvatarState::TryParse("2"));
    for (const Dress dress : {Dress::EuropeanFormal, Dress::EuropeanCasual, Dress::Eastern}) {
        const AvatarState preset = AvatarState::FromDress(dress);
        EXPECT_EQ(AvatarState::Parse(preset.Serialize()), preset);
    }
}

TEST(Avatar, ASlotTakesOnlyItsOwnItems) {
    AvatarState look;
    EXPECT_FALSE(look.Set("beard", "6"));
    EXPECT_FALSE(look.Set("hat", "sea_coat"));
    EXPECT_FALSE(look.Set("boots", "none"));
    // A refused Set leaves the look as it was.
    EXPECT_EQ(look, AvatarState{});
    EXPECT_TRUE(look.Set("beard", "5"));
    EXPECT_TRUE(look.Set("weapon", "none"));
    EXPECT_EQ(AvatarCatalog::Of(look, "beard")->id, "admiral_sideburns");
    EXPECT_EQ(AvatarCatalog::Of(look, "weapon")->title, "Unarmed");
}

TEST(Avatar, ItemsAreFreeBoughtOrEarned) {
    using namespace AvatarCatalog;
    for (const auto& item : Items()) {
        // Comparing addresses also proves that no two items share a slot and id, as Find could
        // return only one of them.
        EXPECT_EQ(AvatarCatalog::Find(item.slot, item.id), &item);
    }
    const struct {
        const char *slot, *id, *price;
        bool sold, unlocked;
    } cases[] = {
        {"hat", "tricorn", "Free", false, true},
        {"palette", "black_gold", "15,000 g", true, true},
        {"beard", "sailor_beard", "500 g", false, false},
        {"accessory", "epaulettes", "Rank 4", true, true},
        {"coat", "admiral_coat", "Rank 8", true, false},
        {"palette", "ivory_gold", "Premium", true, false},
    };
    for (const auto& row : cases) {
        const auto& item = *AvatarCatalog::Find(row.slot, row.id);
        EXPECT_EQ(PriceText(item), row.price);
        EXPECT_EQ(ServerSells(item), row.sold) << row.id;
        // Ranks count from 0 here but from 1 in the price text, so rank 3 unlocks "Rank 4".
        EXPECT_EQ(Unlocked(item, 3, {"palette/black_gold"}), row.unlocked) << row.id;
    }
}

TEST(Avatar, TheServersPriceAndExactIdsDecide) {
    using namespace AvatarCatalog;
    EXPECT_EQ(BuyPrice(*AvatarCatalog::Find("hat", "cavalier")), 2500);
    EXPECT_EQ(BuyPrice(*AvatarCatalog::Find("beard", "sailor_beard")), 500);
    EXPECT_EQ(AvatarCatalog::Find("hat", "Tricorn"), nullptr);
    EXPECT_NE(AvatarCatalog::Find("hat", "none"), AvatarCatalog::Find("weapon", "none"));
    AvatarState look;
    // Writing the field directly goes round the check in Set, so Of has to cope with an index that
    // has no item.
    look.skin = 7;
    EXPECT_EQ(Of(look, "skin"), nullptr);
    EXPECT_TRUE(Dump().starts_with("skin/fair Free 0 r0\n"));
    EXPECT_EQ(Items().size(), 43u);
}

}  // namespace
}  // namespace Korvane
