// The double-precision sounds of things that break: a ball striking oak planking, going through
// it or glancing off; the lighter timber and glazed windows of the stern gallery; masts, yards
// and sails; a magazine blowing up; and splinters pattering on the water. Each is built from
// layered physical parts (a thump, the ringing modes of the wood, noise, clusters of cracks,
// knocks) at 44,100 Hz, and is a pure function of its seed.
#pragma once

#include "audio/synth/kit.h"
#include "core/random.h"

#include <array>
#include <vector>

namespace Korvane::Battle::Director::Oak {

using Buf = std::vector<double>;

inline constexpr double SR = Synth::BattleRate;
inline constexpr std::array<double, 4> GlassModes{1.0, 1.56, 2.28, 3.41};

// Samples in d seconds.
int Len(double seconds);

// ---- The toolkit ----

double OkR(Random& r, double a, double b);
// Filters of the audio cookbook, direct form I from rest; each gives a filtered copy.
Buf OkBp(const Buf& x, double freq, double q);  // 0 dB at its centre
Buf OkLp(const Buf& x, double freq, double q);
Buf OkHp(const Buf& x, double freq, double q);
// Adds `layer` into `target` from sample `offset`, stopping at the target's end.
void AddAt(Buf& target, const Buf& layer, int offset, double gain);

// A cluster of cracks: bursts of filtered noise at random times. With peakW > 0 they crowd
// around peakT; otherwise they fall off as e^(−decayK·t), each at (quiet + spread·r) of that.
struct Cracks {
    int count;
    double tA, tB, decayK, cLo, cHi, atk, tail, fLo, fHi, qLo, qHi, gain;
    double peakT = 0, peakW = 0;
    double quiet = 0.3, spread = 0.6;
};
void OkCracks(Random& rng, Buf& dst, const Cracks& c);

void OkNormTanh(Buf& buf, double drive, double outG);
Buf OkMixAt(const Buf& dst, const Buf& src, double offsetS, double gain);

// ---- Timber ----

Buf OakSingle(Random& rng, double dur, double thicknessK, double lpCutoff, double bodyMul);
Buf OakThroughHit(int seed, double bodyMul, double dur);
Buf OakRicochetHit(int seed, bool glancingWhoosh, double bodyMul, double dur);
Buf SplintersWater(int seed, int count, double dur, double hiLp);
// The hit with splinters falling after it: the dense tail, or the sparse one.
Buf OakWithTail(const Buf& oak, bool dense);
Buf OakSuperSingle(Random& rng, double dur, double bodyMul, double lpCutoff);
Buf OakSuperHit(int seed, bool withGlass, double dur);

// ---- Glass ----

void GlassShard(Buf& buf, Random& rng, double t0, double f0, double amp, double decayMul);
Buf GlassPaneCluster(Random& rng, double dur, double fLo, double fHi, double lpCut);
Buf StainedGallery(int seed, double fLo, double fHi, double dur);
Buf SuperGalleryBreach();

// ---- Spars, sails and the magazine ----

Buf MastHitSynth(int seed, double dur);
Buf YardHitSynth(int seed, double dur);
Buf SailTearSynth(int seed, bool chain, double dur);
Buf MagazineBlast(int seed, double dur);

}  // namespace Korvane::Battle::Director::Oak
