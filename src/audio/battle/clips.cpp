// The battle's clip cache: how each clip is found or made and kept for the scene, and the gun
// sounds: three cannon shots by calibre, the grape-shot blast, the echo rolling over the water,
// and the flight sounds of chain and grape.
#include "audio/battle/battle_audio.h"
#include "audio/battle/oak.h"
#include "audio/synth/gun_echo.h"
#include "audio/synth/kit.h"
#include "core/format.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Korvane::Battle::Director {
namespace {

using Synth::Battle;
using Synth::Buffer;
using Synth::Noise;
using Synth::OnePole;

constexpr float SRf = BattleAudio::SR;

// One calibre's recipe for CannonShot. The fade must begin at n - fadeLen + 1, as it does in the
// three recipes below: for the heavy gun 22050 - 4000 + 1 = 18051, where the gain is 3999/4000. An
// earlier start would lift the gain above 1, a later one would make a step.
struct Cannon {
    int seed;
    int n;  // of the direct blast
    float crackA, crackK, crackG;
    float f1, thumpC;
    bool heavy;
    int fadeFrom, fadeLen, outLen;
    // A reference, so the echo's table has to outlive the recipe.
    const Synth::GunEcho& echo;
    float peak;
    int tail;
    const char* name;
};

// The thump's glide above its floor, by calibre.
float Glide(const Cannon& c, float t) {
    // This is added to f1. The heavy gun starts at 60 + 160 = 220 Hz and has dropped to about 119
    // Hz after 6 ms.
    if (c.heavy) return 160 * std::exp(-t / 0.006f);
    // The same test on f1 parts medium from light in CannonShot, so the two must change together.
    if (c.f1 < 150) return 50 * std::exp(-50 * t);
    return 80 * std::exp(-70 * t);
}

// Builds the direct blast sample by sample, then lays its reflections and a long rumble under it.
// One noise draw a sample feeds both the crack and the rumble, and the seed is fixed, so a recipe
// gives the same shot each time.
Buffer CannonShot(const Cannon& c) {
    Noise r(c.seed);
    const bool medium = !c.heavy && c.f1 < 150;
    Buffer direct(static_cast<size_t>(c.n));
    OnePole crack{c.crackK};
    OnePole rumbleHi{c.heavy ? Battle.Lpk(180) : medium ? 0.12f : 0.2f};
    OnePole rumbleLo{c.heavy ? Battle.Lpk(90) : medium ? 0.03f : 0.06f};
    float thumpPhase = 0, boomPhase = 0;
    for (int i = 0; i < c.n; ++i) {
        const float t = static_cast<float>(i) / SRf;
        const float z = r.Nz();
        const float s = crack(z);
        // Taking the filtered noise away from the noise leaves the part that the filter removed,
        // which is the sharp edge of the crack.
        float x = std::exp(-c.crackA * t) * (z - s) * c.crackG;
        // The phase is summed step by step because the frequency falls all the while. The sine of
        // a falling frequency times t would run at the wrong pitch, since the fall itself would
        // count again in the phase.
        thumpPhase += TwoPi * (c.f1 + Glide(c, t)) / SRf;
        x += std::sin(thumpPhase) * std::exp(-c.thumpC * t) * 0.9f;
        // Both filters hear the same noise, so their difference keeps what lies between their two
        // corners.
        const float band = rumbleHi(z) - rumbleLo(z);
        if (c.heavy) {
            // The boom enters 15 ms after the crack, gliding from 56 Hz towards 25 Hz. Its rise
            // starts at zero and reaches 63% after 2.5 ms, so that it comes in without a click.
            if (t >= 0.015f) {
                const float tp = t - 0.015f;
                const float rise = 1 - std::exp(-400 * tp);
                boomPhase += TwoPi * (25 + 31 * std::exp(-16 * tp)) / SRf;
                x += std::sin(boomPhase) * std::exp(-7.5f * tp) * rise * 1.25f;
                x += band * std::exp(-9 * tp) * rise * 14;
            }
        } else if (medium) {
            boomPhase += TwoPi * (40 + 30 * std::exp(-14 * t)) / SRf;
            x += std::sin(boomPhase) * std::exp(-9 * t) * 0.6f;
            x += band * std::exp(-28 * t) * 7;
            // These two tones hold one pitch, so t can go straight into the sine without a running
            // phase.
            x += std::sin(TwoPi * 2100 * t) * std::exp(-70 * t) * 0.25f +
                 std::sin(TwoPi * 3300 * t) * std::exp(-90 * t) * 0.15f;
        } else {
            x += band * std::exp(-45 * t) * 5;
            x += std::sin(TwoPi * 3200 * t) * std::exp(-130 * t) * 0.18f;
        }
        const float drive = c.heavy ? 1.4f : medium ? 1.3f : 1.2f;
        const float fade =
            i < c.fadeFrom ? 1 : static_cast<float>(c.n - i) / static_cast<float>(c.fadeLen);
        // The fade comes after Sat, so the blast ends near silence however hard it was driven.
        direct[i] = Synth::Sat(x * drive) * 0.9f * fade;
    }
    Buffer out(static_cast<size_t>(c.outLen));
    const Synth::GunEcho& e = c.echo;
    Battle.WaveReflect(direct, c.n, out, e.delaysMs, e.gains, e.corners, e.wobbleHz, e.wobbleMs,
                       e.wobblePhase);
    const Buffer tail =
        Battle.Thunder(c.outLen, e.rumbleSeed, e.fc0, e.fc1, e.decay, e.t0, e.rollHz, e.amp);
    // The direct blast covers only the first n samples of a longer clip, 22050 of 97020 for the
    // heavy gun, hence the test before it is read.
    for (int j = 0; j < c.outLen; ++j)
        out[j] += (j < c.n ? direct[j] : 0) + tail[j];
    // The peak is set once the layers are summed, since only their sum shows how high it goes.
    Synth::NormPeak(out, c.peak);
    Synth::FadeTail(out, c.tail);
    return out;
}

const Cannon HeavyShot{101,   22050, 300,
                       0.35f, 1.1f,  60,
                       55,    true,  18051,
                       4000,  97020, Synth::HeavyGunEcho,
                       0.95f, 6000,  "gen_shot_heavy"};
const Cannon MediumShot{102,   13230, 140,           0.25f, 1,     110,
                        35,    false, 10231,         3000,  57329, Synth::MediumGunEcho,
                        0.92f, 4000,  "gen_shot_med"};
const Cannon LightShot{103,  7938,  220,
                       0.2f, 1.1f,  180,
                       60,   false, 6439,
                       1500, 33075, Synth::LightGunEcho,
                       0.9f, 2500,  "gen_shot_light"};

}  // namespace

