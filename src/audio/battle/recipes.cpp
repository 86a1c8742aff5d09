// The battle's single-precision clips: grape shot striking, a mast coming down, a ball through
// the rigging, barrels of powder going off, splinters, the groans of a hull, steam and fire, the
// heavy splash and the stroke of oars.
#include "audio/sea/recipes.h"
#include "audio/battle/battle_audio.h"
#include "audio/battle/oak.h"
#include "audio/synth/kit.h"
#include "core/format.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

using Synth::Battle;
using Synth::Buffer;
using Synth::Noise;
using Synth::OnePole;

constexpr float SRf = BattleAudio::SR;

// Truncates toward zero instead of rounding. Positions elsewhere in these recipes are often
// written straight in samples, so at 44,100 Hz a step at 66150 stands at 1.5 s.
int At(float seconds) {
    return static_cast<int>(seconds * SRf);
}

float Time(int i) {
    return static_cast<float>(i) / SRf;
}

// The generator is handed on by reference, so a burst can move the random sequence on. Adding,
// dropping or reordering bursts in a recipe can therefore change the random values drawn after
// them, and with them the rest of the clip.
void Burst(Buffer& d, int s0, float len, float dec, float amp, float lpA, bool hp, Noise& r) {
    Battle.Burst(d, s0, len, dec, amp, lpA, hp, r, false);
}

void Ping(Buffer& d, int s0, float f, float dec, float amp, float len) {
    Battle.Ping(d, s0, f, dec, amp, len, false);
}

// The level is set before the tail is faded, so the fade has the last word on the closing samples.
// The tail is a count of samples, not seconds: 3000 is about 68 ms.
void Finish(Buffer& d, float peak, int tail) {
    Synth::NormPeak(d, peak);
    Synth::FadeTail(d, tail);
}

}  // namespace

BattleAudio::Made BattleAudio::GenGrapeHit() {
    Noise r(113);
    Buffer d(44100);
    for (int k = 0; k < 70; ++k) {
        // Each draw goes into a local of its own because C++ leaves the order in which arguments
        // are evaluated open. Two draws inside one call could swap between compilers and give a
        // different clip from the same seed.
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        // The power crowds the strikes toward the start. A draw of 0.25 gives 0.125 × 0.7, or
        // 0.0875 s, where an even spread would give 0.175 s. Dividing by 0.7 again yields the
        // place in the spread, 0.125 here, which takes about 6% off the level; the latest strikes
        // lose half.
        const float a = std::pow(r1, 1.5f) * 0.7f;
        const float b = a / 0.7f;
        const float v = (0.2f + 0.4f * r2) * (1 - 0.5f * b);
        Burst(d, At(a), 0.03f, 160 + 140 * r3, v, 0.35f, false, r);
        const float r4 = r.Rf();
        const float r5 = r.Rf();
        Ping(d, At(a), 500 + 1400 * r4, 150 + 150 * r5, 0.7f * v, 0.05f);
    }
    Ping(d, 0, 110, 25, 0.5f, 0.12f);
    Finish(d, 0.85f, 3000);
    return {"gen_grape_hit", d};
}

