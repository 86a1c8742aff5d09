/*
 * Builds the sounds of sea, wind and ship sample by sample from seeded noise and decaying sines,
 * and returns each as a new buffer. Within a recipe the draws come from one noise stream, while
 * filters and phases carry over from sample to sample, so adding, dropping or reordering a draw
 * changes what follows. The sea and wind loops are built longer than needed and joined by Loop,
 * while the oars are written around a buffer of the loop's length. The single sounds are levelled
 * first and faded at their ends last.
 */
#include "audio/sea/recipes.h"
#include "core/maths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Korvane::SeaSfx {
namespace {

using Synth::Buffer;
using Synth::Noise;
using Synth::OnePole;
using Synth::Sea;

constexpr float Rate = Synth::SeaRate;

float TimeOf(int i) {
    return static_cast<float>(i) / Rate;
}

int Samples(float seconds) {
    return static_cast<int>(seconds * Rate);
}

// What runs past the end goes on at the start, as a loop needs: in a buffer of 100, position 103
// lands on 3 and -1 on 99. The buffer must not be empty.
void AddWrapped(Buffer& d, int k, float value) {
    const int n = static_cast<int>(d.size());
    d[FloorMod(k, n)] += value;
}

// For single sounds: what falls outside the buffer is dropped.
void AddIn(Buffer& d, int k, float value) {
    if (k >= 0 && k < static_cast<int>(d.size())) d[k] += value;
}

}  // namespace

Buffer SeaLoop() {
    constexpr int Built = 308700;
    Noise noise(1101);
    Buffer out(Built);
    OnePole hiss{0.1f}, rumble{0.05f}, surf{0.45f}, surfLow{0.05f};
    float r = 0;
    for (int i = 0; i < Built; ++i) {
        const float t = TimeOf(i);
        const float u1 = noise.Rf();
        const float b = 0.5f + 0.5f * std::sin(t * Pi / 3 + 0.7f);      // a swell of 6 s
        const float c = 0.5f + 0.5f * std::sin(t * 2 * Pi / 3 + 2.1f);  // and one of 3 s
        // Surf breaks only near the crests. The gate is shut while the weighted swell is 0.45 or
        // less and fully open at 1; at 0.725 it is 0.5, which the squaring below lowers to 0.25.
        const float gate = Clamp01((0.6f * b + 0.4f * c - 0.45f) / 0.55f);
        const float u2 = noise.Rf();
        const float u3 = noise.Rf();
        const float level = 0.4f + 0.38f * b + 0.22f * c;
        const float h = hiss(2 * u3 - 1);
        // A leaky sum of noise gives a deep rumble. The division pulls it back each time, so it
        // cannot drift away: even at r = 1 with the largest step, 1.03 / 1.03 is 1 again.
        r += (2 * u1 - 1) * 0.03f;
        r /= 1.03f;
        const float m = rumble(10 * r);
        const float p = surf(2 * u2 - 1);
        // Taking the lower low-pass from the upper leaves the band between them, without the deep
        // part that the rumble already supplies.
        const float q = surfLow(p);
        out[i] = level * 0.25f * h + level * m + gate * gate * (p - q) * 0.7f;
    }
    Synth::NormRms(out, 0.16f);
    Synth::Clip(out);
    // 264600 + 44100 = 308700, the built length: the loop proper and the surplus used for its
    // join. Changing one of these numbers means changing the others.
    return Synth::Loop(out, 264600, 44100);
}