// ---- Obtaining a clip ----

namespace {

using Made = BattleAudio::Made;

// The tier indexes OakTierMul unchecked, so it must be 0 to 2. BounceT clamps it and StartWarming
// counts through that range.
Made Bounce(int t) {
    return BattleAudio::Single(
        Format("oak_bounce_t{0}", t),
        Oak::OakWithTail(Oak::OakRicochetHit(903, false, BattleAudio::OakTierMul[t], 1.15), false));
}

Made Through(int t, int v) {
    return BattleAudio::Single(Format("oak_through_t{0}_v{1}", t, v),
                               Oak::OakWithTail(Oak::OakThroughHit(BattleAudio::PierceSeeds[v],
                                                                   BattleAudio::OakTierMul[t], 1.5),
                                                true));
}

// The numbers are those of Bounce; only the flag handed to OakRicochetHit and the clip's name
// differ.
Made Ricochet(int t) {
    return BattleAudio::Single(
        Format("oak_ricochet_t{0}", t),
        Oak::OakWithTail(Oak::OakRicochetHit(903, true, BattleAudio::OakTierMul[t], 1.15), false));
}

Made Super() {
    return BattleAudio::Single("oak_superstructure_glass17c", Oak::SuperGalleryBreach());
}
Made MastHit() {
    return BattleAudio::Single("mast_hit_3101", Oak::MastHitSynth(3101, 1.65));
}
Made YardHit() {
    return BattleAudio::Single("yard_hit_4101", Oak::YardHitSynth(4101, 1.15));
}
Made SailRound() {
    return BattleAudio::Single("sail_tear_5101", Oak::SailTearSynth(5101, false, 1.25));
}
Made SailChain() {
    return BattleAudio::Single("sail_tear_5202", Oak::SailTearSynth(5202, true, 1.25));
}
Made Magazine() {
    return BattleAudio::Single("magazine_blast_1101", Oak::MagazineBlast(1101, 4.2));
}

}  // namespace

