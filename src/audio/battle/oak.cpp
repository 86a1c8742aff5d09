/*
 * Synthesises battle impact sounds as sample buffers: oak planks struck, glass breaking, spars
 * cracking, sails tearing and a magazine exploding. A seeded Random feeds gliding sines, ringing
 * modes and noise bursts; these pass through two-pole filters, are summed by AddAt into a buffer
 * of fixed length, and the functions that take a seed finish with OkNormTanh, which sets the peak.
 * One generator runs through a whole clip, so the order and number of draws are part of the sound:
 * adding, removing or moving a draw changes what follows it. OakSingle, OakSuperSingle and
 * GlassPaneCluster draw from the caller's generator instead and return unnormalised layers. The
 * state kept between calls is the pair of cached splinter tails used by OakWithTail.
 */
#include "audio/battle/oak.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director::Oak {
namespace {

double Nz(Random& r) {
    return 2 * r.NextDouble() - 1;
}

// Rises from 0 to 1 along a quarter sine over the first a seconds, then holds at 1 because of the
// min. It keeps a sound from starting with a click; a must be above zero.
double Attack(double t, double a) {
    return std::sin(std::min(1.0, t / a) * PiDouble / 2);
}

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// Runs the difference equation with coefficients already divided by a0. The filter starts from
// silence, and the output is as long as the input, so any ringing past the last input sample is
// lost; short bursts therefore need padding before they come here.
Buf Run(const Buf& x, const Biquad& f) {
    Buf y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double v = f.b0 * x[i] + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = v;
        y[i] = v;
    }
    return y;
}

// A sine that glides as f(t) says, times its envelope, over the first `count` samples.
template <class Freq, class Env>
void Glide(Buf& d, int count, Freq freq, Env env) {
    double phase = 0;
    const int n = std::min(count, static_cast<int>(d.size()));
    for (int i = 0; i < n; ++i) {
        const double t = i / SR;
        // The phase is summed step by step rather than computed as f(t) * t, so a falling
        // frequency bends the wave smoothly and the pitch heard is really freq(t).
        phase += 2 * PiDouble * freq(t) / SR;
        d[i] += std::sin(phase) * env(t);
    }
}

// Ringing modes: their frequencies drawn first, in mode order, then a phase each.
struct Modes {
    // Parallel lists with one entry per mode: AddModes sizes its loops by base, so the other three
    // must be at least as long. base and jitter are in Hz, decay is a rate per second.
    std::vector<double> base, jitter, decay, amp;
    int span;
    double attack;
};

// Adds one decaying sine per mode to what d already holds. bodyMul scales the base frequencies but
// not the jitter, and the attack factor starts at zero so that the random phases cause no jump at
// the first sample.
void AddModes(Random& rng, Buf& d, const Modes& m, double bodyMul) {
    std::vector<double> f(m.base.size());
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = m.base[i] * bodyMul + OkR(rng, -m.jitter[i], m.jitter[i]);
    const int n = std::min(m.span, static_cast<int>(d.size()));
    for (size_t k = 0; k < f.size(); ++k) {
        const double p = 2 * PiDouble * rng.NextDouble();
        for (int i = 0; i < n; ++i) {
            const double t = i / SR;
            d[i] += std::sin(p + 2 * PiDouble * f[k] * t) * m.amp[k] * std::exp(-m.decay[k] * t) *
                    (1 - std::exp(-m.attack * t));
        }
    }
}

// Draws evenly on a logarithmic scale, so equal ratios are equally likely. Between 850 and 3200 a
// draw of 0.5 gives about 1649, not the midpoint 2025. Both bounds must be above zero.
double LogU(Random& r, double lo, double hi) {
    return std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * r.NextDouble());
}

// The timber impact and its lighter kind from the superstructure.
struct Timber {
    // Spans are counted in samples, while attacks are in seconds and decays are rates per second.
    // The thumpThick, thumpDecayThick and modeThick values are multiplied by the k given to Impact
    // and added to their base values.
    int thumpSpan;
    double thumpBase, thumpThick, thumpGlide, thumpGlideK, thumpAttack, thumpDecay, thumpDecayThick,
        thumpGain;
    Modes modes;
    std::vector<double> modeThick;
    int noiseSpan;
    double noiseAtk, noiseDecay, noiseGain;
    Cracks cracks;
};

// The values are matched to the fields by position, here and in the tables below, so a field added
// in the middle of a struct shifts the values after it.
const Timber Plank{13230,
                   40,
                   28,
                   82,
                   26,
                   0.0035,
                   13,
                   6,
                   0.96,
                   {{92, 156, 240, 355},
                    {6, 10, 14, 18},
                    {10.5, 14.5, 19, 26},
                    {0.58, 0.42, 0.25, 0.13},
                    20286,
                    320},
                   {24, 35, 45, 55},
                   6174,
                   600,
                   32,
                   1.25,
                   {18, 0.005, 0.16, 5.5, 0.012, 0.042, 850, 0.32, 250, 1080, 1.8, 4.2, 2.1}};