// Three noise bands, from a low moan to a thin whistle, wander in pitch and loudness. Their
// periods of 6, 3 and 2 s fit together, so the whole movement repeats every 6 s.
Buffer WindLoop() {
    constexpr int Built = 154350;
    Noise noise(2202);
    Buffer w1(Built), w2(Built), w3(Built);
    Synth::Bq f1, f2, f3;
    for (int i = 0; i < Built; ++i) {
        const float t = TimeOf(i);
        const float theta = TwoPi * t;
        // The filters are retuned only every 16 samples, as the centres move slowly. Sample 0 is
        // among them, so each filter is tuned before it first runs.
        if (i % 16 == 0) {
            f1.Band(Sea, 380 + 110 * std::sin(theta / 6) + 60 * std::sin(Pi * t + 1), 5);
            f2.Band(Sea, 980 + 260 * std::sin(theta / 3 + 1.3f), 7);
            f3.Band(Sea, 1700 + 160 * std::sin(theta / 6 + 2) + 80 * std::sin(Pi * t), 28);
        }
        w1[i] = f1.Run(noise.Nz());
        w2[i] = f2.Run(noise.Nz());
        w3[i] = f3.Run(noise.Nz());
    }
    // Each band is levelled by itself, so the balance rests on these three figures and not on how
    // much noise each filter lets through.
    Synth::NormRms(w1, 0.2f);
    Synth::NormRms(w2, 0.13f);
    Synth::NormRms(w3, 0.08f);
    Buffer out(Built);
    for (int i = 0; i < Built; ++i) {
        const float theta = TwoPi * TimeOf(i);
        const float g1 = 0.65f + 0.35f * std::sin(theta / 6 + 0.5f);
        const float g2 = 0.7f + 0.3f * std::sin(theta / 3 + 2.2f);
        const float d = 0.5f + 0.5f * std::sin(theta / 3 + 0.4f);
        // The whistle follows the low band's gusts and a swell of its own; squaring d keeps it
        // faint for most of the time, but 0.35 stops it from vanishing.
        const float g3 = (0.5f + 0.5f * g1) * (0.35f + 0.65f * d * d);
        out[i] = g1 * w1[i] + g2 * w2[i] + g3 * w3[i];
    }
    Synth::NormRms(out, 0.16f);
    Synth::Clip(out);
    return Synth::Loop(out, 132300, 22050);
}

// Two strokes in 4.8 s. Times are converted with the given kit's rate, not with this file's Rate.
Buffer OarLoop(const Synth::Kit& kit, int seed) {
    const auto at = [&kit](float seconds) { return static_cast<int>(seconds * kit.sr); };
    Noise noise(seed);
    Buffer out(static_cast<size_t>(at(4.8f)));
    for (int k = 0; k < 2; ++k) {
        // The second stroke starts at 2.44 s, not at 2.4, so the rowing is slightly uneven.
        const int s0 = at(2.4f * static_cast<float>(k) + 0.04f * static_cast<float>(k));
        // The catch of the blade.
        kit.Burst(out, s0, 0.14f, 28, 0.55f, 0.35f, false, noise, true);
        kit.Ping(out, s0, 170, 30, 0.5f, 0.15f, true);
        kit.Ping(out, s0, 520, 70, 0.5f, 0.08f, true);
        kit.Ping(out, s0, 830, 90, 0.3f, 0.06f, true);
        // The oar ticking in its lock.
        for (float a = 0.12f; a < 1.05f;) {
            // b runs from 0 to 1 over the pull: the ticks rise in pitch by 70 Hz and are loudest
            // in the middle.
            const float b = (a - 0.12f) / 0.93f;
            const float pitch = 240 + 70 * b + 40 * noise.Rf();
            kit.Ping(out, s0 + at(a), pitch, 90, 0.03f + 0.22f * std::sin(Pi * b), 0.05f, true);
            // About 24 ticks a second, with gaps between 29 and 54 ms so that they do not sound
            // mechanical.
            a += (0.7f + 0.6f * noise.Rf()) / 24;
        }
        // The swish of the blade through the water.
        OnePole low{0.08f}, high{0.3f};
        const int swish = at(1);
        for (int j = 0; j < swish; ++j) {
            const float e = std::pow(std::sin(Pi * static_cast<float>(j) / swish), 1.5f);
            const float x = low(2 * noise.Rf() - 1);
            const float y = high(2 * noise.Rf() - 1);
            AddWrapped(out, s0 + at(0.1f) + j, e * (0.9f * x + 0.12f * (y - x)) * 0.9f);
        }
        for (int drop = 0; drop < 9; ++drop) {
            // The draws get names first, because C++ does not fix the order in which arguments are
            // evaluated; drawn inside the call, they could swap places from one compiler to
            // another.
            const float u1 = noise.Rf();
            const float u2 = noise.Rf();
            const float u3 = noise.Rf();
            kit.Ping(out, s0 + at(1.1f + 1.1f * u1), 1300 + 1300 * u2, 120, 0.12f + 0.13f * u3,
                     0.06f, true);
        }
        // The water running off.
        OnePole runoff{0.2f};
        const int run = at(0.9f);
        for (int j = 0; j < run; ++j) {
            const float s = runoff(noise.Nz());
            AddWrapped(out, s0 + at(1.1f) + j,
                       std::sin(Pi * static_cast<float>(j) / run) * s * 0.07f);
        }
    }
    // No fade follows: it would leave a dip each time the loop comes round.
    Synth::NormPeak(out, 0.85f);
    return out;
}