// Takes both kinds of Made: a warmed one carries 16-bit samples and has had its floats cleared,
// while one made on demand carries floats alone. Filled pcm decides the route.
ClipPtr BattleAudio::Install(const Made& made) {
    if (!made.pcm.empty()) return Audio::Clip::FromPcm16(made.name, made.pcm, SR);
    return Make(made.name, made.samples);
}

BattleAudio::Made BattleAudio::Single(std::string name, const std::vector<double>& samples) {
    return {std::move(name), std::vector<float>(samples.begin(), samples.end())};
}

// Makes the clip at its first use, on the calling thread, and keeps it in the field. If warming
// has already filled the field, the generator does not run.
template <class Gen>
const ClipPtr& BattleAudio::Synth(ClipPtr& field, Gen&& gen) {
    if (!field) field = Install(gen());
    return field;
}

// A packaged sample wins over a made clip. The lookup is repeated only while the field is empty,
// so it stops once either source has filled it.
template <class Gen>
const ClipPtr& BattleAudio::SampleFirst(ClipPtr& field, std::string_view sample, Gen&& gen) {
    if (!field) field = Res(sample);
    if (!field) field = Install(gen());
    return field;
}

// With the mix rules on this takes a draw from rnd, even when the clip wanted is already there.
// Adding or moving a call therefore shifts the draws that come after it.
int BattleAudio::Variant() {
    return MixRulesOn ? rnd.Next(3) : 0;
}

// Lists the empty slots first, then queues one task for each. The slots are pointers into this
// object, so it must stay in place while entries wait in the warming list. Without Physical the
// list stays empty and nothing is queued.
void BattleAudio::StartWarming() {
    std::vector<std::pair<ClipPtr*, std::function<Made()>>> work;
    const auto add = [&](ClipPtr& slot, std::function<Made()> gen) {
        if (!slot) work.emplace_back(&slot, std::move(gen));
    };
    // Packaged samples are looked up here, so that a worker never makes what one replaces.
    const auto sampled = [&](ClipPtr& slot, std::string_view sample, std::function<Made()> gen) {
        // A sample found here fills the slot, and add then sees it taken and queues nothing.
        if (!slot) slot = Res(sample);
        add(slot, std::move(gen));
    };
    if (Physical) {
        add(clipShotGrape, GenShotGrape);
        add(clipGrapeHit, GenGrapeHit);
        add(clipSailRound, SailRound);
        add(clipSailChain, SailChain);
        add(clipMastHit, MastHit);
        add(clipYardHit, YardHit);
        add(clipSuperHit, Super);
        add(clipMastFall, GenMastFall);
        add(clipExplosion, Magazine);
        sampled(clipStructGroan, "struct_groan", GenStructGroan);
        sampled(clipSinkGroan, "sink_groan", GenSinkGroan);
        sampled(clipSteamHiss, "steam_hiss", GenSteamHiss);
        sampled(clipFireCrackle, "fire_loop", GenFireCrackle);
        // The index is captured by value, because the generator runs on a worker after the loop
        // has moved on.
        for (int i = 0; i < 3; ++i)
            sampled(clipExplBarrel[i], Format("expl_barrel_{0}", i),
                    [i] { return GenExplBarrel(i); });
        // Setting both flags keeps CSplinterSingle and CSplinterShower from repeating the lookup,
        // even when it found nothing.
        resSplinterSingleDone = resSplinterShowerDone = true;
        sampleSplinterSingle = Res("splinter_single");
        sampleSplinterShower = Res("splinter_shower");
        // With the rules off Variant gives 0, so only the first variant can be asked for.
        for (int v = 0; v < (MixRulesOn ? 3 : 1); ++v) {
            if (!sampleSplinterSingle)
                add(clipSplinterSingle[v], [v] { return GenSplinterSingle(v); });
            if (!sampleSplinterShower)
                add(clipSplinterShower[v], [v] { return GenSplinterShower(v); });
        }
        for (int t = 0; t < 3; ++t) {
            // BounceT returns clipHit for every tier when there is one, and PierceT does the same
            // with clipPierce, so the made clips would go unused.
            if (!clipHit) add(clipBounceT[t], [t] { return Bounce(t); });
            add(clipRicT[t], [t] { return Ricochet(t); });
            for (int v = 0; v < (MixRulesOn ? 3 : 1) && !clipPierce; ++v)
                add(clipPierceT[t][v], [t, v] { return Through(t, v); });
        }
        // BallStart starts no hum when Light is set, so neither flight loop is needed then.
        if (!Light) {
            add(clipChainHum, GenChainHum);
            add(clipGrapeScatter, GenGrapeScatter);
        }
    }
    for (auto& [slot, gen] : work) {
        // The worker makes and converts the samples but leaves the slot alone; TakeWarm fills that
        // later.
        warming.push_back({slot, TaskPool::Shared().Run([gen = std::move(gen)] {
                               Made made = gen();
                               made.pcm = Audio::Clip::ToPcm16(made.samples);
                               made.samples.clear();
                               return made;
                           })});
    }
}

