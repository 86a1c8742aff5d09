// The battle's sound: its configuration and curves, how the pool and the mix rules share voices
// out, what each event plays, the ships' loops and crews, and the mix heard from the camera.
#include "audio/battle/battle_audio.h"
#include "audio/battle/battle_audio_rec.h"

#include "core/files.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

using Config = BattleAudio::Config;

// A line that cannot be used leaves its field as it was, and so do the fields that the text does
// not name. The defaults are therefore part of what is checked: 2500, 40, 60 and 0.22.
TEST(BattleSoundConfig, TakesWhatItKnowsAndSkipsTheRest) {
    struct Case {
        std::string_view text;
        float shotMax;
        int maxVoices;
    };
    // The first text has a comment and an unknown key, which do not stop the lines around them.
    // "2,5e3" is refused whole and not read as 2. "-3.7" becomes -3 where rounding would give -4,
    // and the blanks and the carriage return around it do no harm. Of two lines with one key the
    // later holds.
    const Case cases[]{
        {"# the far guns\nshotMax = 3000\nmaxVoices=12.9\nloudness=2", 3000, 12},
        {"shotMax=2,5e3", 2500, 40},            // no decimal comma, whatever the language
        {"shotMax 3000\n=7", 2500, 40},         // no equals sign, no key
        {"  maxVoices  =  -3.7 \r", 2500, -3},  // toward zero
        {"shotMax=1e3\nshotMax=2000", 2000, 40},
        {"ShotMax=3000", 2500, 40},  // keys keep their case
    };
    for (const Case& c : cases) {
        Config config;
        BattleAudio::ReadCfg(c.text, config);
        EXPECT_EQ(config.shotMax, c.shotMax) << c.text;
        EXPECT_EQ(config.maxVoices, c.maxVoices) << c.text;
        EXPECT_EQ(config.shotMin, 60) << c.text;
        EXPECT_EQ(config.humVol, 0.22f) << c.text;
    }
}

TEST(BattleSoundCurves, FullNearFadingAsOneOverDistanceSilentAtTheEnd) {
    // The curve is read at a fraction of its greatest distance, so 60 m is 60 / 2500.
    const CurvePtr shots = BattleAudio::MakeCurve(60, 2500);
    EXPECT_FLOAT_EQ(shots->Eval(0), 1);
    EXPECT_FLOAT_EQ(shots->Eval(60.0f / 2500), 1);
    // 0.164 is 60 / 365, the fall as one over distance. 0.984 is the slight further fade that
    // takes the curve down to zero at its end.
    EXPECT_NEAR(shots->Eval(365.0f / 2500), 0.164f * 0.984f, 0.002f);
    EXPECT_FLOAT_EQ(shots->Eval(1), 0);
    float before = 1;
    // Walks the whole range in steps of 5 m to show that the sound never grows with distance. The
    // 1e-4 leaves room for rounding.
    for (float d = 60; d <= 2500; d += 5) {
        const float g = shots->Eval(d / 2500);
        EXPECT_LE(g, before + 1e-4f) << d << " m";
        EXPECT_GE(g, 0);
        before = g;
    }
    // The arguments are the near distance, the far one and the distance itself. The next cases
    // have a range that is empty or turned round, where a division by its width would go wrong.
    EXPECT_EQ(BattleAudio::Rolloff(30, 1200, 10), 1);
    EXPECT_EQ(BattleAudio::Rolloff(30, 30, 10), 1) << "within min comes first";
    EXPECT_EQ(BattleAudio::Rolloff(30, 20, 25), 1) << "so also when min passes max";
    EXPECT_EQ(BattleAudio::Rolloff(30, 20, 35), 0);
    EXPECT_EQ(BattleAudio::Rolloff(30, 1200, 1200), 0);
    // The function and the curve must agree, or a sound's level would depend on which of them was
    // asked.
    EXPECT_FLOAT_EQ(BattleAudio::Rolloff(60, 2500, 365), shots->Eval(365.0f / 2500));
}