// A creak is a row of short decaying grains, so close that they overlap and blend into one groan.
Buffer Creak(int variant) {
    struct Timber {
        int seed;
        float f;
        float seconds;
    };
    constexpr std::array<Timber, 3> Timbers = {
        {{6101, 150, 1.1f}, {6102, 235, 1.4f}, {6103, 340, 0.9f}}};
    // A variant out of range takes the nearest timber.
    const Timber& timber = Timbers[std::clamp(variant, 0, 2)];
    constexpr int Grain = 1764;
    Noise noise(timber.seed);
    // The extra grain length gives the last grain, which starts just before the end, room to ring
    // out.
    Buffer out(static_cast<size_t>(Samples(timber.seconds) + Grain));
    const int size = static_cast<int>(out.size());
    for (float c = 0.02f; c < timber.seconds;) {
        const float b = c / timber.seconds;
        const float e = std::pow(std::sin(Pi * Clamp01(b)), 1.2f);
        const float uA = noise.Rf();
        const float uP = noise.Rf();
        const float uR = noise.Rf();
        // The pitch climbs by 18 per cent over the creak, and each grain strays up to 6 per cent
        // from it.
        const float omega = TwoPi * timber.f * (1 + 0.18f * b) * (0.94f + 0.12f * uP);
        const int at = Samples(c);
        for (int m = 0; m < Grain && at + m < size; ++m) {
            const float tau = TimeOf(m);
            const float wt = omega * tau;
            // Overtones at 2.13 and 3.4 times the pitch are not whole multiples, which sounds like
            // wood rather than a string.
            out[at + m] += e * (0.45f + 0.55f * uA) * std::exp(-(60 + 50 * uR) * tau) *
                           (std::sin(wt) + 0.5f * std::sin(2.13f * wt + 0.5f) +
                            0.25f * std::sin(3.4f * wt + 1.1f));
        }
        const float uS = noise.Rf();
        const float uJ = noise.Rf();
        // The grains crowd together: about 50 ms apart at the start and 22 ms at the end (1/20 and
        // 1/46 s). The step stays positive, so the loop ends.
        c += (0.6f + 0.8f * uJ) / (20 + 26 * b * (0.6f + 0.8f * uS));
    }
    Synth::NormPeak(out, 0.8f);
    Synth::FadeEnds(out, 4, 441);
    return out;
}

Buffer Flap() {
    Noise noise(3303);
    Buffer out(20947);
    OnePole p{0.4f}, q{0.06f};
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // The thud falls from 120 Hz towards 70.
        phase += (70 + 50 * std::exp(-9 * t)) * TwoPi / Rate;
        const float tone = std::sin(phase) * std::exp(-14 * t) * 0.9f;
        const float high = p(noise.Nz());
        const float low = q(high);
        // One slap and three weaker ones, each starting abruptly while the earlier still die away:
        // at 0.25 s the third gives 0.27 of a total of 0.30.
        float flutter = 0.9f * std::exp(-20 * t);
        if (t > 0.11f) flutter += 0.55f * std::exp(-22 * (t - 0.11f));
        if (t > 0.24f) flutter += 0.35f * std::exp(-25 * (t - 0.24f));
        if (t > 0.4f) flutter += 0.15f * std::exp(-18 * (t - 0.4f));
        out[i] = tone + (high - low) * flutter * 0.9f;
    }
    Synth::NormPeak(out, 0.85f);
    Synth::FadeEnds(out, 2, 882);
    return out;
}

