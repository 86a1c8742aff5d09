/*
 * Makes the lute theme and the battle drums in steps, and provides the plucked string, war drum
 * and singing voice that tunes are built from. Each tune adds its parts into out_ and sets the
 * final level in its last Step, which returns true. A tune draws from one seeded noise source, so
 * changing the order or number of draws changes everything after it. The string and drum wrap past
 * a buffer's end to its start, as a loop needs.
 */
#include "audio/synth/tunes.h"
#include "core/maths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane::Synth {
namespace {

constexpr float Rate = SeaRate;

// ---- The lute theme ----

constexpr std::array<std::array<float, 5>, 4> LuteChords = {{
    {146.83f, 220, 293.66f, 349.23f, 440},  // D minor
    {130.81f, 196, 261.63f, 329.63f, 392},  // C major
    {98, 146.83f, 196, 246.94f, 293.66f},   // G major
    {110, 164.81f, 220, 261.63f, 329.63f},  // A minor
}};
// Positions within a five-note chord. Twelve plucks at a third of a second hold each chord for
// four seconds.
constexpr std::array<int, 12> Arpeggio = {0, 2, 1, 3, 2, 4, 3, 2, 1, 3, 2, 1};

struct MelodyNote {
    float f;     // 0 for a rest
    int thirds;  // of a second
};
// The lengths add up to 48 thirds, 16 seconds, to match the 48 plucks beneath.
constexpr std::array<MelodyNote, 12> Melody = {{
    {440, 6},
    {523.25f, 3},
    {587.33f, 3},
    {523.25f, 6},
    {440, 3},
    {392, 3},
    {392, 4},
    {493.88f, 4},
    {587.33f, 4},
    {523.25f, 3},
    {440, 6},
    {0, 3},
}};

// Four chords of twelve plucks; a larger count would index past LuteChords.
constexpr int Plucks = 48;
constexpr int PlucksPerStep = 4;

// Twelve Steps pluck the strings and twelve more sing one melody note each, so the 24th call
// returns true.
class Lute : public Tune {
public:
    Lute() : noise_(6001) { out_.assign(LuteLength, 0); }

    bool Step() override {
        if (pluck_ < Plucks) {
            for (int done = 0; done < PlucksPerStep && pluck_ < Plucks; ++done, ++pluck_) {
                Pluck(pluck_);
            }
            // Levelled once, before any melody is added, so that the melody's fixed gains sit at a
            // known balance against the strings.
            if (pluck_ == Plucks) NormPeak(out_, 0.6f);
            return false;
        }
        if (note_ < static_cast<int>(Melody.size())) {
            Sing(Melody[note_]);
            ++note_;
            if (note_ < static_cast<int>(Melody.size())) return false;
        }
        NormPeak(out_, 0.7f);
        return true;
    }

private:
    void Pluck(int k) {
        const int step = k % 12;
        const int index = Arpeggio[step];
        // The first of every three plucks is accented. The chord's lowest note gains 15%, and a
        // random factor from 0.9 to 1.1 keeps the plucks uneven.
        float level = step % 3 != 0 ? 0.7f : 1.0f;
        if (index == 0) level *= 1.15f;
        level *= 0.9f + 0.2f * noise_.Rf();
        const int s0 = static_cast<int>(static_cast<float>(k) * (1.0f / 3) * Rate);
        KsPluck(out_, s0, LuteChords[k / 12][index], level, 1.9f, noise_);
    }

    void Sing(const MelodyNote& note) {
        const int start = static_cast<int>(static_cast<float>(position_) * (1.0f / 3) * Rate);
        // Advanced before the rest returns, so that a rest still takes its time.
        position_ += note.thirds;
        if (note.f <= 0) return;
        const int count = static_cast<int>(static_cast<float>(note.thirds) * (1.0f / 3) * Rate);
        const float seconds = static_cast<float>(count) / Rate;
        float phase = 0;
        OnePole breathLow{0.3f};
        for (int i = 0; i < count && start + i < LuteLength; ++i) {
            const float tau = static_cast<float>(i) / Rate;
            const float attack = Clamp01(tau / 0.07f);
            // The note is silent for its last 40 ms, after a 120 ms release, which parts it from
            // the next.
            const float release = Clamp01((seconds - 0.04f - tau) / 0.12f);
            // Vibrato waits a quarter of a second, then grows over 0.4 s to 0.6% of the pitch.
            const float onset = Clamp01((tau - 0.25f) / 0.4f);
            const float nA = noise_.Nz();
            phase += TwoPi * note.f * (1 + 0.006f * onset * std::sin(10 * Pi * tau)) / Rate;
            const float nB = noise_.Nz();
            const float breath = (nB - breathLow(nA)) * 0.02f;
            const float tone = 0.22f * (std::sin(phase) + 0.14f * std::sin(2 * phase) +
                                        0.05f * std::sin(3 * phase));
            out_[start + i] += attack * release * (tone + breath);
        }
    }

