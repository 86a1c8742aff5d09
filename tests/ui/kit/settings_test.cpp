/*
 * Checks how preset files become live settings and how they give way to the player's own choices.
 * A test lays a JSON file over the packaged ones; the Get functions then return a profile as the
 * file has it, while the Apply functions bring it within limits and pass it to globals and
 * followers. These globals outlive a test, so the fixture installs the packaged state before and
 * after each one.
 */
#include "ui/kit/settings.h"

#include "core/files.h"
#include "core/log.h"
#include "engine/assets/resources.h"
#include "engine/platform/preferences.h"
#include "stage/hub.h"
#include "stage/port_harbor.h"
#include "support/temp_profile.h"
#include "ui/kit/preset_files.h"

#include <gtest/gtest.h>

namespace Korvane::GameSettings {
namespace {

class Settings : public testing::Test {
protected:
    Settings() { Install(); }
    ~Settings() override {
        // The overlay comes off first, so that Install reads the packaged files again and the next
        // test finds their values.
        Resources::SetOverlay({});
        Install();
    }

    void UseFile(const std::string& name, std::string_view text) {
        WriteFileAtomic(overlay / name, text);
        Resources::SetOverlay(overlay.Root());
        // Makes the next lookup read the new file. It puts nothing in force: for that a test goes
        // on to Apply or Install.
        Reload();
    }

    TempProfile profile;
    TempFolder overlay;
};

TEST_F(Settings, ThePackagedPresetsKeepTheRefitButton) {
    EXPECT_EQ(VisualApplied, "ultra");
    EXPECT_FALSE(GetUi("").shipDesigner);
    EXPECT_TRUE(GetUi("Designer").shipDesigner);
}

TEST_F(Settings, ValuesAreBroughtWithinTheirLimitsWhenApplied) {
    UseFile("visual_settings.json", R"({"profiles": [null, {"name": "Odd",
        "harbor": {"depthM": 0.2, "shelterK": 0, "breakK": 0}, "battle": {"smokeSplitCap": 100}},
        {"name": "Deep", "harbor": {"depthM": 9, "breakK": 0.5}}]})");
    // Names match in any case, and the null entry ahead of this profile is passed over.
    EXPECT_EQ(GetVisual("ODD").harbor.depthM, 0.2f);  // as the file has it
    VsHarbor harbor;
    int smokeCap = 0;
    FollowVisual([&](const VisualProfile& given) {
        harbor = given.harbor;
        smokeCap = given.battle.smokeSplitCap;
    });
    ApplyVisual("odd");
    // The file's 0.2 is out of range, so the 6 in force stays. Zero is allowed for shelterK but
    // not for breakK, which keeps its 0.78.
    EXPECT_EQ(harbor.depthM, 6);
    EXPECT_EQ(harbor.shelterK, 0);
    EXPECT_EQ(harbor.breakK, 0.78f);
    EXPECT_EQ(smokeCap, 2000);
    // A value out of its range leaves what is in force, not the default.
    ApplyVisual("deep");
    ApplyVisual("odd");
    EXPECT_EQ(harbor.depthM, 9);
    EXPECT_EQ(harbor.breakK, 0.5f);

    UseFile("ui_settings.json", R"({"presets": [{"hudLayout": {"hudScale": 3}}]})");
    ApplyUI("gameplay");
    EXPECT_EQ(HudScale, 2);
}

// Switches that lie below the views, and chapters that only a recorder or a replay reads.
TEST_F(Settings, EveryChapterReachesItsSwitches) {
    UseFile("visual_settings.json", R"({"profiles": [{"name": "ultra",
        "harbor": {"skyAtPort": false, "liveClouds": false}, "capture": {"forceHour": 12}}]})");
    UseFile("ui_settings.json", R"({"presets": [{"menuUnify": {"navStackV2": false},
        "video": {"tapFlashes": false, "safeAreaPortrait": {"top": 40}}}]})");
    Install();
    EXPECT_FALSE(PortHarbor::SkyAtPort);
    EXPECT_FALSE(PortHarbor::LiveClouds);
    EXPECT_EQ(Capture.forceHour, 12);
    EXPECT_FALSE(Hub::NavStackV2);
    EXPECT_FALSE(TapFlashes);
    EXPECT_EQ(SafeAreaPortrait.top, 40);

    Resources::SetOverlay({});
    Install();
    EXPECT_TRUE(PortHarbor::SkyAtPort && PortHarbor::LiveClouds && Hub::NavStackV2 && TapFlashes);
    EXPECT_EQ(Capture.forceHour, -1);
}