// All thickness terms are zero, so k has no effect on this kind.
const Timber Upper{10584,
                   40,
                   0,
                   82,
                   30,
                   0.0028,
                   17,
                   0,
                   0.9,
                   {{92, 156, 240, 355},
                    {8, 12, 16, 20},
                    {13.5, 18, 24, 32},
                    {0.54, 0.40, 0.25, 0.13},
                    16758,
                    420},
                   {0, 0, 0, 0},
                   4851,
                   700,
                   38,
                   1.15,
                   {18, 0.005, 0.15, 5.8, 0.011, 0.038, 850, 0.32, 250, 1080, 1.8, 4.2, 2.1}};

Buf Impact(const Timber& w, Random& rng, double dur, double k, double lpCutoff, double bodyMul) {
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n));
    Glide(
        out, w.thumpSpan,
        [&](double t) {
            return ((w.thumpBase + w.thumpThick * k) +
                    w.thumpGlide * std::exp(-w.thumpGlideK * t)) *
                   bodyMul;
        },
        [&](double t) {
            return Attack(t, w.thumpAttack) *
                   std::exp(-(w.thumpDecay + w.thumpDecayThick * k) * t) * w.thumpGain;
        });
    // Works on a copy because the tables are shared constants; the thickness shift must be in
    // place before AddModes applies bodyMul and jitter.
    Modes modes = w.modes;
    for (size_t i = 0; i < modes.base.size(); ++i)
        modes.base[i] += w.modeThick[i] * k;
    AddModes(rng, out, modes, bodyMul);
    Buf noise(static_cast<size_t>(n));
    for (int i = 0; i < std::min(n, w.noiseSpan); ++i) {
        const double t = i / SR;
        noise[i] = Nz(rng) * (1 - std::exp(-w.noiseAtk * t)) * std::exp(-w.noiseDecay * t);
    }
    // The cap keeps the slap dull for small timbers: a bodyMul of 1.62 counts as 1.5 here, giving
    // a cutoff of 930 Hz, while the thump and modes still use the full 1.62.
    AddAt(out, OkLp(noise, std::min(1.5, bodyMul) * 620, 0.8), 0, w.noiseGain);
    Buf cracks(static_cast<size_t>(n));
    OkCracks(rng, cracks, w.cracks);
    AddAt(out, OkLp(cracks, std::min(1550.0, lpCutoff), 0.7), 0, 0.85);
    return OkLp(out, lpCutoff, 0.707);
}

// Wood knocking as debris falls about.
void Knocks(Random& rng, Buf& d, double from, double to, double fall, double fLo, double fHi,
            int span) {
    // Each knock makes its four draws even if it starts past the end of d, where the inner loop
    // adds nothing, so the stream advances equally for any buffer length. Loudness falls with
    // lateness: with fall 1.7, a knock 0.8 s after from keeps about 26% of its level.
    for (int k = 0; k < 9; ++k) {
        const double t0 = OkR(rng, from, to);
        const double loud = OkR(rng, 0.07, 0.22);
        const double f = OkR(rng, fLo, fHi);
        const double m = OkR(rng, 1.42, 1.82);
        const double c = std::exp(-fall * (t0 - from));
        const int start = Len(t0);
        for (int j = 0; j < span && start + j < static_cast<int>(d.size()); ++j) {
            const double s = j / SR;
            d[start + j] += (0.72 * std::sin(2 * PiDouble * f * s) +
                             0.28 * std::sin(2 * PiDouble * f * m * s)) *
                            std::exp(-54 * s) * c * loud * (1 - std::exp(-650 * s));
        }
    }
}

// The splinter tails are shared by every clip and every battle of the run.
const Buf& tailDense() {
    // Built on the first call and kept until the program ends, so the first caller pays for the
    // synthesis and later ones just get the reference.
    static const Buf tail = SplintersWater(7101, 45, 2.2, 2600);
    return tail;
}

const Buf& tailSparse() {
    static const Buf tail = SplintersWater(7101, 12, 1.5, 2600);
    return tail;
}

}  // namespace

int Len(double seconds) {
    return static_cast<int>(seconds * SR);
}

double OkR(Random& r, double a, double b) {
    return a + (b - a) * r.NextDouble();
}

// Band-pass with gain 1 at freq, so a higher q narrows the band without raising the centre. In all
// three filters freq must lie between 0 and SR / 2 and q above zero; beyond SR / 2 alpha turns
// negative and the recursion grows without limit.
Buf OkBp(const Buf& x, double freq, double q) {
    const double w0 = 2 * PiDouble * freq / SR;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    return Run(x, {alpha / a0, 0, -alpha / a0, -2 * std::cos(w0) / a0, (1 - alpha) / a0});
}

// Low-pass with gain 1 at zero frequency. The gain at the cutoff itself equals q, so 0.707 gives a
// flat response without a bump, and larger values add a resonance near freq.
Buf OkLp(const Buf& x, double freq, double q) {
    const double w0 = 2 * PiDouble * freq / SR;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    const double c = std::cos(w0);
    return Run(x,
               {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0});
}

