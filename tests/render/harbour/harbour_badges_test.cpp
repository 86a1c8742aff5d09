#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "render/harbour/harbour_scene.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane::PortHarbor {
namespace {

// The badge over a building is where the harbour's camera shows the point over its roof.
TEST(HarbourBadges, FollowTheHarboursCamera) {
    OffscreenEngine engine(1280, 720);
    scene = {};
    SceneObject& root = SceneObject::Create("Harbour");
    root.SetPosition({100, 50, 0});
    scene.root = root;
    scene.elemPos[PortElem::Market] = {0, 20, SeaZ - 2, 10};
    scene.elemPos[PortElem::Tavern] = {0, -400, SeaZ - 2, 10};  // behind the camera
    const Vec3 overRoof(100, 70, SeaZ - 2 - 11);

    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetPosition(overRoof + Vec3(0, -80, -30));
    eye.LookAt(overRoof);
    Camera& camera = eye.Add<Camera>();
    ConnectHooks();
    Cam.Connect([&]() -> Camera* { return &camera; });

    const std::optional<Vec2> market = ElemOnScreen(PortElem::Market);
    ASSERT_TRUE(market);
    EXPECT_NEAR(market->x, 640, 1);
    EXPECT_NEAR(market->y, 360, 1);
    // Turned to the left, the camera shows it to the right of the middle.
    eye.LookAt(overRoof + Vec3(-20, 0, 0));
    EXPECT_GT(ElemOnScreen(PortElem::Market)->x, 660);
    EXPECT_FALSE(ElemOnScreen(PortElem::Tavern));
    EXPECT_FALSE(ElemOnScreen(PortElem::Bank));  // not built
    Cam.Connect([]() -> Camera* { return nullptr; });
    EXPECT_FALSE(ElemOnScreen(PortElem::Market));
    scene = {};
}

}  // namespace
}  // namespace Korvane::PortHarbor
