// A small offscreen picture of the map from above: a pixel to a unit, the origin in the middle.
#pragma once

#include "core/files.h"
#include "engine/assets/resources.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"

#include <GLES3/gl3.h>
#include <gmock/gmock.h>

namespace Korvane {

inline constexpr Color Red{1, 0, 0};
inline constexpr Color Green{0, 1, 0};
inline constexpr Color Blue{0, 0, 1};

// GoogleTest finds this by argument-dependent lookup and uses it to show colours in failure
// messages.
inline void PrintTo(const Color& color, std::ostream* out) {
    *out << "#" << ToHexRgb(color);
}

// Leaves room for rounding to 8 bits and ignores alpha: 5/255 off in one channel is 0.0196 and
// passes, 6/255 is 0.0235 and fails.
MATCHER_P(LooksLike, expected, "looks like #" + ToHexRgb(expected)) {
    const Color difference = arg - expected;
    return Length(Vec3(difference.r, difference.g, difference.b)) < 0.02f;
}

class RenderTest : public testing::Test {
protected:
    static constexpr int Side = 64;

    void SetUp() override {
        OpenWindow();
        Resources::SetOverlay(assets.Root());
        camera = &AddCamera();
    }

    // The error check and the scene's clearing come first, while the graphics context still
    // exists. The signals, shader globals, render scale and overlay are shared by the whole
    // process and would otherwise carry over into the next test.
    void TearDown() override {
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        Scene::Clear();
        Camera::BeforeRender.DisconnectAll();
        Camera::AfterRender.DisconnectAll();
        ShaderGlobals().Clear();
        Rendering::SetRenderScale(1);
        Resources::SetOverlay({});
        CloseWindow();
    }

    static void OpenWindow() {
        Window::Open({.width = Side, .height = Side, .offscreen = true});
        Gpu::Start();
    }

    static void CloseWindow() {
        Gpu::Stop();
        Window::Close();
    }

    static Camera& AddCamera() {
        Camera& added = SceneObject::Create("camera").Add<Camera>();
        added.orthographic = true;
        // Half of 64 is 32 units above and below the centre, which makes one unit one pixel; the
        // square window gives the same across.
        added.orthoHalfHeight = Side / 2;
        added.Object().SetPosition({0, 0, -20});
        return added;
    }

    static MaterialPtr Paint(Color color, std::string_view shader = "Engine/Unlit") {
        MaterialPtr material = Material::Create(shader);
        material->SetColor(color);
        return material;
    }

    static MeshRenderer& AddSquare(Vec3 center, float size, MaterialPtr material) {
        SceneObject& object = SceneObject::Create("square");
        object.SetPosition(center);
        object.SetLocalScale(size);
        return object.Add<MeshRenderer>(Primitives::Quad(), std::move(material));
    }

    // Runs one whole frame with a step of 0.02 seconds. The screen is read after the cameras have
    // drawn and before the frame ends, and Scene::EndFrame then carries out any destruction that
    // was put off.
    void DrawFrame() {
        Window::BeginFrame();
        Scene::Update(0.02);
        Rendering::DrawCameras();
        picture = Rendering::ReadScreen();
        Rendering::EndFrame();
        Scene::EndFrame();
    }

    // Counted from the middle of the picture, y up.
    Color At(int x, int y) const { return picture.At(Side / 2 + x, Side / 2 + y); }

    TempFolder assets;
    // The scene owns the camera, so this pointer is good only until TearDown clears the scene.
    Camera* camera = nullptr;
    Image picture;
};

}  // namespace Korvane
