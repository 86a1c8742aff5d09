// The whole engine with no display, for tests and benchmarks that draw:
//
//     OffscreenEngine engine;
//     Gui::AddLayer(0, [] { Gui::Fill({0, 0, 10, 10}, Colors::White); });
//     engine.Frame();
//     EXPECT_EQ(engine.Pixel(5, 5), (Color32{255, 255, 255, 255}));
//     engine.SavePicture("fill");
//
// Positions are pixels from the top left. Only one may live at a time.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/assets/image.h"
#include "engine/input/key.h"
#include "engine/loop/engine.h"
#include "support/temp_profile.h"

#include <optional>
#include <string_view>

namespace Korvane {

class OffscreenEngine {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    explicit OffscreenEngine(int width = 1280, int height = 720);

    // Runs frames of `FrameSeconds` each, without waiting.
    void Frame(int count = 1);

    // Of the last frame. In the Image, as in all, row 0 is the bottom.
    const Image& Picture();
    Color32 Pixel(int x, int y);

    // Writes pictures/NAME.png in the build folder, and gives its path.
    Path SavePicture(std::string_view name);

    // These act through real input events, and run the frames that it takes to see the result.
    void Tap(Vec2 position);
    bool Tap(std::string_view drawnText);  // false when the last frame did not show it
    void Drag(Vec2 from, Vec2 to);
    void Type(std::string_view text);
    void Press(Key key);

private:
    TempProfile profile_;
    Engine::Session session_;
    std::optional<Image> picture_;
};

}  // namespace Korvane