void BattleAudio::TakeWarm() {
    // One a frame: a clip goes to the mixer in about a millisecond.
    for (auto it = warming.begin(); it != warming.end(); ++it) {
        // Unfinished tasks are passed over and not waited for, so a slow clip does not hold back
        // those queued behind it.
        if (!it->task.Done()) continue;
        Made made = it->task.Take();
        // A getter may have made the clip on demand in the meantime. That one is kept, since it
        // may already be playing, and the warmed copy is dropped.
        if (!*it->slot) *it->slot = Install(made);
        warming.erase(it);
        // Leaving at once also matters to the loop, as the erase has made its iterator invalid.
        return;
    }
}

const ClipPtr& BattleAudio::CShotHeavy() {
    return Synth(clipShotHeavy, GenShotHeavy);
}
const ClipPtr& BattleAudio::CShotMed() {
    return Synth(clipShotMed, GenShotMed);
}
const ClipPtr& BattleAudio::CShotLight() {
    return Synth(clipShotLight, GenShotLight);
}
const ClipPtr& BattleAudio::CShotGrape() {
    return Synth(clipShotGrape, GenShotGrape);
}
const ClipPtr& BattleAudio::CWaveEcho() {
    return Synth(clipWaveEcho, GenWaveEcho);
}
const ClipPtr& BattleAudio::CChainHum() {
    return Synth(clipChainHum, GenChainHum);
}
const ClipPtr& BattleAudio::CGrapeScatter() {
    return Synth(clipGrapeScatter, GenGrapeScatter);
}

const ClipPtr& BattleAudio::BounceT(int tier) {
    if (clipHit) return clipHit;
    const int t = std::clamp(tier, 0, 2);
    return Synth(clipBounceT[t], [t] { return Bounce(t); });
}

// The shared clip is tested before Variant is called, so with clipPierce present no draw is taken
// from rnd.
const ClipPtr& BattleAudio::PierceT(int tier) {
    if (clipPierce) return clipPierce;
    const int t = std::clamp(tier, 0, 2);
    const int v = Variant();
    return Synth(clipPierceT[t][v], [t, v] { return Through(t, v); });
}

// There is no shared clip to stand in here: ricochets keep their three tiers even where clipHit
// replaces the bounces.
const ClipPtr& BattleAudio::RicT(int tier) {
    const int t = std::clamp(tier, 0, 2);
    return Synth(clipRicT[t], [t] { return Ricochet(t); });
}

