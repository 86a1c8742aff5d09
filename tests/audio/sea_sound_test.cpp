// The sea's sound in a scene: its clips built over frames, and the harbour heard on arrival.
#include "audio/sea/sea_audio.h"

#include "core/files.h"
#include "core/fired.h"
#include "core/maths.h"
#include "core/scope.h"
#include "engine/audio/audio.h"
#include "engine/audio/listener.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "render/ships/ship_wake.h"
#include "simulation/core/human_state.h"
#include "stage/battle_audio.h"
#include "support/content_host.h"
#include "support/temp_profile.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace Korvane {
namespace {

// The mix's power at one frequency, by Goertzel's recurrence over the left channel.
double PowerAt(const std::vector<float>& mix, double hz) {
    // The angle the tone turns through from one frame to the next, in radians.
    const double w = TwoPiDouble * hz / Audio::MixRate();
    double s1 = 0, s2 = 0;
    // The mix holds its two channels interleaved, so a step of two stays on the left one and each
    // step is one frame of the mix rate.
    for (size_t i = 0; i < mix.size(); i += 2) {
        const double s = mix[i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // The power comes from the last two states alone, with no phase needed. It grows with the
    // length of the mix, so only frequencies of the same mix may be compared.
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

// Each test starts the audio with manual output and moves two things by hand: Scene::Update passes
// the scene's time, and Audio::Render draws the mix.
class SeaSound : public testing::Test {
protected:
    void SetUp() override { Audio::Start({.output = Audio::Output::Manual}); }
    void TearDown() override {
        // The scene goes first, while the audio still runs. The switches, the folder and the
        // world's pointer are static and outlive a test, so each is put back here, or the next
        // test would start with this one's settings.
        Scene::Clear();
        Audio::Stop();
        SeaAudio::On = SeaAudio::MusicOn = true;
        SeaAudio::SamplesFolder.clear();
        WorldSim::I = nullptr;
    }
    // Passes scene time in steps of a sixtieth of a second until `done` holds. The tests assert
    // the result, since a wait that ends without it proves nothing about what follows.
    static bool Frames(const std::function<bool()>& done) {
        return RunUntil([] { Scene::Update(1.0 / 60); }, done);
    }
    TempProfile profile_;
};

TEST_F(SeaSound, BuildsItsEffectsThenItsMusic) {
    SeaAudio::Boot();
    ASSERT_TRUE(Scene::Find("SeaAudio"));
    // Boot only begins the work: right after it no frame has passed, so the effects cannot be
    // ready yet.
    EXPECT_FALSE(SeaAudio::Ready());
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    EXPECT_FALSE(SeaAudio::MusicReady()) << "the music comes after";
    ASSERT_TRUE(Frames(SeaAudio::MusicReady));
}

// Builds the whole catalogue frame by frame, and gives every clip that each name held on the way.
std::map<std::string, std::set<const Audio::Clip*>> BuildWatchingTheClips() {
    // Keyed by name, with the addresses seen under it. A clip replaced by another during the build
    // leaves a second address in the set.
    std::map<std::string, std::set<const Audio::Clip*>> held;
    // Without music MusicReady stays false however long one waits, so the wait has to end at the
    // effects.
    const auto built = SeaAudio::MusicOn ? SeaAudio::MusicReady : SeaAudio::Ready;
    SeaAudio::Boot();
    const auto frame = [&held] {
        Scene::Update(1.0 / 60);
        for (const auto& [name, clip] : SeaAudio::Clips()) {
            // A name is listed before its clip exists, with a null pointer until then, and only
            // real clips count.
            if (clip) held[std::string(name)].insert(clip.get());
        }
    };
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to give
    // one.
    EXPECT_TRUE(RunUntil(frame, built));
    for (int more = 0; more < 60; ++more) {
        frame();  // nothing is made again once it is over
    }
    return held;
}

TEST_F(SeaSound, EveryClipOfTheCatalogueIsMadeOnce) {
    // The names that stay empty when the music is off. Any other name must have its clip in both
    // rounds.
    const std::set<std::string> music = {"lute_theme", "battle_drums", "shanty0", "shanty1"};
    for (const bool withMusic : {true, false}) {
        SCOPED_TRACE(withMusic ? "with music" : "without music");
        SeaAudio::MusicOn = withMusic;
        const auto held = BuildWatchingTheClips();
        for (const auto& [name, clip] : SeaAudio::Clips()) {
            const bool wanted = withMusic || !music.contains(std::string(name));
            EXPECT_EQ(static_cast<bool>(clip), wanted) << name;
            const auto it = held.find(std::string(name));
            // A name never seen with a clip has no entry in `held`, which counts as 0. So a wanted
            // clip must have exactly one address, and an unwanted one must not have existed even
            // for a single frame.
            EXPECT_EQ(it == held.end() ? 0 : it->second.size(), wanted ? 1u : 0u)
                << name << " made more than once, or never";
        }
        // The second round expects the four music names to be empty, so the clips of the first
        // must be gone before it boots.
        Scene::Clear();
    }
}

TEST_F(SeaSound, APackagedSampleStandsInExceptForTheGunsAndTheMusic) {
    // The bell's step is packaged whole; the hit shares its step with a made splash.
    TempFolder samples;
    // What the samples contain does not matter here, only which clips come from a file, so one
    // track serves for all four.
    const std::string track = ReadFile(AssetsFolder() / "music" / "heave_away.ogg");
    // Two names that must take their file, and two that must be made in spite of having one.
    for (const char* name : {"bell", "hit", "cannon_med", "lute_theme"}) {
        WriteFileAtomic(samples / (std::string(name) + ".ogg"), track);
    }
    // Set before BuildWatchingTheClips, which boots the sound and so starts the building.
    SeaAudio::SamplesFolder = samples.Root();
    const auto held = BuildWatchingTheClips();
    for (const auto& [name, clip] : SeaAudio::Clips()) {
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(held.at(std::string(name)).size(), 1u) << name;
        // Being streamed is what tells a packaged clip from a made one. The gun and the theme have
        // files in the folder too, yet must not be streamed.
        EXPECT_EQ(clip->Streamed(), name == "bell" || name == "hit") << name;
    }
}

TEST_F(SeaSound, WithoutMusicStopsAtTheEffects) {
    SeaAudio::MusicOn = false;
    SeaAudio::Boot();
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    // Ten seconds of frames after the effects are done, time in which music wrongly begun could
    // show.
    for (int i = 0; i < 600; ++i) {
        Scene::Update(1.0 / 60);
    }
    EXPECT_FALSE(SeaAudio::MusicReady());
}

TEST_F(SeaSound, SwitchedOffMakesNothing) {
    // The switch has to be off before Boot, which then must not even create its scene object.
    SeaAudio::On = false;
    SeaAudio::Boot();
    EXPECT_FALSE(Scene::Find("SeaAudio"));
    SeaAudio::PlayCannon(1, 24);  // and every entry point returns at once
    SeaAudio::PlayHit(1);
    EXPECT_FALSE(SeaAudio::Ready());
}

TEST_F(SeaSound, ItsOwnEarsStepAsideForACamerasAndComeBackWhenItGoes) {
    SeaAudio::Boot();
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    // Other gives a listener that is not the one passed, so with null it gives whichever there is.
    // An empty name means that nobody listens.
    const auto heard = [] {
        Audio::Listener* ears = Audio::Listener::Other(nullptr);
        return ears ? ears->Object().name : "";
    };
    const auto seconds = [](double count) {
        for (int i = 0; i < count * 60; ++i) {
            Scene::Update(1.0 / 60);
        }
    };
    // The change of ears need not come in the very frame that calls for it, so each check waits a
    // little over a second, about 66 frames.
    seconds(1.1);
    EXPECT_EQ(heard(), "SeaAudio");
    SceneObject& camera = SceneObject::Create("Camera");
    camera.Add<Audio::Listener>();
    seconds(1.1);
    EXPECT_EQ(heard(), "Camera");
    EXPECT_EQ(Audio::Listener::Other(camera.Get<Audio::Listener>()), nullptr) << "never two";
    camera.Destroy();
    seconds(1.1);
    EXPECT_EQ(heard(), "SeaAudio");
}

TEST_F(SeaSound, ABellRingsOnArrivalInPortButNotTwiceWithinTwentySeconds) {
    TestWorld world;
    Seat& seat = world.AddHuman();  // lies in Lisbon
    // The sound finds the world through this static pointer and the player through the simulation,
    // so both are set before Boot.
    WorldSim::I = &world.sim;
    world.sim.Player = seat.captain;
    // He already lies in port, so without this his arrival could be heard while the clips are
    // still being built, before the test listens.
    HumanOf(seat).nationChosen = false;  // not yet in the world
    // The music would take longer to build and would add its own tones to the mix that is
    // measured.
    SeaAudio::MusicOn = false;
    SeaAudio::Boot();
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    const auto seconds = [](double count) {
        for (int i = 0; i < count * 60; ++i) {
            Scene::Update(1.0 / 60);
        }
    };
    // The bell's fundamental at 660 Hz, and its partial at 2.42 times that, stand far above their
    // neighbourhoods. One peak alone is not enough: in a nearly silent mix the faint harbour can
    // lift any one frequency fifty times over another.
    const auto bellRings = [] {
        // Rendering uses up the sound: each call gives the next stretch of the mix. Half a second
        // tells apart tones some 2 Hz from each other, so 660 and 560 Hz do not blur together.
        const std::vector<float> mix = Audio::Render(Audio::MixRate() / 2);
        // The partial lies at 660 * 2.42, about 1597 Hz, and is measured against 1500 Hz, as the
        // fundamental is against 560 Hz.
        return PowerAt(mix, 660) > 50 * PowerAt(mix, 560) &&
               PowerAt(mix, 660 * 2.42) > 50 * PowerAt(mix, 1500);
    };
    // A few frames at sea let the sound see him away from port, or docking again would be no
    // change. The one frame after docking is where the arrival is noticed and the bell started.
    const auto arrive = [&] {
        world.PutToSea(seat, seat.captain->pos + Vec2(1, 0));
        seconds(0.1);
        world.Dock(*seat.captain, "lisboa");
        Scene::Update(1.0 / 60);
    };

    HumanOf(seat).nationChosen = true;  // now he is in the world, docked
    Scene::Update(1.0 / 60);
    EXPECT_TRUE(bellRings());
    // Scene frames alone do not play the mix out. Without this the tail of the first bell would
    // still be in the mix when the second arrival is measured.
    Audio::Render(Audio::MixRate() * 5);  // it rings out
    seconds(2);                           // the anchor goes down, at a random pitch that may
    Audio::Render(Audio::MixRate() * 3);  // clank near the bell's, so let it run out too

    arrive();
    EXPECT_FALSE(bellRings()) << "a second arrival within 20 s";
    // The third arrival comes about 20.1 s after the second and 22.2 s after the first, so the
    // bell is free again whichever of them the twenty seconds run from.
    seconds(20);
    arrive();
    EXPECT_TRUE(bellRings());
}

TEST_F(SeaSound, ASailFlapsWhenTheFleetTurnsSharplyOnlineOrOff) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "steered by the server" : "steered here");
        TestWorld world;
        Seat& seat = world.AddHuman();
        WorldSim::I = &world.sim;
        world.sim.Player = seat.captain;
        world.PutToSea(seat, seat.captain->pos + Vec2(1, 0));
        // The course is then read from the remote heading and not from the fleet's, which is why
        // `turn` changes one or the other.
        seat.remote.On = online;  // either way the captain's own heading stays where it is
        const auto turn = [&](float degrees) {
            if (online) {
                seat.remote.Heading += degrees;
            } else {
                seat.fleet.SetHeading(seat.fleet.Heading() + degrees);
            }
        };
        SeaAudio::MusicOn = false;
        // Sounds are counted only while this is on, and the old value comes back at the end of
        // each round.
        const ScopedValue counting(Fired::Counting, true);
        // The counts are static, so without this the second round would begin with the flap of the
        // first.
        Fired::Forget();
        SeaAudio::Boot();
        ASSERT_TRUE(Frames(SeaAudio::Ready));
        const auto sail = [&](double seconds) {
            for (int i = 0; i < seconds * 60; ++i) {
                // Nothing else moves the captain here. Half the reference speed, spread over sixty
                // frames a second, keeps the fleet under way.
                seat.captain->pos += Vec2(0.5f * ShipWake::RefSpeed / 60, 0);
                Scene::Update(1.0 / 60);
            }
        };
        // Three seconds on a straight course first, so that putting to sea is not taken for a
        // turn.
        sail(3);
        turn(20);
        sail(1.5);
        EXPECT_EQ(Fired::Count(Fired::Kind::Sound, "flap"), 0) << "a turn of 20 degrees";
        turn(90);
        sail(1.5);
        // Exactly one: the sail must not flap again in the ninety frames that follow the turn.
        EXPECT_EQ(Fired::Count(Fired::Kind::Sound, "flap"), 1);
        // The world is local to this round, so the scene that reads it and the pointer to it must
        // both go before it does.
        Scene::Clear();
        WorldSim::I = nullptr;
    }
}

TEST_F(SeaSound, WithItsBattleCuesOnTheGunsOfAWatchedBattleAreHeardFromTheNextVolley) {
    TestWorld world;
    Seat& seat = world.AddHuman();
    WorldSim::I = &world.sim;
    world.sim.Player = seat.captain;
    world.PutToSea(seat, seat.captain->pos + Vec2(1, 0));
    SeaAudio::MusicOn = false;
    const ScopedValue counting(Fired::Counting, true);
    const ScopedValue cues(SeaAudio::AutoBattle, true);
    Fired::Forget();
    // Between the two volleys: the one at 2 s is already past and the one at 6 s still to come.
    // The clock stands still while the clips are built.
    double clock = 5;
    const std::vector<BattleAudio::HeardVolley> volleys = {{.t = 2, .balls = 4, .hits = 2},
                                                           {.t = 6, .balls = 3, .hits = 3}};
    BattleAudio::FilmClock.Connect([&clock] { return std::optional(clock); });
    BattleAudio::FilmVolleys.Connect([&volleys] { return &volleys; });
    // Both callbacks refer to locals of this test. This object is declared after those locals and
    // so destroyed before them, which disconnects the callbacks while what they read still exists.
    const AtScopeExit disconnect([] {
        BattleAudio::FilmClock.Disconnect();
        BattleAudio::FilmVolleys.Disconnect();
    });
    SeaAudio::Boot();
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    const auto heard = [](std::string_view clip) { return Fired::Count(Fired::Kind::Sound, clip); };
    // The heavy gun has two clips and either may be played, so only their sum is certain.
    const auto guns = [&] { return heard("cannon_heavy0") + heard("cannon_heavy1"); };
    // The film's clock and the scene advance together, as the cues compare the one while being
    // updated by the other.
    const auto seconds = [&clock](double count) {
        for (int i = 0; i < count * 60; ++i) {
            clock += 1.0 / 60;
            Scene::Update(1.0 / 60);
        }
    };
    // From 5 to 5.5 s, short of the second volley.
    seconds(0.5);
    EXPECT_EQ(guns(), 0) << "the volley of 2 s was past when the cues began";
    // On to 7 s, which takes in the volley at 6 s and its hits at 6.8 s. Its three balls make one
    // report and one hit sound, not three.
    seconds(1.5);  // the volley of 6 s, and its hits 0.8 s after it
    EXPECT_EQ(guns(), 1);
    EXPECT_EQ(heard("wave_echo"), 1);
    EXPECT_EQ(heard("hit"), 1);
    // Splashes stand for the balls that missed: 3 balls less 3 hits leaves none.
    EXPECT_EQ(heard("splash"), 0) << "all three balls of the volley hit";
}

}  // namespace
}  // namespace Korvane