    Noise noise_;
    int pluck_ = 0;
    int note_ = 0;
    int position_ = 0;  // in thirds of a second
};

// ---- The battle drums ----

constexpr std::array<float, 8> DrumLevel = {1, 0, 0.4f, 0.6f, 0.95f, 0, 0.4f, 0.55f};
// Picks the lower drum for a step; it has no effect where DrumLevel is 0.
constexpr std::array<bool, 8> LowDrum = {true, false, false, true, true, false, false, false};
// One row serves two bars, so three rows cover the six.
constexpr std::array<std::array<float, 8>, 3> Bass = {{
    {73.42f, 73.42f, 87.31f, 73.42f, 73.42f, 98, 87.31f, 73.42f},
    {73.42f, 73.42f, 87.31f, 73.42f, 82.41f, 87.31f, 98, 87.31f},
    {73.42f, 87.31f, 73.42f, 110, 98, 87.31f, 73.42f, 65.41f},
}};
constexpr int Bars = 6;
constexpr int BassNote = 4851;  // 0.22 s

// Each Step makes one bar of eight quarter-second steps. The sixth call also adds the drone and
// levels the result, so it is the one that returns true.
class Drums : public Tune {
public:
    Drums() : noise_(6002) { out_.assign(DrumsLength, 0); }

    bool Step() override {
        if (bar_ < Bars) {
            for (int step = 0; step < 8; ++step) {
                Beat(bar_, step);
            }
            ++bar_;
            if (bar_ < Bars) return false;
        }
        AddDrone();
        NormPeak(out_, 0.8f);
        return true;
    }

private:
    void Beat(int bar, int step) {
        // Bar 3, step 6 falls at 1.5 + 6 = 7.5 s, sample 165,375.
        const int at = static_cast<int>((0.25f * static_cast<float>(step) + 2.0f * bar) * Rate);
        if (DrumLevel[step] > 0) {
            WarDrum(out_, at, DrumLevel[step] * (bar < 4 ? 1.0f : 1.1f), LowDrum[step], noise_);
        }
        if ((bar == 3 || bar == 5) && (step == 6 || step == 7)) {
            WarDrum(out_, at + 2756, 0.5f, false, noise_);  // a flam an eighth of a second later
        }
        if (bar >= 2 && (step == 2 || step == 6)) {
            Sea.Burst(out_, at, 0.09f, 40, 0.3f, 0.5f, true, noise_, true);  // the snare
        }
        AddBass(at, Bass[bar / 2][step]);
    }

    void AddBass(int at, float f) {
        float upper = 0, lower = 0, s = 0;
        for (int i = 0; i < BassNote; ++i) {
            const float tau = static_cast<float>(i) / Rate;
            const float wobble = 1 + 0.004f * std::sin(10 * Pi * tau);
            upper += 1.004f * f * wobble / Rate;
            lower += f * wobble / Rate;
            upper -= std::floor(upper);
            lower -= std::floor(lower);
            // Each saw averages 0.5, so taking 1 from the pair centres it on zero before the
            // low-pass.
            s += 0.09f * (upper + lower - 1 - s);
            // The release reaches zero at 0.22 s, where the note's samples end, leaving 30 ms of
            // quiet before the next step.
            const float envelope = Clamp01(tau / 0.04f) * Clamp01((0.22f - tau) / 0.05f);
            out_[FloorMod(at + i, DrumsLength)] += s * envelope * 1.5f;
        }
    }

    void AddDrone() {
        for (int i = 0; i < DrumsLength; ++i) {
            const float t = static_cast<float>(i) / Rate;
            // The level swells between 0.12 and 0.32 every six seconds.
            const float level = 0.12f + 0.2f * (0.5f + 0.5f * std::sin(TwoPi * t / 6 - 1.2f));
            out_[i] +=
                level * (std::sin(TwoPi * 73.42f * t) + 0.5f * std::sin(TwoPi * 110 * t + 0.8f) +
                         0.25f * std::sin(TwoPi * 146.83f * t));
        }
    }

    Noise noise_;
    int bar_ = 0;
};

}  // namespace

