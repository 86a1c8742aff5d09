/*
 * Builds sounds in float buffers. Tones, bursts and echoes are added to what a buffer already
 * holds, so several calls can layer one sound, while the levelling, clipping and fades rework a
 * whole buffer in place. Thunder and Loop return new buffers. Between calls, state lives only in
 * the caller's Noise and in a Bq's memory.
 */
#include "audio/synth/kit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Korvane::Synth {
namespace {

// Where sample s0 + i lands, or -1 when it is skipped; -2 ends the run.
int Index(const Buffer& d, int k, bool wrap) {
    const int n = static_cast<int>(d.size());
    // A negative k counts back from the end: −3 in a loop of 10 lands on 7. Ping and Burst return
    // early on an empty buffer, so n is not zero here.
    if (wrap) return FloorMod(k, n);
    if (k < 0) return -1;
    return k < n ? k : -2;
}

}  // namespace

float Kit::Lpk(float fc) const {
    return 1 - std::exp(-TwoPi * fc / sr);
}

void Kit::Ping(Buffer& d, int s0, float f, float dec, float amp, float len, bool wrap) const {
    if (d.empty()) return;
    const int count = static_cast<int>(len * sr);
    for (int i = 0; i < count; ++i) {
        const int k = Index(d, s0 + i, wrap);
        if (k == -2) break;
        // Time still runs over skipped samples, so a tone begun 100 samples early enters already
        // decayed.
        if (k < 0) continue;
        const float t = static_cast<float>(i) / sr;
        d[k] += std::sin(TwoPi * f * t) * std::exp(-dec * t) * amp;
    }
}

void Kit::Burst(Buffer& d, int s0, float len, float dec, float amp, float lpA, bool hp,
                Noise& source, bool wrap) const {
    if (d.empty()) return;
    const int count = static_cast<int>(len * sr);
    float s = 0;
    for (int i = 0; i < count; ++i) {
        const int k = Index(d, s0 + i, wrap);
        if (k == -2) break;
        if (k < 0) continue;
        const float n = source.Nz();
        s += (n - s) * lpA;
        const float x = hp ? n - s : s;
        d[k] += std::exp(-dec * static_cast<float>(i) / sr) * x * amp;
    }
}

void Kit::WaveReflect(const Buffer& src, int srcLen, Buffer& dst, std::span<const float> delMs,
                      std::span<const float> gain, std::span<const float> cutHz, float lfoHz,
                      float lfoMs, float seed) const {
    const int dstLen = static_cast<int>(dst.size());
    for (size_t tap = 0; tap < delMs.size(); ++tap) {
        const float i = static_cast<float>(tap);
        const float D = delMs[tap] * 0.001f * sr;
        const float W = lfoMs * 0.001f * sr;
        const float k = 1 - std::exp(-TwoPi * cutHz[tap] / sr);
        float s1 = 0, s2 = 0;
        // The earliest output a wobbling delay can reach: 35 ms with 3 ms of wobble at 44,100 Hz
        // gives 1543.5 − 132.3 − 2, so 1409. The end adds 0.12 s for the filters to ring out.
        const int from = std::max(0, static_cast<int>(D - W - 2));
        const int to = std::min(dstLen, static_cast<int>(W + D + srcLen + 0.12f * sr));
        const float rate = TwoPi * lfoHz * (0.85f + 0.07f * i);
        for (int j = from; j < to; ++j) {
            const float p =
                static_cast<float>(j) -
                (D + W * std::sin(1.93f * i + seed + rate * static_cast<float>(j) / sr));
            float x = 0;
            // Interpolation reads q and q + 1, hence the bound: p = 10.25 takes 0.75 of sample 10
            // and 0.25 of sample 11.
            if (p >= 0 && p < static_cast<float>(srcLen - 1)) {
                const int q = static_cast<int>(p);
                x = src[q] * (1 - (p - q)) + src[q + 1] * (p - q);
            }
            s1 += k * (x - s1);
            s2 += k * (s1 - s2);
            dst[j] += s2 * gain[tap];
        }
    }
}

