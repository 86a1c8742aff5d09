// The two sailors' songs.
#include "audio/synth/tunes.h"
#include "core/maths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane::Synth {
namespace {

constexpr float Rate = SeaRate;

// The scale on D, degrees 0 to 9.
constexpr std::array<float, 10> Dd = {146.83f, 164.81f, 174.61f, 196,     220,
                                      246.94f, 261.63f, 293.66f, 329.63f, 349.23f};

// Target centres, in hertz, of the three resonances that Vox::Next glides towards.
struct Formants {
    float f1, f2, f3;
};
// Note::vowel indexes these rows. Rows 4 and 5 also serve as note onsets, and row 4 shapes the
// verse's drone, so the order matters.
constexpr std::array<Formants, 6> Vow = {{
    {570, 840, 2410},
    {730, 1090, 2440},
    {530, 1840, 2480},
    {450, 800, 2830},
    {300, 870, 2240},
    {270, 2290, 3010},
}};

using Chord = std::array<float, 4>;
constexpr Chord ChordDm = {146.83f, 220, 293.66f, 349.23f};
constexpr Chord ChordC = {130.81f, 196, 261.63f, 329.63f};
constexpr Chord ChordG = {98, 196, 246.94f, 293.66f};

// The songs' tables store these as plain numbers, so Breathy must stay 1, OnVowel5 2 and OnVowel4
// 3.
enum class Onset { Plain, Breathy, OnVowel5, OnVowel4 };

// A rest still takes up its beats. Otherwise degree indexes Dd.
struct Note {
    int degree;  // -1 for a rest
    float beats;
    int vowel;
    int onset;
};

// The 26 notes must add up to 24 beats, six bars of four with one chord each, because the pad, the
// drum and ShantyLength all count 24.
struct Song {
    float beat;  // in samples
    std::array<Note, 26> notes;
    int verseNotes;  // sung solo; the chorus takes the rest
    std::array<Chord, 6> chords;
};

// The ten verse notes last eight beats, so the chorus enters on the third bar.
const Song Shanty0 = {
    14380.435546875f,  // 92 beats a minute
    {{{0, 1, 0, 1},    {2, 0.5f, 1, 0}, {3, 0.5f, 2, 3}, {4, 1, 0, 1}, {6, 1, 1, 0},
      {4, 1, 2, 3},    {3, 0.5f, 1, 0}, {2, 0.5f, 3, 0}, {3, 1, 3, 1}, {0, 1, 0, 0},
      {7, 1.5f, 3, 2}, {6, 0.5f, 3, 1}, {4, 1, 3, 2},    {3, 1, 3, 1}, {2, 1, 0, 1},
      {3, 0.5f, 1, 0}, {4, 0.5f, 2, 3}, {6, 1, 0, 1},    {4, 1, 1, 0}, {4, 1, 2, 3},
      {3, 0.5f, 1, 0}, {2, 0.5f, 1, 0}, {3, 1, 3, 2},    {4, 1, 3, 1}, {0, 3, 3, 1},
      {-1, 1, 0, 0}}},
    10,
    {ChordDm, ChordDm, ChordG, ChordDm, ChordC, ChordDm},
};

// Nine notes fill the same eight beats of verse here.
const Song Shanty1 = {
    12721.1533203125f,  // 104 beats a minute
    {{{4, 0.5f, 3, 2}, {4, 0.5f, 3, 1}, {6, 1, 3, 2}, {7, 1, 3, 1}, {6, 1, 0, 0},
      {4, 1, 2, 3},    {3, 1, 1, 0},    {2, 1, 0, 1}, {3, 1, 3, 0}, {7, 1, 3, 2},
      {7, 0.5f, 3, 1}, {8, 0.5f, 3, 2}, {9, 1, 0, 1}, {7, 1, 1, 0}, {6, 1, 1, 1},
      {4, 1, 2, 3},    {3, 1, 3, 2},    {4, 1, 3, 1}, {2, 1, 0, 1}, {3, 0.5f, 1, 0},
      {4, 0.5f, 2, 3}, {6, 1, 0, 1},    {4, 1, 1, 0}, {3, 1, 3, 2}, {2, 1, 3, 1},
      {0, 2, 3, 2}}},
    9,
    {ChordDm, ChordC, ChordG, ChordDm, ChordC, ChordDm},
};

constexpr int Gap = 551;  // 25 ms of silence before each note
// Samples sung in one Step. The first song has 364,975 samples, so it takes 61 slices, and 63
// calls with the stamping and the mix.
constexpr int Slice = 6000;
// Indexed by voice in the chorus; it scales the first two resonances and leaves the third alone.
constexpr std::array<float, 4> VoiceSize = {1, 0.9f, 1.06f, 1.12f};

const Song& SongOf(int variant) {
    return variant == 0 ? Shanty0 : Shanty1;
}

// Makes a song over many Step calls: the drum first, then pad and voices slice by slice, then the
// mix, which alone fills out_ and returns true. Samples must run strictly in order, since the
// oscillators, filters and note_ carry on from one to the next.
class Singing : public Tune {
public:
    explicit Singing(int variant)
        : song_(SongOf(variant)),
          n_(ShantyLength(variant)),
          noise_(6100 + variant),
          voices_{Vox(1, 0), Vox(2, -6), Vox(3, 7), Vox(4, -4)} {
        voicesBuf_.assign(n_, 0);
        pad_.assign(n_, 0);
        beat_.assign(n_, 0);
        float sum = 0;
        for (size_t j = 0; j < song_.notes.size(); ++j) {
            start_[j] = static_cast<int>(sum * song_.beat);
            // The gap comes off the note's end, so starts stay on the beat: in the first song the
            // second note runs from 14380 to 21019 and the third starts at 21570.
            end_[j] = static_cast<int>((sum + song_.notes[j].beats) * song_.beat) - Gap;
            sum += song_.notes[j].beats;
        }
    }