Buf OkHp(const Buf& x, double freq, double q) {
    const double w0 = 2 * PiDouble * freq / SR;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    const double c = std::cos(w0);
    return Run(x,
               {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0});
}

// Mixes layer into target without growing it: samples that would land before the start are skipped
// and those past the end are dropped. Callers rely on this to let late layers run over the clip's
// length.
void AddAt(Buf& target, const Buf& layer, int offset, double gain) {
    for (size_t i = 0; i < layer.size(); ++i) {
        const long k = offset + static_cast<long>(i);
        if (k >= static_cast<long>(target.size())) break;
        if (k >= 0) target[k] += gain * layer[i];
    }
}

// Scatters short filtered noise bursts between tA and tB. The length d is itself random and sets
// how many noise draws follow, so changing the range of d also changes the later cracks.
void OkCracks(Random& rng, Buf& dst, const Cracks& c) {
    for (int i = 0; i < c.count; ++i) {
        const double t = OkR(rng, c.tA, c.tB);
        const double r2 = rng.NextDouble();
        double a;
        // A positive peakW selects a bell-shaped loudness around peakT. With peakT 0.095 and peakW
        // 0.075, a crack at 0.095 s has a bell factor of 1, while one at 0.245 s, two widths
        // later, gets about 0.36. Otherwise loudness decays from time zero.
        if (c.peakW > 0) {
            const double z = (t - c.peakT) / c.peakW;
            a = (0.35 + 0.6 * r2) * (0.35 + 0.65 * std::exp(-z * z));
        } else {
            a = std::exp(-c.decayK * t) * (c.quiet + c.spread * r2);
        }
        const double d = OkR(rng, c.cLo, c.cHi);
        const int body = Len(d);
        // The 64 extra samples stay silent and give the band-pass room to ring out; without them
        // each crack would be cut off at the end of its noise.
        Buf burst(static_cast<size_t>(body + 64));
        for (int j = 0; j < body; ++j) {
            const double s = j / SR;
            burst[j] = Nz(rng) * (1 - std::exp(-c.atk * s)) * std::exp(-s / (d * c.tail));
        }
        const double f = OkR(rng, c.fLo, c.fHi);
        const double q = OkR(rng, c.qLo, c.qHi);
        AddAt(dst, OkBp(burst, f, q), Len(t), a * c.gain);
    }
}

// Scales the buffer by its own peak, bends it with tanh and makes the loudest sample land on outG.
// With drive 1.4 a sample at half the peak comes out at about 0.68 of outG, so quiet parts are
// lifted. drive must not be zero, since norm divides.
void OkNormTanh(Buf& buf, double drive, double outG) {
    // The tiny floor prevents a division by zero when the buffer is silent or empty.
    double p = 1e-9;
    for (const double x : buf)
        p = std::max(p, std::abs(x));
    const double norm = std::tanh(drive);
    for (double& x : buf)
        x = std::tanh(x / p * drive) / norm * outG;
}

// Returns a new buffer long enough for both sounds, leaving the inputs untouched. offsetS must not
// be negative, because the offset is converted to an unsigned size.
Buf OkMixAt(const Buf& dst, const Buf& src, double offsetS, double gain) {
    const int o = Len(offsetS);
    Buf out(std::max(dst.size(), src.size() + static_cast<size_t>(o)));
    std::copy(dst.begin(), dst.end(), out.begin());
    AddAt(out, src, o, gain);
    const int length = static_cast<int>(out.size());
    // Fades the end linearly to exactly zero over 2000 samples, or a quarter of the clip if that
    // is shorter, so that the cut makes no click. With fewer than four samples there is no fade.
    const int count = std::min(2000, length / 4);
    for (int i = 0; i < count; ++i)
        out[length - 1 - i] *= static_cast<double>(i) / count;
    double peak = 0;
    for (const double x : out)
        peak = std::max(peak, std::abs(x));
    // Measured after the fade and applied only downwards: a louder mix is scaled to 0.97, a
    // quieter one keeps its level.
    if (peak > 0.97) {
        for (double& x : out)
            x *= 0.97 / peak;
    }
    return out;
}

// ---- Timber ----

Buf OakSingle(Random& rng, double dur, double thicknessK, double lpCutoff, double bodyMul) {
    // Turns thickness round for Impact: 1.0 becomes k = 0, the deepest Plank, and 0.45 becomes k =
    // 0.55, higher and quicker to die away.
    return Impact(Plank, rng, dur, 1 - thicknessK, lpCutoff, bodyMul);
}

// bodyMul comes before lpCutoff here, the reverse of OakSingle; both are doubles, so swapped
// arguments would compile without complaint.
Buf OakSuperSingle(Random& rng, double dur, double bodyMul, double lpCutoff) {
    return Impact(Upper, rng, dur, 0, lpCutoff, bodyMul);
}