Buffer Bell() {
    struct Partial {
        float ratio, amp, decay;
    };
    // The higher a partial, the faster it dies, so the strike is bright and the hum after it dull.
    constexpr std::array<Partial, 5> Partials = {
        {{1, 1, 2}, {2, 0.55f, 2.6f}, {2.42f, 0.5f, 3.2f}, {3, 0.32f, 4.5f}, {4.18f, 0.22f, 6.5f}}};
    // The second strike sounds over the first. It would end at 13671 + 72765 = 86436, past the
    // buffer's 85995, so the size test in the loop cuts it.
    constexpr std::array<std::pair<int, float>, 2> Strikes = {{{0, 1.0f}, {13671, 0.85f}}};
    constexpr int StrikeLength = 72765;
    Noise noise(4404);
    Buffer out(85995);
    const int size = static_cast<int>(out.size());
    for (const auto& [at, gain] : Strikes) {
        for (int i = 0; i < StrikeLength && at + i < size; ++i) {
            const float t = TimeOf(i);
            float ring = 0;
            for (const Partial& partial : Partials) {
                ring += partial.amp * std::exp(-partial.decay * t) *
                        std::sin(TwoPi * 660 * partial.ratio * t);
            }
            // 660 and 660.8 Hz drift in and out of step every 1.25 s.
            ring += 0.35f * std::exp(-2 * t) * std::sin(TwoPi * 660.8f * t);  // a beating partner
            float value = ring * (1 - std::exp(-900 * t));
            // The clapper's knock: noise that fades to nothing within 6 ms.
            if (t < 0.006f) value += (1 - t / 0.006f) * 0.5f * noise.Nz();
            out[at + i] += value * gain;
        }
    }
    Synth::NormPeak(out, 0.8f);
    Synth::FadeEnds(out, 2, 1102);
    return out;
}

Buffer Gull(int variant) {
    struct Call {
        int calls;
        float spacing, length;
        float start, peak, end;
    };
    constexpr std::array<Call, 2> Calls = {
        {{3, 0.43f, 0.34f, 1400, 1850, 1100}, {2, 0.68f, 0.55f, 1250, 1700, 1000}}};
    variant = std::clamp(variant, 0, 1);
    const Call& call = Calls[variant];
    Noise noise(7700 + variant);
    // The 0.9 s after the last call hold the echoes; variant 0 comes to 0.34 + 2 * 0.43 + 0.95 =
    // 2.15 s.
    const float seconds =
        call.length + static_cast<float>(call.calls - 1) * call.spacing + 0.05f + 0.9f;
    const int size = static_cast<int>(seconds * Rate);
    Buffer x(static_cast<size_t>(size));
    OnePole smooth{0.5f};
    float phase = 0;
    for (int i = 0; i < size; ++i) {
        const float t = TimeOf(i);
        float value = 0;
        for (int j = 0; j < call.calls; ++j) {
            // g runs from 0 to 1 within a call. The spacing exceeds the length in both variants,
            // so calls do not overlap and the first match may end the search.
            const float g = (t - (static_cast<float>(j) * call.spacing + 0.05f)) / call.length;
            if (g < 0 || g > 1) continue;
            float pitch = g < 0.5f ? call.start + (call.peak - call.start) * Smooth01(2 * g)
                                   : call.peak + (call.end - call.peak) * Smooth01(2 * g - 1);
            pitch += 38 * std::sin(TwoPi * 6.5f * t);
            phase += pitch * TwoPi / Rate;
            // At g = 1 the float sine dips just below zero, whose power is not a number.
            const float arch = std::pow(std::max(0.0f, std::sin(Pi * g)), 0.8f);
            // Each further call is 18 points quieter: 1, 0.82, 0.64.
            value = (1 - 0.18f * static_cast<float>(j)) * arch *
                    (std::sin(phase) + 0.5f * std::sin(2 * phase) + 0.22f * std::sin(3 * phase) +
                     0.05f * noise.Nz());
            break;
        }
        x[i] = smooth(value);
    }
    // The echoes read the dry calls in x and go into a copy, so an echo is not echoed again.
    Buffer out(x);
    for (int i = 0; i < size; ++i) {
        if (i >= 4630) out[i] += 0.3f * x[i - 4630];
        if (i >= 9481) out[i] += 0.14f * x[i - 9481];
    }
    Synth::NormPeak(out, 0.7f);
    Synth::FadeEnds(out, 8, 2205);
    return out;
}