// The stages are laid on one time line: the groan runs to 1.55 s, cracks gather from 0.5 s, the
// break falls at 1.5 s, the tangle spans 1.55 to 2.4 s and the splash enters at 1.9 s. Their
// positions are separate constants, so moving one stage means moving its neighbours by hand.
BattleAudio::Made BattleAudio::GenMastFall() {
    Noise r(111);
    Buffer d(132300);
    // The groan of the breaking mast, gliding down as it leans.
    float creak = 0, groan = 0;
    for (int i = 0; i < 68355; ++i) {
        const float u = Time(i) / 1.5f;
        const float w = std::pow(std::min(1.0f, u), 1.4f);
        // The phase is summed step by step because the rate changes, from 14 Hz to 38 Hz at 1.5 s.
        // Multiplying the current rate by the time would bend the pitch further than intended.
        creak += TwoPi * (14 + 24 * u) / SRf;
        // Cubing narrows the swing into separate creaks. At the middle of the swing the result is
        // 0.125, which leaves the groan at 0.43 of its level below, against 1 at the crest.
        const float c = std::pow(0.5f + 0.5f * std::sin(creak), 3.0f);
        // The glide reaches 95 − 43 = 52 Hz exactly where the fixed pitch takes over, so there is
        // no jump at u = 1. Changing one of these numbers means changing the others.
        groan += TwoPi * (u <= 1 ? 95 - 43 * u : 52) / SRf;
        d[i] = w * 0.7f * (0.35f + 0.65f * c) *
               (std::sin(groan) + 0.5f * std::sin(2 * groan + 0.3f) +
                0.3f * std::sin(3 * groan + 0.9f));
    }
    for (int k = 0; k < 26; ++k) {
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        // An exponent below 1 pushes the cracks late, so they thicken toward the break: a draw of
        // 0.5 gives about 1.19 s, where an even spread would give 1.025 s.
        const int start = At(0.5f + 1.05f * std::pow(r1, 0.6f));
        Burst(d, start, 0.03f, 150, 0.35f + 0.5f * r2, 0.3f, true, r);
        const float f = 300 + 600 * r.Rf();
        Ping(d, start, f, 80, 0.2f, 0.06f);
    }
    // The break, then the rigging tangling, then the splash.
    Burst(d, 66150, 0.06f, 110, 1.1f, 0.35f, true, r);
    Ping(d, 66150, 70, 8, 0.9f, 0.6f);
    Ping(d, 66150, 190, 20, 0.5f, 0.3f);
    for (int k = 0; k < 18; ++k) {
        const float b = 1.55f + 0.85f * r.Rf();
        // Turns the start time back into a fraction of the spread, so later knocks are quieter:
        // 0.6 at 1.55 s, 0.35 at 1.975 s and 0.1 at 2.4 s.
        const float c = Clamp01((b - 1.55f) / 0.85f);
        const float v = 0.6f - 0.5f * c;
        Burst(d, At(b), 0.15f, 18, v, 0.25f, false, r);
        const float f = 500 + 1000 * r.Rf();
        Ping(d, At(b), f, 60, 0.4f * v, 0.1f);
    }
    Burst(d, 83790, 0.9f, 4, 0.9f, 0.12f, false, r);
    float phase = 0;
    for (int j = 0; j < 35280 && 83790 + j < static_cast<int>(d.size()); ++j) {
        const float s = Time(j);
        // The splash's low tone starts at 90 Hz and sinks toward 45 Hz, while its level dies away
        // slightly faster than the pitch falls.
        phase += TwoPi * (45 + 45 * std::exp(-6 * s)) / SRf;
        d[83790 + j] += std::sin(phase) * std::exp(-7 * s) * 0.8f;
    }
    // Saturation comes once the layers are summed, so overlapping ones are squeezed together. It
    // must stay ahead of the normalising, because its effect depends on the level going in.
    for (float& x : d)
        x = Synth::Sat(1.05f * x);
    Finish(d, 0.9f, 6000);
    return {"gen_mast_fall", d};
}

BattleAudio::Made BattleAudio::GenRiggingHit() {
    Noise r(110);
    Buffer d(48510);
    Synth::Bq band;
    for (int i = 0; i < 17640; ++i) {
        const float t = Time(i);
        // The test passes at sample 0, so the band is tuned before its first use. Retuning every
        // eighth sample, about 0.18 ms apart, spares work while the centre climbs from 800 Hz
        // toward 2200 Hz at 0.4 s.
        if (i % 8 == 0) band.Band(Battle, 800 + 1400 * std::min(1.0f, t / 0.4f), 1.1f);
        const float z = r.Nz();
        // The noise jitters the phase of the 38 Hz flutter, which roughens it. The filter below
        // gets a fresh draw, so the flutter's jitter and the sound it shapes are not tied to the
        // same value.
        const float b = 0.5f + 0.5f * std::sin(TwoPi * 38 * t + 2 * z);
        const float x = band.Run(r.Nz());
        // Squaring b deepens the gaps between beats. The last factor holds at 1 until 0.25 s and
        // reaches 0 at 0.4 s, where the loop ends, so the swish does not stop with a click.
        d[i] += (1 - std::exp(-120 * t)) * b * b * x *
                std::min(1.0f, std::max(0.0f, (0.4f - t) / 0.15f)) * 2.4f;
    }
    Burst(d, 4410, 0.03f, 500, 0.9f, 0.3f, true, r);
    Ping(d, 4410, 380, 22, 0.4f, 0.5f);
    Ping(d, 4410, 760, 35, 0.15f, 0.3f);
    Ping(d, 1543, 210, 40, 0.7f, 0.25f);
    Ping(d, 1543, 330, 55, 0.5f, 0.2f);
    Burst(d, 1543, 0.12f, 60, 0.5f, 0.2f, false, r);
    Ping(d, 0, 100, 20, 0.3f, 0.2f);
    Finish(d, 0.85f, 3000);
    return {"gen_rigging_hit", d};
}