TEST(BattleSoundNames, PoundsOfAGunAndTiersOfPlanking) {
    // A known name has its own weight, otherwise a number is looked for within the text, as in
    // "12pdr" and "long 9". A zero, an unknown name and an empty text fall back to 24. "Cannon" is
    // unknown because the names keep their case.
    const std::pair<std::string_view, int> guns[]{
        {"", 24},       {"saker", 5},  {"demiculverin", 9}, {"culverin", 18}, {"cannon", 42},
        {"Cannon", 24}, {"12pdr", 12}, {"long 9", 9},       {"0", 24},        {"carronade", 24},
    };
    for (const auto& [gun, pounds] : guns)
        EXPECT_EQ(BattleAudio::ParsePounds(gun), pounds) << gun;
    // The thickness is in centimetres and thicker oak has the lower tier. The bounds of 28 and 14
    // belong to the thicker side.
    EXPECT_EQ(BattleAudio::OakTier(28), 0);
    EXPECT_EQ(BattleAudio::OakTier(27.9), 1);
    EXPECT_EQ(BattleAudio::OakTier(14), 1);
    EXPECT_EQ(BattleAudio::OakTier(13), 2);
}

// The mix's power over frames [from, to) of the left channel, and that of its high notes.
struct Power {
    double all = 0, high = 0;
};
// The mix holds left and right in turn, so frame i of the left channel is at 2 * i. `to` must not
// pass the number of frames.
Power Measure(const std::vector<float>& mix, int from, int to) {
    Power h;
    float last = 0;
    for (int i = from; i < to; ++i) {
        const float x = mix[2 * static_cast<size_t>(i)];
        h.all += double(x) * x;
        h.high += double(x - last) * (x - last);  // a first difference stands for the treble
        last = x;
    }
    return h;
}

// A battle's sound on a camera at the origin, with a recorder whose clock the test holds.
class BattleSound : public testing::Test {
protected:
    // The statics are set before a test makes its `BattleAudio`. With the warm-up off, clips are
    // made on first use, and no worker is left running beside a short test.
    void SetUp() override {
        Audio::Start({.output = Audio::Output::Manual});
        rec.Clock = [this] { return now; };
        BattleAudio::Rec = &rec;
        BattleAudio::WarmUp = false;
    }
    // The scene goes first, while the recorder and the audio that its objects use are still there.
    // The switches are statics and would otherwise carry a test's setting into the next, and `Rec`
    // would point to a recorder that has gone.
    void TearDown() override {
        Scene::Clear();
        BattleAudio::Rec = nullptr;
        BattleAudio::Physical = BattleAudio::MixRulesOn = BattleAudio::MultiBarrelOn = true;
        BattleAudio::Light = false;
        BattleAudio::WarmUp = true;
        Audio::Stop();
    }
    // The object belongs to the scene, so the reference holds until `Scene::Clear`.
    BattleAudio& Make() {
        SceneObject& camera = SceneObject::Create("camera");
        return BattleAudio::Create(camera);
    }
    // The recorded sounds whose clip's name begins so.
    std::vector<BattleAudioRec::Ev> Heard(std::string_view clip) const {
        // The events are copied, so the result stays good when a test clears the recorder
        // afterwards.
        std::vector<BattleAudioRec::Ev> found;
        for (const auto& ev : rec.Events) {
            if (ev.clip->Name().starts_with(clip)) found.push_back(ev);
        }
        return found;
    }

    TempProfile profile;
    BattleAudioRec rec;
    // In seconds. As it is not 0, times taken from the clock can be told from times counted from
    // nothing.
    double now = 10;
};

TEST_F(BattleSound, ASalvoIsSoftenedThenFoldedIntoOneEcho) {
    // Ten guns fire at one moment. The first six play, each softer than the last, the seventh
    // becomes an echo and the other three are dropped.
    BattleAudio& audio = Make();
    for (int i = 0; i < 10; ++i)
        audio.Shot({100, 0, 9}, 24, 0);
    const auto shots = Heard("gen_shot_heavy");
    ASSERT_EQ(shots.size(), 6u);
    for (size_t n = 0; n < shots.size(); ++n) {
        // The volumes run 1, 0.71, 0.58, 0.5, 0.45 and 0.41, so six shots do not add up to six
        // times the loudness.
        EXPECT_NEAR(shots[n].vol, 1 / std::sqrt(n + 1.0), 1e-5) << "shot " << n + 1;
        // From the fourth shot on, a start may slip by up to 0.075 s more.
        EXPECT_LE(shots[n].t - now, n >= 3 ? 0.25 + 0.075 : 0.25);
    }
    const auto echoes = Heard("gen_wave_echo");
    ASSERT_EQ(echoes.size(), 2u) << "one after the first shot, one folding the seventh";
    EXPECT_NEAR(echoes[1].vol, 0.85f, 1e-5);
    // The folded echo carries further than a single shot: its near distance is 1.3 times 60 m, or
    // 78.
    EXPECT_NEAR(echoes[1].min, 1.3f * 60, 1e-3);
    EXPECT_EQ(rec.Events.size(), 8u) << "the eighth to tenth play nothing";

    now += 0.3;  // a quarter second on, the next great salvo folds again
    for (int i = 0; i < 7; ++i)
        audio.Shot({100, 0, 9}, 24, 0);
    // Two from the first salvo and two from this one, so the count of shots began again after the
    // pause.
    EXPECT_EQ(Heard("gen_wave_echo").size(), 4u);
}

