// The engine's sound, rendered through the loopback device into memory.
#include "engine/audio/audio.h"
#include "core/maths.h"
#include "engine/audio/clip.h"
#include "engine/audio/listener.h"
#include "engine/audio/source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "core/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <tuple>

namespace Korvane::Audio {
namespace {

// The rate of the generated clips only; the mix has its own, which PitchHz asks MixRate for.
constexpr int Rate = 22050;

// A sine of amplitude 0.5, long enough for whole stretches of mix to be measured: Tone(2) makes
// 44100 samples.
ClipPtr Tone(float seconds, float hz = 1000) {
    std::vector<float> samples(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(TwoPi * hz * float(i) / Rate);
    }
    return Clip::FromSamples("tone", samples, Rate);
}

struct Levels {
    double left = 0, right = 0;
    // The root mean square of the two sides, so 0.3 and 0.3 give 0.3, while 0.4 and silence give
    // about 0.28.
    double Both() const { return std::sqrt((left * left + right * right) / 2); }
};

// Left and right samples alternate, so 8820 floats are 4410 frames and each side is averaged over
// those. The mix needs at least one frame, as an empty one would divide zero by zero.
Levels Rms(const std::vector<float>& mix) {
    Levels sum;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        sum.left += double(mix[i]) * mix[i];
        sum.right += double(mix[i + 1]) * mix[i + 1];
    }
    const double frames = double(mix.size() / 2);
    return {std::sqrt(sum.left / frames), std::sqrt(sum.right / frames)};
}

// OpenAL glides to a new gain over its next mix, so let that pass before measuring.
Levels Settled() {
    Render(2048);
    return Rms(Render(4410));
}

std::string BakedTrack() {
    return ReadFile(AssetsFolder() / "music" / "open_water.ogg");
}

// With manual output a test moves the sound's clock itself by calling Render, so delays and
// endings are counted in frames and not in real time.
class Loopback : public testing::Test {
protected:
    void SetUp() override {
        Start({.output = Output::Manual});
        // A fatal failure here makes the test framework skip the test's body, though TearDown
        // still runs.
        ASSERT_TRUE(Running());
        SetListenerVolume(1);
    }
    // The pause and the voice limit belong to the whole mixer and not to one source, so they are
    // put back here even when a check failed halfway through a test.
    void TearDown() override {
        SetPaused(false);
        MaxVoices = 32;
        Stop();
    }
};

TEST_F(Loopback, VolumeListenerAndPanShapeTheMix) {
    Source plain, ignoring;
    plain.SetClip(Tone(2));
    ignoring.SetClip(Tone(2));
    ignoring.SetIgnoreListenerVolume(true);

    plain.Play();
    // Later levels are divided by this one, so the checks compare ratios and do not depend on how
    // loud the device mixes a tone.
    const double full = Settled().Both();
    EXPECT_GT(full, 0.1);
    plain.SetVolume(0.5f);
    EXPECT_NEAR(Settled().Both() / full, 0.5, 0.02);

    // Back to full, so that the quarter measured next is the listener's alone; with the source
    // still at half it would be 0.125.
    plain.SetVolume(1);
    SetListenerVolume(0.25f);
    EXPECT_NEAR(Settled().Both() / full, 0.25, 0.02);
    plain.Stop();
    // The listener's volume is still 0.25 here, which is what makes a ratio of 1 meaningful.
    ignoring.Play();
    EXPECT_NEAR(Settled().Both() / full, 1, 0.02) << "the music keeps its own level";
    ignoring.Stop();

    SetListenerVolume(1);
    plain.SetPan(-1);
    plain.Play();
    const Levels left = Settled();
    EXPECT_GT(left.left, 10 * left.right);
}

TEST_F(Loopback, APlacedSourceFollowsItsDistanceCurve) {
    Source near, placed;
    near.SetClip(Tone(2));
    placed.SetClip(Tone(2));
    placed.SetSpatial([](float distance) { return 1 / (1 + distance); });
    SetListener(Vec3(10, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, -1));
    near.Play();
    const double full = Settled().Both();
    // Stopped once its level is known, or it would be added to the placed source's mix below.
    near.Stop();
    placed.SetPosition(Vec3(13, 0, 0));  // 3 units off: a quarter
    placed.Play();
    const Levels off = Settled();
    EXPECT_NEAR(off.Both() / full, 0.25, 0.05);
    // Now 1000 units from the listener, where the curve gives 1 / 1001, about 0.001 and well under
    // the limit. The source is already playing, so Update runs before the level is measured.
    placed.SetPosition(Vec3(10, 1000, 0));
    Update();
    EXPECT_LT(Settled().Both() / full, 0.01);
}

// The pitch of the left channel, from its rising zero crossings.
double PitchHz(int frames) {
    const std::vector<float> mix = Render(frames);
    int rising = 0;
    for (size_t i = 2; i < mix.size(); i += 2) {
        // Counts each step from below zero to zero or above, once per wave. Over 4410 frames at
        // 44100 Hz, a tenth of a second, one crossing more or less changes the result by 10 Hz;
        // over 22050 frames by only 2 Hz.
        rising += mix[i - 2] < 0 && mix[i] >= 0;
    }
    return rising / (double(frames) / MixRate());
}

TEST_F(Loopback, TheListenersMotionShiftsOnlyTheSourcesThatTakeADopplerShift) {
    Source placed;
    placed.SetClip(Tone(4));
    placed.SetLoop(true);
    // A curve that is 1 at any distance keeps the tone equally loud, so only its pitch can change.
    placed.SetSpatial([](float) { return 1.0f; });
    placed.SetPosition(Vec3(0, 100, 0));
    // The ears fly at 100 m/s toward the source.
    SetListener(Vec3(0), Vec3(0, 1, 0), Vec3(0, 0, -1), Vec3(0, 100, 0));
    placed.Play();
    // Each entry is a Doppler level with the bounds for the pitch. With sound at about 343 m/s the
    // full shift gives 1000 * (343 + 100) / 343, about 1290 Hz, and level 0.3 takes three tenths
    // of that rise, about 1087 Hz.
    for (const auto& [level, low, high] :
         {std::tuple{0.0f, 990.0, 1010.0}, std::tuple{0.3f, 1060.0, 1150.0},
          std::tuple{1.0f, 1250.0, 1500.0}}) {
        placed.SetDoppler(level);
        Update();
        // Rendered and thrown away, so that the pitch is counted after the new level has taken
        // hold.
        Render(2048);
        const double hz = PitchHz(22050);
        EXPECT_GT(hz, low) << "Doppler level " << level;
        EXPECT_LT(hz, high) << "Doppler level " << level;
    }
}

TEST_F(Loopback, ACameraThatCutsElsewhereBendsNoPitch) {
    Source placed;
    placed.SetClip(Tone(4));
    placed.SetLoop(true);
    placed.SetSpatial([](float) { return 1.0f; });
    placed.SetPosition(Vec3(0, 1000, 0));
    placed.Play();
    SceneObject& camera = SceneObject::Create("Camera");
    camera.Add<Listener>();
    // Plays one game frame of 1/60 s and returns the pitch heard after it. The scene is updated
    // before the sound, so the listener component has seen the camera's new place by then.
    const auto frameTo = [&camera](float y) {
        camera.SetPosition(Vec3(0, y, 0));
        Scene::Update(1.0 / 60);
        Update();
        Render(2048);
        return PitchHz(4410);
    };
    // Gives the camera a known place first, so that the next move is measured from zero: 100 / 60
    // m in 1/60 s is 100 m/s.
    frameTo(0);
    EXPECT_GT(frameTo(100.0f / 60), 1250) << "flying at 100 m/s toward it";
    // Taken as motion, this step would be nearly 30000 m/s. The tolerance of 10 Hz is one crossing
    // in the tenth of a second that is counted.
    EXPECT_NEAR(frameTo(500), 1000, 10) << "a cut of 500 m in a frame is no flight";
    Scene::Clear();
}

TEST_F(Loopback, AOneShotEndsAndALoopGoesOn) {
    Source once, looped;
    once.SetClip(Tone(0.1f));
    looped.SetClip(Tone(0.1f));
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    Render(4410 * 2);  // 0.2 s
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    // The loop has gone round twice by now, and the extra 0.05 s shows that it is still heard and
    // not merely reported as playing.
    EXPECT_GT(Rms(Render(2205)).Both(), 0.1);
}

TEST_F(Loopback, TheLeastImportantVoiceGivesWay) {
    MaxVoices = 2;
    Source bed, shot, shanty, idle;
    for (Source* source : {&bed, &shot, &shanty, &idle}) {
        source->SetClip(Tone(1));
    }
    // A lower number matters more. Bed (40) and shot (90) fill both voices, shanty (60) displaces
    // the 90, and idle (200) then meets only 40 and 60, so it gets none.
    bed.SetPriority(40);
    shot.SetPriority(90);
    shanty.SetPriority(60);
    idle.SetPriority(200);
    bed.Play();
    shot.Play();
    shanty.Play();  // takes the shot's voice
    EXPECT_TRUE(bed.IsPlaying());
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(shanty.IsPlaying());
    idle.Play();  // finds none that matters less
    EXPECT_FALSE(idle.IsPlaying());
}

TEST_F(Loopback, AVoiceThatGivesWayFadesOutRatherThanClicks) {
    MaxVoices = 1;
    Source shot, blast;
    shot.SetClip(Tone(1, 200));
    blast.SetClip(Tone(1, 200));
    blast.SetPriority(10);
    shot.Play();
    Render(1000);
    blast.Play(0.2);  // takes the shot's voice, to be heard in 0.2 s
    const std::vector<float> mix = Render(4410);
    float step = 0;
    // Compares neighbouring samples of the left channel. A 200 Hz sine of amplitude 0.5 moves by
    // at most about 0.014 from one frame to the next at 44100 Hz, so a step of 0.1 could only come
    // from a break in the wave.
    for (size_t i = 2; i < mix.size(); i += 2)
        step = std::max(step, std::abs(mix[i] - mix[i - 2]));
    EXPECT_GT(Rms({mix.begin(), mix.begin() + 256}).Both(), 0.01) << "the shot fades";
    EXPECT_LT(step, 0.1f) << "without a step";
    // Two floats make a frame, so index 4096 is frame 2048, about 0.05 s in. The blast is due only
    // after 8820 frames, beyond this mix, so the rest has to be silent.
    EXPECT_LT(Rms({mix.begin() + 4096, mix.end()}).Both(), 1e-5) << "and is gone";
    Update();
    EXPECT_FALSE(shot.IsPlaying());
}

TEST_F(Loopback, AGlobalPauseSilencesAndResumesWhereItWas) {
    Source source;
    source.SetClip(Tone(2));
    source.Play();
    Render(4410);
    SetPaused(true);
    EXPECT_LT(Rms(Render(4410)).Both(), 1e-4);
    EXPECT_TRUE(source.IsPlaying()) << "it only waits";
    // Nothing is rendered between the two readings of the time, so a difference would come from
    // resuming itself.
    const float at = source.Time();
    SetPaused(false);
    EXPECT_NEAR(source.Time(), at, 0.01);
    EXPECT_GT(Rms(Render(4410)).Both(), 0.1);
}

TEST_F(Loopback, ADelayedStartWaits) {
    Source source;
    source.SetClip(Tone(1));
    // At 44100 Hz the delay is 6615 frames. The first 2205 must be silent, the next 4410 reach the
    // start exactly, and the last 2205 must be heard.
    source.Play(0.15);
    EXPECT_TRUE(source.IsPlaying());
    Update();
    EXPECT_LT(Rms(Render(2205)).Both(), 1e-4);
    Render(4410);  // the mix's clock passes the start
    EXPECT_GT(Rms(Render(2205)).Both(), 0.1);
}

TEST_F(Loopback, ACompressedTrackStreamsToItsEnd) {
    const ClipPtr track = Clip::FromVorbis("open_water", BakedTrack());
    ASSERT_TRUE(track);
    EXPECT_TRUE(track->Streamed());
    EXPECT_NEAR(track->Length(), 48, 0.1);
    Source source;
    source.SetClip(track);
    // Begins 6 s before the end: 3 s of rendering leave 3 s to go, and 4 s more run past the end.
    source.Play(0, track->Length() - 6);
    EXPECT_GT(Rms(Render(44100 * 3)).Both(), 0.01);  // more than its queued buffers hold
    EXPECT_NEAR(source.Time(), track->Length() - 3, 0.3);
    Render(44100 * 4);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LE(source.Time(), 0.05f) << "a finished track stands at its start";
}

TEST(Vorbis, ADamagedOrCutFileIsRefused) {
    const std::string track = BakedTrack();
    std::string damaged = track;
    // Flipping bits with a nonzero mask is sure to change the byte. The size and the start of the
    // file stay right, so a look at its header alone would not notice.
    damaged[damaged.size() / 2] ^= 0x5a;
    EXPECT_FALSE(Clip::FromVorbis("damaged", damaged));
    EXPECT_FALSE(Clip::FromVorbis("cut", track.substr(0, track.size() * 2 / 3)));
    EXPECT_FALSE(Clip::FromVorbis("html", "<html>Not found</html>"));
    // The untouched bytes load, which ties the refusals above to the damage.
    EXPECT_TRUE(Clip::FromVorbis("whole", track));
}

// The mixer's own thread streams and renders while the main thread plays, seeks and stops.
TEST(MixerThread, StreamsWhileTheMainThreadSteers) {
    Start({.output = Output::Loopback});
    const ClipPtr track = Clip::FromVorbis("open_water", BakedTrack());
    ASSERT_TRUE(track);
    {
        // The sources sit in an inner scope so that they are destroyed before Stop ends the sound.
        Source music, tone;
        music.SetClip(track);
        tone.SetClip(Tone(0.2f));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        int round = 0;
        float last = 0;
        float advanced = 0;
        int heldWhilePaused = 0;
        bool wasPaused = false;
        while (std::chrono::steady_clock::now() < until) {
            // Every twentieth round restarts the track elsewhere, as in round 20 at 6 s. The time
            // jumps then, so such a round counts neither as progress nor as standing still.
            const bool started = round % 20 == 0;
            if (started) {
                const float from = float(round % 7);
                music.Play(0, from);
                EXPECT_NEAR(music.Time(), from, 0.1f) << "it starts where it was asked to";
            }
            if (round % 5 == 0) tone.Play();
            music.SetVolume(float(round % 10) / 10);
            const float now = music.Time();
            EXPECT_GE(now, 0);
            EXPECT_LE(now, track->Length());
            const bool paused = music.IsPaused();
            // Two readings are compared only if both were taken while paused. A pause at the end
            // of round 29 is lifted at the end of round 33, so rounds 31 to 33 are compared, and
            // round 30 is not.
            if (!started && paused && wasPaused) {
                EXPECT_EQ(now, last) << "a paused track stands still";
                ++heldWhilePaused;
            }
            if (!started && !paused) advanced += now - last;
            last = now;
            wasPaused = paused;
            if (round % 30 == 29) music.Pause();
            if (round % 30 == 3) music.UnPause();
            Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++round;
        }
        // The mixer's thread streamed the track on: its time went forward between rounds, and
        // stood still while it was paused.
        EXPECT_GT(advanced, 0.1f);
        // Without this the equality check above could pass by never having run.
        EXPECT_GT(heldWhilePaused, 0);
        music.Stop();
        EXPECT_FALSE(music.IsPlaying());
        EXPECT_GT(MixerPassMs(), 0) << "the mixer's thread ran its passes";
    }
    Stop();
}

}  // namespace
}  // namespace Korvane::Audio
