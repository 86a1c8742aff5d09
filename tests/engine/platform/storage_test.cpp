/*
 * Checks that preferences and secrets survive a restart, a damaged file and a failed save. Each
 * test works in a temporary profile, and Restart leaves that profile and comes back, so that later
 * reads come from the files and not from memory. Preferences reach the disk on Save, while secrets
 * are written by Set itself.
 */
#include "core/log.h"
#include "engine/platform/preferences.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

namespace fs = std::filesystem;

// Visiting another profile makes the next use read the files again, as a new run would.
void Restart(const TempProfile& profile) {
    {
        const TempProfile other;
        // If values of the first profile were still in memory, they would show up here.
        EXPECT_FALSE(Preferences::Has("name"));
        EXPECT_EQ(Secrets::Get("account"), std::nullopt);
    }
    Folders::UseProfile(profile.Root());
}

TEST(Preferences, SavedValuesOutlastTheRun) {
    const TempProfile profile;
    Preferences::SetInt("level", -3);
    Preferences::SetFloat("volume", 0.55f);
    Preferences::SetString("name", "Пётр \"I\"\n");
    Preferences::SetInt("dropped", 1);
    Preferences::Delete("dropped");
    ASSERT_TRUE(Preferences::Save());

    Restart(profile);
    EXPECT_EQ(Preferences::GetInt("level"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.55f);
    EXPECT_EQ(Preferences::GetString("name"), "Пётр \"I\"\n");
    EXPECT_FALSE(Preferences::Has("dropped"));
    // A string asked for as an integer gives the fallback.
    EXPECT_EQ(Preferences::GetInt("name", 7), 7);
}

TEST(Preferences, DamagedFileIsSetAside) {
    for (const char* damaged : {"{\"level\": 3", "[1, 2]", ""}) {
        const TempProfile profile;
        WriteFileAtomic(Folders::Settings() / "preferences.json", damaged);
        const Log::Capture log;
        // The first read meets the damaged file and falls back to the default.
        EXPECT_EQ(Preferences::GetInt("level", 9), 9);
        Preferences::SetInt("level", 1);
        EXPECT_TRUE(Preferences::Save());
        // The bytes are kept unchanged under another name, so the save that followed did not
        // destroy them.
        EXPECT_EQ(ReadFile(Folders::Settings() / "preferences.json.damaged"), damaged);
        EXPECT_EQ(log.CountContaining("preferences.json"), 1);
    }
}

TEST(Preferences, FailedSaveIsReportedAndTriedAgain) {
    const TempProfile profile;
    Preferences::SetInt("level", 2);
    const Path file = Folders::Settings() / "preferences.json";
    // A directory that is not empty stands where the file should go, so the file cannot be put in
    // place.
    fs::create_directories(file / "in the way");
    EXPECT_FALSE(Preferences::Save());

    fs::remove_all(file);
    // Nothing was set since the failure, so the failed save must have left the values marked as
    // unsaved.
    EXPECT_TRUE(Preferences::Save());
    Restart(profile);
    EXPECT_EQ(Preferences::GetInt("level"), 2);
}

TEST(Secrets, AreKeptAtOnceForTheOwnerAlone) {
    const TempProfile profile;
    ASSERT_TRUE(Secrets::Set("account", "1|5f0c9a7e"));
    const Path file = Folders::Settings() / "secrets.json";
    // The comparison is exact: any right for the group or for others would fail it.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // No Save comes before this, so Set alone must have written the file.
    Restart(profile);
    EXPECT_EQ(Secrets::Get("account"), "1|5f0c9a7e");
    ASSERT_TRUE(Secrets::Delete("account"));
    EXPECT_EQ(Secrets::Get("account"), std::nullopt);
    EXPECT_EQ(ReadFile(file).find("5f0c9a7e"), std::string::npos);
}

}  // namespace
}  // namespace Korvane