// A plucked string as a ring of noise one period long: each pass averages neighbouring slots and
// writes them back, so the tone dulls and fades as it rings.
void KsPluck(Buffer& d, int s0, float f, float amp, float len, Noise& source) {
    if (d.empty()) return;
    // The period is a whole number of samples, so pitch is rounded: 440 Hz gives 50 samples, which
    // sounds at 441 Hz.
    const int n = std::max(8, static_cast<int>(Rate / f + 0.5f));
    std::vector<float> slots(static_cast<size_t>(n));
    float s = 0;
    for (float& slot : slots) {
        s += 0.55f * (source.Nz() - s);
        slot = s;
    }
    float mean = 0;
    for (const float slot : slots) {
        mean += slot;
    }
    // Averaging leaves a constant offset untouched and only the small loss would wear it down, so
    // it is removed first.
    mean /= static_cast<float>(n);
    for (float& slot : slots) {
        slot -= mean;
    }
    // Low strings lose less on each pass.
    const float loss = f < 160 ? 0.9985f : 0.9972f;
    const int count = static_cast<int>(len * Rate);
    const int size = static_cast<int>(d.size());
    float p = slots[n - 1];
    int b = 0;
    int at = s0;
    for (int i = 0; i < count; ++i) {
        const float e = slots[b];
        const float y = loss * (p + e) / 2;
        slots[b] = y;
        d[FloorMod(at, size)] += y * amp;
        ++at;
        // Keeps the slot's old value, not the averaged y, as the neighbour for the next slot.
        p = e;
        b = (b + 1) % n;
    }
}

void WarDrum(Buffer& d, int s0, float amp, bool low, Noise& source) {
    if (d.empty()) return;
    const float f0 = low ? 50.0f : 66.0f;
    const float f1 = low ? 40.0f : 50.0f;
    const float k = low ? 5.0f : 8.0f;
    const int size = static_cast<int>(d.size());
    float phase = 0;
    for (int i = 0; i < 15435; ++i) {
        const float tau = static_cast<float>(i) / Rate;
        // The pitch drops quickly after the stroke, from 90 to 50 Hz for the low drum and from 116
        // to 66 Hz for the other.
        phase += (f0 + f1 * std::exp(-26 * tau)) * TwoPi / Rate;
        d[FloorMod(s0 + i, size)] += (std::exp(-k * tau) * std::sin(phase) +
                                      0.3f * std::exp(-14 * tau) * std::sin(2.02f * phase)) *
                                     amp;
    }
    Sea.Burst(d, s0, 0.03f, 110, 0.45f * amp, 0.4f, true, source, true);  // the skin's slap
}

// Cents become a pitch ratio: −6 gives about 0.9965. The seed also shifts the vibrato's phase, so
// that voices do not waver together.
Vox::Vox(int seed, float cents)
    : det_(std::pow(2.0f, cents / 1200)), vibPh_(0.9f * static_cast<float>(seed)), r_(seed) {}

// Gives one sample of a sung voice: a pulse train plus breath noise, through three parallel
// band-passes. Call it once per output sample, since pitch phase, glides and filters advance with
// each call.
float Vox::Next(float t, float f, float t1, float t2, float t3, float vibD, float breath) {
    // Each call covers 0.18% of the remaining distance, so a change of vowel takes some tens of
    // milliseconds.
    F1_ += (t1 - F1_) * 0.0018f;
    F2_ += (t2 - F2_) * 0.0018f;
    F3_ += (t3 - F3_) * 0.0018f;
    // Retuning every 16 samples spares most of the trigonometry. Tick 0 must retune, because the
    // filters pass nothing until Band has run.
    if (tick_ % 16 == 0) {
        // Dividing the centre by 75 as the quality keeps the bandwidth near 75 Hz wherever the
        // centre glides.
        b1_.Band(Sea, F1_, F1_ / 75);
        b2_.Band(Sea, F2_, F2_ / 100);
        b3_.Band(Sea, F3_, F3_ / 140);
    }
    ++tick_;
    const float n = r_.Nz();
    const float fr = det_ * f * (1 + vibD * std::sin(TwoPi * 5.2f * t + vibPh_) + 0.0025f * n);
    ph_ += fr / Rate;
    if (ph_ >= 1) ph_ -= 1;
    float g = 0;
    // The pulse rises to 1 over 55% of the cycle, falls to 0 by 70% and stays shut for the rest.
    if (ph_ < 0.55f) {
        g = (1 - std::cos(Pi * ph_ / 0.55f)) / 2;
    } else if (ph_ < 0.7f) {
        g = std::cos((ph_ - 0.55f) * (Pi / 2) / 0.15f);
    }
    // The filters are fed the pulse's slope. Dividing by the pitch keeps its size similar on high
    // and low notes, and the 60 Hz floor bounds that gain.
    const float x = Rate / std::max(fr, 60.0f) * (g - prevG_) * 0.35f + r_.Nz() * breath;
    prevG_ = g;
    return b1_.Run(x) + 0.6f * b2_.Run(x) + 0.3f * b3_.Run(x);
}

std::unique_ptr<Tune> LuteTheme() {
    return std::make_unique<Lute>();
}

std::unique_ptr<Tune> BattleDrums() {
    return std::make_unique<Drums>();
}

}  // namespace Korvane::Synth
