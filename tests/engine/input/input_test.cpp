/*
 * Queues synthetic mouse, finger, key and wheel input, runs a frame, and checks what Input reports
 * for that frame. State such as a press or a wheel turn belongs to one frame, so the order of
 * queueing and Frame calls matters. The last test drives a PointerTracker directly, with frame
 * lengths of its own choosing.
 */
#include "engine/input/input.h"

#include "engine/input/pointer_tracker.h"
#include "engine/input/synthetic.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

class InputTest : public testing::Test {
protected:
    OffscreenEngine engine{200, 100};
};

TEST_F(InputTest, TwoClicksWithinOneFrameAreBothReportedWithYUp) {
    for (const float x : {20, 60}) {
        Synthetic::PressMouse({x, 10});
        Synthetic::ReleaseMouse({x, 10});
    }
    // Each click gets a frame to itself, or the second would be lost to code that polls. The mouse
    // is placed from the top and reported from the bottom: 10 becomes 100 - 10 = 90.
    for (const float x : {20, 60}) {
        engine.Frame();
        ASSERT_EQ(Input::Pointers().size(), 1u);
        const Pointer& mouse = Input::Pointers().front();
        EXPECT_TRUE(mouse.began && mouse.ended);
        EXPECT_LT(glm::distance(mouse.position, Vec2(x, 90)), 1);
        EXPECT_TRUE(Input::Pressed(MouseButton::Left) && Input::Released(MouseButton::Left));
        EXPECT_FALSE(Input::Held(MouseButton::Left));
    }
    engine.Frame();
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, EveryFingerIsPolledButOnlyTheFirstMakesEvents) {
    Synthetic::PressFinger(4, {10, 10});
    Synthetic::PressFinger(5, {100, 10});
    engine.Frame();
    EXPECT_EQ(Input::Events().size(), 1u);

    Synthetic::MoveFinger(4, {15, 10});
    Synthetic::MoveFinger(4, {30, 20});
    Synthetic::ReleaseFinger(5, {110, 10});
    engine.Frame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    // Both moves of the frame add up: (10, 10) to (30, 20) gives 20 across and, with y up, -10.
    // They also make a single Drag event.
    EXPECT_LT(glm::distance(Input::Touches()[0].delta, Vec2(20, -10)), 0.01f);
    EXPECT_TRUE(Input::Touches()[1].ended);
    ASSERT_EQ(Input::Events().size(), 1u);
    EXPECT_EQ(Input::Events().front().type, InputEvent::Type::Drag);
}

TEST_F(InputTest, KeysAndWheelLastOneFrame) {
    Synthetic::PressKey(*KeyNamed("f4"));
    Synthetic::TurnWheel(-2);
    engine.Frame();
    EXPECT_TRUE(Input::Pressed(Key::F4));
    // One step of the wheel counts 120, so -2 gives -240.
    EXPECT_EQ(Input::Wheel(), -240);
    engine.Frame();
    EXPECT_TRUE(Input::Held(Key::F4) && !Input::Pressed(Key::F4));
    EXPECT_EQ(Input::Wheel(), 0);
}

TEST_F(InputTest, LineIsEditedInOrderAndByCharacters) {
    std::string line = "Ёж";
    Synthetic::Type("и|к");
    Synthetic::PressKey(Key::Backspace);
    Synthetic::Type("\tха и ещё");
    engine.Frame();
    // The "|" and the tab are dropped, Backspace takes the "к", and "ха" brings the line to five
    // characters, so the rest is cut off.
    EXPECT_TRUE(Input::EditLine(line, 5, "|"));
    EXPECT_EQ(line, "Ёжиха");
    // The first call has used up the typing of this frame.
    EXPECT_FALSE(Input::EditLine(line, 50));
}

TEST(PointerTracker, SlowFrameDoesNotTurnATapIntoALongPress) {
    std::vector<InputEvent> events;
    PointerTracker tracker(events);
    const auto heldAfter = [&](std::initializer_list<float> frames) {
        tracker.BeginFrame(1);
        EXPECT_TRUE(tracker.Press(0, {}));
        for (const float seconds : frames)
            tracker.BeginFrame(seconds);
        tracker.Release(0, {});
        return tracker.All().front().heldSeconds;
    };
    // The first frame after a press is not counted, however long it was. Of three frames of 0.25
    // the last two count, which gives 0.5.
    EXPECT_EQ(heldAfter({0.9f}), 0);
    EXPECT_EQ(heldAfter({0.25f, 0.25f, 0.25f}), 0.5f);
}

}  // namespace
}  // namespace Korvane