TEST_F(BattleSound, WithoutMixRulesEveryGunPlaysInFullOnTheNextVoice) {
    // The same ten guns as in the salvo above, where four of them made no shot of their own.
    BattleAudio::MixRulesOn = false;
    BattleAudio& audio = Make();
    for (int i = 0; i < 10; ++i)
        audio.Shot({100, 0, 9}, 42, 0);
    const auto shots = Heard("gen_shot_heavy");
    ASSERT_EQ(shots.size(), 10u);
    for (const auto& shot : shots)
        EXPECT_FLOAT_EQ(shot.vol, 1);
    // 42 lb: 1.12 − 0.012·18 before a jitter of 0.96 to 1.04.
    EXPECT_GE(shots[0].pitch, 0.904f * 0.96f);
    EXPECT_LE(shots[0].pitch, 0.904f * 1.04f);
    EXPECT_EQ(audio.BusyVoices(), 11) << "ten shots and the echo";
}

TEST_F(BattleSound, AVoiceIsNeverTakenFromAMoreImportantSound) {
    // The file has to be in place before `Make`, and the pool's size shows that it was read.
    std::filesystem::create_directories(Folders::Settings());
    WriteFileAtomic(Folders::Settings() / "battle_audio.cfg", "maxVoices = 3\n");
    // With barrels of its own a blast would ask for more voices than the one that is counted here.
    BattleAudio::MultiBarrelOn = false;
    BattleAudio& audio = Make();
    ASSERT_EQ(audio.PoolSize(), 3);
    // The light gun has no echo, so three shots take exactly the three voices.
    for (int i = 0; i < 3; ++i) {
        now += 1;  // apart, so that no mix rule softens them
        audio.Shot({100, 0, 9}, 3, 0);
    }
    ASSERT_EQ(Heard("gen_shot_light").size(), 3u);
    EXPECT_TRUE(Heard("gen_wave_echo").empty()) << "a 3 lb gun has no echo";
    // No voice is free and a hit ranks below a shot, so it is dropped and leaves no record.
    audio.ImpactEx({50, 0, 9}, 2, false, 24, 0, 30);
    EXPECT_TRUE(Heard("oak_bounce").empty()) << "a hit gives way to the shots";
    audio.Explosion({80, 0, 9}, 1, 0);
    EXPECT_EQ(Heard("magazine_blast_1101").size(), 1u) << "a blast takes a shot's voice";
}

TEST_F(BattleSound, AVoiceTakenForAMoreImportantSoundFadesRatherThanClicks) {
    std::filesystem::create_directories(Folders::Settings());
    // With one voice, the next sound can be heard only by taking it from the shot.
    WriteFileAtomic(Folders::Settings() / "battle_audio.cfg", "maxVoices = 1\n");
    BattleAudio::Rec = nullptr;
    BattleAudio& audio = Make();
    Audio::SetListener({0, 0, 0}, {0, 1, 0}, {0, 0, -1});
    audio.Shot({0, 20, 0}, 3, 0);  // too light a gun for an echo
    Audio::Update();
    const int rate = Audio::MixRate();
    // What is rendered here is thrown away. It brings the shot to its middle, so that taking its
    // voice cuts into a sound still under way.
    Audio::Render(rate / 2);  // the shot rings on
    // The mast hit finds no voice; the mast's fall, 0.35 s later, takes the shot's.
    audio.ImpactEx({0, 30, 0}, 3, false, 24, 1, 30);
    // A quarter of a second, which ends before the fall is due at 0.35 s. The fall therefore
    // cannot hide what the shot leaves behind.
    const std::vector<float> after = Audio::Render(rate / 4);
    // The largest step between neighbouring samples of the left channel. A voice cut off at once
    // would show up here as a jump.
    float jump = 0;
    for (size_t i = 2; i < after.size(); i += 2)
        jump = std::max(jump, std::abs(after[i] - after[i - 2]));
    const Power fading = Measure(after, 0, 256);
    // Counted from frame 2048, by which time the fade must have reached exact silence and not just
    // a low level.
    const Power gone = Measure(after, 2048, rate / 4);
    EXPECT_GT(fading.all, 0) << "the shot fades out";
    EXPECT_LT(jump, 0.1f) << "with no step in it";
    EXPECT_EQ(gone.all, 0) << "and is gone before the fall is heard";
}

