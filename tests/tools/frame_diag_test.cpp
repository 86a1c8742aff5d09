// The frame diagnostics' summary: what counts as slow, how far back it looks, and its reset.
#include "tools/frame_diag.h"

#include <gmock/gmock.h>

namespace Korvane::FrameDiag {
namespace {

TEST(FrameDiag, SumsUpTheLastMinuteOfFrames) {
    Ring ring;
    ring.Record(500, 0);  // more than a minute before the summary: left out
    for (const float ms : {16.0f, 49.9f, 50.0f, 99.9f, 100.0f, 24.2f})
        ring.Record(ms, 61);
    ring.Summarise(70);
    // A frame of exactly 50 ms is slow and one of exactly 100 ms a hitch, as the line says.
    EXPECT_EQ(ring.Last().Slow, 3);
    EXPECT_EQ(ring.Last().Hitch, 1);  // and a hitch is slow too
    EXPECT_EQ(ring.Last().Worst, 100);
    EXPECT_EQ(ring.Line(), "avg 57 ms · ≥50: 3 · ≥100: 1 · worst 100 ms / 60 s");
}

TEST(FrameDiag, AResetForgetsWhatCameBefore) {
    Ring ring;
    for (int frame = 0; frame < Ring::Size + 10; ++frame)
        ring.Record(120, 1);
    ring.Reset();
    EXPECT_EQ(ring.Line(), "avg 0 ms · ≥50: 0 · ≥100: 0 · worst 0 ms / 60 s");
    ring.Record(20, 2);
    ring.Summarise(2);
    EXPECT_EQ(ring.Line(), "avg 20 ms · ≥50: 0 · ≥100: 0 · worst 20 ms / 60 s");
}

}  // namespace
}  // namespace Korvane::FrameDiag
