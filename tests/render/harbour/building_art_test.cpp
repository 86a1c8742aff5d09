#include "render/harbour/building_art.h"
#include "render/harbour/building_art/painters.h"
#include "render/harbour/building_art/style.h"

#include "core/crypto.h"
#include "core/log.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "online/content/content_store.h"
#include "online/content/manifest.h"
#include "support/content_host.h"
#include "support/offscreen_engine.h"
#include "support/temp_profile.h"

#include <gmock/gmock.h>

namespace Korvane::BuildingArt {
namespace {

TEST(BuildingArt, PicturesFollowTheBuildingAndTheCulture) {
    EXPECT_EQ(Generate("guild", "dutch").bytes, Generate("palace", "dutch").bytes);
    EXPECT_EQ(Generate("tavern", "ottoman").bytes, Generate("coffee", "ottoman").bytes);
    EXPECT_NE(Generate("tavern", "dutch").bytes, Generate("coffee", "dutch").bytes);
    EXPECT_NE(Generate("shop", "dutch").bytes, Generate("shop", "indian").bytes);
    EXPECT_EQ(Get("", "dutch"), Get("view", "dutch"));
}

// A style starts empty, so a culture left without a sky, lamps or paper would draw them black.
TEST(BuildingArt, EveryCultureLightsItsRoomsAndAnEmptyStyleHoldsNothing) {
    const Sty empty;
    for (const Color colour : {empty.wall, empty.glow, empty.sky0, empty.sky1, empty.paper})
        EXPECT_EQ(colour.a, 0);
    EXPECT_FALSE(empty.shoji);
    for (const char* culture : {"arab", "japanese", "southeast_asian", "dutch", "portuguese", ""}) {
        const Sty style = StyleOf(culture);
        for (const Color colour : {style.glow, style.sky0, style.sky1, style.paper})
            EXPECT_GT(colour.r + colour.g + colour.b, 1) << culture;
    }
}

TEST(BuildingArt, PierIsDrawnUprightUnderAVeil) {
    OffscreenEngine engine(256, 144);
    Gui::AddLayer(0, [] { DrawBg("pier", "english", {0, 0, 256, 144}); });
    engine.Frame();
    const Color32 sky = engine.Pixel(100, 20);
    const Color32 deck = engine.Pixel(100, 130);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(deck.r, deck.b);
    EXPECT_NEAR(sky.g, 0.4f * 255 * Generate("pier", "english").At(100, 123).g + 5, 4);
}

// The shade under the market's awnings lies over the posts of its stalls; above it they stand out.
TEST(BuildingArt, TheMarketsPostsStandInTheShadeOfItsAwnings) {
    const Sty style = StyleOf("english");
    const auto gap = [&](float v) {
        const Color post = Market(style, 0.2f, v), beside = Market(style, 0.23f, v);
        return std::abs(post.r - beside.r) + std::abs(post.g - beside.g);
    };
    EXPECT_LT(gap(0.4f), 0.01f);    // in the shade
    EXPECT_GT(gap(0.525f), 0.05f);  // before the awnings' cloth
}

// A post of the timber frame stands before the hearth, and each window has a mullion a few
// pixels wide.
TEST(BuildingArt, TheTavernsFrameStandsBeforeItsFireAndItsWindowsHaveMullions) {
    const Sty style = StyleOf("english");
    EXPECT_GT(Inn(style, false, 0.52f, 0.4f).r, 0.9f);  // the fire
    EXPECT_LT(Inn(style, false, 0.5f, 0.4f).r, 0.5f);   // the post before it

    // Through the left window, from its middle outwards: the brown mullion, then the night.
    const auto brown = [&](float u) {
        const Color seen = Inn(style, false, u, 0.5f);
        return seen.r > seen.b;
    };
    const float bay = 1.0f / 6;
    EXPECT_TRUE(brown(bay));
    EXPECT_TRUE(brown(bay + 0.008f));
    EXPECT_FALSE(brown(bay + 0.03f));
}

// The corners keep about three fifths of the painted light, the middle of the top edge four.
TEST(BuildingArt, TheVignetteDarkensTheCorners) {
    const Sty style = StyleOf("english");
    const Image picture = Generate("view", "english");
    for (const auto& [column, kept] : {std::pair{0, 0.59f}, {TW / 2, 0.8f}}) {
        const Color seen = picture.At(column, TH - 1);  // the top row, in a plain sky
        const Color sky = View(style, (column + 0.5f) / TW, (TH - 0.5f) / TH);
        EXPECT_NEAR(seen.g, kept * sky.g, 0.03f) << column;
        EXPECT_NEAR(seen.b, kept * sky.b, 0.03f) << column;
    }
}

class FromContent : public testing::Test {
protected:
    ~FromContent() override { Scene::Quit(); }

    void Offer(const std::string& name, std::string_view bytes) {
        manifest.files->push_back(
            {name, name + ".bin", std::ssize(bytes), Sha256Hex(bytes), "tex", true, 1});
        WriteFileAtomic(served / (name + ".bin"), bytes);
        WriteFileAtomic(served / "manifest.json", ContentStore::ManifestText(manifest));
    }

    // As a new run of the game does.
    static void Restart() {
        Scene::Quit();
        ContentStore::Boot();
        EXPECT_TRUE(RunUntil([] { Scene::Update(0.001); }, [] { return !ContentStore::Busy(); }));
    }

    TempProfile profile;
    TempFolder served;
    std::optional<ContentHost> host{served.Root()};
    ContentManifest manifest{.format = 1, .version = 3, .files = std::vector<ContentFile>()};
    Log::Capture log;
};

TEST_F(FromContent, ANewerVersionBringsPicturesAndRejectsWhatIsNone) {
    Offer("bld_shop", std::string(15, 'x'));  // too short to be anything
    Restart();
    const TexturePtr painted = Get("market", "swedish");
    EXPECT_EQ(Get("market", "swedish"), painted);
    EXPECT_NE(Get("shop", "swedish")->name, "bld_shop");

    manifest.version = 4;
    Offer("bld_market_swedish", "sixteen bytes, no picture");
    Offer("bld_market", Image(16, 9).EncodePng());
    Restart();
    EXPECT_EQ(Get("market", "swedish")->name, "bld_market");
    EXPECT_EQ(Get("market", "dutch")->name, "bld_market");
    EXPECT_FALSE(ContentStore::TryGetDownloaded("bld_market_swedish"));
    EXPECT_EQ(log.CountContaining("bld_shop"), 0);
}

TEST(BuildingArt, DISABLED_ContactSheet) {
    OffscreenEngine engine(7 * 256, 5 * 144);
    Gui::AddLayer(0, [] {
        Rect cell(0, 0, 256, 144);
        for (const char* culture :
             {"portuguese", "ottoman", "indian", "japanese", "southeast_asian"}) {
            cell.x = 0;
            for (const char* building :
                 {"pier", "view", "yard", "market", "shop", "tavern", "palace"}) {
                DrawBg(building, culture, cell);
                cell.x += cell.width;
            }
            cell.y += cell.height;
        }
    });
    engine.Frame();
    engine.SavePicture("building_art");
}

}  // namespace
}  // namespace Korvane::BuildingArt