const ClipPtr& BattleAudio::CGrapeHit() {
    return Synth(clipGrapeHit, GenGrapeHit);
}
const ClipPtr& BattleAudio::CSuper() {
    return Synth(clipSuperHit, Super);
}
const ClipPtr& BattleAudio::CRigging() {
    return Synth(clipRiggingHit, GenRiggingHit);
}
const ClipPtr& BattleAudio::CMastHit() {
    return Synth(clipMastHit, MastHit);
}
const ClipPtr& BattleAudio::CYardHit() {
    return Synth(clipYardHit, YardHit);
}
const ClipPtr& BattleAudio::CSailRound() {
    return Synth(clipSailRound, SailRound);
}
const ClipPtr& BattleAudio::CSailChain() {
    return Synth(clipSailChain, SailChain);
}
const ClipPtr& BattleAudio::CMastFall() {
    return Synth(clipMastFall, GenMastFall);
}
const ClipPtr& BattleAudio::CExplosion() {
    return Synth(clipExplosion, Magazine);
}

// The clamped index picks both the slot and the sample's name, so 5 gives slot 2 and
// "expl_barrel_2".
const ClipPtr& BattleAudio::ExplBarrel(int idx) {
    const int i = std::clamp(idx, 0, 2);
    return SampleFirst(clipExplBarrel[i], Format("expl_barrel_{0}", i),
                       [i] { return GenExplBarrel(i); });
}

// The flag records that the lookup was done, not that it succeeded, so a missing sample is sought
// only once. A sample found replaces all three variants, and then no variant is drawn.
const ClipPtr& BattleAudio::CSplinterSingle() {
    if (!resSplinterSingleDone) {
        resSplinterSingleDone = true;
        sampleSplinterSingle = Res("splinter_single");
    }
    if (sampleSplinterSingle) return sampleSplinterSingle;
    const int v = Variant();
    return Synth(clipSplinterSingle[v], [v] { return GenSplinterSingle(v); });
}

const ClipPtr& BattleAudio::CSplinterShower() {
    if (!resSplinterShowerDone) {
        resSplinterShowerDone = true;
        sampleSplinterShower = Res("splinter_shower");
    }
    if (sampleSplinterShower) return sampleSplinterShower;
    const int v = Variant();
    return Synth(clipSplinterShower[v], [v] { return GenSplinterShower(v); });
}

const ClipPtr& BattleAudio::CStructGroan() {
    return SampleFirst(clipStructGroan, "struct_groan", GenStructGroan);
}
const ClipPtr& BattleAudio::CSinkGroan() {
    return SampleFirst(clipSinkGroan, "sink_groan", GenSinkGroan);
}
const ClipPtr& BattleAudio::CSteamHiss() {
    return SampleFirst(clipSteamHiss, "steam_hiss", GenSteamHiss);
}
const ClipPtr& BattleAudio::CFireCrackle() {
    return SampleFirst(clipFireCrackle, "fire_loop", GenFireCrackle);
}
const ClipPtr& BattleAudio::CSplashHeavy() {
    return SampleFirst(clipSplashHeavy, "splash_heavy", GenSplashHeavy);
}
const ClipPtr& BattleAudio::COar() {
    return Synth(clipOarLoop, GenOarLoop);
}

// ---- The guns ----

BattleAudio::Made BattleAudio::GenShotHeavy() {
    return {HeavyShot.name, CannonShot(HeavyShot)};
}

BattleAudio::Made BattleAudio::GenShotMed() {
    return {MediumShot.name, CannonShot(MediumShot)};
}

BattleAudio::Made BattleAudio::GenShotLight() {
    return {LightShot.name, CannonShot(LightShot)};
}

