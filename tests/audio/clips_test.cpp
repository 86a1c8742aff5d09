// Every synthesised clip of the sea: as long as its recipe says, peaking where it normalises to,
// loud enough to hear and never clipping.
#include "audio/sea/recipes.h"
#include "audio/synth/tunes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Korvane {
namespace {

using Synth::Buffer;

struct Measure {
    float peak = 0;
    double rmsDb = 0;
};

Measure Measured(const Buffer& clip) {
    Measure m;
    double sum = 0;
    for (const float x : clip) {
        m.peak = std::max(m.peak, std::abs(x));
        sum += double(x) * x;
    }
    m.rmsDb = 20 * std::log10(std::sqrt(sum / double(clip.size())));
    return m;
}

struct Recipe {
    const char* name;
    std::function<Buffer()> make;
    size_t length;
    float peak;    // what the recipe normalises to; 0 for a bed brought to an RMS instead
    double rmsDb;  // its loudness, in dBFS
};

// The beds' loudness is their recipe's RMS of 0.16 (−15.9 dBFS), a little less for the clipping
// and the loop's crossfade. The others' is what the recipes gave when they were written: a wrong
// envelope, a dropped layer or a filter gone astray moves a clip by more than two decibels.
const Recipe Recipes[] = {
    {"sea_loop", SeaSfx::SeaLoop, 264600, 0, -16.1},
    {"wind_loop", SeaSfx::WindLoop, 132300, 0, -16.3},
    {"oar_loop", [] { return SeaSfx::OarLoop(); }, 105840, 0.85f, -25.9},
    {"creak0", [] { return SeaSfx::Creak(0); }, 26019, 0.8f, -17.9},
    {"creak1", [] { return SeaSfx::Creak(1); }, 32634, 0.8f, -18.8},
    {"creak2", [] { return SeaSfx::Creak(2); }, 21609, 0.8f, -19.6},
    {"flap", SeaSfx::Flap, 20947, 0.85f, -20.3},
    {"bell", SeaSfx::Bell, 85995, 0.8f, -18.7},
    {"gull0", [] { return SeaSfx::Gull(0); }, 47407, 0.7f, -14.9},
    {"gull1", [] { return SeaSfx::Gull(1); }, 48068, 0.7f, -15.0},
    {"pulley", SeaSfx::Pulley, 44100, 0.8f, -20.4},
    {"anchor", SeaSfx::Anchor, 57329, 0.85f, -18.7},
    {"hit", SeaSfx::Hit, 15435, 0.9f, -21.1},
    {"splash", SeaSfx::Splash, 24255, 0.85f, -18.4},
    {"cannon_heavy0", [] { return SeaSfx::Cannon(SeaSfx::Calibre::Heavy, 0); }, 48510, 0.95f,
     -18.2},
    {"cannon_heavy1", [] { return SeaSfx::Cannon(SeaSfx::Calibre::Heavy, 1); }, 48510, 0.95f,
     -16.5},
    {"cannon_med", [] { return SeaSfx::Cannon(SeaSfx::Calibre::Medium, 0); }, 28664, 0.92f, -18.1},
    {"cannon_light", [] { return SeaSfx::Cannon(SeaSfx::Calibre::Light, 0); }, 16537, 0.92f, -19.1},
    {"wave_echo", SeaSfx::WaveEcho, 30870, 0.7f, -18.5},
    {"lute_theme", [] { return Synth::LuteTheme()->Build(); }, 352800, 0.7f, -14.9},
    {"battle_drums", [] { return Synth::BattleDrums()->Build(); }, 264600, 0.8f, -12.8},
    {"shanty0", [] { return Synth::Shanty(0)->Build(); }, 364975, 0.8f, -17.9},
    {"shanty1", [] { return Synth::Shanty(1)->Build(); }, 325152, 0.8f, -18.4},
};

TEST(SeaClips, EachHasItsLengthPeakAndLoudness) {
    for (const Recipe& recipe : Recipes) {
        SCOPED_TRACE(recipe.name);
        const Buffer clip = recipe.make();
        const Measure m = Measured(clip);
        std::printf("%-14s %7zu samples  peak %.3f  RMS %6.1f dBFS\n", recipe.name, clip.size(),
                    m.peak, m.rmsDb);
        EXPECT_EQ(clip.size(), recipe.length);
        EXPECT_LT(m.peak, 1.0f) << "it clips";
        if (recipe.peak > 0) {
            EXPECT_NEAR(m.peak, recipe.peak, 1e-5f);
        }
        EXPECT_NEAR(m.rmsDb, recipe.rmsDb, 2);
        for (const float x : clip) {
            ASSERT_TRUE(std::isfinite(x));
        }
    }
}

TEST(SeaClips, BedsLoopWithoutASeam) {
    using Make = Buffer (*)();
    const std::pair<const char*, Make> beds[] = {{"sea", SeaSfx::SeaLoop},
                                                 {"wind", SeaSfx::WindLoop}};
    for (const auto& [name, make] : beds) {
        SCOPED_TRACE(name);
        const Buffer clip = make();
        // The step from the last sample round to the first is no larger than the steps inside.
        double steps = 0;
        for (size_t i = 1; i < clip.size(); ++i) {
            steps += std::abs(clip[i] - clip[i - 1]);
        }
        const double typical = steps / double(clip.size() - 1);
        EXPECT_LT(std::abs(clip.front() - clip.back()), 6 * typical + 1e-4);
    }
}

TEST(SeaClips, AreTheSameOnEveryRunAndDifferBySeed) {
    EXPECT_EQ(SeaSfx::Creak(0), SeaSfx::Creak(0));
    EXPECT_EQ(Synth::Shanty(1)->Build(), Synth::Shanty(1)->Build());
    const Buffer heavy0 = SeaSfx::Cannon(SeaSfx::Calibre::Heavy, 0);
    EXPECT_NE(heavy0, SeaSfx::Cannon(SeaSfx::Calibre::Heavy, 1));
    EXPECT_NE(SeaSfx::Gull(0), SeaSfx::Gull(1));
}

TEST(SeaClips, TheBellStrikesTwice) {
    const Buffer bell = SeaSfx::Bell();
    const auto energy = [&](int from, int count) {
        double sum = 0;
        for (int i = from; i < from + count; ++i) {
            sum += double(bell[i]) * bell[i];
        }
        return sum;
    };
    // The second strike at sample 13671 lifts the ring above what it had decayed to.
    EXPECT_GT(energy(13671, 441), 1.5 * energy(13671 - 441, 441));
    // Both have rung down by the end, which fades to silence.
    EXPECT_EQ(bell.back(), 0.0f);
}

TEST(SeaClips, TheFirstShantyEndsOnItsHeldTonic) {
    const Buffer song = Synth::Shanty(0)->Build();
    const double beat = 14380.435546875;
    const auto rms = [&](double from, double to) {
        double sum = 0;
        for (auto i = size_t(from); i < size_t(to); ++i) {
            sum += double(song[i]) * song[i];
        }
        return std::sqrt(sum / (to - from));
    };
    // Three beats of the tonic, then a beat's rest in which only the room's echo lingers.
    const double held = rms(20.2 * beat, 22.8 * beat);
    const double rest = rms(23.5 * beat, 24 * beat);
    EXPECT_GT(held, 4 * rest);
}

}  // namespace
}  // namespace Korvane
