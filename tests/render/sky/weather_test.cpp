#include "core/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "render/sky/cloud_layers.h"
#include "render/sky/storm_cells.h"
#include "render/sky/weather_texture.h"
#include "render/sky/weather_view.h"
#include "support/cloud_grid.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane::WeatherView {
namespace {

class Weather : public testing::Test {
protected:
    ~Weather() override {
        WeatherNet::Reset();
        Reset();
        WeatherView::Test = 0;
    }

    static float LowCloudAt(int column) {
        return ShaderGlobals().GetTexture("_WxTex")->ReadBack().At(column, 0).r;
    }

    OffscreenEngine engine{64, 64};
    WeatherTexture texture;
};

TEST_F(Weather, QualityIsLimitedAndKept) {
    Preferences::SetInt("wx_q", 7);
    Reset();
    EXPECT_EQ(Quality(), 3);
    SetQuality(-2);
    Reset();
    EXPECT_EQ(Quality(), 0);
}

TEST_F(Weather, CellsEaseToNewCloudAndKeepTheirPlaceAsTheWindowCrossesTheSeam) {
    SetCloudGrid({398, 90}, 6, {0});
    texture.Update({0, 9000}, 0.1f);
    EXPECT_FALSE(texture.HasCloud());

    SetCloudGrid({1, 90}, 6, {15});
    texture.Update({0, 9000}, 0.1f);
    EXPECT_LT(LowCloudAt(2), 0.1f) << "it was in the old window";
    EXPECT_EQ(LowCloudAt(3), 1) << "it has just entered";
    for (int i = 0; i < 150; ++i) {
        texture.Update({0, 9000}, 0.1f);
    }
    EXPECT_EQ(LowCloudAt(2), 1);
}

TEST_F(Weather, TextureLiesUnderTheViewerOnEitherSideOfTheSeam) {
    SetCloudGrid({395, 90}, 50, {8});
    texture.Update({39990, 9000}, 0);
    EXPECT_EQ(texture.Corner().x, 39500);
    texture.Update({10, 9000}, 0);
    EXPECT_EQ(texture.Corner().x, -500);
}

TEST_F(Weather, PresetGivesWayAtOnceAndAShortGridIsNotShown) {
    SetCloudGrid({0, 90}, 23, {3});
    WeatherView::Test = 5;
    texture.Update({1100, 10000}, 0);
    EXPECT_GT(LowCloudAt(0), 0.7f);
    WeatherView::Test = 0;
    texture.Update({1100, 10000}, 0);
    EXPECT_FLOAT_EQ(LowCloudAt(0), 0.2f);

    WeatherNet::Grid.pop_back();
    ++WeatherNet::GridVer;
    texture.Update({1100, 10000}, 0);
    EXPECT_FALSE(texture.HasCloud());
}

TEST_F(Weather, OnlyHeavyRainUnderThickCloudThunders) {
    const std::pair<CloudCell, bool> cases[] = {{{11, 0, 0, 9}, true},
                                                {{10, 15, 15, 15}, false},
                                                {{15, 15, 15, 8}, false},
                                                {{15, 15, 15, 15, true}, false}};
    for (const auto& [cell, thunders] : cases) {
        SetCloudGrid({0, 0}, 1, cell);
        EXPECT_EQ(Thunder::StormCells().size(), thunders ? 1u : 0u) << cell.low;
    }
}

TEST_F(Weather, PlayersOnBothSidesOfTheSeamSeeTheSameFlashNearThem) {
    const std::vector<Thunder::Cell> cells{{0, 90}};
    const auto seenFrom = [&](float x) {
        return Thunder::NearestFlash(cells, -12345, {.viewer = {x, 9000}, .chance = 1});
    };
    const auto east = seenFrom(10);
    const auto west = seenFrom(39990);
    ASSERT_TRUE(east && west);
    EXPECT_EQ(east->hash, west->hash);
    EXPECT_NEAR(west->point.x, east->point.x + 40000, 0.01f);
    EXPECT_FALSE(seenFrom(38200));
}

TEST_F(Weather, AFailedCloudPaintingIsLoggedAndLeavesNoTexture) {
    const Log::Capture log;
    Task<Image> failing =
        TaskPool::Inline().Run([]() -> Image { throw std::runtime_error("out of memory"); });
    EXPECT_EQ(TextureOf(failing, {}, "WxCumulus", "[WeatherView] cumulus failed: "), nullptr);
    EXPECT_EQ(log.CountContaining("[WeatherView] cumulus failed: out of memory"), 1);

    Task<Image> painted = TaskPool::Inline().Run([] { return Image(4, 4); });
    const TexturePtr texture = TextureOf(painted, {}, "WxCumulus", "unused");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "WxCumulus");
}

}  // namespace
}  // namespace Korvane::WeatherView