BattleAudio::Made BattleAudio::GenExplBarrel(int variant) {
    struct Size {
        int length;
        // The thump's pitch starts at h + g and settles to h at the given rate: 126 Hz down to 48
        // Hz for the first size, 58 Hz down to 22 Hz for the last. crackA, d and A are decay rates
        // per second for crack, thump and rumble; g1, g2 and g3 are the matching gains.
        float crackA, g1, h, g, rate, d, g2, fc, A, g3;
        int debris;
        // One entry per reflection, so the three lists of a size must keep equal lengths. They are
        // empty for the smallest barrel, whose srcLen of 0 skips the reflections.
        std::vector<float> delMs, gains, cuts;
        int srcLen;
    };
    static const Size Sizes[3]{
        {41895, 180, 1.15f, 48, 78, 22, 11.5f, 1.1f, 520, 4.8f, 5, 6, {}, {}, {}, 0},
        {68355,
         120,
         0.85f,
         32,
         58,
         11,
         6.2f,
         1.1f,
         310,
         2.6f,
         5,
         12,
         {42, 110, 240},
         {0.38f, 0.28f, 0.18f},
         {1100, 700, 400},
         19845},
        {99225,
         120,
         0.85f,
         22,
         36,
         11,
         3.6f,
         1.45f,
         190,
         1.6f,
         6.5f,
         16,
         {48, 120, 260, 520},
         {0.42f, 0.34f, 0.24f, 0.16f},
         {900, 600, 360, 210},
         28664},
    };
    // The clamped number picks the table row, the seed and the clip's name, so a variant of 5
    // returns the same clip as 2, under the name ending in 2.
    const int v = std::clamp(variant, 0, 2);
    const Size& z = Sizes[v];
    Noise r(8101 + 37 * v);
    Buffer d(static_cast<size_t>(z.length));
    OnePole crack{0.3f}, rumble1{Battle.Lpk(z.fc)}, rumble2{Battle.Lpk(z.fc)};
    float phase = 0;
    for (int i = 0; i < z.length; ++i) {
        const float t = Time(i);
        // One noise draw feeds both layers: the crack keeps what its low-pass removes, and the
        // rumble passes through two low-passes in a row for a steeper cut. The filters carry state
        // between samples, so the samples must be made in order.
        const float n = r.Nz();
        const float s = crack(n);
        const float cracked = std::exp(-z.crackA * t) * (n - s) * z.g1;
        phase += TwoPi * (z.h + z.g * std::exp(-z.rate * t)) / SRf;
        const float thump = std::sin(phase) * std::exp(-z.d * t) * (1 - std::exp(-320 * t)) * z.g2;
        const float rumble =
            rumble2(rumble1(n)) * (1 - std::exp(-140 * t)) * std::exp(-z.A * t) * z.g3;
        d[i] = Synth::Sat(1.15f * (cracked + thump + rumble));
    }
    const float duration = Time(z.length);
    for (int k = 0; k < z.debris; ++k) {
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        // The debris falls within the first 35% of the clip, shifted by 15 ms to clear the initial
        // crack. It is added before the reflections, so they can pick it up.
        Burst(d, At(0.35f * duration * r1 + 0.015f), 0.035f, 120 + 80 * r2, 0.35f + 0.35f * r3,
              0.32f, false, r);
    }
    if (z.srcLen > 0) {
        // Reflections are gathered in a buffer of their own, so the direct sound stays unchanged
        // until both are mixed. The second saturation holds down the peaks where they overlap.
        Buffer reflections(d.size());
        Battle.WaveReflect(d, z.srcLen, reflections, z.delMs, z.gains, z.cuts, 1, 2.5f,
                           static_cast<float>(v) + 0.4f);
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = Synth::Sat(d[i] + 0.75f * reflections[i]);
    }
    Finish(d, 0.94f, 4000);
    return {Format("gen_expl_barrel_{0}", v), d};
}

