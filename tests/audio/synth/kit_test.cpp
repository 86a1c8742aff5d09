/*
 * Checks the synthesiser's tools on small buffers whose right samples can be worked out by hand:
 * levels and fades, pings and bursts, loops, thunder, the band filter and the plucked string. Most
 * tools change the buffer they are given in place, while Loop and Thunder return a new one. Noise
 * keeps its state from call to call, so how many values a tool draws is part of what is checked.
 */
#include "audio/synth/kit.h"
#include "audio/synth/tunes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Korvane::Synth {
namespace {

TEST(SynthKit, EmptyAndSilentBuffersStaySo) {
    Buffer empty;
    Noise noise(1);
    NormPeak(empty, 0.8f);
    NormRms(empty, 0.2f);
    FadeEnds(empty, 10, 10);
    FadeTail(empty, 10);
    // With wrapping on, a place is taken modulo the buffer's length, so an empty buffer must be
    // caught before the division.
    Sea.Ping(empty, 0, 440, 1, 1, 1, true);
    Sea.Burst(empty, 0, 1, 1, 1, 0.5f, false, noise, true);
    EXPECT_TRUE(empty.empty());

    Buffer silent(100, 0.0f);
    NormPeak(silent, 0.8f);  // the floor keeps the gain finite
    for (const float x : silent) {
        EXPECT_EQ(x, 0.0f);
    }
}

TEST(SynthKit, FadesReachZeroAtTheEnds) {
    Buffer ones(10, 1.0f);
    FadeEnds(ones, 4, 2);
    EXPECT_EQ(ones.front(), 0.0f);
    // The fade in scales sample i by i / 4, so sample 2 stands at one half.
    EXPECT_FLOAT_EQ(ones[2], 0.5f);
    EXPECT_EQ(ones.back(), 0.0f);
    // The fade out covers two samples and counts from the end: the last is 0 and the one before it
    // 1 / 2.
    EXPECT_FLOAT_EQ(ones[8], 0.5f);

    Buffer shortOnes(4, 1.0f);
    FadeEnds(shortOnes, 8, 0);  // longer than the buffer: every sample by i / 8
    EXPECT_FLOAT_EQ(shortOnes[3], 3.0f / 8);
}

TEST(SynthKit, APingBeyondTheEndWrapsOnlyWhenAsked) {
    Buffer cut(100, 0.0f), looped(100, 0.0f);
    // Fifty samples, given in seconds. Starting at 150, the whole ping lies beyond a buffer of
    // 100.
    const float len = 50 / Sea.sr;
    Sea.Ping(cut, 150, 1000, 0, 1, len, false);
    Sea.Ping(looped, 150, 1000, 0, 1, len, true);
    for (const float x : cut) {
        EXPECT_EQ(x, 0.0f);
    }
    // Sample i of the ping lands at (150 + i) mod 100.
    EXPECT_FLOAT_EQ(looped[60], std::sin(TwoPi * 1000 * 10 / Sea.sr));
}

TEST(SynthKit, ABurstCutAtTheEndDrawsOnlyWhatItWrote) {
    Buffer d(10, 0.0f);
    Noise used(7), fresh(7);
    Sea.Burst(d, 4, 1, 0, 1, 1, false, used, false);  // a second long, but six samples fit
    for (int i = 0; i < 6; ++i) {
        fresh.Nz();
    }
    // Equal next values mean that both noises have drawn equally often. Draws for the samples cut
    // off would shift every sound made later from the same noise.
    EXPECT_EQ(used.Rf(), fresh.Rf());
}

TEST(SynthKit, ALoopStartsWhereItsEndLeadsOn) {
    Buffer g(30);
    for (size_t i = 0; i < g.size(); ++i) {
        g[i] = static_cast<float>(i);
    }
    // A loop of 20 with a blend of 10 needs all 30 samples.
    const Buffer loop = Loop(g, 20, 10);
    ASSERT_EQ(loop.size(), 20u);
    // After loop[19], which is g[19], playback jumps to loop[0], which is g[20], so the seam
    // follows on as the source did.
    EXPECT_FLOAT_EQ(loop[0], g[20]);
    EXPECT_FLOAT_EQ(loop[19], g[19]);
    // This would need 25 + 10 = 35 samples, and there are 30.
    EXPECT_THROW(Loop(g, 25, 10), std::invalid_argument);
}

TEST(SynthKit, ThunderIsSilentBeforeItsOnsetAndPeaksAtItsAmplitude) {
    const Buffer rumble = Sea.Thunder(22050, 3, 400, 80, 2, 0.1f, 2, 0.5f);
    // An onset of 0.1 s at 22050 samples a second is 2205 samples.
    for (int i = 0; i < 2205; ++i) {
        ASSERT_EQ(rumble[i], 0.0f);
    }
    float peak = 0;
    for (const float x : rumble) {
        peak = std::max(peak, std::abs(x));
    }
    EXPECT_FLOAT_EQ(peak, 0.5f);
}

TEST(SynthKit, TheBandFilterHoldsItsCentreWithinLimits) {
    const auto tuned = [](const Kit& kit, float f) {
        Bq band;
        band.Band(kit, f, 2);
        return band;
    };
    // A centre below 40 Hz is raised to 40. The upper limit follows the kit's rate: 9922.5 is 0.45
    // of 22050, and 19845 is 0.45 of 44100. So 12000 is held back in one kit and kept in the
    // other.
    EXPECT_EQ(tuned(Sea, 10).a1, tuned(Sea, 40).a1);
    EXPECT_EQ(tuned(Sea, 12000).a1, tuned(Sea, 9922.5f).a1);
    EXPECT_EQ(tuned(Battle, 30000).a1, tuned(Battle, 19845).a1);
    EXPECT_NE(tuned(Battle, 12000).a1, tuned(Battle, 19845).a1);

    // At its centre it passes a sine at full level.
    Bq band = tuned(Sea, 1000);
    float peak = 0;
    for (int i = 0; i < 22050; ++i) {
        const float y = band.Run(std::sin(TwoPi * 1000 * static_cast<float>(i) / Sea.sr));
        // Only the second half counts, when the filter has settled.
        if (i > 11025) peak = std::max(peak, std::abs(y));
    }
    EXPECT_NEAR(peak, 1.0f, 0.01f);
}

TEST(SynthKit, APluckRingsAtItsPitch) {
    // At 98 Hz the string is 225 slots long, so the note repeats every 225 samples.
    for (const auto& [f, period] : {std::pair{98.0f, 225}, {440.0f, 50}}) {
        Buffer d(22050, 0.0f);
        Noise noise(5);
        KsPluck(d, 0, f, 1, 1, noise);
        double same = 0, other = 0;
        for (int i = 2000; i < 6000; ++i) {
            // Multiplying the note by itself one period later gives a large positive sum if it
            // repeats there. Half a period later the sum must be smaller, which rules out a mere
            // slow drift.
            same += d[i] * d[i + period];
            other += d[i] * d[i + period / 2];
        }
        EXPECT_GT(same, 0) << f;
        EXPECT_GT(same, other) << f;
    }
}

}  // namespace
}  // namespace Korvane::Synth