// Three plank hits a few hundredths of a second apart, each thinner, duller and quieter than the
// last, followed by tearing fibres and falling debris.
Buf OakThroughHit(int seed, double bodyMul, double dur) {
    Random rng(seed);
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n));
    AddAt(out, OakSingle(rng, 1.2, 1.0, 2600, bodyMul), 0, 1);
    {
        // The delay, the hit and the gain are drawn as separate statements because C++ does not
        // fix the order in which function arguments are evaluated; inside one AddAt call the draws
        // could come in a different order.
        const double at = OkR(rng, 0.020, 0.030);
        const Buf b = OakSingle(rng, 1.0, 0.65, 1300, bodyMul);
        const double gain = OkR(rng, 0.5, 0.6);
        AddAt(out, b, Len(at), gain);
    }
    {
        const double at = OkR(rng, 0.046, 0.064);
        const Buf c = OakSingle(rng, 0.9, 0.45, 920, bodyMul);
        const double gain = OkR(rng, 0.3, 0.4);
        AddAt(out, c, Len(at), gain);
    }
    // The fibres tearing, loudest as the ball breaks through.
    Buf tearing(static_cast<size_t>(n));
    OkCracks(rng, tearing,
             {34, 0.022, 0.25, 0, 0.01, 0.038, 950, 0.34, 220, 1180, 1.6, 3.8, 1.9, 0.095, 0.075});
    AddAt(out, OkLp(tearing, 1450, 0.72), 0, 0.95);
    Buf knocks(static_cast<size_t>(n));
    Knocks(rng, knocks, 0.22, 1.02, 1.7, 170, 410, 3528);
    AddAt(out, OkLp(knocks, 1200, 0.7), 0, 1);
    Buf shaped = OkLp(out, 2500, 0.707);
    OkNormTanh(shaped, 1.4, 0.93);
    return shaped;
}

Buf OakRicochetHit(int seed, bool glancingWhoosh, double bodyMul, double dur) {
    Random rng(seed);
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n));
    Glide(
        out, 11466, [&](double t) { return (52 + 103 * std::exp(-42 * t)) * bodyMul; },
        [](double t) { return Attack(t, 0.0018) * std::exp(-16 * t) * 1.08; });
    AddModes(rng, out,
             {{104, 176, 268, 392, 540},
              {5, 8, 12, 16, 20},
              {11.5, 15, 21, 30, 42},
              {0.72, 0.52, 0.30, 0.14, 0.06},
              19845,
              700},
             bodyMul);
    Buf noise(static_cast<size_t>(n));
    for (int i = 0; i < std::min(n, 3307); ++i) {
        const double t = i / SR;
        noise[i] = Nz(rng) * (1 - std::exp(-1100 * t)) * std::exp(-58 * t);
    }
    AddAt(out, OkLp(noise, std::min(1.5, bodyMul) * 720, 0.85), 0, 1.35);
    // The ball grinding along the plank.
    Buf grind(static_cast<size_t>(n));
    // A half-sine window over 2116 samples fades the grind in and out, on top of a decay, starting
    // 132 samples after the blow.
    for (int j = 0; j < 2116 && 132 + j < n; ++j)
        grind[132 + j] = Nz(rng) * std::sin(PiDouble * j / 2116) * std::exp(-24 * j / SR);
    AddAt(out, OkBp(grind, OkR(rng, 420, 680), 2.2), 0, 0.95);
    // Drawn after all other layers, so switching the whoosh on leaves their random values as they
    // were; the final normalising still shifts the overall balance.
    if (glancingWhoosh) {
        Buf whoosh(static_cast<size_t>(n));
        for (int j = 0; j < 10584 && 970 + j < n; ++j) {
            const double s = j / SR;
            // The slow sine moves the level between 0.30 and 1.0, 28 times a second, which gives
            // the whoosh its flutter.
            whoosh[970 + j] = Nz(rng) * Attack(s, 0.025) * std::exp(-12 * s) *
                              (0.65 + 0.35 * std::sin(2 * PiDouble * 28 * s));
        }
        AddAt(out, OkBp(whoosh, OkR(rng, 280, 420), 2.5), 0, 0.55);
    }
    Buf shaped = OkLp(out, 2200, 0.707);
    OkNormTanh(shaped, 1.35, 0.93);
    return shaped;
}