BattleAudio::Made BattleAudio::GenSplinterSingle(int variant) {
    Noise r(8201 + 53 * variant);
    Buffer d(28664);
    // The variant sets the number of groups as well as the seed: 0 gives two, 1 gives three, 2
    // gives four, and 3 starts again at two.
    const int groups = variant % 3 + 2;
    for (int i = 0; i < groups; ++i) {
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        // The cap covers a draw of exactly 1, which would otherwise give 2. The result is 0 or 1,
        // so a group has two or three cracks.
        const int extra = std::min(1, static_cast<int>(r.Rf() * 2));
        const float r4 = r.Rf();
        const float r5 = r.Rf();
        float b = 0.01f + 0.085f * static_cast<float>(i) + 0.06f * r1;
        // The clip lasts 0.65 s, so a crack starting before 0.58 s has at least 70 ms left, enough
        // for the longest ping of 45 ms. The same limit is checked again as the cracks of a group
        // move on.
        if (b >= 0.58f) continue;
        float L = 0.55f + 0.35f * r4;
        float G = 0.045f + 0.04f * r5;
        const float c = 420 + 460 * r2;
        const float over = 1.45f + 0.4f * r3;
        // Each crack of a group quieter and closer to the next than the one before.
        for (int k = 0; k < extra + 2; ++k) {
            Burst(d, At(b), 0.018f, 220, 0.85f * L, 0.42f, true, r);
            const float ra = r.Rf();
            Ping(d, At(b), c * (0.96f + 0.08f * ra), 95, 0.55f * L, 0.045f);
            const float rb = r.Rf();
            Ping(d, At(b), c * over * (0.96f + 0.08f * rb), 135, 0.3f * L, 0.032f);
            // Leaves before the gap and level are updated, since nothing follows the last crack.
            // With a first gap of 0.06 s, three cracks fall at 0, 0.06 and 0.097 s after the
            // group's start, at 1, 0.58 and 0.34 of its level.
            if (k == extra + 1) break;
            b += G;
            L *= 0.58f;
            G *= 0.62f;
            if (b >= 0.58f) break;
        }
    }
    Finish(d, 0.82f, 2200);
    return {Format("gen_splinter_single_{0}", variant), d};
}

BattleAudio::Made BattleAudio::GenSplinterShower(int variant) {
    Noise r(8301 + 71 * variant);
    Buffer d(81585);
    for (int k = 0; k < 28; ++k) {
        // The exponent gathers the splinters early, with a thinning tail up to 1.16 s; a draw of
        // 0.5 lands near 0.46 s. The level then falls with the same T, so the late ones are also
        // fainter.
        const float T = 1.15f * std::pow(r.Rf(), 1.35f) + 0.01f;
        const float level = std::exp(-1.15f * T) * (0.28f + 0.52f * r.Rf());
        const float r3 = r.Rf();
        const float r4 = r.Rf();
        Burst(d, At(T), 0.025f + 0.025f * r3, 130 + 110 * r4, 0.9f * level, 0.38f, false, r);
        const float r5 = r.Rf();
        const float r6 = r.Rf();
        const float m = 260 + 680 * r5;
        Ping(d, At(T), m, 75 + 50 * r6, 0.45f * level, 0.06f);
        Ping(d, At(T), 1.62f * m, 110, 0.22f * level, 0.04f);
    }
    // The patter enters at 0.1 s and lasts 1.75 s, which just fills the 1.85 s clip. It is added
    // sample for sample, so both sides must use the same sample rate; the loop stops at whichever
    // buffer ends first.
    const Oak::Buf water = Oak::SplintersWater(8401 + 19 * variant, 65, 1.75, 2600);
    for (size_t j = 0; j < water.size() && 4410 + j < d.size(); ++j)
        d[4410 + j] += 0.55f * static_cast<float>(water[j]);
    Finish(d, 0.86f, 4500);
    return {Format("gen_splinter_shower_{0}", variant), d};
}

