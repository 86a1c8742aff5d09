#include "engine/loop/engine.h"

#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// As an answer from the server that comes while the 3D views are being drawn.
TEST(Frame, WhatComesInBeforeTheScreensShowsInTheSameFrame) {
    OffscreenEngine engine(200, 100);
    std::string held = "In hold 0";
    const GuiLayer screen(0, [&] { Gui::Label({0, 0, 200, 40}, held, {}, Colors::White); });
    Engine::BeforeScreens.Connect([&] { held = "In hold 10"; });
    const AtScopeExit disconnecting([] { Engine::BeforeScreens.Disconnect(); });
    engine.Frame();
    EXPECT_TRUE(Gui::FindText("In hold 10"));
}

// The driver may still be filling a frame's pixels when the next one begins; a picture read after
// a frame must be that frame's, whole, and never the one before. The thick frames overlay the
// screen many times over, so that their last quads are still being drawn as the frame ends.
TEST(Frame, ThePictureReadAfterAFrameIsThatFrameWhole) {
    OffscreenEngine engine(256, 128);
    Camera& camera = SceneObject::Create("camera").Add<Camera>();
    struct Case {
        Color sky, last;
        int layers;
    };
    const Case cases[] = {{{1, 0, 0}, {0, 0, 1}, 1},
                          {{0, 1, 0}, {1, 1, 0}, 400},
                          {{0, 0, 1}, {1, 0, 1}, 1},
                          {{1, 1, 1}, {0, 1, 1}, 400}};
    const Case* drawing = &cases[0];
    const GuiLayer screen(0, [&] {
        for (int layer = 1; layer < drawing->layers; ++layer)
            Gui::Fill({128, 0, 128, 128}, Colors::Grey.WithAlpha(0.5f));
        Gui::Fill({128, 0, 128, 128}, drawing->last);
    });
    for (const Case& frame : cases) {
        drawing = &frame;
        camera.background = frame.sky;
        engine.Frame();
        EXPECT_EQ(engine.Pixel(10, 64), ToColor32(frame.sky)) << frame.layers;
        EXPECT_EQ(engine.Pixel(250, 64), ToColor32(frame.last)) << frame.layers;
    }
    camera.Object().Destroy();
    Scene::EndFrame();
}

}  // namespace
}  // namespace Korvane
