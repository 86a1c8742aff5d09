/*
 * Feeds synthetic taps, drags, typing and wheel turns to an offscreen engine and checks what the
 * widgets answer. A test registers layers whose callbacks call the widgets and note the answers in
 * a string or counter. The input calls of the engine run those callbacks, so the record can be
 * compared right after them. The layer numbered -1 stands above the one numbered 0.
 */
#include "engine/gui/widgets.h"

#include "core/log.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/input/synthetic.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

class WidgetsTest : public testing::Test {
protected:
    OffscreenEngine engine{200, 200};
    std::string taps;
};

TEST_F(WidgetsTest, TapGoesToOneButtonOfTheTopmostLayer) {
    Gui::AddLayer(-1, [&] {
        if (Gui::Tapped({0, 0, 50, 50})) taps += "top ";
        if (Gui::Tapped({0, 0, 50, 50})) taps += "second ";
        if (Gui::Tapped({50, 0, 50, 50}, false)) taps += "disabled ";
        if (Gui::PointerIn({100, 0, 50, 50})) Gui::ConsumePointer();
    });
    Gui::AddLayer(0, [&] {
        if (Gui::Tapped({0, 0, 200, 50})) taps += "below ";
    });
    // Two buttons cover 49, yet one answers. 50 is the shared edge and belongs to the right-hand
    // rectangle, or "top " would be noted twice.
    for (const float x : {49, 50, 125})
        engine.Tap({x, 25});
    EXPECT_EQ(taps, "top below ");
}

TEST_F(WidgetsTest, PressAndReleaseMustFallOnTheSameButton) {
    Gui::AddLayer(0, [&] {
        if (Gui::Tapped({0, 0, 50, 50})) taps += "left ";
        if (Gui::Tapped({50, 0, 50, 50})) taps += "right ";
    });
    engine.Drag({25, 25}, {75, 25});
    engine.Drag({25, 150}, {25, 25});
    // Press and release are 30 apart both ways but stay within the right button, so this one
    // counts.
    engine.Drag({60, 10}, {90, 40});
    EXPECT_EQ(taps, "right ");
}

TEST_F(WidgetsTest, LayerMayCloseItselfOrThrow) {
    std::optional<GuiLayer> dialog;
    dialog.emplace(-1, [&] {
        // The callback destroys the layer that is running it.
        if (Gui::Button({0, 0, 80, 40}, "Close", {})) dialog.reset();
    });
    Gui::AddLayer(0, [] {
        // The group is still open when the exception leaves the callback, so unwinding has to
        // close it.
        const Gui::Group group({100, 100, 5, 5});
        throw std::runtime_error("broken screen");
    });
    const Log::Capture log;
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Close"));
    EXPECT_FALSE(Gui::FindText("Close"));
    EXPECT_EQ(log.CountContaining("broken screen"), 1);
}

TEST_F(WidgetsTest, FieldTakesTypingOnlyWhileItHasTheFocus) {
    for (const bool onlyRepaints : {false, true}) {
        std::string name;
        int submitted = 0;
        const GuiLayer layer(0, [&] {
            if (onlyRepaints && !Gui::Repainting()) return;
            submitted += Gui::TextField({0, 0, 200, 30}, name, 4, {});
        });
        engine.Type("before");
        engine.Tap({10, 10});
        engine.Type("Анна-Мария");
        // The limit of 4 counts characters, not bytes: "Анна" is kept of the typing, and Backspace
        // leaves "Анн". One more letter would fit, so "outside" and "after" are kept out by the
        // lost focus alone.
        engine.Press(Key::Backspace);
        engine.Tap({10, 100});
        engine.Type("outside");
        engine.Tap({10, 10});
        engine.Press(Key::Enter);
        engine.Type("after");
        EXPECT_EQ(name, "Анн");
        EXPECT_EQ(submitted, 1);
    }
}

TEST_F(WidgetsTest, ListScrollsByDragAndWheelWithoutTapping) {
    float offset = 0;
    Gui::AddLayer(0, [&] {
        const Gui::ScrollView list({0, 0, 100, 100}, offset, 500);
        for (int row = 0; row < 2; ++row) {
            if (Gui::Tapped(Rect(0, row * 250, 80, 250))) taps += std::to_string(row);
        }
    });
    // Row 0 reaches down to 250, but the view ends at 100, so a tap at 150 misses it.
    engine.Tap({40, 150});
    engine.Drag({40, 90}, {40, 30});
    EXPECT_NEAR(offset, 55, 6);
    EXPECT_EQ(taps, "");

    Synthetic::TurnWheel(-100);
    engine.Frame();
    // The offset stops at 500 - 100 = 400. The tap at 50 then falls at 450 in the content, which
    // is row 1.
    EXPECT_EQ(offset, 400);
    engine.Tap({40, 50});
    EXPECT_EQ(taps, "1");
}

}  // namespace
}  // namespace Korvane
