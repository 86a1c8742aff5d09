// The captain's picture for the wardrobe: what it draws, how often, and what it leaves alone.
#include "render/characters/look_preview.h"

#include "engine/render/render_texture.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "render/characters/ship_crew.h"
#include "support/fleet_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

using AvatarPreview3D::Studio;

// The share of the picture's pixels that the figure covers.
float Covered(Studio& studio) {
    // Reads the picture back and counts the pixels whose alpha is above zero, so even a faint edge
    // counts as covered. The result runs from 0 for an empty picture to 1 for a full one.
    const Image image = studio.Texture()->ReadBack();
    int seen = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            seen += image.Pixel(x, y)[3] > 0;
    return float(seen) / float(image.width * image.height);
}

TEST(LookPreview, DrawsTheCaptainOnAClearGroundInAPictureOfTheSizeAsked) {
    FleetScene scene({"sloop"});
    // Sizes out of range are clamped, not refused: a width of 10 becomes 64 and a height of 5000
    // becomes 2048. A size of 0 instead asks for the standard one, as the next studio shows.
    Studio studio(AvatarState{}, 10, 5000);
    ASSERT_TRUE(studio.Ok());
    EXPECT_EQ(studio.Texture()->Width(), 64);
    EXPECT_EQ(studio.Texture()->Height(), 2048);
    Studio standard(std::nullopt, 0, 0);
    EXPECT_EQ(standard.Texture()->Width(), AvatarPreview3D::Width);
    const float share = Covered(standard);
    EXPECT_GT(share, 0.05f);  // he is there, and the studio around him is clear
    EXPECT_LT(share, 0.6f);
}

TEST(LookPreview, ATriedItemChangesThePictureAndAWrongOneChangesNothing) {
    FleetScene scene({"sloop"});
    Studio studio(AvatarState{}, 0, 0);
    ASSERT_TRUE(studio.Ok());
    const float bare = Covered(studio);
    const int renders = studio.Renders();
    // Neither value is accepted for the hat, and a refused item must not mark the picture for
    // drawing: the tick after it leaves the render count alone.
    EXPECT_FALSE(studio.SetItem("hat", "crown"));
    EXPECT_FALSE(studio.SetItem("hat", "sea_coat"));
    studio.Tick(0.001f);
    EXPECT_EQ(studio.Renders(), renders);
    EXPECT_TRUE(studio.SetItem("cloak", "admiral_cloak"));
    EXPECT_EQ(studio.State().cloak, "admiral_cloak");
    studio.Tick(0.001f);  // a change draws at once, whatever the frame cap
    EXPECT_EQ(studio.Renders(), renders + 1);
    EXPECT_GT(Covered(studio), bare);
}

TEST(LookPreview, RedrawsAtMostAtItsFrameRateAndLeavesTheWorldsLightAlone) {
    FleetScene scene({"sloop"});
    // The frame cap is shared by all studios, so it is kept here and put back at the end.
    const int keepFps = AvatarPreview3D::MaxFps;
    AvatarPreview3D::MaxFps = 10;
    ShaderGlobals().Set("_Curve", 0.25f);
    Studio studio(AvatarState{}, 0, 0);
    ASSERT_TRUE(studio.Ok());
    // Building the studio must leave the global shader value as the world had set it.
    EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat("_Curve"), 0.25f);
    const int first = studio.Renders();
    for (int frame = 0; frame < 60; ++frame) {
        scene.Frame();  // a second of frames
        studio.Tick(-1);
    }
    // At 10 pictures a second, this one second of 60 frames should give about ten; the bounds
    // leave room for where the first one falls.
    EXPECT_GE(studio.Renders() - first, 8);
    EXPECT_LE(studio.Renders() - first, 11);
    AvatarPreview3D::MaxFps = keepFps;
}

TEST(LookPreview, ADragTurnsHimAndDisposingTwiceIsHarmless) {
    FleetScene scene({"sloop"});
    Studio studio(AvatarState{}, 0, 0);
    ASSERT_TRUE(studio.Ok());
    EXPECT_FLOAT_EQ(studio.Yaw(), AvatarPreview3D::StartYaw);
    studio.Drag(100);
    for (int frame = 0; frame < 60; ++frame)
        studio.Tick(1.0f / 60);
    // A drag of 100 turns him 45 degrees, 0.45 for each unit, here after a second of ticks.
    EXPECT_NEAR(studio.Yaw(), AvatarPreview3D::StartYaw + 45, 1);
    studio.Dispose();
    studio.Dispose();
    EXPECT_FALSE(studio.Ok());
    EXPECT_EQ(ShipCrew::StudioCam, nullptr);
    // A disposed studio still answers calls: Ok is false and items are refused, even one that
    // takes a hat off.
    EXPECT_FALSE(studio.SetItem("hat", "none"));
}

TEST(LookPreview, TakesTheHighestLayerThatNothingIsOn) {
    FleetScene scene({"sloop"});
    const int free = AvatarPreview3D::FreeLayer();
    EXPECT_GE(free, 24);
    std::vector<SceneObject*> taken;
    for (int layer = 24; layer <= 31; ++layer) {
        taken.push_back(&SceneObject::Create("taken"));
        taken.back()->layer = layer;
    }
    // With something on every layer from 24 to 31, the search has no free one left and falls back
    // to 31.
    EXPECT_EQ(AvatarPreview3D::FreeLayer(), 31);
    taken.front()->Destroy();
    taken.erase(taken.begin());
    for (SceneObject* object : taken)
        object->Destroy();
}

}  // namespace
}  // namespace Korvane
