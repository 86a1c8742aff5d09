// The operations that synthesised sounds are made of: noise, filters, decaying tones and bursts,
// reflections from the water, rolling thunder, fades and loops. They fill buffers of one channel
// in memory and play nothing.
//
// One kit serves every user: the sea's sounds run at 22,050 Hz and the battle's at 44,100 Hz, and
// every time and frequency given to the kit is converted with its own rate.
#pragma once

#include "core/maths.h"
#include "core/random.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Korvane::Synth {

using Buffer = std::vector<float>;

// A recipe's own seeded source of draws: the order in which a recipe draws is part of its sound.
class Noise {
public:
    explicit Noise(std::int64_t seed) : random_(seed) {}
    float Rf() { return random_.NextFloat(); }  // uniform in [0, 1)
    float Nz() { return 2 * Rf() - 1; }         // uniform in [-1, 1)

private:
    Random random_;
};

// A one-pole low-pass run a sample at a time, s += k·(x − s); `Kit::Lpk` gives k for a corner.
struct OnePole {
    float k;
    float s = 0;
    float operator()(float x) { return s += k * (x - s); }
};

struct Kit {
    float sr;  // samples a second

    // The coefficient k of a one-pole low-pass with corner `fc`, run as s += k·(x − s).
    float Lpk(float fc) const;

    // Adds a sine of frequency `f` that decays by exp(−dec·t), for `len` seconds from `s0`. With
    // `wrap` the buffer is a loop and the tone wraps over it; else it is cut at either end.
    void Ping(Buffer& d, int s0, float f, float dec, float amp, float len, bool wrap) const;
    // Adds decaying noise through a one-pole low-pass of coefficient `lpA`, or the high-passed
    // rest of it. A sample that falls before the buffer draws no noise.
    void Burst(Buffer& d, int s0, float len, float dec, float amp, float lpA, bool hp,
               Noise& source, bool wrap) const;
    // Adds to `dst` dulled, wobbling echoes of the first `srcLen` samples of `src`: one for each
    // entry of the three tables, delayed, scaled and low-passed by it.
    void WaveReflect(const Buffer& src, int srcLen, Buffer& dst, std::span<const float> delMs,
                     std::span<const float> gain, std::span<const float> cutHz, float lfoHz,
                     float lfoMs, float seed) const;
    // `n` samples of low rumble whose corner falls from fc0 to fc1, peak-normalised to `amp`;
    // exactly zero before t0.
    Buffer Thunder(int n, int seed, float fc0, float fc1, float decay, float t0, float rollHz,
                   float amp) const;
};

// The sea's sounds and tunes are made at one rate and the battle's at twice it, samples a second.
inline constexpr int SeaRate = 22050;
inline constexpr int BattleRate = 44100;
inline constexpr Kit Sea{SeaRate};
inline constexpr Kit Battle{BattleRate};

float Sat(float x);
void NormPeak(Buffer& a, float peak);
void NormRms(Buffer& a, float rms);
void Clip(Buffer& a);  // to ±0.97
void FadeEnds(Buffer& a, int fin, int fout);
void FadeTail(Buffer& a, int n);
// The first L samples of `g`, with the F after them crossfaded over their start, so that the
// result plays as a loop without a seam. `g` holds at least L + F samples.
Buffer Loop(const Buffer& g, int L, int F);

// A two-pole band-pass of 0 dB at its centre, which may be re-tuned while it runs. It passes
// nothing until Band has set it.
struct Bq {
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;

    // Sets the centre `f` (limited to 40 Hz .. 0.45 of the rate) and quality `q`; the state stays.
    void Band(const Kit& kit, float f, float q);
    float Run(float x);
};

}  // namespace Korvane::Synth
