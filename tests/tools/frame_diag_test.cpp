// The frame diagnostics' summary: what counts as slow, how far back it looks, and its reset.
#include "tools/frame_diag.h"

#include <gmock/gmock.h>

namespace Korvane::FrameDiag {
namespace {

TEST(FrameDiag, SumsUpTheLastMinuteOfFrames) {
    Ring ring;
    ring.Record(500, 0);  // more than a minute before the summary: left out
    for (const float ms : {16.0f, 50.0f, 100.0f, 34.0f})
        ring.Record(ms, 61);
    ring.Summarise(70);
    EXPECT_EQ(ring.Last().Slow, 2);   // 50 counts, though the line says ">50"
    EXPECT_EQ(ring.Last().Hitch, 1);  // and a hitch is slow too
    EXPECT_EQ(ring.Last().Worst, 100);
    EXPECT_EQ(ring.Line(), "avg 50 ms · >50: 2 · >100: 1 · worst 100 ms / 60 s");
}

TEST(FrameDiag, AResetForgetsWhatCameBefore) {
    Ring ring;
    for (int frame = 0; frame < Ring::Size + 10; ++frame)
        ring.Record(120, 1);
    ring.Reset();
    EXPECT_EQ(ring.Line(), "avg 0 ms · >50: 0 · >100: 0 · worst 0 ms / 60 s");
    ring.Record(20, 2);
    ring.Summarise(2);
    EXPECT_EQ(ring.Line(), "avg 20 ms · >50: 0 · >100: 0 · worst 20 ms / 60 s");
}

}  // namespace
}  // namespace Korvane::FrameDiag