TEST_F(BattleSound, WhatAHitPlaysFollowsWhatItStruck) {
    BattleAudio& audio = Make();
    // After the place come the part struck (0 water, 2 hull, 3 mast), whether the shot pierced it,
    // the gun's pounds, the kind of shot (0 round, 1 chain, 2 grape) and the oak's thickness in
    // centimetres.
    audio.ImpactEx({50, 0, 9}, 2, true, 32, 0, 20);
    EXPECT_EQ(Heard("oak_through_t1").size(), 1u) << "20 cm is the middle tier";
    EXPECT_EQ(Heard("gen_splinter_shower").size(), 1u);
    EXPECT_EQ(Heard("gen_struct_groan").size(), 1u);

    // A second later and with the record emptied, so that each hit is judged by itself and no mix
    // rule ties it to the last.
    now += 1;
    rec.Events.clear();
    audio.ImpactEx({50, 0, 9}, 2, true, 32, 2, 20);
    EXPECT_EQ(Heard("gen_grape_hit").size(), 1u);
    EXPECT_EQ(rec.Events.size(), 1u) << "grape shot leaves no splinters";

    now += 1;
    rec.Events.clear();
    audio.ImpactEx({50, 0, 9}, 3, false, 24, 1, 30);
    ASSERT_EQ(Heard("mast_hit_3101").size(), 1u);
    const auto falls = Heard("gen_mast_fall");
    ASSERT_EQ(falls.size(), 1u) << "chain shot brings a mast down without piercing it";
    // The fall is put on the clock 0.35 s after the hit, so that the mast is heard to break first.
    EXPECT_NEAR(falls[0].t, now + 0.35, 1e-4);

    now += 1;
    rec.Events.clear();
    audio.ImpactEx({50, 0, 9}, 0, false, 32, 0, 30);
    EXPECT_EQ(Heard("gen_splash_heavy").size(), 1u) << "a heavy ball into the water";
    EXPECT_FLOAT_EQ(rec.Events[0].max, 600) << "splashes carry half as far as hits";
}

TEST_F(BattleSound, AMagazineGoesOffBarrelByBarrel) {
    BattleAudio& audio = Make();
    audio.Explosion({300, 0, 9}, 1.3, 0);  // 6.5 rounds to six barrels
    // The blast, four barrels, a groan and a shower of splinters. Six barrels go off but only four
    // get a sound of their own.
    ASSERT_EQ(rec.Events.size(), 7u);
    EXPECT_EQ(rec.Events[0].clip->Name(), "magazine_blast_1101");
    const char* barrels[]{"gen_expl_barrel_0", "gen_expl_barrel_1", "gen_expl_barrel_2",
                          "gen_expl_barrel_0"};
    for (int i = 0; i < 4; ++i) {
        const auto& ev = rec.Events[1 + i];
        EXPECT_EQ(ev.clip->Name(), barrels[i]);
        // Spreads the four from 0 to 1, which puts them 0.08 s to 0.65 s after the blast. Each may
        // come up to about 0.05 s later by chance, and the check is centred on the middle of that.
        const double d = i / 3.0;
        EXPECT_NEAR(ev.t - now, 0.08 + 0.57 * d + 0.025, 0.026) << "barrel " << i;
    }
    EXPECT_EQ(rec.Events[5].clip->Name(), "gen_struct_groan");
    EXPECT_TRUE(rec.Events[6].clip->Name().starts_with("gen_splinter_shower"));

    now += 5;
    rec.Events.clear();
    audio.Explosion({300, 0, 9}, 2.4, 0);  // twelve barrels: the great store
    // The blast, eight barrels, two sounds of the wreck and three splashes. The barrels heard stop
    // at eight though twelve go off.
    EXPECT_EQ(rec.Events.size(), 1u + 8 + 2 + 3);
    EXPECT_EQ(Heard("gen_splash_heavy").size(), 3u) << "the debris falls into the sea";
}