BattleAudio::Made BattleAudio::GenStructGroan() {
    Noise r(8501);
    Buffer d(92609);
    // The phases run on without wrapping, since a partial at 3.1 times the first follows it. In
    // single precision they drift from the exact phase by less than a tenth of a radian.
    float creak = 0, g1 = 0, g2 = 0;
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        // The clip's length is just under 2.1 s, so u stays below 1. A longer buffer needs a
        // longer divisor too, or the creak and the pitch would run past their end values.
        const float u = t / 2.1f;
        creak += TwoPi * (16 + 14 * (1 - u)) / SRf;
        const float c = std::pow(0.5f + 0.5f * std::sin(creak), 2.5f);
        const float F = 76 - 24 * std::pow(u, 0.8f) + 6 * std::sin(TwoPi * 2.3f * t);
        g1 += TwoPi * F / SRf;
        // A ratio of 1.94 instead of 2 keeps this partial off the octave, so the two beat slowly
        // against each other and the tone sounds strained rather than musical.
        g2 += TwoPi * 1.94f * F / SRf;
        const float tone = 0.75f * std::sin(g1) + 0.4f * std::sin(g2) + 0.22f * std::sin(3.1f * g1);
        d[i] = tone * (0.32f + 0.68f * c) * std::exp(-1.15f * t) * std::min(1.0f, t / 0.08f);
    }
    for (int k = 0; k < 18; ++k) {
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        const float T = 1.3f * std::pow(r1, 1.1f) + 0.04f;
        Burst(d, At(T), 0.04f, 95 + 70 * r2, std::exp(-0.9f * T) * (0.3f + 0.45f * r3), 0.26f,
              false, r);
    }
    for (float& x : d)
        x = Synth::Sat(1.2f * x);
    Finish(d, 0.9f, 5500);
    return {"gen_struct_groan", d};
}

BattleAudio::Made BattleAudio::GenSinkGroan() {
    Noise r(8601);
    Buffer d(141120);
    float mod = 0, g1 = 0, g2 = 0;
    OnePole q1{0.04f}, q2{0.025f}, q3{0.16f};
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float w = r.Nz();
        const float t = Time(i);
        // The buffer is exactly 3.2 s long, so u stays below 1. This matters for the power of 1 −
        // u below: a longer buffer with the same divisor would give it a negative base and fill
        // the end with NaN.
        const float u = t / 3.2f;
        mod += TwoPi * (11 + 10 * std::sin(Pi * u)) / SRf;
        const float m = 0.5f + 0.5f * std::sin(mod);
        const float F = 62 - 20 * u + 4 * std::sin(TwoPi * 1.4f * t);
        g1 += TwoPi * F / SRf;
        g2 += TwoPi * 2.08f * F / SRf;
        const float groan = (0.8f * std::sin(g1) + 0.42f * std::sin(g2)) * (0.35f + 0.65f * m * m) *
                            std::pow(1 - u, 0.7f) * std::min(1.0f, t / 0.18f) * 0.75f;
        const float a = q1(w);
        const float b = q2(w);
        // Taking the slow filter's output away first removes the deepest part of the noise, and
        // the low-pass then trims the top. What remains is a middle band beside the low wash in a.
        const float c = q3(w - b);
        // The water comes in after the groan, rising from 0.15 to 0.8 s, and fades from 2.5 s to
        // the end, with a slow swell of 0.75 Hz on top.
        const float water = (1.4f * a + 0.95f * c) * (0.65f + 0.35f * std::sin(TwoPi * 0.75f * t)) *
                            Clamp01((t - 0.15f) / 0.65f) * Clamp01((3.2f - t) / 0.7f);
        d[i] = Synth::Sat(1.1f * (groan + water));
    }
    for (int k = 0; k < 14; ++k) {
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        Burst(d, At(0.12f + 2.2f * r1), 0.05f, 80 + 60 * r2, 0.28f + 0.35f * r3, 0.24f, false, r);
    }
    Finish(d, 0.9f, 7000);
    return {"gen_sink_groan", d};
}