TEST_F(Settings, TheOlderFlatFilesStillRead) {
    UseFile("visual_settings.json", R"({"profiles": [{"seaQuality": 0, "townsBuildDist": 9}]})");
    EXPECT_EQ(GetVisual("mobile").sea.quality, 0);
    EXPECT_EQ(GetVisual("mobile").world.townsBuildDist, 9);

    UseFile("ui_settings.json",
            R"({"presets": [{"mapLabelsEnabled": false, "knbFuseUi": false}]})");
    EXPECT_FALSE(GetUi("").mapLabels.enabled);
    EXPECT_FALSE(GetUi("").battleHud.knbFuseUi);

    // The flat key in quotes anywhere makes the whole file the older form, chapters and all.
    UseFile("visual_settings.json",
            R"({"profiles": [{"name": "seaQuality", "sea": {"quality": 0}}, {"name": "x"}]})");
    // The file says 0, so the 1 shows that its sea chapter was not read.
    EXPECT_EQ(GetVisual("seaquality").sea.quality, 1);
}

TEST_F(Settings, ABrokenFileWarnsOnceAndTheBuiltInsServe) {
    // Three ways to be broken: no valid JSON, the wrong outermost kind, and a value of the wrong
    // type.
    for (const char* text : {"{", "[]", R"({"profiles": [{"sea": {"quality": "high"}}]})"}) {
        UseFile("visual_settings.json", text);
        // The capture starts after the reload, so the one warning has to come from the first
        // lookup, and the second must add none.
        const Log::Capture log;
        EXPECT_EQ(GetVisual("ULTRA").sea.quality, 2);
        EXPECT_EQ(GetVisual("unheard of").name, "mobile");
        EXPECT_EQ(log.CountContaining("visual_settings.json is broken"), 1) << text;
    }
}

TEST_F(Settings, ThePlayersChoiceHoldsExceptInAVideoAndIsNeverOverwritten) {
    int quality = -1;
    // A new follower is told at once, so quality is 2 before anything is applied. This one also
    // writes the preference while being told, and that write must not remain as if the player had
    // chosen it.
    FollowVisual([&](const VisualProfile& given) {
        quality = given.sea.quality;
        Preferences::SetInt(PrefSeaQ, quality);
    });
    EXPECT_EQ(quality, 2);
    EXPECT_FALSE(Preferences::Has(PrefSeaQ));

    Preferences::SetInt(PrefSeaQ, 0);
    const Snapshot before = CaptureSnapshot();
    ApplyVisual("mobile", true);
    ApplyUI("clean", true);
    // The video gets the profile's own 1, although the player has stored 0.
    EXPECT_EQ(quality, 1);
    EXPECT_EQ(UiApplied, "clean (video)");
    EXPECT_FALSE(ShowHud);

    // A choice changed since the snapshot goes back to what it was then.
    Preferences::Delete(PrefSeaQ);
    // This one was not stored when the snapshot was taken, so restoring must delete it, just as it
    // must bring the deleted one back as 0.
    Preferences::SetInt(PrefFleet, 0);
    RestoreSnapshot(before);
    EXPECT_EQ(quality, 2);  // nothing was stored while the followers were told
    EXPECT_TRUE(ShowHud);
    EXPECT_EQ(Preferences::GetInt(PrefSeaQ, -1), 0);
    EXPECT_FALSE(Preferences::Has(PrefFleet));
    Install();
}

}  // namespace
}  // namespace Korvane::GameSettings
