/*
 * Checks the playback of a recorded clip as a Let's Play, along with the tap flashes and the intro
 * card. The flash, card and helm helpers are called directly and compared with numbers worked out
 * by hand. The replay tests go through the disk: a clip is built from samples and written to the
 * clip's path, PlayLetsPlay loads it and puts the recorded captain in place, and Step moves it on
 * in fixed steps until the clip ends and the player's own state returns. Playing, Status, Turn and
 * the flashes live outside the fixture, so tests set or clear what they depend on.
 */
#include "tools/lets_play.h"
#include "core/files.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "model/captain.h"
#include "model/ship.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "support/game_screen.h"
#include "support/scoped_environment.h"
#include "tools/clip_playback.h"
#include "tools/intro_card.h"
#include "tools/trailer_director.h"
#include "ui/game/view_state.h"

#include <gtest/gtest.h>

namespace Korvane::LetsPlayDirector {
namespace {

using TrailerDirector::Flash;
using TrailerDirector::flashes;
using TrailerDirector::FlashLook;

// Clips here have samples 0.1 or 0.2 s apart, so a step of this length lands on a sample or
// halfway between two, which keeps the expected values easy to work out.
constexpr float Frame = 0.1f;

// The middle case is half of the 0.45 s life, where the eased share is 1 - 0.5 x 0.5 = 0.75: the
// ring is at 10 + 32 x 0.75 = 34 and the disc at 15 + 9 x 0.75 = 21.75. The ring's alpha falls
// evenly instead, from 0.7 to 0.35.
TEST(TapFlash, GrowsAndFadesOverItsLife) {
    struct Case {
        float age, ring, ringAlpha, disc, discAlpha;
    };
    // In UI units of 1: the ring widens from 10 to 42 and the disc from 15 to 24, easing out.
    for (const Case c :
         {Case{0, 10, 0.7f, 15, 1}, {0.225f, 34, 0.35f, 21.75f, 0.19375f}, {0.45f, 42, 0, 24, 0}}) {
        const auto look = FlashLook({.age = c.age}, 1);
        EXPECT_NEAR(look.ringRadius, c.ring, 1e-4f) << c.age;
        EXPECT_NEAR(look.ringAlpha, c.ringAlpha, 1e-4f) << c.age;
        EXPECT_NEAR(look.discRadius, c.disc, 1e-4f) << c.age;
        EXPECT_NEAR(look.discAlpha, c.discAlpha, 1e-3f) << c.age;
    }
    EXPECT_FLOAT_EQ(FlashLook({.age = 0}, 2.5f).ringRadius, 25) << "radii are in UI units";
}

TEST(TapFlash, LivesForItsTimeAndASeventhPushesOutTheOldest) {
    // The list is shared state, so flashes left by an earlier test would upset the count and the
    // front element.
    flashes.clear();
    TrailerDirector::SpawnFlash(1.4f, -0.2f);
    EXPECT_EQ(flashes.front().ux, 1);
    EXPECT_EQ(flashes.front().uy, 0) << "kept on the screen";
    TrailerDirector::AgeFlashes(0.3f);
    for (int i = 1; i <= 6; ++i)
        TrailerDirector::SpawnFlash(0.1f * float(i), 0.5f);
    ASSERT_EQ(flashes.size(), 6u);
    EXPECT_FLOAT_EQ(flashes.front().ux, 0.1f) << "the oldest went";
    // The six left were all spawned at age 0, so 0.44 s keeps them just under the 0.45 s life and
    // the next 0.01 s ends them together. The flash pushed out had a head start of 0.3 s and would
    // have gone sooner.
    TrailerDirector::AgeFlashes(0.44f);
    EXPECT_EQ(flashes.size(), 6u);
    TrailerDirector::AgeFlashes(0.01f);
    EXPECT_TRUE(flashes.empty());
}

TEST(TapFlash, TheRingIsALineAtNineTenthsOfItsTextureAndTheDiscSoftensOut) {
    const Image ring = TrailerDirector::TapRingImage();
    const Image disc = TrailerDirector::TapDiscImage();
    ASSERT_EQ(ring.width, 128);
    const auto alpha = [](const Image& image, int x) { return image.Pixel(x, 64)[3]; };
    // Column 121 lies at nine tenths of the radius, column 64 at the centre.
    EXPECT_EQ(alpha(ring, 121), 255);
    EXPECT_LT(alpha(ring, 64), 10);
    EXPECT_EQ(alpha(ring, 127), 0);
    EXPECT_GT(alpha(disc, 64), 250);
    EXPECT_LT(alpha(disc, 120), 20);
    EXPECT_EQ(alpha(disc, 127), 0);
}

// The backdrop is still full at 2 s, half gone at 2.4 and gone at 2.8, while the foreground is
// half in at 0.175 s. The replay test below relies on that end when it looks at 2.7 and 2.9 s.
TEST(IntroCard, HoldsThenFadesAndItsForegroundFadesIn) {
    struct Case {
        float t, back, front;
    };
    for (const Case c :
         {Case{0, 1, 0}, {0.175f, 1, 0.5f}, {2, 1, 1}, {2.4f, 0.5f, 1}, {2.8f, 0, 1}}) {
        const auto fade = TrailerDirector::IntroAlpha(c.t);
        EXPECT_NEAR(fade.back, c.back, 1e-5f) << c.t;
        EXPECT_NEAR(fade.front, c.front, 1e-5f) << c.t;
    }
}

TEST(IntroCard, FillsTheViewInLandscapeAndPortrait) {
    // At a vertical field of 60 degrees the view is 3 tan 30 = 1.73205 high at the card's 1.5 m.
    const auto wide = TrailerDirector::IntroLayout(60, 16.0f / 9);
    // The backdrop reaches 2 % beyond the view: 1.73205 x 1.02 = 1.76669 high, and 1.73205 x 16/9
    // x 1.02 = 3.14079 wide.
    EXPECT_NEAR(wide.backdrop.y, 1.76669f, 1e-4f);
    EXPECT_NEAR(wide.backdrop.x, 3.14079f, 1e-4f);
    EXPECT_NEAR(wide.body, 1.73205f, 1e-4f);
    const auto tall = TrailerDirector::IntroLayout(60, 9.0f / 16);
    // In portrait the view is only 1.73205 x 9/16 = 0.97428 wide, and the body is 1.1 times that
    // instead of the full height.
    EXPECT_NEAR(tall.body, 1.07171f, 1e-4f) << "the body shrinks to fit the narrow view";
    EXPECT_NEAR(tall.studioY, -0.73808f, 1e-4f) << "the studio's name sits near the lower edge";
}

TEST(IntroCard, TheMedallionsAlphaFallsFromTheCentreToTheRim) {
    Image logo(64, 64);
    logo.Fill({0.2f, 0.4f, 0.6f, 1});
    const Image medallion = TrailerDirector::IntroMedallion(logo);
    // The alpha is (1 - (0.72 + 0.26 r)) x 255 with r the S-curve of the distance from the middle:
    // 0.0014 beside it (71.3), 0.9993 at the middle of an edge (5.15), and 1 at a corner (5.1).
    EXPECT_EQ(medallion.Pixel(32, 32)[3], 71);
    EXPECT_EQ(medallion.Pixel(63, 32)[3], 5);
    EXPECT_EQ(medallion.Pixel(0, 0)[3], 5);
    // Walks right from the middle, comparing each pixel with its left neighbour; equal values
    // pass, because the alpha is rounded to whole steps.
    for (int x = 33; x < 64; ++x) {
        EXPECT_LE(medallion.Pixel(x, 32)[3], medallion.Pixel(x - 1, 32)[3]) << x;
    }
    EXPECT_EQ(medallion.Pixel(32, 32)[0], logo.Pixel(32, 32)[0]) << "the colour stays";
}

TEST(LetsPlay, TheSkinCyclesDistanceIsReadAsANumberAboveOne) {
    const ScopedEnvironment distance("ELWM_SKIN_DIST", nullptr);
    // The variable is read afresh on each call. A number not above one and a text that is no
    // number both fall back to 33.
    for (const auto& [text, dist] :
         {std::pair{"40", 40.0f}, {"0.5", 33.0f}, {"abc", 33.0f}, {"1.5", 1.5f}}) {
        distance.Set(text);
        EXPECT_FLOAT_EQ(SkinCycleDist(), dist) << text;
    }
    distance.Set(nullptr);
    EXPECT_FLOAT_EQ(SkinCycleDist(), 33);
}

TEST(LetsPlay, TheHelmShowsTheRecordedInputWhenItIsTheLarger) {
    // Larger means in size, with the sign kept: -0.7 outweighs 0.6, but -0.2 does not.
    EXPECT_FLOAT_EQ(TurnShown(0.8f, 0.6f), 0.8f);
    EXPECT_FLOAT_EQ(TurnShown(-0.2f, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(TurnShown(-0.7f, 0.6f), -0.7f);
    // The angle takes the short way through north, 350 + 20 x 0.5, and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
}

// A captain at sea, and a clip of the given samples in his data folder.
class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        rig.EnterWorld();
        TrailerDirector::cine = {};
        TrailerDirector::IdleCinematicActive = false;
        FleetCamera::Cine = true;
        Boot();
    }
    // Runs even when an ASSERT has left the test early, and before the rig is destroyed, so the
    // replay is stopped while its world still exists.
    void TearDown() override { StopLetsPlay("test over"); }

    // The ship stays in one place and turns 30 degrees a second, so only the heading, and the yaw
    // if given, change over a clip.
    static Sample At(float t, float yaw = 0) {
        return {.t = t,
                .x = 20000,
                .y = 13000,
                .hdg = 30 * t,
                .lp = true,
                .cine = true,
                .camYaw = yaw,
                .camPitch = 20,
                .camDist = FleetCamera::DeckDistMax()};
    }
    static void Write(const Clip& clip) {
        WriteFileAtomic(TrailerDirector::ClipPath(), TrailerDirector::ClipText(clip));
    }
    // Counts its own time, not the replay's, so it also ends when the replay stands still. The
    // small margin keeps rounding in the sum from adding a step: 0.2 s is exactly two.
    static void Run(float seconds) {
        for (float t = 0; Playing && t < seconds - 1e-4f; t += Frame)
            Step(Frame);
    }

    GameScreenRig rig;
};

TEST_F(Replay, WithoutAClipNothingStarts) {
    std::filesystem::remove(TrailerDirector::ClipPath());
    EXPECT_FALSE(PlayLetsPlay(true));
    EXPECT_FALSE(Playing);
    // A search from the end limited to position 0 matches only a prefix, so the rest of the
    // message is left open.
    EXPECT_EQ(Status.rfind("Let's Play: no gameplay_clip.json (REC first: ", 0), 0u) << Status;
    Write({});
    EXPECT_FALSE(PlayLetsPlay(true)) << "a clip without samples";
}

TEST_F(Replay, HidesTheInterfaceForTheIntroThenDrivesTheCameraAndPutsTheCaptainBack) {
    Clip clip{.capName = "Recorded", .gold = 777, .fameT = 40, .known = {"venezia"}};
    // 26 samples from 0 to 5 s, with the yaw rising 4 degrees per sample, that is 20 a second.
    for (int i = 0; i <= 25; ++i)
        clip.s.push_back(At(0.2f * float(i), 4 * float(i)));
    clip.taps.push_back({.t = 3.05f, .ux = 0.25f, .uy = 0.75f});
    Write(clip);
    Captain& me = GameUI::Me();
    const std::string name = me.name;
    const int gold = me.gold;
    Seat& seat = GameUI::MySeat();
    const PortData& venezia = *seat.chart->ports.Find("venezia");
    // Made unknown first, so that both the recording's chart and its removal afterwards can be
    // seen.
    seat.View(venezia).known = false;

    ASSERT_TRUE(PlayLetsPlay(true));
    EXPECT_EQ(Status, "Let's Play: 26 samples, 1 taps, extended state yes");
    EXPECT_EQ(me.name, "Recorded");
    EXPECT_EQ(me.gold, 777);
    EXPECT_TRUE(seat.View(venezia).known) << "the recording's chart";
    EXPECT_TRUE(seat.remote.ReplayHolds) << "online, the mirror leaves the recorded captain be";
    TrailerDirector::Publish();
    EXPECT_TRUE(TrailerDirector::HideUi) << "the intro card";
    Run(2.7f);
    EXPECT_TRUE(HideUi());
    Run(0.2f);
    EXPECT_FALSE(HideUi());
    Run(0.2f);
    EXPECT_TRUE(flashes.empty()) << "a recorded tap is counted, never flashed";

    // At 3.1 s, halfway between the samples at 3 and 3.2: a yaw of 62.
    const std::optional<FleetCamera::Orbit> orbit = FleetCamera::ReplayOrbit();
    ASSERT_TRUE(orbit);
    EXPECT_NEAR(orbit->yaw, 62, 0.01f);
    // The switch works on the next query, without another step.
    IgnoreRecordedCam = true;
    EXPECT_FALSE(FleetCamera::ReplayOrbit());
    IgnoreRecordedCam = false;
    EXPECT_NEAR(GameUI::MySeat().captain->pos.x, 20000, 0.01f);

    // From 3.1 s this passes the clip's end at 5 s, where the replay stops by itself.
    Run(3);
    EXPECT_FALSE(Playing);
    EXPECT_EQ(Status, "Let's Play stopped: clip played");
    EXPECT_EQ(me.name, name);
    EXPECT_EQ(me.gold, gold);
    EXPECT_FALSE(seat.remote.ReplayHolds);
    EXPECT_FALSE(seat.View(venezia).known);
    EXPECT_FALSE(FleetCamera::ReplayOrbit());
}

TEST_F(Replay, WaitsForEachCaptureAndHolds) {
    Clip clip;
    for (int i = 0; i <= 10; ++i)
        clip.s.push_back(At(0.2f * float(i)));
    Write(clip);
    ASSERT_TRUE(PlayLetsPlay(false));
    WaitCapture = true;
    // Ten steps are asked for, but only the first moves the replay. Each NotifyCaptured then lets
    // one more through.
    Run(1);
    EXPECT_FLOAT_EQ(Seconds(), Frame) << "one step, then it waits";
    NotifyCaptured();
    Run(1);
    EXPECT_FLOAT_EQ(Seconds(), 2 * Frame);
    // Cleared so that Hold alone is what stops the time below.
    WaitCapture = false;
    Hold = true;
    Run(1);
    EXPECT_FLOAT_EQ(Seconds(), 2 * Frame);
}

TEST_F(Replay, TheDeckViewTogglesAtMostEveryOneAndAHalfSeconds) {
    Clip clip;
    for (int i = 0; i <= 40; ++i) {
        Sample s = At(0.1f * float(i));
        s.cine = i % 2 == 1;  // the recording flips it every sample
        clip.s.push_back(s);
    }
    Write(clip);
    const bool curve = std::exchange(FleetCamera::CurveKey, false);  // so that a toggle is at once
    ASSERT_TRUE(PlayLetsPlay(false));
    std::vector<float> toggles;
    // Starts from the view as it is once playback has begun, so only changes made by a step count
    // as toggles.
    for (bool was = FleetCamera::Cine; Playing && Seconds() < 4;) {
        Step(0.1f);
        if (std::exchange(was, FleetCamera::Cine) != FleetCamera::Cine)
            toggles.push_back(Seconds());
    }
    FleetCamera::CurveKey = curve;
    ASSERT_EQ(toggles.size(), 3u);
    // A toggle can only fall on a step, hence a tolerance of just over one step of 0.1 s.
    EXPECT_NEAR(toggles[1] - toggles[0], 1.5f, 0.11f);
    EXPECT_NEAR(toggles[2] - toggles[1], 1.5f, 0.11f);
}

TEST_F(Replay, ASteadyTurnShowsOnTheHelmWithinItsLimit) {
    Clip clip;
    for (int i = 0; i <= 50; ++i)
        clip.s.push_back(At(0.1f * float(i)));  // 30 degrees a second
    Write(clip);
    ASSERT_TRUE(PlayLetsPlay(false));
    Run(0.2f);
    const float early = Turn;
    Run(2);
    EXPECT_GT(Turn, early);
    // After 22 steps the part of the approach still missing is far below the tolerance.
    EXPECT_NEAR(Turn, 0.6f, 0.01f) << "2.5 limited to 0.6, approached at 5 a second";
}

TEST_F(Replay, TheSkinCycleShowsFiveSkinsOnAGalleonAndGivesTheFlagshipBackAsItWas) {
    Captain& me = GameUI::Me();
    const ShipPtr flagship = me.ships.at(0);
    // A mark of her own, to show at the end that the cycle left her looks alone.
    flagship->hullPaint = "red";
    Clip clip{.cls = flagship->cls};  // so that the fleet put in place keeps her
    for (int i = 0; i <= 10; ++i)
        clip.s.push_back(At(0.2f * float(i)));
    Write(clip);
    {
        // Set only around the start: the cycle goes on after the variable is put back, so it is
        // read when playback begins.
        const ScopedEnvironment cycle("ELWM_SKIN_CYCLE", "1");
        ASSERT_TRUE(PlayLetsPlay(false));
    }
    EXPECT_TRUE(HideUi()) << "the whole cycle";
    std::vector<std::string> skins;
    for (float t = 0; Playing && t < 30; t += Frame) {
        Step(Frame);
        // The step that ends the clip has already given the flagship back, so the galleon check
        // must not run after it.
        if (!Playing) break;
        EXPECT_EQ(me.ships.at(0)->cls, "galleon");
        // Noted only on a change, so the list holds the order of the skins and not one entry per
        // frame.
        if (skins.empty() || skins.back() != me.ships.at(0)->skinId) {
            skins.push_back(me.ships.at(0)->skinId);
        }
    }
    EXPECT_EQ(skins, (std::vector<std::string>(SkinCycleList.begin(), SkinCycleList.end())));
    EXPECT_EQ(Status, "Let's Play stopped: clip played");
    EXPECT_EQ(me.ships.at(0), flagship);
    EXPECT_NE(flagship->cls, "galleon");
    EXPECT_EQ(flagship->hullPaint, "red");
}

}  // namespace
}  // namespace Korvane::LetsPlayDirector