BattleAudio::Made BattleAudio::GenSteamHiss() {
    Noise r(8701);
    Buffer d(114659);
    Synth::Bq a, b;
    OnePole low{0.18f};
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        // Both bands are tuned at sample 0 and then every sixteenth sample. The first sways
        // between 1300 and 3500 Hz; the second sinks from 4600 toward 3700 Hz as the pressure
        // drops.
        if (i % 16 == 0) {
            a.Band(Battle, 2400 + 1100 * std::sin(TwoPi * 0.9f * t), 1.4f);
            b.Band(Battle, 4600 - 900 * t / 2.6f, 1.8f);
        }
        const float z = r.Nz();
        const float ya = a.Run(z);
        const float yb = b.Run(z);
        const float s = low(z);
        // The remaining noise s is subtracted to keep only the bright part of the hiss. The clamp
        // keeps the power's base from going negative if the clip is made longer than 2.6 s.
        d[i] = (0.68f + 0.32f * std::sin(TwoPi * 1.3f * t + 0.4f)) * std::min(1.0f, t / 0.12f) *
               std::pow(Clamp01(1 - t / 2.6f), 0.85f) * (0.35f * (z - s) + 1.3f * ya + 0.85f * yb);
    }
    Finish(d, 0.84f, 6500);
    return {"gen_steam_hiss", d};
}

BattleAudio::Made BattleAudio::GenFireCrackle() {
    Noise r(8801);
    Buffer d(123480);
    OnePole first{0.045f}, second{0.015f};
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        const float roar = second(first(r.Nz()));
        // Two sines of unrelated rates multiplied together make an uneven flicker that is slow to
        // repeat. Their product stays within −1 and 1, so the roar's level moves between 0.2 and
        // 1.
        d[i] = roar * 2.8f * std::min(1.0f, t / 0.1f) * Clamp01((2.8f - t) / 0.55f) *
               (0.6f + 0.4f * std::sin(TwoPi * 3.1f * t) * std::sin(TwoPi * 1.7f * t + 1.1f));
    }
    for (int k = 0; k < 55; ++k) {
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        const float r4 = r.Rf();
        Burst(d, At(0.03f + 2.55f * r1), 0.008f + 0.012f * r2, 420 + 380 * r3, 0.35f + 0.55f * r4,
              0.45f, true, r);
    }
    Finish(d, 0.85f, 6000);
    return {"gen_fire_crackle", d};
}

