#include "engine/loop/engine.h"

#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/gui/text.h"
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

}  // namespace
}  // namespace Korvane
