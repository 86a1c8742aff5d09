/*
 * Renders small frames and reads back single pixels to check that the sea is drawn where SeaWaves
 * says it lies. The fixture brings up a heavy sea and stops time; ChipAt then places a red quad at
 * a height measured from the wave and returns the colour seen there. Red means the water is behind
 * the chip. The stencil set on the shared material tells open water, hull and cap apart.
 */
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/map_plane.h"
#include "map/sea/sea_waves.h"
#include "stage/ship_water.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

constexpr Color32 Red{255, 0, 0, 255};

// A heavy sea, held still, seen from nearly overhead.
class SeaSurface : public testing::Test {
protected:
    void SetUp() override {
        // Offsets reach 11 in x, so from 39995 some chips lie past the seam at x = 40000, where
        // the map wraps.
        scene.PutToSea({39995, 9000}, 40);
        scene.seat.fleet.Hidden = true;
        scene.SetSea(7, 0.2f, 215);
        scene.ShowDeck(0, 78, 25);
        scene.Frame(10);
        // Time stops only after ten frames have run; the height that ChipAt reads must still hold
        // in the frame it draws next.
        Time::Scale = 0;
        paint->SetColor(ToColor(Red));
    }
    void TearDown() override { Time::Scale = 1; }

    // Lays a red chip at that height over the waves, and gives the colour that is seen there.
    Color32 ChipAt(Vec2 offset, float clearance) {
        const Vec2 point = scene.seat.fleet.Position() + offset;
        // z falls as things rise, so a positive clearance lifts the chip above the wave and a
        // negative one sinks it.
        const Vec3 place(point, SeaLevelZ - SeaWaves::HeightAt(point) - clearance);
        SceneObject& chip = SceneObject::Create("Chip");
        chip.Add<MeshRenderer>(Primitives::Quad(), paint);
        chip.SetPosition(FleetCamera::Bent(place));
        scene.Frame();
        chip.Destroy();
        const Vec2i pixel(FleetCamera::ToGui(place).value());
        return scene.Pixel(pixel.x, pixel.y);
    }

    MapScene scene{480, 270};
    MaterialPtr paint = Material::Create("Engine/Unlit");
};

TEST_F(SeaSurface, IsDrawnAtTheHeightThatShipsFloatOn) {
    for (int angle = 0; angle < 360; angle += 40) {
        const Vec2 offset = Vec2(4, 5) + Rotated(Vec2(7, 0), angle);
        EXPECT_EQ(ChipAt(offset, 0.07f), Red) << angle;
        // The water is drawn two pixels back, which is most of this margin.
        EXPECT_NE(ChipAt(offset, -0.25f), Red) << angle;
    }
}

TEST_F(SeaSurface, IsClearOverHullsAndAbsentInsideThem) {
    const Vec2 alongside(3, -1);
    const ShipWater::Bottom bottom{scene.seat.fleet.Position() + alongside, 1, 0.5f};
    ShipWater::Bottoms.Connect([=] { return std::vector{bottom}; });
    const Color32 water = ChipAt(alongside, -0.5f);

    paint->state.stencil = {.reference = ShipWater::HullStencil, .onPass = StencilWrite::Replace};
    const Color32 overHull = ChipAt(alongside, -0.5f);
    // The chip's red of 255 shows through the water in the share 1 - WaterAlpha.
    EXPECT_NEAR(overHull.r, Lerp(255, water.r, ShipWater::WaterAlpha), 12);

    paint->state.stencil.reference = ShipWater::CapStencil;
    EXPECT_EQ(ChipAt(alongside, -0.5f), Red);
}

}  // namespace
}  // namespace Korvane