BattleAudio::Made BattleAudio::GenSplashHeavy() {
    Noise r(114);
    Buffer d(88200);
    Synth::Bq band;
    OnePole spray{0.3f};
    float phase = 0;
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        if (i % 8 == 0) {
            // The two ramps meet at 2000 Hz at 0.18 s, so the sweep has no step: up from 350 Hz
            // while the water is thrown, then back to 350 Hz by 1.08 s. At 0.63 s it is halfway
            // down, at 1175 Hz.
            const float f = t < 0.18f ? 350 + 1650 * std::min(1.0f, t / 0.18f)
                                      : 2000 - 1650 * Clamp01((t - 0.18f) / 0.9f);
            band.Band(Battle, f, 1);
        }
        const float z = r.Nz();
        phase += TwoPi * (55 + 100 * std::exp(-9 * t)) / SRf;
        const float impact = std::sin(phase) * (1 - std::exp(-120 * t)) * std::exp(-5 * t) * 0.9f;
        const float body = band.Run(z) * (1 - std::exp(-60 * t)) * std::exp(-t / 0.45f) * 2;
        const float s = spray(z);
        const float mist = (z - s) * (1 - std::exp(-6 * t)) * std::exp(-2.3f * t) * 0.3f;
        d[i] = impact + body + mist;
    }
    // The water falling back.
    Burst(d, 16758, 0.9f, 3.5f, 0.7f, 0.12f, false, r);
    // There is no bounds check here: the tone ends at sample 38808, well inside the 88200 of the
    // buffer. Shortening the clip or moving the fall later must keep that true.
    for (int j = 0; j < 22050; ++j) {
        const float s = Time(j);
        d[16758 + j] += std::sin(TwoPi * 70 * s) * std::exp(-7 * s) * 0.5f;
    }
    Buffer reflections(d.size());
    static constexpr float Del[]{60, 150, 330}, Gain[]{0.3f, 0.22f, 0.14f}, Cut[]{1000, 600, 300};
    // Only the first 0.7 s is given as the source, which takes in the impact and the start of the
    // fall at 0.38 s. The result is added to the direct sound afterwards.
    Battle.WaveReflect(d, 30870, reflections, Del, Gain, Cut, 1, 2, 1.1f);
    for (size_t i = 0; i < d.size(); ++i)
        d[i] += reflections[i];
    Finish(d, 0.88f, 6000);
    return {"gen_splash_heavy", d};
}

BattleAudio::Made BattleAudio::GenOarLoop() {
    // The stroke is made by the sea sounds' own recipe with the battle's synth and a fixed seed.
    // No level or tail fade is applied here, unlike in the other clips.
    const Buffer d = SeaSfx::OarLoop(Battle, 115);
    return {"gen_oar_loop", d};
}

// ---- Simpler hits ----

BattleAudio::Made BattleAudio::GenBounce() {
    Noise r(107);
    Buffer d(30870);
    OnePole low{0.12f};
    float phase = 0;
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        const float z = r.Nz();
        // The thud drops from 90 Hz toward 50 Hz, passing 65 Hz at 0.04 s. The two knocks below
        // hold a fixed pitch, so they can be worked out from the time alone without a running
        // phase.
        phase += TwoPi * (50 + 40 * std::exp(-25 * t)) / SRf;
        const float x = std::sin(phase) * std::exp(-10 * t) + low(z) * std::exp(-60 * t) * 1.6f +
                        (0.35f * std::sin(TwoPi * 380 * t) + 0.22f * std::sin(TwoPi * 610 * t)) *
                            std::exp(-45 * t);
        d[i] = Synth::Sat(1.1f * x);
    }
    Finish(d, 0.85f, 2000);
    return {"gen_bounce", d};
}

BattleAudio::Made BattleAudio::GenPierce() {
    constexpr int Direct = 17640;
    Noise r(108);
    Buffer d(74970);
    OnePole low{0.22f};
    float phase = 0;
    for (int i = 0; i < Direct; ++i) {
        const float t = Time(i);
        const float z = r.Nz();
        phase += TwoPi * (42 + 55 * std::exp(-14 * t)) / SRf;
        d[i] = std::sin(phase) * std::exp(-5.5f * t) + low(z) * std::exp(-14 * t) * 1.5f +
               z * std::exp(-140 * t) * 0.7f;
    }
    for (int k = 0; k < 14; ++k) {
        const float start = 0.03f + 0.32f * r.Rf();
        const float decay = 35 + 30 * r.Rf();
        const float amp = 0.5f + 0.5f * r.Rf();
        Burst(d, At(start), 0.09f, decay, amp, 0.18f, false, r);
        const float f = 250 + 650 * r.Rf();
        const float ring = 30 + 30 * r.Rf();
        Ping(d, At(start), f, ring, 0.3f, 0.12f);
    }
    for (int k = 0; k < 22; ++k) {
        const float start = 0.05f + 0.55f * r.Rf();
        const float f = 2000 + 3000 * r.Rf();
        const float decay = 250 + 300 * r.Rf();
        const float amp = 0.1f + 0.12f * r.Rf();
        Ping(d, At(start), f, decay, amp, 0.04f);
    }
    for (int i = 0; i < Direct; ++i) {
        // The direct sound must reach zero by its last sample, or the cut would click and the
        // reflections would repeat the click. The ramp starts at 2999/3000 on sample 14641, so it
        // joins the flat part without a step.
        const float fade = i < 14641 ? 1 : static_cast<float>(Direct - i) / 3000;
        d[i] = Synth::Sat(1.3f * d[i]) * fade;
    }
    // Here the output starts as the reflections alone and the direct sound is added to it, so the
    // echoes can ring on after the 0.4 s of direct sound has ended.
    Buffer out(d.size());
    static constexpr float Del[]{40, 110, 260, 520}, Gain[]{0.3f, 0.25f, 0.18f, 0.12f},
        Cut[]{1200, 800, 500, 260};
    Battle.WaveReflect(d, Direct, out, Del, Gain, Cut, 1, 2.5f, 0.8f);
    for (int i = 0; i < Direct; ++i)
        out[i] += d[i];
    Finish(out, 0.92f, 5000);
    return {"gen_pierce2", out};
}

