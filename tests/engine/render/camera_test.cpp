/*
 * Draws small scenes of coloured squares and checks single pixels, projections and the number of
 * draws. World x runs east, y north and z down, away from the map camera. At counts from the
 * middle of the picture, and in the map view a world unit is a pixel. Settings on the fixture's
 * camera take effect at the next DrawFrame, which the tests read back at once. The last tests
 * cover pictures drawn small under a veil and reused over several frames.
 */
#include "engine/render/draw.h"
#include "engine/render/render_texture.h"
#include "render_fixture.h"

#include <algorithm>

namespace Korvane {
namespace {

using CameraTest = RenderTest;

TEST_F(CameraTest, OnTheMapEastIsRightAndNorthIsUp) {
    AddSquare({20, 0, 10}, 8, Paint(Red));
    AddSquare({0, 20, 10}, 8, Paint(Green));
    DrawFrame();
    EXPECT_EQ(At(20, 0), Red);
    EXPECT_EQ(At(0, 20), Green);
    EXPECT_EQ(At(-20, 0), Colors::Black);
}

TEST_F(CameraTest, PointsBeyondOneEdgeOfThePictureAreOutOfIt) {
    camera->orthographic = false;
    camera->Object().SetPosition({0, 0, 0});
    camera->Object().LookAt({0, 100, 0});
    // At 100 ahead the picture is about 58 either way of its middle.
    const struct {
        const char* where;
        std::vector<Vec3> points;
        // True if all the points lie past one and the same edge, where the plane of the eye counts
        // as an edge too. Points past opposite edges give false, since what they span may cross
        // the picture.
        bool beyond;
    } cases[] = {
        {"ahead", {{0, 100, 0}, {10, 100, 5}}, false},
        {"across the picture, corners outside", {{-80, 100, 0}, {80, 100, 0}}, false},
        {"to the left", {{-70, 100, 0}, {-90, 100, 30}}, true},
        {"to the right", {{70, 100, 0}, {90, 100, -30}}, true},
        {"above and below, apart", {{0, 100, -70}, {0, 100, 70}}, false},
        {"behind the eye", {{0, -10, 0}, {200, -1, 40}}, true},
        {"from behind the eye into it", {{0, -10, 0}, {0, 100, 0}}, false},
    };
    for (const auto& [where, points, beyond] : cases)
        EXPECT_EQ(BeyondOneEdge(*camera, points), beyond) << where;
    // -65 is past the edge at 58, but the margin of 0.2 moves that edge out far enough to take it
    // in.
    EXPECT_FALSE(BeyondOneEdge(*camera, std::vector<Vec3>{{-65, 100, 0}}, 0.2f));
}

TEST_F(CameraTest, HeadingNorthEastIsToStarboardAndTheSeaBelow) {
    camera->orthographic = false;
    camera->Object().SetPosition({0, 0, 0});
    camera->Object().LookAt({0, 100, 0});
    AddSquare({30, 40, 10}, 50, Paint(Red));
    DrawFrame();
    // This pixel looks down and to the right. Its ray meets the level 10 below the eye about 35
    // ahead and 12 to the right, inside the square, which spans 15 to 65 ahead and 5 to 55 to the
    // right.
    EXPECT_EQ(At(20, -16), Red);
    EXPECT_EQ(At(-20, -16), Colors::Black);
    EXPECT_EQ(At(20, 16), Colors::Black);
}

TEST_F(CameraTest, ProjectedPointsAndRaysAgreeWithThePicture) {
    const Vec3 buoy(6, 9, 10);
    AddSquare(buoy, 4, Paint(Red));
    camera->Object().SetPosition({-5, -20, -20});
    camera->Object().LookAt({0, 0, 10});
    // The shift moves the whole picture, so each of the conversions below has to reckon with it.
    camera->lensShift = {0.5f, -0.25f};
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        DrawFrame();
        const Vec3 pixel = camera->WorldToScreen(buoy);
        EXPECT_EQ(picture.At(FloorToInt(pixel.x), FloorToInt(pixel.y)), Red);
        // The z of a screen point is its depth, which is what ScreenToWorld needs to find the way
        // back.
        EXPECT_LT(Distance(camera->ScreenToWorld(pixel, pixel.z), buoy), 1e-3f);
        const Ray ray = camera->ScreenRay(pixel);
        // The level plane through the buoy is hit at the buoy itself.
        EXPECT_LT(Distance(ray.At(ray.HitPlane(buoy, SkyDirection).value()), buoy), 1e-3f);
        EXPECT_LT(camera->WorldToScreen({-5, -60, -20}).z, 0);
        // A label goes where the picture shows the point, counted from the top; one for a point
        // behind the eye, whose projection is mirrored into the picture, is not drawn.
        EXPECT_EQ(camera->GuiPointOf(buoy), Vec2(pixel.x, camera->PixelSize().y - pixel.y));
        const Vec3 eye = camera->Object().Position();
        // This is the buoy mirrored through the eye: (-16, -49, -50). It would project onto the
        // same spot.
        EXPECT_FALSE(camera->GuiPointOf(eye - (buoy - eye)));
    }
}

// A pixel is a fifth of the float step out there, so any rounding in the world would show.
TEST_F(CameraTest, AModelAtTheMapsEdgeDoesNotShimmer) {
    camera->orthographic = false;
    // The lantern is only about 0.05 from the eye, so the near plane has to be closer than that.
    camera->nearPlane = 0.01f;
    SceneObject& ship = SceneObject::Create("ship");
    SceneObject& lantern = SceneObject::Create("lantern", &ship);
    lantern.Add<MeshRenderer>(Primitives::Cube(), Paint(Red));
    lantern.SetLocalPosition({0.0051f, 0.0013f, 0});
    lantern.SetLocalRotation(Euler(20, 30, 40));
    lantern.SetLocalScale(0.02f);
    const auto pictureAt = [&](Vec3d place) {
        ship.SetExactPosition(place);
        // Ship and camera move together in double precision, so their distance stays the same and
        // so should each byte of the picture.
        camera->Object().SetExactPosition(place + Vec3d(0.0007, 0, -0.05));
        DrawFrame();
        return picture.bytes;
    };
    const auto atHome = pictureAt({0, 0, 10});
    // Without this check, two empty pictures would pass as equal.
    ASSERT_EQ(At(4, 0), Red);
    // Floats near 39990 are about 0.0039 apart. Steps of 0.0013 therefore fall between them as
    // well as on them.
    for (int step = 0; step < 8; ++step) {
        EXPECT_TRUE(pictureAt({39990 + step * 0.0013, 18000, 10}) == atHome) << step;
    }
}

TEST_F(CameraTest, CamerasStackByDepthAndSeeOnlyTheirLayers) {
    AddSquare({0, 0, 0}, 40, Paint(Red));
    AddSquare({0, 0, 10}, 10, Paint(Green)).Object().layer = 29;
    camera->depth = 1;
    camera->layerMask = LayerBit(29);
    // Clearing the depth alone keeps the red of the camera below, and lets the green at 10 show
    // over the red at 0 although it is farther away.
    camera->clear = Clear::Depth;
    AddCamera().layerMask = LayerBit(0);
    DrawFrame();
    EXPECT_EQ(At(0, 0), Green);
    EXPECT_EQ(At(15, 0), Red);

    // The upper camera now wipes the colours as well, so drawing the lower one would be wasted.
    camera->clear = Clear::ColorAndDepth;
    DrawFrame();
    EXPECT_EQ(At(15, 0), Colors::Black);
    EXPECT_EQ(Gpu::Stats().draws, 1) << "the picture that is wiped is not drawn";
}

TEST_F(CameraTest, WithoutACameraTheLastPictureDoesNotLinger) {
    camera->background = Blue;
    DrawFrame();
    camera->SetEnabled(false);
    DrawFrame();
    EXPECT_EQ(At(0, 0), Colors::Black);
}

TEST_F(CameraTest, WhatIsOutOfViewIsNotDrawnUnlessTheCullingIsWidened) {
    camera->orthographic = false;
    AddSquare({40, 0, 10}, 4, Paint(Red));
    AddSquare({0, 0, -40}, 4, Paint(Red));
    DrawFrame();
    EXPECT_EQ(Gpu::Stats().draws, 0);
    // The first square is off to the side and comes within 120 degrees. The second is behind the
    // camera, so one draw is expected and not two.
    camera->cullingProjection = PerspectiveProjection(120, 1, 0.3f, 1000);
    DrawFrame();
    EXPECT_EQ(Gpu::Stats().draws, 1);
}

TEST_F(CameraTest, HooksSurroundEachCameraAndMayDrawForIt) {
    std::string calls;
    const MaterialPtr red = Paint(Red);
    Camera::BeforeRender.Connect([&](Camera& drawn) {
        calls += "(";
        // A mesh drawn from the hook belongs to the camera about to render. The second camera does
        // not draw it again, hence the single draw at the end.
        if (&drawn == camera) DrawMesh(Primitives::Quad(), red, Placement({0, 0, 0}, {}, Vec3(8)));
    });
    Camera::AfterRender.Connect([&](Camera&) { calls += ")"; });
    AddCamera().clear = Clear::Nothing;
    DrawFrame();
    EXPECT_EQ(calls, "()()");
    EXPECT_EQ(At(0, 0), Red);
    EXPECT_EQ(Gpu::Stats().draws, 1);
}

TEST_F(CameraTest, RendersByHandIntoATextureWithSmoothEdges) {
    // The square spans 8.5 to 24.5 in y, so its upper and lower edges cut through the middle of
    // pixels. With 4 samples that makes 2 x 16 = 32 partly covered pixels, with 1 sample none. Its
    // sides fall between pixels and add nothing.
    AddSquare({0, 16.5f, 0}, 16, Paint(Red));
    AddSquare({0, 16, 5}, 4, Paint(Green));
    // A disabled camera is left out of the frame, but Render still works when called by hand.
    camera->SetEnabled(false);
    camera->background = Colors::Clear;
    for (const auto& [samples, edges] : {std::pair(1, 0), std::pair(4, 32)}) {
        camera->target = RenderTexture::Create(Side, Side, samples);
        camera->Render();
        picture = camera->target->ReadBack();
        EXPECT_EQ(At(0, 16), Red);
        EXPECT_EQ(At(0, -16), Colors::Clear);
        const auto isPartial = [](uint8_t byte) { return byte > 0 && byte < 255; };
        EXPECT_EQ(std::ranges::count_if(picture.bytes, isPartial), 2 * edges) << "red and alpha";
    }
}

TEST_F(CameraTest, ARenderScaleBlursThePictureButMovesNothing) {
    AddSquare({16, 16, 0}, 16, Paint(Red));
    Rendering::SetRenderScale(0.5f);
    DrawFrame();
    EXPECT_EQ(At(16, 16), Red);
    EXPECT_EQ(At(16, -16), Colors::Black);
    // The small picture has pixels two wide, with middles at 7 (black) and 9 (red) around the edge
    // at 8. The full pixel has its middle at 8.5, and (8.5 - 7) / 2 = 0.75 of red.
    EXPECT_THAT(At(8, 16), LooksLike(Color(0.75f, 0, 0)));
    // Screen positions stay in full pixels: 32 + 16 = 48.
    EXPECT_FLOAT_EQ(camera->WorldToScreen({16, 16, 0}).x, 48);
}

TEST_F(CameraTest, AVeilCoarsensTheNextPictureOnly) {
    AddSquare({16, 16, 0}, 16, Paint(Red));
    Rendering::Veil();
    DrawFrame();
    EXPECT_EQ(At(16, 16), Red);
    // The pixel just inside the edge at 8 tells a coarse picture from a sharp one.
    EXPECT_NE(At(8, 16), Red);
    DrawFrame();
    EXPECT_EQ(At(8, 16), Red);
}

// Each case changes the scene after a veiled picture is drawn, and says whether the next veiled
// frame shows it.
TEST_F(CameraTest, AVeiledPictureIsKeptUntilItIsOldOrItsCameraMoves) {
    struct Case {
        std::string_view change;
        std::function<void(Camera&)> make;
        bool shown;
    };
    const std::vector<Case> cases{
        {"nothing the camera sees", [](Camera&) {}, false},
        {"a zoom of a tenth of a pixel", [](Camera& seer) { seer.orthoHalfHeight *= 1.01f; },
         false},
        {"a zoom of a pixel", [](Camera& seer) { seer.orthoHalfHeight *= 1.08f; }, true},
        {"a turn of a pixel",
         [](Camera& seer) { seer.Object().SetRotation(seer.Object().Rotation() * Euler(4, 4, 4)); },
         true},
        {"the eye a step aside",
         [](Camera& seer) { seer.Object().SetPosition(seer.Object().Position() + Vec3(0.1f)); },
         true},
        {"what it sees", [](Camera& seer) { seer.layerMask = LayerBit(1); }, true},
        {"another camera over it", [](Camera&) { AddCamera().clear = Clear::Nothing; }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        // Each case starts from an empty scene, or the camera added by one would stay for the
        // next. The fixture's pointer has to be set anew, since the old camera is gone.
        Scene::Clear();
        camera = &AddCamera();
        MeshRenderer& square = AddSquare({16, 16, 0}, 16, Paint(Red));
        Rendering::Veil();
        DrawFrame();
        Rendering::Veil();
        DrawFrame();
        ASSERT_EQ(At(16, 16), Red);
        // The square moves in each case. If its old place is still red, the kept picture was
        // shown; if not, the scene was drawn again.
        square.Object().SetPosition({-16, -16, 0});
        test.make(*camera);
        Rendering::Veil();
        DrawFrame();
        EXPECT_EQ(At(16, 16) != Red, test.shown);
    }
}

TEST_F(CameraTest, AKeptPictureIsDrawnAgainWhenOldAndAtOnceWhenTheVeilLifts) {
    MeshRenderer& square = AddSquare({16, 16, 0}, 16, Paint(Red));
    const auto drawnSquares = [&](int frames, bool veiled) {
        int drawn = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (veiled) Rendering::Veil();
            DrawFrame();
            drawn += Gpu::Stats().draws - 1;  // the stretch of the small picture is one
        }
        return drawn;
    };
    DrawFrame();
    EXPECT_EQ(drawnSquares(1, true), 1) << "the first veiled picture";
    // After a redraw the picture is kept for VeilKeptFrames frames and drawn again in the next, so
    // two such rounds make two draws.
    EXPECT_EQ(drawnSquares(2 * (Rendering::VeilKeptFrames + 1), true), 2);

    square.Object().SetPosition({-16, -16, 0});
    Rendering::Veil();
    // This veiled frame may still show the square in its old place. The one after it has no veil
    // and must show the new place without waiting for the kept picture to grow old.
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(At(16, 16), Colors::Black) << "the frame after the veil";
    EXPECT_EQ(At(-16, -16), Red);
}

}  // namespace
}  // namespace Korvane