Buf SplintersWater(int seed, int count, double dur, double hiLp) {
    Random rng(seed);
    const int n = Len(dur);
    Buf low(static_cast<size_t>(n)), high(static_cast<size_t>(n));
    // Adds just the loudness curve of one splash to the two bands; the noise comes later. The
    // raised cosine reaches 1 at s = A, exactly where the exponential starts from 1, so there is
    // no step. With reach 3.5 the tail stops at about 3% of its height.
    const auto patter = [&](double T, double A, double D, double reach, double gLow, double gHigh) {
        const int start = Len(T);
        const int length = Len(A + reach * D);
        for (int j = 0; j < length && start + j < n; ++j) {
            // With a short dur the start can be negative: for dur 0.3, T can fall to nearly -0.1.
            if (start + j < 0) continue;
            const double s = j / SR;
            const double e =
                s < A ? 0.5 - 0.5 * std::cos(PiDouble * s / A) : std::exp(-(s - A) / D);
            low[start + j] += e * gLow;
            high[start + j] += e * gHigh;
        }
    };
    for (int i = 0; i < count; ++i) {
        const double r = rng.NextDouble();
        // The power above 1 crowds the splashes towards the start. For dur 2.2 they begin between
        // 0.15 and 1.8 s, and w makes those near 0.65 s the loudest.
        const double T = (dur - 0.55) * std::pow(r, 1.2) + 0.15;
        const double z = (T - 0.65) / 0.65;
        const double w = std::exp(-z * z);
        const double A = OkR(rng, 0.022, 0.055);
        const double D = OkR(rng, 0.045, 0.14);
        const double level = OkR(rng, 0.12, 0.34);
        patter(T, A, D, 3.5, 0, (0.35 + 0.65 * w) * level);
    }
    // The heavier splashes feed both bands and number at least six: a count of 45 gives 6, one of
    // 115 gives 16.
    for (int i = 0; i < std::max(6, count / 7); ++i) {
        const double r = rng.NextDouble();
        const double T = (dur - 0.65) * std::pow(r, 1.25) + 0.2;
        const double fall = std::exp(-0.65 * (T - 0.2));
        const double A = OkR(rng, 0.03, 0.068);
        const double D = OkR(rng, 0.1, 0.26);
        const double level = OkR(rng, 0.24, 0.55);
        const double g = fall * level;
        patter(T, A, D, 3.8, g, g * 0.55);
    }
    // Overlapping splashes share one noise stream per band. Two draws are made per sample even in
    // silence, so this step uses the same number of draws for a given length.
    for (int i = 0; i < n; ++i) {
        low[i] *= Nz(rng);
        high[i] *= Nz(rng);
    }
    const Buf lowPath = OkLp(OkHp(low, 420, 0.55), 1450, 0.55);
    const Buf highPath = OkLp(OkHp(high, 1100, 0.55), hiLp, 0.55);
    Buf out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[i] = 0.72 * lowPath[i] + 0.85 * highPath[i];
    OkNormTanh(out, 1.1, 0.78);
    return out;
}

// Both tails were normalised to the same peak, so the gains here decide how loud they are. The
// result can be longer than oak, since the tail starts 0.22 s in and runs to its own end.
Buf OakWithTail(const Buf& oak, bool dense) {
    return dense ? OkMixAt(oak, tailDense(), 0.22, 0.18) : OkMixAt(oak, tailSparse(), 0.22, 0.1);
}

Buf OakSuperHit(int seed, bool withGlass, double dur) {
    Random rng(seed);
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n));
    AddAt(out, OakSuperSingle(rng, 1.1, 1.62, 2900), 0, 1);
    {
        const double at = OkR(rng, 0.016, 0.024);
        const Buf b = OakSuperSingle(rng, 0.95, 1.75, 1400);
        const double gain = OkR(rng, 0.5, 0.6);
        AddAt(out, b, Len(at), gain);
    }
    {
        const double at = OkR(rng, 0.036, 0.052);
        const Buf c = OakSuperSingle(rng, 0.85, 1.7, 980);
        const double gain = OkR(rng, 0.32, 0.42);
        AddAt(out, c, Len(at), gain);
    }
    Buf tearing(static_cast<size_t>(n));
    OkCracks(rng, tearing,
             {34, 0.02, 0.24, 0, 0.01, 0.036, 950, 0.34, 220, 1180, 1.6, 3.8, 1.9, 0.09, 0.072});
    AddAt(out, OkLp(tearing, 1450, 0.72), 0, 0.95);
    Buf knocks(static_cast<size_t>(n));
    Knocks(rng, knocks, 0.2, 0.95, 1.8, 180, 420, 3307);
    AddAt(out, OkLp(knocks, 1250, 0.7), 0, 1);
    // The glass draws come last, so the timber beneath uses the same random values with or without
    // it.
    if (withGlass) {
        for (int k = 0; k < 10; ++k) {
            const double t0 = OkR(rng, 0.035, 0.42);
            const double level = OkR(rng, 0.025, 0.075);
            const double f = OkR(rng, 2100, 4200);
            const int start = Len(t0);
            for (int j = 0; j < 2646 && start + j < n; ++j) {
                const double s = j / SR;
                out[start + j] += std::sin(2 * PiDouble * f * s) * std::exp(-3 * (t0 - 0.035)) *
                                  level * std::exp(-75 * s);
            }
        }
    }
    OkNormTanh(out, 1.4, 0.93);
    return out;
}

// ---- Glass ----