BattleAudio::Made BattleAudio::GenRicochet() {
    Noise r(109);
    Buffer d(39690);
    Burst(d, 0, 0.04f, 130, 1, 0.5f, true, r);
    Ping(d, 0, 620, 70, 0.5f, 0.08f);
    Ping(d, 0, 140, 40, 0.5f, 0.1f);
    // The ball whining away.
    float p = 0;
    for (int j = 0; j < 38808 && 882 + j < static_cast<int>(d.size()); ++j) {
        const float s = Time(j);
        // The pitch climbs from 320 Hz to 980 Hz over 0.55 s and then holds. The overtones are
        // multiples of the same running phase, so they stay in step with it throughout the glide.
        const float c = std::min(1.0f, s / 0.55f);
        p += TwoPi * (320 + 660 * Smooth01(c)) / SRf;
        d[882 + j] += (std::sin(p) + 0.3f * std::sin(2 * p + 0.4f) + 0.1f * std::sin(3 * p)) *
                      std::exp(-3.2f * s) * (1 - std::exp(-90 * s)) *
                      (0.7f + 0.3f * std::sin(TwoPi * 26 * s)) * 0.55f;
    }
    Finish(d, 0.85f, 3000);
    return {"gen_ricochet", d};
}

BattleAudio::Made BattleAudio::GenSuperHit() {
    Noise r(112);
    Buffer d(39690);
    for (int i = 0; i < 3; ++i) {
        // Three blows 30 ms apart, each softer than the last: 0.9, 0.7 and 0.5. The first
        // coincides with the single low ping at sample 0, which gives the hit its weight.
        const int at = At(0.03f * static_cast<float>(i));
        Burst(d, at, 0.04f, 170, 0.9f - 0.2f * static_cast<float>(i), 0.3f, true, r);
        const float f = 900 + 600 * r.Rf();
        Ping(d, at, f, 70, 0.45f, 0.1f);
    }
    Ping(d, 0, 130, 22, 0.5f, 0.15f);
    for (int k = 0; k < 28; ++k) {
        const float start = 0.04f + 0.4f * r.Rf();
        const float f = 3000 + 5000 * r.Rf();
        const float decay = 110 + 120 * r.Rf();
        const float amp = 0.1f + 0.14f * r.Rf();
        Ping(d, At(start), f, decay, amp, 0.12f);
    }
    for (int k = 0; k < 12; ++k) {
        // These duller knocks start only at 0.2 s, overlapping the end of the high pings, which
        // begin between 0.04 and 0.44 s. The latest start, 0.7 s, leaves room for the sounds to
        // die away in the 0.9 s clip.
        const float start = 0.2f + 0.5f * r.Rf();
        const float amp = 0.2f + 0.2f * r.Rf();
        Burst(d, At(start), 0.05f, 70, amp, 0.3f, false, r);
        const float f = 500 + 1000 * r.Rf();
        Ping(d, At(start), f, 80, 0.12f, 0.06f);
    }
    Finish(d, 0.85f, 3000);
    return {"gen_super_hit", d};
}

}  // namespace Korvane::Battle::Director
