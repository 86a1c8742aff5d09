// The sea's own music, played by synthesised instruments: a lute theme of plucked chords under a
// breathy melody, a loop of war drums, and two sailors' songs sung by formant voices over a
// squeeze-box and a stamped beat. The game plays them as they stand; the bake makes its longer
// tracks of them.
//
// Each is built a slice at a time: call Step() until it says that the tune is done, then Take()
// it, or Build() it at once. All run at 22,050 Hz.
#pragma once

#include "audio/synth/kit.h"

#include <memory>
#include <string>

namespace Korvane::Synth {

class Tune {
public:
    virtual ~Tune() = default;
    // Does one slice of the work; true once the tune is finished.
    virtual bool Step() = 0;
    Buffer Take() { return std::move(out_); }

    // Runs every slice at once.
    Buffer Build() {
        while (!Step()) {
        }
        return Take();
    }

protected:
    Buffer out_;
};

inline constexpr int LuteLength = 352800;   // 16 s
inline constexpr int DrumsLength = 264600;  // 12 s

std::unique_ptr<Tune> LuteTheme();
std::unique_ptr<Tune> BattleDrums();
// Variant 0 or 1.
std::unique_ptr<Tune> Shanty(int variant);
int ShantyLength(int variant);

// Adds a plucked string of pitch `f` for `len` seconds at `s0`, wrapping over the buffer.
void KsPluck(Buffer& d, int s0, float f, float amp, float len, Noise& source);
// Adds a drum stroke at `s0`, wrapping over the buffer; `low` is the deeper drum.
void WarDrum(Buffer& d, int s0, float amp, bool low, Noise& source);

// One formant voice: a glottal pulse train through three band filters at a vowel's formants.
class Vox {
public:
    Vox(int seed, float cents);
    // One sample of the voice singing `f` at time `t`, gliding toward the formants t1, t2, t3.
    float Next(float t, float f, float t1, float t2, float t3, float vibD, float breath);

private:
    float ph_ = 0;
    float prevG_ = 0;
    float F1_ = 500, F2_ = 1000, F3_ = 2500;
    float det_;
    float vibPh_;
    int tick_ = 0;
    Bq b1_, b2_, b3_;
    Noise r_;
};

}  // namespace Korvane::Synth
