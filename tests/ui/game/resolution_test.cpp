/*
 * Feeds a resolution ladder with frame times of steady length on a simulated clock, so that
 * minutes of play pass at once, and checks after which spans its level rises, falls or holds.
 */
#include "ui/game/resolution.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

struct Device {
    // Gives the level afterwards.
    int Run(double seconds, float frame) {
        // The clock carries on from one run to the next and end is taken once per run, so
        // consecutive runs read as one session.
        for (const double end = now + seconds; now < end;) {
            now += frame;
            ladder.CountFrame(now, frame);
        }
        return ladder.Level();
    }

    double now = 0;
    ResolutionLadder ladder{0, 0};
};

TEST(Resolution, ALevelNeverDrawsMoreThanTheScreenHas) {
    EXPECT_EQ(ScaleOfLevel(2, 720), 1);
    EXPECT_EQ(ScaleOfLevel(3, 1080), 0.5f);
    EXPECT_EQ(ResolutionLadder(9, 0).Level(), 3);
}

TEST(Resolution, SlowFramesLowerItAStepAtATime) {
    Device device;
    EXPECT_EQ(device.Run(30, 0.025f), 0);
    EXPECT_EQ(device.Run(10, 0.03f), 1);
    EXPECT_EQ(device.Run(4, 0.03f), 1);
    EXPECT_EQ(device.Run(100, 0.03f), 3);
}

TEST(Resolution, ARaiseThatFailsIsNotRepeatedForMinutes) {
    Device device;
    EXPECT_EQ(device.Run(13, 0.03f), 1);
    EXPECT_EQ(device.Run(55, 0.016f), 1);
    EXPECT_EQ(device.Run(10, 0.016f), 0);
    EXPECT_EQ(device.Run(13, 0.03f), 1);
    // Fast frames undid the first drop within 65 seconds; after the relapse 280 are too few, and
    // 310 suffice.
    EXPECT_EQ(device.Run(280, 0.016f), 1);
    EXPECT_EQ(device.Run(30, 0.016f), 0);
}

TEST(Resolution, ATurnedScreenStartsCountingAfresh) {
    Device device;
    device.Run(12, 0.022f);
    EXPECT_EQ(device.Run(3.5, 0.03f), 0);  // one slow window of the two that lower it
    device.ladder.Clear(device.now);
    EXPECT_EQ(device.Run(3.5, 0.03f), 0);
    EXPECT_EQ(device.Run(3, 0.03f), 1);

    device.ladder.Reset(device.now);
    EXPECT_EQ(device.ladder.Level(), 0);
}

}  // namespace
}  // namespace Korvane::GameUI