// Three layers in one buffer: ninety short pings, a band of hiss and a low thump.
BattleAudio::Made BattleAudio::GenShotGrape() {
    Noise r(104);
    Buffer d(35280);
    // The pellets ring as they scatter.
    for (int i = 0; i < 90; ++i) {
        // Four statements keep the draws in a fixed order; as arguments of one call they could be
        // evaluated in any order.
        const float r1 = r.Rf();
        const float r2 = r.Rf();
        const float r3 = r.Rf();
        const float r4 = r.Rf();
        // The power crowds the starts towards the front of a 0.4 s spread: a draw of 0.5 lands at
        // about 0.13 s, not 0.2 s.
        const int start = static_cast<int>(std::pow(r1, 1.6f) * 0.4f * SRf);
        Battle.Ping(d, start, 2200 + 4500 * r2, 350 + 700 * r3, 0.15f + 0.3f * r4, 0.05f, false);
    }
    Synth::Bq hiss;
    hiss.Band(Battle, 5000, 0.8f);
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = static_cast<float>(i) / SRf;
        const float x = hiss.Run(r.Nz());
        // The rise and the decay together start from zero and are loudest about 33 ms in.
        d[i] += x * (1 - std::exp(-80 * t)) * std::exp(-6 * t) * 1.4f;
    }
    float phase = 0;
    for (int i = 0; i < 8820; ++i) {
        const float t = static_cast<float>(i) / SRf;
        // The thump falls from 140 Hz to 70 Hz over 0.2 s, and the min holds it there.
        phase += TwoPi * (140 - 70 * std::min(1.0f, 5 * t)) / SRf;
        d[i] += std::sin(phase) * std::exp(-22 * t) * 0.5f;
    }
    Synth::NormPeak(d, 0.85f);
    Synth::FadeTail(d, 3000);
    return {"gen_shot_grape", d};
}

BattleAudio::Made BattleAudio::GenWaveEcho() {
    Buffer d = Battle.Thunder(61740, 21, 520, 110, 2.6f, 0.03f, 2.2f, 0.7f);
    Synth::FadeTail(d, 4000);
    return {"gen_wave_echo", d};
}

// The phase is written out directly. 17.333 is 130 / 7.5, the swing over its rate, so the slope of
// the phase comes to 650 Hz plus or minus 130 Hz. The end is not faded, because BallStart loops
// the clip and a fade would be heard at every turn.
BattleAudio::Made BattleAudio::GenChainHum() {
    Noise r(105);
    Buffer d(88200);
    OnePole low{0.2f};
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const double t = static_cast<double>(i) / SR;
        // 650 Hz swinging by 130 Hz seven and a half times a second, as the two balls tumble.
        const double p = TwoPiDouble * 650 * t - 17.333334 * std::cos(TwoPiDouble * 7.5 * t);
        const float tone = static_cast<float>(std::sin(p) + 0.42 * std::sin(2 * p + 0.6) +
                                              0.18 * std::sin(3 * p + 1.3) +
                                              0.25 * std::sin(TwoPiDouble * 95 * t));
        const float x = tone + low(r.Nz()) * 0.5f;
        // The level swings between 0.1 and 1 at the same 7.5 Hz as the pitch, so both belong to
        // one tumble.
        d[i] = x * static_cast<float>(0.55 + 0.45 * std::sin(TwoPiDouble * 7.5 * t + 1.1));
    }
    Synth::NormPeak(d, 0.8f);
    return {"gen_chain_hum", d};
}

BattleAudio::Made BattleAudio::GenGrapeScatter() {
    Noise r(106);
    Synth::Bq a, b;
    a.Band(Battle, 3800, 1);
    b.Band(Battle, 6200, 1.2f);
    Buffer d(55125);
    float s = 0;
    for (float& x : d) {
        // A slow follower of the noise makes the level flutter. Its square is never negative, so c
        // stays between 0.55 and 1.2, and the top is reached once s is about 0.064 from zero.
        s += (r.Nz() - s) * 0.004f;
        const float ya = a.Run(r.Nz());
        const float yb = b.Run(r.Nz());
        const float c = std::clamp(160 * s * s + 0.55f, 0.3f, 1.2f);
        x = (ya + 0.7f * yb) * c;
    }
    // The buffer is 44100 + 11025 = 55125 samples long to suit this call, so the three numbers
    // must change together.
    Buffer loop = Synth::Loop(d, 44100, 11025);
    Synth::NormPeak(loop, 0.6f);
    return {"gen_grape_scatter", loop};
}

}  // namespace Korvane::Battle::Director