void GlassShard(Buf& buf, Random& rng, double t0, double f0, double amp, double decayMul) {
    const int length = static_cast<int>(buf.size());
    const int b = Len(t0);
    // Returns before any draw, so a shard that starts outside the buffer leaves the random stream
    // where it was.
    if (b < 0 || b >= length) return;
    for (int j = 0; j < std::min(length - b, 97); ++j)
        buf[b + j] += Nz(rng) * amp * 0.55 * std::exp(-2100 * j / SR);
    const double r0 = rng.NextDouble();
    for (int i = 0; i < static_cast<int>(GlassModes.size()); ++i) {
        double detune = 1;
        // r0 shifts all the overtones together and the second draw moves each one a little, for a
        // total factor between about 0.91 and 1.09. The first mode stays exactly in tune.
        if (i > 0) detune = (0.95 + 0.1 * r0) * (0.96 + 0.08 * rng.NextDouble());
        const double f = GlassModes[i] * f0 * detune;
        // Modes outside this range are dropped after their detune draw but before their phase
        // draw, so changing the limits also changes the later shards.
        if (f > 10500 || f < 650) continue;
        // Higher modes and higher pitches die sooner. With decayMul 1, the first mode at 2200 Hz
        // gets 0.036 s and the second at 4400 Hz about 0.011 s. The sound is written for five time
        // constants, where under 1% is left.
        const double tau = std::clamp(
            0.036 / (1 + 0.65 * i) * decayMul * 2200 / std::max(1100.0, f), 0.006, 0.085);
        const double p = 2 * PiDouble * rng.NextDouble();
        const int span = std::min(length - b, Len(5 * tau));
        for (int j = 0; j < span; ++j) {
            buf[b + j] += 0.44 / (1 + 0.72 * i) * amp * std::exp(-j / (tau * SR)) *
                          std::sin(p + 2 * PiDouble * f * j / SR);
        }
    }
}

// A burst of noise grains, then two waves of shards and finally bouncing pieces, all drawn from
// the caller's generator. fLo and fHi bound the base pitch of the first wave; the later ones use
// slightly shifted ranges.
Buf GlassPaneCluster(Random& rng, double dur, double fLo, double fHi, double lpCut) {
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n)), impact(static_cast<size_t>(n));
    for (int k = 0; k < 14; ++k) {
        const double s = 0.016 * rng.NextDouble();
        const double weight = std::exp(-65 * s);
        const double length = OkR(rng, 0.0018, 0.0055);
        const double level = OkR(rng, 0.45, 1.0);
        const int start = Len(s);
        for (int j = 0; j < Len(length) && start + j < n; ++j) {
            // The decay rate is drawn anew for each sample, which roughens the envelope itself and
            // costs two draws per sample.
            const double rate = OkR(rng, 500, 1300);
            impact[start + j] += weight * level * std::exp(-rate * j / SR) * Nz(rng);
        }
    }
    AddAt(out, OkBp(impact, 2200, 0.9), 0, 1.4);
    for (int k = 0; k < 26; ++k) {
        const double t0 = OkR(rng, 0.002, 0.065);
        const double f = LogU(rng, fLo, fHi);
        const double level = OkR(rng, 0.16, 0.44);
        const double decay = OkR(rng, 0.65, 1.25);
        GlassShard(out, rng, t0, f, std::exp(-12 * t0) * level, decay);
    }
    for (int k = 0; k < 30; ++k) {
        const double t0 = OkR(rng, 0.028, 0.18);
        const double f = LogU(rng, 1.15 * fLo, 1.2 * fHi);
        const double level = OkR(rng, 0.07, 0.24);
        const double decay = OkR(rng, 0.45, 0.9);
        GlassShard(out, rng, t0, f, std::exp(-8 * (t0 - 0.028)) * level, decay);
    }
    // Pieces falling and bouncing a few times, each bounce quieter and sooner.
    for (int k = 0; k < 14; ++k) {
        double t0 = OkR(rng, 0.14, 0.62);
        const double h = LogU(rng, 1.05 * fLo, 1.05 * fHi);
        const double level = OkR(rng, 0.09, 0.26);
        double o = OkR(rng, 0.045, 0.125);
        const int bounces = rng.Next(3, 7);
        // Skips pieces that would land in the last 0.05 s, after their five draws have been made.
        if (t0 >= dur - 0.05) continue;
        double amp = std::exp(-1.3 * (t0 - 0.14)) * level;
        for (int b = 1; b <= bounces; ++b) {
            const double r = rng.NextDouble();
            const double decay = OkR(rng, 0.55, 0.95);
            GlassShard(out, rng, t0, h * (0.98 + 0.04 * r), amp, decay);
            const double r1 = rng.NextDouble();
            const double r2 = rng.NextDouble();
            // Leaves after r1 and r2 are drawn, so the last bounce uses up as many values here as
            // the others. With both at 0.5, a piece at level 0.2 with a gap of 0.1 s goes on at
            // 0.13, and the following gap is 0.062 s.
            if (b == bounces) break;
            amp *= 0.55 + 0.2 * r2;
            t0 += o;
            o *= 0.52 + 0.2 * r1;
            if (t0 >= dur - 0.05) break;
        }
    }
    return OkLp(OkHp(out, 320, 0.707), lpCut, 0.707);
}