Buffer Pulley() {
    Noise noise(5702);
    Buffer out(44100);
    const int size = static_cast<int>(out.size());
    float phase = 0;
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        const float u1 = noise.Rf();
        const float u2 = noise.Rf();
        const int start = Samples(0.05f + 0.17f * fi + 0.03f * u1);
        for (int j = 0; j < 1984 && start + j < size; ++j) {
            const float a = static_cast<float>(j) / 1984;
            // Each squeak slides up by 420 Hz with a slight wobble, and starts 90 Hz above the one
            // before, give or take its random offset.
            const float pitch = 1750 + 90 * fi + 150 * u2 + 420 * a + 35 * std::sin(40 * a);
            phase += pitch * TwoPi / Rate;
            out[start + j] +=
                std::sin(Pi * a) * (std::sin(phase) + 0.35f * std::sin(2 * phase)) * 0.22f;
        }
        Sea.Burst(out, start + 441, 0.14f, 14, 0.22f, 0.3f, false, noise, false);
    }
    // The ratchet.
    Synth::Bq ratchet;
    for (int i = 0; i < 26461; ++i) {
        const float t = TimeOf(i);
        if (i % 8 == 0) ratchet.Band(Sea, 900 + 500 * std::sin(9 * t), 1);
        // 5.9 beats a second match the squeaks, which come every 0.17 s. Squaring narrows the
        // beats into separate clicks.
        const float beat = 0.5f + 0.5f * std::sin(TwoPi * 5.9f * t);
        out[i] += beat * beat * ratchet.Run(noise.Nz()) * Clamp01((1.2f - t) / 0.3f) * 0.5f;
    }
    // The rope's hiss.
    OnePole rope{0.12f};
    // Swells and dies in one arch that ends with the buffer: 17640 + 26460 = 44100.
    for (int i = 0; i < 26460; ++i) {
        AddIn(out, 17640 + i,
              rope(noise.Nz()) * std::sin(Pi * static_cast<float>(i) / 26460) * 0.9f);
    }
    // The stop.
    Sea.Burst(out, 29767, 0.4f, 10, 0.5f, 0.1f, false, noise, false);
    Sea.Ping(out, 29767, 80, 14, 0.6f, 0.3f, false);
    Synth::NormPeak(out, 0.8f);
    Synth::FadeTail(out, 2756);
    return out;
}