TEST_F(BattleSound, SinkingsByKind) {
    BattleAudio& audio = Make();
    // Kind 2 burns, with steam and fire, and kind 1 breaks up with a groan.
    audio.SinkStart({0, 40, 9}, 2, 30);
    EXPECT_EQ(Heard("gen_steam_hiss").size(), 1u);
    EXPECT_EQ(Heard("gen_fire_crackle").size(), 1u);
    audio.SinkStart({0, 40, 9}, 1, 14);
    const auto groans = Heard("gen_sink_groan");
    ASSERT_EQ(groans.size(), 1u);
    // 0.96 is the low end of the pitch's jitter, so 1.2 is what the length of 14 gives before it.
    EXPECT_GE(groans[0].pitch, 1.2f * 0.96f) << "a short hull sounds high";
    audio.SinkStart({0, 40, 9}, 3, 30);
    // The count is still the three from before, so kind 3 adds no sound.
    EXPECT_EQ(rec.Events.size(), 3u);
}

TEST_F(BattleSound, ShipsAreHeardOnlyWithinEarshot) {
    BattleAudio& audio = Make();
    SceneObject& ship = SceneObject::Create("ship");
    ship.SetPosition({230.5f, 0, 9});
    BattleAudio::ShipVoice& v = audio.AttachShip(ship, 4, "war galley", true);
    EXPECT_FLOAT_EQ(v.hk, 0.92f);
    // Stops the test here if a loop is missing, since the pointers are followed below.
    ASSERT_TRUE(v.oar && v.creak && v.flap);
    // Earshot is judged from `last`, which the test sets by hand while the ship stays where she
    // is. With the 9 m of height the two places are 230.7 m and 229.2 m from the camera, so the
    // limit lies between them.
    v.last = ship.Position();
    audio.ShipState(&v, 3, 0);
    EXPECT_FALSE(v.water->IsPlaying());
    v.last = {229, 0, 9};
    audio.ShipState(&v, 7, 0);
    EXPECT_TRUE(v.water->IsPlaying());
    EXPECT_TRUE(v.oar->IsPlaying());
    EXPECT_FLOAT_EQ(v.oar->Volume(), 0.32f) << "at full speed the oars play at their level";
    audio.ShipState(&v, 0.2f, 0);
    // The volume drops to nothing, which is checked in place of the loop having stopped.
    EXPECT_EQ(v.oar->Volume(), 0) << "no stroke while she lies still";

    BattleAudio::Physical = false;
    BattleAudio::ShipVoice& plain = audio.AttachShip(ship, 5, "galleon", true);
    EXPECT_EQ(plain.hk, 1);
    // A ship's oars may be null, so code that uses them has to look first.
    EXPECT_FALSE(plain.oar);
}

TEST_F(BattleSound, ACrewShoutsAtMostOnceInSixSeconds) {
    BattleAudio& audio = Make();
    // A shout is recorded as three sounds, so a third of the events is the number of shouts.
    const auto sets = [&] { return Heard("gen_voice").size() / 3; };
    // Moves the game's time in quarter seconds, and the tiny allowance keeps rounding from adding
    // a step. The recorder's `now` does not move with it.
    const auto pass = [](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            Time::Advance(0.25);
    };
    audio.Crew(1, {20, 0, 9}, true);
    pass(5);
    audio.Crew(1, {20, 0, 9}, true);
    // The second call came 5 s after the first and was dropped. The third comes at 6.5 s and is
    // heard, and crew 2 is heard at once because each crew has its own wait.
    EXPECT_EQ(sets(), 1u);
    pass(1.5);
    audio.Crew(1, {20, 0, 9}, true);
    audio.Crew(2, {20, 0, 9}, true);
    EXPECT_EQ(sets(), 3u);
    EXPECT_NEAR(rec.Events[2].t, now + 3.5, 1e-6) << "the reload order comes 3.5 s on";
}

TEST_F(BattleSound, TheLightModeKeepsOnlyWhatMatters) {
    // Set before the object is made, and the ball, the crew and the ship below are each treated
    // accordingly.
    BattleAudio::Light = true;
    BattleAudio& audio = Make();
    SceneObject& ball = SceneObject::Create("ball");
    audio.BallStart(ball, 24, 0);
    audio.Crew(1, {20, 0, 9}, true);
    EXPECT_EQ(audio.HumCount(), 0);
    EXPECT_TRUE(rec.Events.empty());
    SceneObject& ship = SceneObject::Create("ship");
    BattleAudio::ShipVoice& v = audio.AttachShip(ship, 1, "galleon", false);
    // Only the water's loop is made. The other two stay null.
    EXPECT_TRUE(v.water && !v.creak && !v.flap);

    // The sea bed fades as the camera rises: to half at 40 m.
    audio.Object().SetPosition({0, 0, 10});
    const float low = audio.SeaBedVolume();
    // Heights grow downward here, so going from 10 to -30 lifts the camera by 40 m. Dividing by
    // the first volume leaves the fade alone, whatever the bed's own level.
    audio.Object().SetPosition({0, 0, 10 - 40});
    EXPECT_NEAR(audio.SeaBedVolume() / low, 0.5f, 1e-4);
}

