#include "render/harbour/building_art.h"

#include "engine/gui/gui.h"
#include "support/offscreen_engine.h"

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
