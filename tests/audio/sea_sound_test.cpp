// The sea's sound in a scene: its clips built over frames, and the harbour heard on arrival.
#include "audio/sea/sea_audio.h"

#include "core/maths.h"
#include "engine/audio/audio.h"
#include "engine/audio/listener.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "simulation/core/human_state.h"
#include "support/content_host.h"
#include "support/temp_profile.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvane {
namespace {

// The mix's power at one frequency, by Goertzel's recurrence over the left channel.
double PowerAt(const std::vector<float>& mix, double hz) {
    const double w = TwoPiDouble * hz / Audio::MixRate();
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < mix.size(); i += 2) {
        const double s = mix[i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

class SeaSound : public testing::Test {
protected:
    void SetUp() override { Audio::Start({.output = Audio::Output::Manual}); }
    void TearDown() override {
        Scene::Clear();
        Audio::Stop();
        SeaAudio::On = SeaAudio::MusicOn = true;
        WorldSim::I = nullptr;
    }
    static bool Frames(const std::function<bool()>& done) {
        return RunUntil([] { Scene::Update(1.0 / 60); }, done);
    }
    TempProfile profile_;
};

TEST_F(SeaSound, BuildsItsEffectsThenItsMusic) {
    SeaAudio::Boot();
    ASSERT_TRUE(Scene::Find("SeaAudio"));
    EXPECT_FALSE(SeaAudio::Ready());
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    EXPECT_FALSE(SeaAudio::MusicReady()) << "the music comes after";
    ASSERT_TRUE(Frames(SeaAudio::MusicReady));
}

TEST_F(SeaSound, WithoutMusicStopsAtTheEffects) {
    SeaAudio::MusicOn = false;
    SeaAudio::Boot();
    ASSERT_TRUE(Frames(SeaAudio::Ready));
    for (int i = 0; i < 600; ++i) {
        Scene::Update(1.0 / 60);
    }
    EXPECT_FALSE(SeaAudio::MusicReady());
}

TEST_F(SeaSound, SwitchedOffMakesNothing) {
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
    const auto heard = [] {
        Audio::Listener* ears = Audio::Listener::Other(nullptr);
        return ears ? ears->Object().name : "";
    };
    const auto seconds = [](double count) {
        for (int i = 0; i < count * 60; ++i) {
            Scene::Update(1.0 / 60);
        }
    };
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
    WorldSim::I = &world.sim;
    world.sim.Player = seat.captain;
    HumanOf(seat).nationChosen = false;  // not yet in the world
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
        const std::vector<float> mix = Audio::Render(Audio::MixRate() / 2);
        return PowerAt(mix, 660) > 50 * PowerAt(mix, 560) &&
               PowerAt(mix, 660 * 2.42) > 50 * PowerAt(mix, 1500);
    };
    const auto arrive = [&] {
        world.PutToSea(seat, seat.captain->pos + Vec2(1, 0));
        seconds(0.1);
        world.Dock(*seat.captain, "lisboa");
        Scene::Update(1.0 / 60);
    };

    HumanOf(seat).nationChosen = true;  // now he is in the world, docked
    Scene::Update(1.0 / 60);
    EXPECT_TRUE(bellRings());
    Audio::Render(Audio::MixRate() * 5);  // it rings out
    seconds(2);                           // the anchor goes down, at a random pitch that may
    Audio::Render(Audio::MixRate() * 3);  // clank near the bell's, so let it run out too

    arrive();
    EXPECT_FALSE(bellRings()) << "a second arrival within 20 s";
    seconds(20);
    arrive();
    EXPECT_TRUE(bellRings());
}

}  // namespace
}  // namespace Korvane