    bool Step() override {
        if (!stamped_) {
            Stamp();
            stamped_ = true;
            return false;
        }
        if (i_ < n_) {
            const int until = std::min(n_, i_ + Slice);
            for (; i_ < until; ++i_) {
                Sample(i_);
            }
            return false;
        }
        Mix();
        return true;
    }

private:
    void Stamp() {
        for (int k = 0; k < 24; ++k) {
            const int at = static_cast<int>(song_.beat * static_cast<float>(k));
            // Of each four beats the first is strongest and the third next; the second and fourth
            // are faint but gain a high-passed tick below.
            const float accent = k % 4 == 0 ? 1.0f : k % 4 == 2 ? 0.8f : 0.35f;
            Sea.Ping(beat_, at, 85, 14, 0.8f * accent, 0.25f, false);
            Sea.Burst(beat_, at, 0.06f, 50, 0.5f * accent, 0.12f, false, noise_, false);
            if (k % 2 == 1) Sea.Burst(beat_, at, 0.02f, 160, 0.12f, 0.4f, true, noise_, false);
        }
    }

    void Sample(int i) {
        const float B = song_.beat;
        const float fi = static_cast<float>(i);
        // The tail after the last beat would give a bar past 5, so it stays on the last chord.
        const int bar = std::min(static_cast<int>(fi / (4 * B)), 5);
        const Chord& chord = song_.chords[bar];

        float sum = 0;
        for (int p = 0; p < 8; ++p) {
            // Each chord pitch drives two saws, one 0.35% sharp, which beat slowly: about 0.5 Hz
            // at 146.83 Hz.
            const float f = chord[p / 2] * (p % 2 == 1 ? 1.0035f : 1.0f);
            padPhase_[p] += f / Rate;
            if (padPhase_[p] >= 1) padPhase_[p] -= 1;
            sum += 2 * padPhase_[p] - 1;
        }
        padState_ += 0.3f * (sum * 0.125f - padState_);
        if (fi < 24 * B) {
            const float q = fi - 4 * B * static_cast<float>(bar);
            const float pulse = 0.45f + 0.55f * std::exp(-2 * (fi / B - std::floor(fi / B)));
            // Each bar rises over 50 ms and falls over 80 ms to zero, which hides the jump to the
            // next chord. The pulse starts at 1 on a beat and sinks to about 0.52.
            pad_[i] = padState_ * pulse * Clamp01(q / 1102.5f) * Clamp01((4 * B - q) / 1764);
        }

        const int last = static_cast<int>(song_.notes.size()) - 1;
        while (note_ < last && i >= end_[note_] + Gap) {
            ++note_;
        }
        const Note& note = song_.notes[note_];
        // Rests, gaps and the tail stay at zero, and the voices are not advanced, so they resume
        // from the state they stopped in.
        if (i < start_[note_] || i >= end_[note_] || note.degree < 0) return;

        const float f = Dd[note.degree];
        const float tau = static_cast<float>(i - start_[note_]) / Rate;
        const float h = Clamp01(tau / 0.035f) * Clamp01(static_cast<float>(end_[note_] - i) / 2205);
        const float vibD = 0.009f * Clamp01(4 * tau);
        float breath = 0.03f;
        if (note.onset == static_cast<int>(Onset::Breathy)) {
            breath += 0.45f * Clamp01(1 - tau / 0.06f);
        }
        Formants F = Vow[note.vowel];
        // For the first 70 ms the voice heads for another row, then for the note's own; Vox glides
        // between them, so the vowel slides in.
        if (tau < 0.07f && note.onset == static_cast<int>(Onset::OnVowel4)) F = Vow[4];
        if (tau < 0.07f && note.onset == static_cast<int>(Onset::OnVowel5)) F = Vow[5];

        const float t = fi / Rate;
        const float lead = voices_[0].Next(t, f, F.f1, F.f2, F.f3, vibD, breath);
        if (note_ < song_.verseNotes) {
            const Formants& drone = Vow[4];
            // Under the verse the second voice holds one pitch, an octave below degree 0, whatever
            // the melody does.
            const float low =
                voices_[1].Next(t, 73.42f, drone.f1 * 0.9f, drone.f2 * 0.9f, drone.f3, vibD, 0.02f);
            voicesBuf_[i] = h * lead + 0.35f * h * low;
            return;
        }
        const auto sing = [&](int voice, float pitch) {
            const float size = VoiceSize[voice];
            return voices_[voice].Next(t, pitch, F.f1 * size, F.f2 * size, F.f3, vibD, breath);
        };
        // The chorus adds an octave below, about a fifth above and an octave above the lead.
        const float low = sing(1, f * 0.5f);
        const float fifth = sing(2, f * 1.498f);
        const float high = sing(3, f * 2);
        voicesBuf_[i] = h * (lead + 0.75f * low + 0.5f * fifth + 0.38f * high);
    }