Buffer Kit::Thunder(int n, int seed, float fc0, float fc1, float decay, float t0, float rollHz,
                    float amp) const {
    Noise source(seed);
    Buffer out(static_cast<size_t>(std::max(n, 0)));
    float s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / sr;
        // With fc0 = 380 and fc1 = 70, the corner has fallen to about 104 Hz after one second.
        const float fc = fc1 + (fc0 - fc1) * std::exp(-2.2f * t);
        const float k = 1 - std::exp(-TwoPi * fc / sr);
        const float noise = source.Nz();
        s1 += k * (noise - s1);
        s2 += k * (s1 - s2);
        // The noise and filters already run before t0, so the rumble rises from a settled filter
        // rather than from rest.
        const float attack = t < t0 ? 0 : 1 - std::exp(-14 * (t - t0));
        const float envelope = std::exp(-(t - t0) * decay);
        const float roll = std::sin(TwoPi * rollHz * t + static_cast<float>(seed));
        out[i] = envelope * s2 * attack * (0.65f + 0.35f * roll);
    }
    NormPeak(out, amp);
    return out;
}

float Sat(float x) {
    return static_cast<float>(std::tanh(static_cast<double>(x)));
}

void NormPeak(Buffer& a, float peak) {
    // The floor keeps a silent buffer silent instead of dividing by zero.
    float m = 1e-6f;
    for (const float x : a) {
        m = std::max(m, std::abs(x));
    }
    const float gain = peak / m;
    for (float& x : a) {
        x *= gain;
    }
}

void NormRms(Buffer& a, float rms) {
    if (a.empty()) return;
    double sum = 0;
    for (const float x : a) {
        sum += static_cast<double>(x) * x;
    }
    const float r = static_cast<float>(std::sqrt(sum / static_cast<double>(a.size())));
    const float gain = rms / std::max(r, 1e-6f);
    for (float& x : a) {
        x *= gain;
    }
}

void Clip(Buffer& a) {
    for (float& x : a) {
        x = std::min(0.97f, std::max(-0.97f, x));
    }
}

void FadeEnds(Buffer& a, int fin, int fout) {
    const int n = static_cast<int>(a.size());
    for (int i = 0; i < std::min(fin, n); ++i) {
        // Dividing by the full fin means a buffer shorter than the fade does not reach full level.
        // With fin = 4 the gains are 0, 0.25, 0.5 and 0.75.
        a[i] *= static_cast<float>(i) / static_cast<float>(fin);
    }
    for (int i = 0; i < std::min(fout, n); ++i) {
        a[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fout);
    }
}

void FadeTail(Buffer& a, int n) {
    const int size = static_cast<int>(a.size());
    const int count = std::min(n, size);
    for (int i = 0; i < count; ++i) {
        // Unlike FadeEnds, this divides by the clipped count, so the whole ramp fits a short
        // buffer. The last sample becomes zero.
        a[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
    }
}

Buffer Loop(const Buffer& g, int L, int F) {
    if (static_cast<size_t>(L) + static_cast<size_t>(F) > g.size()) {
        throw std::invalid_argument("Loop: the source is shorter than the loop and its crossfade");
    }
    Buffer out(g.begin(), g.begin() + L);
    for (int i = 0; i < F; ++i) {
        const float theta = (static_cast<float>(i) / static_cast<float>(F)) * Pi / 2;
        // At i = 0 this is g[L], the natural successor of the loop's last sample g[L − 1]. The
        // squares of the two gains add up to 1, which holds the power of unrelated noise steady.
        out[i] = std::sin(theta) * g[i] + std::cos(theta) * g[L + i];
    }
    return out;
}

void Bq::Band(const Kit& kit, float f, float q) {
    f = std::clamp(f, 40.0f, 0.45f * kit.sr);
    const float w = TwoPi * f / kit.sr;
    const float alpha = std::sin(w) / (2 * q);
    const float m = 1 + alpha;
    b0 = alpha / m;
    b2 = -alpha / m;
    a1 = -2 * std::cos(w) / m;
    a2 = (1 - alpha) / m;
}

float Bq::Run(float x) {
    const float y = b0 * x + z1;
    // z1 must take the old z2 before the next line replaces it. The filter's middle input
    // coefficient is zero, so x has no term here.
    z1 = z2 - a1 * y;
    z2 = b2 * x - a2 * y;
    return y;
}

}  // namespace Korvane::Synth