TEST_F(BattleSound, TheRecorderFollowsAHumUntilItsBallIsGone) {
    BattleAudio& audio = Make();
    SceneObject& ball = SceneObject::Create("ball");
    ball.SetPosition({0, 10, 9});
    audio.BallStart(ball, 24, 1);
    // The start of the hum already notes the ball's first place, at y = 10.
    ASSERT_EQ(rec.Hums.size(), 1u);
    EXPECT_EQ(rec.Hums[0].clip->Name(), "gen_chain_hum");
    ball.SetPosition({0, 20, 9});
    rec.SampleHums(now + 0.1);
    ball.SetActive(false);  // the film puts it back in its pool
    // The ball is found inactive, so the hum is closed and no place is added. That is why two are
    // left and the last is at 20.
    rec.SampleHums(now + 0.2);
    EXPECT_FALSE(rec.Hums[0].live);
    ASSERT_EQ(rec.Hums[0].ps.size(), 2u);
    EXPECT_EQ(rec.Hums[0].ps[1].y, 20);
    audio.BallStart(ball, 24, 0);
    EXPECT_EQ(audio.HumCount(), 0) << "an inactive ball carries no hum";

    // Without a clock the times count from 0 and not from 10, so each sound stands at its own
    // delay, under a second.
    rec.Clock = nullptr;
    rec.Events.clear();
    audio.Explosion({0, 0, 9}, 0.2, 1);
    ASSERT_FALSE(rec.Events.empty());
    for (const auto& ev : rec.Events)
        EXPECT_LT(ev.t, 1) << "without a clock, at its delay from 0";
}

TEST_F(BattleSound, NoVoiceOutlivesItsBattle) {
    // Taken before the first battle and compared after each of the ten, so even one voice left
    // behind shows up and is laid to its battle.
    const size_t before = Audio::Sources().size();
    for (int battle = 0; battle < 10; ++battle) {
        BattleAudio& audio = Make();
        SceneObject& ball = SceneObject::Create("ball");
        SceneObject& ship = SceneObject::Create("ship");
        audio.AttachShip(ship, battle, "frigate", true);
        audio.BallStart(ball, 24, 0);
        // Eight shots are enough to bring in the folded echo, so the voices it uses are counted
        // too.
        for (int i = 0; i < 8; ++i)
            audio.Shot({40, 0, 9}, 24, 2);
        audio.ImpactEx({50, 0, 9}, 2, true, 24, 0, 30);
        // Makes sure that the battle did add voices, without which the check after it would prove
        // nothing.
        EXPECT_GT(Audio::Sources().size(), before);
        Scene::Clear();
        EXPECT_EQ(Audio::Sources().size(), before) << "after battle " << battle;
    }
}

TEST_F(BattleSound, ABroadsideCloseByIsLoudAndOneAcrossTheBayARumble) {
    BattleAudio::Rec = nullptr;
    BattleAudio& audio = Make();
    Audio::SetListener({0, 0, 0}, {0, 1, 0}, {0, 0, -1});
    audio.Shot({0, 50, 0}, 24, 0);
    audio.Shot({0, 1500, 0}, 24, 0);
    Audio::Update();
    const int rate = Audio::MixRate();
    const std::vector<float> mix = Audio::Render(3 * rate);
    const Power both = Measure(mix, 0, 3 * rate);
    EXPECT_GT(both.all, 0);

    // The first battle is cleared away, so that no tail of the near gun is measured with the far
    // one.
    Scene::Clear();
    BattleAudio& alone = Make();
    alone.Shot({0, 1500, 0}, 24, 0);
    Audio::Update();
    const Power far = Measure(Audio::Render(3 * rate), 0, 3 * rate);
    EXPECT_GT(far.all, 0) << "the far gun is heard";
    // The near gun is within the 60 m of full loudness and plays at 1. The far one is at most 60 /
    // 1500 = 0.04, and power goes by the square, so distance alone makes a ratio of over 600.
    EXPECT_GT(both.all, 500 * far.all) << "and the near one drowns it";
}

}  // namespace
}  // namespace Korvane::Battle::Director