Buf StainedGallery(int seed, double fLo, double fHi, double dur) {
    Random rng(seed);
    Buf out(static_cast<size_t>(Len(dur)));
    AddAt(out, GlassPaneCluster(rng, 1.35, fLo, fHi, 6200), 0, 1);
    struct Pane {
        double from, to, length, k, lp, gain;
    };
    // Each pane after the first lower, duller, quieter and shorter.
    constexpr Pane Panes[]{{0.016, 0.024, 1.25, 0.95, 4800, 0.68},
                           {0.042, 0.058, 1.15, 0.9, 3600, 0.44},
                           {0.078, 0.105, 1.05, 0.88, 3000, 0.28}};
    for (const Pane& pane : Panes) {
        const double at = OkR(rng, pane.from, pane.to);
        const Buf glass = GlassPaneCluster(rng, pane.length, pane.k * fLo, pane.k * fHi, pane.lp);
        AddAt(out, glass, Len(at), pane.gain);
    }
    OkNormTanh(out, 1.3, 0.92);
    return out;
}

// The seeds are fixed, so each call builds the same clip from scratch. Timber and glass each start
// their own generator from 502.
Buf SuperGalleryBreach() {
    const Buf timber = OakSuperHit(502, false, 1.45);
    const Buf glass = StainedGallery(502, 850, 3200, 1.65);
    Buf out(std::max(glass.size(), timber.size()));
    AddAt(out, timber, 0, 0.92);
    // Both parts are already normalised, so these gains set the balance: timber peaks near 0.86
    // and glass near 0.53. The output is as long as the glass, so the shift drops its last 617
    // samples.
    AddAt(out, glass, 617, 0.58);
    OkNormTanh(out, 1.25, 0.93);
    return out;
}

// ---- Spars and sails ----

namespace {

struct Spar {
    int thumpSpan;
    double thumpBase, thumpGlide, thumpGlideK, thumpAttack, thumpDecay, thumpGain;
    Modes modes;
    Cracks cracks;
    double crackLp, crackQ, crackGain;
    bool trunkTones;
};

const Spar Mast{
    9702,
    64,
    115,
    36,
    0.0022,
    18,
    0.95,
    {{88, 148, 238, 378, 560},
     {5, 8, 12, 16, 22},
     {6.5, 9.5, 14, 21, 30},
     {0.52, 0.40, 0.26, 0.15, 0.08},
     28665,
     450},
    {28, 0.008, 0.38, 4.2, 0.014, 0.052, 900, 0.36, 320, 1450, 2.2, 5.2, 2.2, 0, 0, 0.3, 0.65},
    2100,
    0.72,
    0.95,
    true};
const Spar Yard{
    6174,
    145,
    185,
    48,
    0.0016,
    25,
    0.9,
    {{195, 335, 540, 790},
     {10, 15, 22, 30},
     {14, 20, 28, 38},
     {0.52, 0.38, 0.22, 0.10},
     15434,
     600},
    {20, 0.002, 0.18, 8.5, 0.008, 0.03, 1200, 0.3, 450, 1850, 1.8, 4.5, 2.3, 0, 0, 0.35, 0.65},
    2600,
    0.707,
    1.05,
    false};

// Shared by mast and yard: the table sets pitch, ring and cracks, and trunkTones chooses the
// ending. The mast's thump falls from 179 towards 64 Hz, the yard's from 330 towards 145.
Buf SparHit(const Spar& s, int seed, double dur) {
    Random rng(seed);
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n));
    Glide(
        out, s.thumpSpan,
        [&](double t) { return s.thumpBase + s.thumpGlide * std::exp(-s.thumpGlideK * t); },
        [&](double t) {
            return Attack(t, s.thumpAttack) * std::exp(-s.thumpDecay * t) * s.thumpGain;
        });
    AddModes(rng, out, s.modes, 1);
    Buf cracks(static_cast<size_t>(n));
    OkCracks(rng, cracks, s.cracks);
    AddAt(out, OkLp(cracks, s.crackLp, s.crackQ), 0, s.crackGain);
    // A heavy trunk gets three late groaning tones, each with its octave, and a low-pass. A
    // lighter spar skips them and loses its lowest rumble to a high-pass instead.
    if (s.trunkTones) {
        for (int k = 0; k < 3; ++k) {
            const double f = 105 + 110 * rng.NextDouble();
            const double p = 2 * PiDouble * rng.NextDouble();
            const int start = Len(OkR(rng, 0.025, 0.055));
            for (int j = 0; j < 28665 && start + j < n; ++j) {
                const double t = j / SR;
                out[start + j] +=
                    (std::sin(p + 2 * PiDouble * f * t) + 0.35 * std::sin(4 * PiDouble * f * t)) *
                    std::exp(-6 * t) * (1 - std::exp(-60 * t)) * 0.14;
            }
        }
        Buf shaped = OkLp(out, 2800, 0.707);
        OkNormTanh(shaped, 1.35, 0.92);
        return shaped;
    }
    Buf shaped = OkHp(out, 95, 0.707);
    OkNormTanh(shaped, 1.35, 0.92);
    return shaped;
}

}  // namespace