Buffer Anchor() {
    Noise noise(5703);
    Buffer out(57329);
    // The chain clanks faster and faster as it runs out.
    for (float a = 0.05f; a < 1.55f;) {
        const float u1 = noise.Rf();
        const float u2 = noise.Rf();
        const float u3 = noise.Rf();
        const int s = Samples(a);
        Sea.Ping(out, s, 280 + 520 * u1, 55 + 40 * u2, 0.3f + 0.5f * u3, 0.09f, false);
        Sea.Burst(out, s, 0.03f, 90, 0.25f, 0.4f, true, noise, false);
        const float run = a / 1.55f;
        // The clanks go from 7 a second to about 43; halfway it is 7 + 36 / 4 = 16.
        a += (0.7f + 0.6f * noise.Rf()) / (7 + 36 * run * run);
    }
    OnePole rumble{0.05f};
    // The chain's rumble swells and fades over 1.6 s; the clamp keeps the sine from turning
    // negative after that.
    for (int i = 0; i < 35280; ++i) {
        out[i] += rumble(noise.Nz()) * std::sin(Pi * Clamp01(TimeOf(i) / 1.6f)) * 1.1f;
    }
    constexpr int Splash = 34177;
    Sea.Burst(out, Splash, 0.9f, 4.5f, 0.9f, 0.1f, false, noise, false);
    float phase = 0;
    for (int i = 0; i < 15435; ++i) {
        const float tau = TimeOf(i);
        // The plunge under the splash sinks from 110 Hz towards 50.
        phase += (50 + 60 * std::exp(-8 * tau)) * TwoPi / Rate;
        AddIn(out, Splash + i, std::exp(-6 * tau) * std::sin(phase) * 0.9f);
    }
    for (int bubble = 0; bubble < 7; ++bubble) {
        const float u1 = noise.Rf();
        const float u2 = noise.Rf();
        Sea.Ping(out, Splash + Samples(0.15f + 0.8f * u1), 300 + 500 * u2, 60, 0.1f, 0.08f, false);
    }
    Synth::NormPeak(out, 0.85f);
    Synth::FadeTail(out, 2756);
    return out;
}

Buffer Hit() {
    struct Splinter {
        float onset, pitch, decay, amp;
    };
    Noise noise(8800);
    std::array<Splinter, 8> splinters{};
    // The splinters are drawn before the samples, as each keeps its pitch, onset and decay
    // throughout.
    for (Splinter& splinter : splinters) {
        splinter.onset = 0.012f + 0.19f * noise.Rf();
        splinter.pitch = 420 + 1080 * noise.Rf();
        splinter.decay = 40 + 50 * noise.Rf();
        splinter.amp = 0.25f + 0.35f * noise.Rf();
    }
    Buffer out(15435);
    OnePole crackLow{0.3f};
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        const float n = noise.Nz();
        const float crack = std::exp(-420 * t) * (n - crackLow(n));
        phase += (90 + 50 * std::exp(-20 * t)) * TwoPi / Rate;
        const float thump = std::exp(-24 * t) * std::sin(phase) * 0.8f;
        float sum = 0;
        for (const Splinter& splinter : splinters) {
            const float since = t - splinter.onset;
            // Outside its 0.12 s a splinter is skipped and draws no noise. Even the slowest decay,
            // 40, has fallen below 1 per cent by then, so the cut is not heard.
            if (since <= 0 || since >= 0.12f) continue;
            sum += splinter.amp * std::exp(-splinter.decay * since) *
                   (std::sin(TwoPi * splinter.pitch * since) + 0.4f * noise.Nz());
        }
        out[i] = thump + crack + 0.7f * sum;
    }
    Synth::NormPeak(out, 0.9f);
    Synth::FadeEnds(out, 1, 1102);
    return out;
}

Buffer Splash() {
    Noise noise(9900);
    Buffer out(24255);
    Synth::Bq spray;
    OnePole body{0.03f};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        if (i % 8 == 0) {
            // The spray's centre rises from 600 to 2800 Hz in 0.22 s, then sinks towards 500. Both
            // branches give 2800 where they meet, so the pitch does not jump.
            const float centre = t < 0.22f ? 600 + 2200 * Smooth01(t / 0.22f)
                                           : 2800 - 2300 * Smooth01((t - 0.22f) / 0.8f);
            spray.Band(Sea, centre, 1.3f);
        }
        const float u1 = noise.Rf();
        const float u2 = noise.Rf();
        const float y = spray.Run(2 * u2 - 1);
        const float b = body(2 * u1 - 1);
        // The heavy body is there at once and dies quickly; the spray builds up behind it and
        // lasts longer, falling to 37 per cent in 0.3 s.
        out[i] = std::exp(-10 * t) * b * 3 + std::exp(-t / 0.3f) * (1 - std::exp(-70 * t)) * y;
    }
    Synth::NormPeak(out, 0.85f);
    Synth::FadeEnds(out, 2, 1102);
    return out;
}

}  // namespace Korvane::SeaSfx
