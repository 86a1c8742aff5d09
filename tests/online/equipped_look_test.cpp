/*
 * Checks that an equipped look is stored only when asked to be, and that clearing it removes both
 * the worn and the stored look.
 */
#include "online/equipped_look.h"

#include "core/files.h"
#include "core/scope.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

namespace Korvane::AvatarCatalog {
namespace {

TEST(EquippedLook, OnlyASavedLookOutlivesTheRun) {
    const TempFolder profile;
    // The earlier profile returns on every way out, including the early return of a failed ASSERT.
    const AtScopeExit restore([before = Folders::Profile()] { Folders::UseProfile(before); });
    const auto storedOnDisk = [&] {
        Folders::UseProfile(profile.Root());
        return Preferences::GetString(PrefKey);
    };
    ASSERT_EQ(storedOnDisk(), "");

    const AvatarState eastern = AvatarState::FromDress(Dress::Eastern);
    Equip(eastern, true);
    // Worn but not saved, so the eastern look stays stored.
    Equip(AvatarState{}, false);
    EXPECT_EQ(Equipped(), AvatarState{});
    EXPECT_EQ(storedOnDisk(), eastern.Serialize());

    ClearEquipped();
    EXPECT_FALSE(Equipped());
    EXPECT_EQ(storedOnDisk(), "");
}

}  // namespace
}  // namespace Korvane::AvatarCatalog