Buf MastHitSynth(int seed, double dur) {
    return SparHit(Mast, seed, dur);
}

Buf YardHitSynth(int seed, double dur) {
    return SparHit(Yard, seed, dur);
}

Buf SailTearSynth(int seed, bool chain, double dur) {
    Random rng(seed);
    const int n = Len(dur);
    const double D = chain ? 0.38 : 0.2;
    Buf out(static_cast<size_t>(n));
    Glide(
        out, 3969, [](double t) { return 95 + 140 * std::exp(-55 * t); },
        [](double t) { return Attack(t, 0.004) * std::exp(-36 * t) * 0.85; });
    // The cloth rips, fluttering.
    Buf rip(static_cast<size_t>(n));
    double phase = 0;
    // Stopping at Len(D) keeps e below 1, so the fractional power of 1 - e below never gets a
    // negative base, which would give NaN.
    for (int i = 0; i < std::min(Len(D), n); ++i) {
        const double t = i / SR;
        const double e = t / D;
        phase += 2 * PiDouble * (55 + 65 * std::sin(PiDouble * e) + 25 * std::sin(23 * t)) / SR;
        // Cubing narrows the sine into short pulses, so the noise comes in flaps rather than a
        // smooth swell.
        const double u = std::pow(0.5 + 0.5 * std::sin(phase), 3);
        rip[i] = Nz(rng) * (0.3 + 0.7 * u) * std::pow(1 - e, 1.15) *
                 std::sin(std::min(1.0, e / 0.08) * PiDouble / 2);
    }
    AddAt(out, OkBp(rip, 1150, 0.95), 0, 1.65);
    AddAt(out, OkBp(rip, 2650, 1.2), 0, 0.85);
    // The first snap starts before the rip has ended, at 0.17 s or 0.323 s with chain, and each
    // later one follows 0.14 to 0.24 s after, at 0.76 of the previous base level.
    double T = 0.85 * D;
    const int snaps = chain ? 4 : 3;
    for (int j = 0; j < snaps; ++j) {
        const double c = OkR(rng, 0.065, 0.115);
        const double level = OkR(rng, 0.35, 0.65);
        const int count = Len(c);
        Buf snap(static_cast<size_t>(count + 64));
        // The 0.7 power moves the top of the half sine forward to about 37% of the snap, giving a
        // quick rise and a longer fall.
        for (int m = 0; m < count; ++m)
            snap[m] = Nz(rng) * std::sin(PiDouble * std::pow(static_cast<double>(m) / count, 0.7));
        const Buf lo = OkLp(snap, 320, 0.9);
        const Buf band = OkBp(snap, 720, 1.1);
        const double g = level * std::pow(0.76, j);
        AddAt(out, lo, Len(T), 1.25 * g);
        AddAt(out, band, Len(T), 0.45 * g);
        T += OkR(rng, 0.14, 0.24);
    }
    Buf shaped = OkLp(out, 4200, 0.707);
    OkNormTanh(shaped, 1.25, 0.9);
    return shaped;
}

// ---- The magazine ----

Buf MagazineBlast(int seed, double dur) {
    Random rng(seed);
    const int n = Len(dur);
    Buf out(static_cast<size_t>(n));
    // The boom sinks from 78 towards 24 Hz.
    Glide(
        out, 41895, [](double t) { return 24 + 54 * std::exp(-8.5 * t); },
        [](double t) { return Attack(t, 0.012) * std::exp(-3.4 * t) * 1.35; });
    // The roar: a fast body with two later puffs.
    Buf roar(static_cast<size_t>(n));
    for (int i = 0; i < std::min(n, 114660); ++i) {
        const double t = i / SR;
        // Centres and widths of the two puffs, at 0.14 s and 0.34 s; they ride on the main body,
        // which decays from the start.
        const double a = (t - 0.14) / 0.09, b = (t - 0.34) / 0.16;
        roar[i] = Nz(rng) * (std::exp(-1.45 * t) * (1 - std::exp(-95 * t)) +
                             0.45 * (0.45 * std::exp(-a * a) + 0.3 * std::exp(-b * b)));
    }
    // The same roar is used twice, low-passed for weight and band-passed for some middle, so the
    // two layers swell together.
    AddAt(out, OkLp(roar, 220, 0.75), 0, 1.85);
    AddAt(out, OkBp(roar, 380, 0.8), 0, 0.65);
    Buf debris(static_cast<size_t>(n));
    OkCracks(
        rng, debris,
        {42, 0.012, 0.42, 3.5, 0.02, 0.075, 500, 0.35, 180, 920, 1.5, 3.6, 1.65, 0, 0, 0.4, 0.6});
    AddAt(out, OkLp(debris, 1450, 0.7), 0, 0.95);
    // The splinters have their own fixed seed: they are the same for each blast and take nothing
    // from rng.
    AddAt(out, SplintersWater(7303, 115, 2.5, 2600), 19845, 0.45);
    OkNormTanh(out, 1.55, 0.94);
    return out;
}

}  // namespace Korvane::Battle::Director::Oak
