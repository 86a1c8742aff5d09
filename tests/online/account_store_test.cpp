/*
 * Checks that a host's account id is kept beside its secret in protected storage and not among the
 * ordinary preferences. One test saves, loads and forgets an account; the other starts from an id
 * in the preferences and lets the first load move it. Both look into the two stores directly as
 * well as through the account class.
 */
#include "online/account_store.h"

#include "engine/platform/preferences.h"
#include "engine/platform/secrets.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The keys under which the game has kept a host's account.
constexpr std::string_view Host = "sea.example:4443";
constexpr std::string_view IdKey = "acct_id@sea.example:4443";
constexpr std::string_view SecretKey = "acct_secret@sea.example:4443";

TEST(DeviceAccounts, KeepTheIdWithTheSecretInProtectedStorage) {
    const TempProfile profile;
    DeviceAccounts accounts;
    ASSERT_TRUE(accounts.Save(Host, {"41", "5f0c"}));
    EXPECT_FALSE(Preferences::Has(IdKey));
    EXPECT_EQ(Secrets::Get(IdKey), "41");
    EXPECT_EQ(accounts.Load(Host).id, "41");

    accounts.Forget(Host);
    EXPECT_FALSE(accounts.Load(Host).HasToken());
    EXPECT_EQ(Secrets::Get(IdKey), std::nullopt);
}

TEST(DeviceAccounts, AnIdLeftAmongThePreferencesIsFoundAndMovedOnce) {
    const TempProfile profile;
    Preferences::SetString(IdKey, "41");
    ASSERT_TRUE(Preferences::Save());
    // Only the id lies among the preferences, so the load has to join two halves from two stores.
    ASSERT_TRUE(Secrets::Set(SecretKey, "5f0c"));

    DeviceAccounts accounts;
    const Account found = accounts.Load(Host);
    EXPECT_EQ(found.id, "41");
    EXPECT_EQ(found.secret, "5f0c");
    EXPECT_FALSE(Preferences::Has(IdKey));
    EXPECT_EQ(Secrets::Get(IdKey), "41");
    // By now only the protected copy can supply the id.
    EXPECT_EQ(accounts.Load(Host).id, "41");
}

}  // namespace
}  // namespace Korvane
