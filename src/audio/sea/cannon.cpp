// The guns heard near the player: a blast, its reflections from the water, and a rolling rumble.
#include "audio/sea/recipes.h"
#include "audio/synth/gun_echo.h"
#include "core/maths.h"

#include <array>
#include <cmath>
#include <vector>

namespace Korvane::SeaSfx {
namespace {

using Synth::Buffer;

constexpr float Rate = Synth::SeaRate;

// Lengths and the fade count samples; decays are rates per second, so a decay of 50 falls to 37
// per cent in 20 ms. crackHighPass goes into its filter as it is, while the band's corners are
// first converted by Lpk.
struct Gun {
    int length;
    int blast;
    int seed;
    float crackDecay, crackHighPass;
    float bodyBase, bodySweep, sweepDecay, bodyDecay;
    float bandUpper, bandLower;  // corners of the band noise's two low-passes
    float drive;
    int fade;
    float peak;
    Synth::GunEcho echo;
};

// Each of the heavy gun's two variants rolls a rumble of its own.
Synth::GunEcho HeavyEcho(int variant) {
    Synth::GunEcho echo = Synth::HeavyGunEcho;
    echo.rumbleSeed += variant;
    return echo;
}

// The variant alters the noise seed and the rumble for the heavy gun only. Light leaves the switch
// for the return at the end.
Gun GunOf(Calibre calibre, int variant) {
    switch (calibre) {
        case Calibre::Heavy:
            return {48510, 11025, 5500 + variant,    300, 0.35f, 60, 160, 166, 55, 180, 90, 1.4f,
                    2000,  0.95f, HeavyEcho(variant)};
        case Calibre::Medium:
            return {static_cast<int>(1.3f * Rate),
                    6615,
                    5510,
                    140,
                    0.25f,
                    110,
                    50,
                    50,
                    35,
                    900,
                    200,
                    1.25f,
                    1200,
                    0.92f,
                    Synth::MediumGunEcho};
        case Calibre::Light: break;
    }
    return {16537, 3969,  5520, 220,   0.2f,
            180,   80,    70,   60,    900,
            200,   1.25f, 1200, 0.92f, Synth::LightGunEcho};
}

// tone is two pi times the variant's pitch factor, and bends the body and the heavy boom; the
// rings and the medium gun's low tone keep their pitch.
Buffer Blast(const Gun& gun, Calibre calibre, float tone) {
    Synth::Noise noise(gun.seed);
    Buffer out(static_cast<size_t>(gun.blast));
    // The crack is what a low-pass leaves of the noise; the band noise lies between two corners.
    Synth::OnePole crackLow{gun.crackHighPass};
    Synth::OnePole upperPass{Synth::Sea.Lpk(gun.bandUpper)};
    Synth::OnePole lowerPass{Synth::Sea.Lpk(gun.bandLower)};
    float phi = 0, psi = 0;
    for (int i = 0; i < gun.blast; ++i) {
        const float t = static_cast<float>(i) / Rate;
        // One draw feeds both crack and band, so the two stay correlated.
        const float n = noise.Nz();
        const float crack = std::exp(-gun.crackDecay * t) * (n - crackLow(n)) * 1.1f;
        float rings = 0;
        if (calibre == Calibre::Medium) {
            rings = 0.25f * std::sin(TwoPi * 2100 * t) * std::exp(-70 * t) +
                    0.15f * std::sin(TwoPi * 3300 * t) * std::exp(-90 * t);
        } else if (calibre == Calibre::Light) {
            rings = 0.18f * std::sin(TwoPi * 3200 * t) * std::exp(-130 * t);
        }
        // The phase is summed up because the pitch glides: the heavy body starts at 60 + 160 = 220
        // Hz and sinks towards 60. Multiplying a changing pitch by the time would bend the sweep.
        phi += tone * (gun.bodyBase + gun.bodySweep * std::exp(-gun.sweepDecay * t)) / Rate;
        const float body = 0.9f * std::exp(-gun.bodyDecay * t) * std::sin(phi);

        float low = 0;
        if (calibre == Calibre::Heavy) {
            // The heavy gun's boom starts 15 ms late, and its band noise only then.
            const float late = t - 0.015f;
            if (late >= 0) {
                const float band = upperPass(n) - lowerPass(n);
                // Lets the boom swell instead of starting with a click: 5 ms in, it stands at
                // 0.86. Its pitch falls from 56 Hz towards 25.
                const float e = 1 - std::exp(-400 * late);
                psi += tone * (25 + 31 * std::exp(-16 * late)) / Rate;
                low = 1.25f * std::exp(-7.5f * late) * e * std::sin(psi) +
                      14 * std::exp(-9 * late) * e * band;
            }
        } else {
            const float band = upperPass(n) - lowerPass(n);
            if (calibre == Calibre::Medium) {
                psi += (40 + 30 * std::exp(-14 * t)) * TwoPi / Rate;
                low = 7 * std::exp(-28 * t) * band + 0.6f * std::exp(-9 * t) * std::sin(psi);
            } else {
                low = 5 * std::exp(-45 * t) * band;
            }
        }
        // The layers are summed before saturation, so a loud crack also squeezes the body under
        // it.
        float sample = 0.9f * Synth::Sat(gun.drive * (crack + rings + body + low));
        // Fades the end of the blast, which is shorter than the whole sound and would otherwise
        // stop with a click. With a fade of 2000, the factor runs from 1 down to 1/2000 at the
        // last sample.
        const int left = gun.blast - i;
        if (left <= gun.fade) sample *= static_cast<float>(left) / static_cast<float>(gun.fade);
        out[i] = sample;
    }
    return out;
}

}  // namespace

Buffer Cannon(Calibre calibre, int variant) {
    const Gun gun = GunOf(calibre, variant);
    // Variant 1 sounds 7 per cent higher. For the medium and light guns this shift of the body is
    // the only difference.
    const float tone = variant == 1 ? TwoPi * 1.07f : TwoPi;
    const Buffer blast = Blast(gun, calibre, tone);
    Buffer out(static_cast<size_t>(gun.length));
    const Synth::GunEcho& e = gun.echo;
    // The reflections are made from the dry blast alone; the rumble and the blast itself are added
    // afterwards, and the level is set on the full mix.
    Synth::Sea.WaveReflect(blast, gun.blast, out, e.delaysMs, e.gains, e.corners, e.wobbleHz,
                           e.wobbleMs, e.wobblePhase);
    const Buffer rumble =
        Synth::Sea.Thunder(gun.length, e.rumbleSeed, e.fc0, e.fc1, e.decay, e.t0, e.rollHz, e.amp);
    for (int i = 0; i < gun.length; ++i) {
        out[i] += rumble[i] + (i < gun.blast ? blast[i] : 0);
    }
    Synth::NormPeak(out, gun.peak);
    Synth::FadeTail(out, 1837);
    return out;
}

// The rolling rumble alone, without a blast, from a fixed seed.
Buffer WaveEcho() {
    Buffer out = Synth::Sea.Thunder(30870, 21, 520, 110, 2.6f, 0.03f, 2.2f, 0.7f);
    Synth::FadeTail(out, 2205);
    return out;
}

}  // namespace Korvane::SeaSfx
