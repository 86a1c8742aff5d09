// The battle's clips: every one of the catalogue under its name and length, whether made on a
// worker or on first use, and the double-precision toolkit that the breaking sounds share.
#include "audio/battle/battle_audio.h"
#include "audio/battle/oak.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/content_host.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Korvane::Battle::Director {
namespace {

// `name` is how the clip's name begins. One that ends in "_" or "_v" stands for a family of
// variants. `frames` is exact at 44,100 a second: 97,020 are 2.2 s.
struct Entry {
    const char* name;
    const ClipPtr& (*clip)(BattleAudio&);
    std::int64_t frames;
};

// The return type has to be spelled out. Without it the lambda would return a copy of the pointer,
// would not convert to the type of `Entry::clip`, and would leave no address to compare.
#define CLIP(accessor) [](BattleAudio& a) -> const ClipPtr& { return a.accessor; }
// Indices out of range are here on purpose: `ExplBarrel(-1)` must give clip 0 and `ExplBarrel(5)`
// clip 2.
const Entry Catalogue[]{
    {"gen_shot_heavy", CLIP(CShotHeavy()), 97020},
    {"gen_shot_med", CLIP(CShotMed()), 57329},
    {"gen_shot_light", CLIP(CShotLight()), 33075},
    {"gen_shot_grape", CLIP(CShotGrape()), 35280},
    {"gen_wave_echo", CLIP(CWaveEcho()), 61740},
    {"gen_chain_hum", CLIP(CChainHum()), 88200},
    {"gen_grape_scatter", CLIP(CGrapeScatter()), 44100},
    {"oak_bounce_t0", CLIP(BounceT(0)), 75852},
    {"oak_bounce_t2", CLIP(BounceT(7)), 75852},  // the tier is held to 0..2
    {"oak_through_t1_v", CLIP(PierceT(1)), 106722},
    {"oak_ricochet_t2", CLIP(RicT(2)), 75852},
    {"gen_grape_hit", CLIP(CGrapeHit()), 44100},
    {"oak_superstructure_glass17c", CLIP(CSuper()), 72765},
    {"gen_rigging_hit", CLIP(CRigging()), 48510},
    {"mast_hit_3101", CLIP(CMastHit()), 72765},
    {"yard_hit_4101", CLIP(CYardHit()), 50714},
    {"sail_tear_5101", CLIP(CSailRound()), 55125},
    {"sail_tear_5202", CLIP(CSailChain()), 55125},
    {"gen_mast_fall", CLIP(CMastFall()), 132300},
    {"magazine_blast_1101", CLIP(CExplosion()), 185220},
    {"gen_expl_barrel_0", CLIP(ExplBarrel(-1)), 41895},
    {"gen_expl_barrel_1", CLIP(ExplBarrel(1)), 68355},
    {"gen_expl_barrel_2", CLIP(ExplBarrel(5)), 99225},
    {"gen_splinter_single_", CLIP(CSplinterSingle()), 28664},
    {"gen_splinter_shower_", CLIP(CSplinterShower()), 81585},
    {"gen_struct_groan", CLIP(CStructGroan()), 92609},
    {"gen_sink_groan", CLIP(CSinkGroan()), 141120},
    {"gen_steam_hiss", CLIP(CSteamHiss()), 114659},
    {"gen_fire_crackle", CLIP(CFireCrackle()), 123480},
    {"gen_splash_heavy", CLIP(CSplashHeavy()), 88200},
    {"gen_oar_loop", CLIP(COar()), 211680},
};
#undef CLIP

TEST(BattleClips, EveryClipOfTheCatalogueWhetherMadeAheadOrOnFirstUse) {
    const TempProfile profile;
    Audio::Start({.output = Audio::Output::Manual});
    for (const bool ahead : {true, false}) {
        // Set before `Create`, since the new object is expected to have clips waiting straight
        // away.
        BattleAudio::WarmUp = ahead;
        BattleAudio& audio = BattleAudio::Create(SceneObject::Create("camera"));
        if (ahead) {
            EXPECT_GT(audio.Warming(), 20);
            // The clips are taken in as the scene is updated, so frames have to run until none is
            // left. The second pass runs no frames, and there each accessor must make its clip
            // within the call.
            ASSERT_TRUE(
                RunUntil([] { Scene::Update(1.0 / 60); }, [&] { return !audio.Warming(); }));
        }
        for (const Entry& entry : Catalogue) {
            // A reference into `audio`, which goes with the scene at the end of the pass.
            const ClipPtr& clip = entry.clip(audio);
            ASSERT_TRUE(clip) << entry.name;
            EXPECT_TRUE(clip->Name().starts_with(entry.name)) << clip->Name();
            EXPECT_EQ(clip->Frames(), entry.frames) << entry.name;
            EXPECT_EQ(clip->Rate(), 44100);
            const std::string_view name = entry.name;
            if (!name.ends_with('_') && !name.ends_with("_v")) {  // the variants are drawn anew
                // Compares the addresses of the two pointers, so a second call must return the
                // same stored one and not merely an equal clip.
                EXPECT_EQ(&entry.clip(audio), &clip) << entry.name << " is kept";
            }
        }
        Scene::Clear();
    }
    // A static outlives the test, so it is put back for those that follow.
    BattleAudio::WarmUp = true;
    Audio::Stop();
}

TEST(BattleClips, TheSimplerHitsThatNoEventPlays) {
    const std::tuple<BattleAudio::Made (*)(), const char*, size_t> hits[]{
        {BattleAudio::GenBounce, "gen_bounce", 30870},
        {BattleAudio::GenPierce, "gen_pierce2", 74970},
        {BattleAudio::GenRicochet, "gen_ricochet", 39690},
        {BattleAudio::GenSuperHit, "gen_super_hit", 39690},
    };
    for (const auto& [gen, name, length] : hits) {
        const BattleAudio::Made made = gen();
        EXPECT_EQ(made.name, name);
        EXPECT_EQ(made.samples.size(), length) << name;
        // Exactly zero, since a clip that ends on another value would stop with a click.
        EXPECT_EQ(made.samples.back(), 0) << name << " fades out";
    }
}

TEST(BattleClips, AClipIsTheSameFromItsSeedAlone) {
    const auto a = BattleAudio::GenSplinterShower(1).samples;
    const auto b = BattleAudio::GenSplinterShower(1).samples;
    EXPECT_EQ(a, b);
    // Guards against a generator that ignores its seed, which would pass the comparison above.
    EXPECT_NE(a, BattleAudio::GenSplinterShower(2).samples);
    EXPECT_EQ(Oak::OakThroughHit(517, 1.28, 1.5), Oak::OakThroughHit(517, 1.28, 1.5));
    // The heavy shot's last 6,000 samples fade to silence.
    const auto shot = BattleAudio::GenShotHeavy().samples;
    EXPECT_EQ(shot.back(), 0);
    // The samples are compared by size, but the one returned keeps its sign, so the greatest swing
    // must also be upward.
    EXPECT_NEAR(*std::ranges::max_element(shot, {}, [](float x) { return std::abs(x); }), 0.95f,
                1e-4);
}

// Each breaking sound of the rigging and the stern gallery ends on its recipe's own level, and
// chain shot rips its sail for longer than round shot does.
TEST(BattleClips, TheTopHamperAndTheGalleryBreakAtTheirOwnLevels) {
    // Takes clips of either precision. `max_element` returns the sample with its sign, hence the
    // second `abs`.
    const auto peak = [](const auto& clip) {
        return double(
            std::abs(*std::ranges::max_element(clip, {}, [](auto x) { return std::abs(x); })));
    };
    // Both last 1.25 s, the 55,125 frames of the catalogue, so the windows below lie within them.
    const Oak::Buf round = Oak::SailTearSynth(5101, false, 1.25);
    const Oak::Buf chain = Oak::SailTearSynth(5202, true, 1.25);
    // The measured peak stands beside the level expected of it. The tolerance of 1e-6 leaves room
    // for the clips kept in single precision.
    const std::tuple<const char*, double, double> levels[]{
        {"mast_hit_3101", peak(Oak::MastHitSynth(3101, 1.65)), 0.92},
        {"yard_hit_4101", peak(Oak::YardHitSynth(4101, 1.15)), 0.92},
        {"sail_tear_5101", peak(round), 0.9},
        {"sail_tear_5202", peak(chain), 0.9},
        {"oak_superstructure_glass17c", peak(Oak::SuperGalleryBreach()), 0.93},
        {"gen_mast_fall", peak(BattleAudio::GenMastFall().samples), 0.9},
        {"gen_rigging_hit", peak(BattleAudio::GenRiggingHit().samples), 0.85},
    };
    for (const auto& [name, measured, level] : levels)
        EXPECT_NEAR(measured, level, 1e-6) << name;

    // Round shot's rip is over by 0.2 s; chain shot's goes on to 0.38 s.
    const auto energy = [](const Oak::Buf& clip, double from, double to) {
        // Sums the squares from `from` up to but not including `to`, both in seconds. The clip
        // must reach at least to `to`, as nothing here checks its length.
        double sum = 0;
        for (int i = Oak::Len(from); i < Oak::Len(to); ++i)
            sum += clip[size_t(i)] * clip[size_t(i)];
        return sum;
    };
    // The window opens when round shot's rip has ended and closes before chain shot's does.
    EXPECT_GT(energy(chain, 0.2, 0.32), 3 * energy(round, 0.2, 0.32));
}

TEST(BattleClips, TheToolkitKeepsWithinItsBuffers) {
    // A mix that stays under 0.97 is not scaled; one that goes over is brought to it.
    const Oak::Buf loud(100, 0.6);
    // 0.0005 s at 44,100 a second is 22.05, cut to 22, so 100 samples laid 22 on make 122.
    const Oak::Buf mixed = Oak::OkMixAt(loud, loud, 0.0005, 1);  // 22 samples on
    EXPECT_EQ(mixed.size(), 122u);
    EXPECT_NEAR(*std::ranges::max_element(mixed), 0.97, 1e-12);
    // Where the two overlap they add up to 1.2, so the whole mix is multiplied by 0.97 / 1.2.
    // Sample 10 comes before the overlap and is still scaled, from 0.6 to 0.485.
    EXPECT_NEAR(mixed[10], 0.6 * 0.97 / 1.2, 1e-12);
    // The ten samples of 0.3 lie over the first ten of 0.6. Their sum of 0.9 is under the limit,
    // so sample 50 keeps its 0.6.
    const Oak::Buf quiet = Oak::OkMixAt(loud, Oak::Buf(10, 0.3), 0, 1);
    EXPECT_DOUBLE_EQ(quiet[5], 0.9);
    EXPECT_DOUBLE_EQ(quiet[50], 0.6);
    EXPECT_LT(quiet.back(), 0.6) << "its last quarter fades";

    // Scaling to a level means dividing by the peak, which is zero here. A NaN that came of it
    // would fail the comparison with 0.
    Oak::Buf silent(50, 0);
    Oak::OkNormTanh(silent, 1.4, 0.93);
    EXPECT_TRUE(std::ranges::all_of(silent, [](double x) { return x == 0; }));

    // A shard at or beyond the end adds nothing and draws nothing.
    Oak::Buf pane(1000, 0);
    // Two generators with one seed, of which `same` is never handed over. If their next bits
    // agree, the shard drew no number, and later sounds made from `rng` stay as they were.
    Random rng(5), same(5);
    // 1000 / SR is the moment of sample 1000, one past the last of the pane.
    Oak::GlassShard(pane, rng, 1000 / Oak::SR, 3000, 1, 1);
    EXPECT_TRUE(std::ranges::all_of(pane, [](double x) { return x == 0; }));
    EXPECT_EQ(rng.NextBits(), same.NextBits());
    // One near the end is cut there.
    Oak::GlassShard(pane, rng, 990 / Oak::SR, 3000, 1, 1);
    // The shard begins at sample 990, so ten samples are left for it and 995 is among them.
    EXPECT_NE(pane[995], 0);

    // Cracks crowd around their peak when it is given.
    Oak::Buf around(static_cast<size_t>(Oak::Len(0.3)), 0);
    Random crackRng(9);
    Oak::OkCracks(crackRng, around,
                  {400, 0.0, 0.3, 0, 0.01, 0.02, 950, 0.34, 220, 1180, 1.6, 3.8, 1, 0.15, 0.03});
    // The middle is one window of 0.06 s around 0.15 s, and the edges are two of 0.03 s. Cracks
    // spread evenly would give both about the same energy.
    double middle = 0, edges = 0;  // in equal spans of time
    for (int i = 0; i < static_cast<int>(around.size()); ++i) {
        const double t = i / Oak::SR;
        if (std::abs(t - 0.15) < 0.03) middle += around[i] * around[i];
        if (t > 0.02 && t < 0.05) edges += around[i] * around[i];
        if (t > 0.25 && t < 0.28) edges += around[i] * around[i];
    }
    EXPECT_GT(middle, 2 * edges);
}

}  // namespace
}  // namespace Korvane::Battle::Director