    void Mix() {
        // Each layer is levelled alone, so the balance does not depend on how loud its synthesis
        // came out.
        NormPeak(voicesBuf_, 0.55f);
        NormPeak(pad_, 0.16f);
        NormPeak(beat_, 0.4f);
        out_.assign(n_, 0);
        for (int i = 0; i < n_; ++i) {
            out_[i] = voicesBuf_[i] + pad_[i] + beat_[i];
        }
        // A small room: echoes at 47, 83 and 131 ms that feed on themselves.
        for (int i = 2888; i < n_; ++i) {
            // Running forwards in place makes the echoes recur. Their gains sum to 0.4, below 1,
            // so they die away; starting at 2888 keeps the longest look-back inside the buffer.
            out_[i] += 0.16f * out_[i - 1036] + 0.14f * out_[i - 1830] + 0.1f * out_[i - 2888];
        }
        NormPeak(out_, 0.8f);
        FadeEnds(out_, 551, 2756);
    }

    const Song& song_;
    int n_;
    Noise noise_;
    std::array<Vox, 4> voices_;
    Buffer voicesBuf_, pad_, beat_;
    std::array<int, 26> start_{}, end_{};
    std::array<float, 8> padPhase_{};
    float padState_ = 0;
    int note_ = 0;
    int i_ = 0;
    bool stamped_ = false;
};

}  // namespace

int ShantyLength(int variant) {
    // The extra 19,845 samples are 0.9 s for the echoes to fade after the last beat.
    return static_cast<int>(24 * SongOf(variant).beat + 19845);
}

std::unique_ptr<Tune> Shanty(int variant) {
    return std::make_unique<Singing>(variant == 0 ? 0 : 1);
}

}  // namespace Korvane::Synth
