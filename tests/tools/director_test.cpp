#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/json.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "model/captain.h"
#include "online/site.h"
#include "support/game_screen.h"
#include "support/scoped_environment.h"
#include "support/server_process.h"
#include "support/temp_profile.h"
#include "tools/clip_playback.h"
#include "tools/trailer_director.h"
#include "tools/trailer_plan.h"
#include "ui/game/modal.h"
#include "ui/game/view_state.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace Korvane::TrailerDirector {
namespace {

constexpr float Frame = 0.1f;

// While it lives the process cannot start a thread: a new thread's stack is made far larger than
// the address space left to it.
class NoRoomForAThread {
public:
    NoRoomForAThread() {
        pthread_getattr_default_np(&previous_);
        pthread_attr_t big;
        pthread_attr_init(&big);
        pthread_attr_setstacksize(&big, Stack);
        pthread_setattr_default_np(&big);
        pthread_attr_destroy(&big);
        getrlimit(RLIMIT_AS, &limit_);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit lower = limit_;
        lower.rlim_cur =
            std::min<rlim_t>(pages * sysconf(_SC_PAGESIZE) + Stack / 2, limit_.rlim_max);
        setrlimit(RLIMIT_AS, &lower);
    }
    ~NoRoomForAThread() {
        setrlimit(RLIMIT_AS, &limit_);
        pthread_setattr_default_np(&previous_);
        pthread_attr_destroy(&previous_);
    }
    NoRoomForAThread(const NoRoomForAThread&) = delete;
    NoRoomForAThread& operator=(const NoRoomForAThread&) = delete;

private:
    static constexpr std::size_t Stack = std::size_t(1) << 30;
    pthread_attr_t previous_{};
    rlimit limit_{};
};

// The director on a captain at sea, fed frames of its own clock.
class Director : public ::testing::Test {
protected:
    void SetUp() override {
        rig.EnterWorld();
        cine = {};
        IdleCinematicActive = false;
        SetIdleOn(true);
        FleetCamera::Cine = true;
    }
    void TearDown() override { Stop(); }

    void Run(float seconds, bool held = false) {
        for (float t = 0; t < seconds; t += Frame)
            Tick(false, held);
    }
    void Tick(bool tap, bool held = false) {
        now += Frame;
        Step({.now = now, .dt = Frame, .frame = ++frame, .tap = tap, .held = held});
        Publish();
    }

    GameScreenRig rig;
    float now = 0;
    int frame = 0;
};

// The Hub's two switches of the director are on disk the moment they change, so a crash right
// after keeps them.
TEST(DirectorSwitches, AreSavedTheMomentTheyChange) {
    const TempProfile profile;
    const auto stored = [](const char* key) {
        return ParseJson(ReadFile(Folders::Settings() / "preferences.json")).value(key, -1);
    };
    SetIdleOn(false);
    EXPECT_EQ(stored(PrefKey), 0);
    SetLetsPlayOn(true);
    EXPECT_EQ(stored(LetsPlayPrefKey), 1);
    SetIdleOn(true);
    SetLetsPlayOn(false);
    EXPECT_EQ(stored(PrefKey), 1);
    EXPECT_EQ(stored(LetsPlayPrefKey), 0);
}

// A program that keeps the cinema away for its own run, as the script driver does, leaves the
// player's choice stored for the next start; choosing again on the card then holds at once.
TEST_F(Director, ARunKeptStillLeavesThePlayersChoiceForTheNextStart) {
    SetIdleOn(true);
    SetIdleForRun(false);
    Run(30);
    EXPECT_FALSE(IdleCinematicActive);
    EXPECT_TRUE(IdleOn());
    EXPECT_EQ(ParseJson(ReadFile(Folders::Settings() / "preferences.json")).value(PrefKey, -1), 1);

    SetIdleOn(true);
    Run(10.2f);
    EXPECT_TRUE(IdleCinematicActive);
}

TEST_F(Director, LeftAloneAtSeaTheCinemaTakesOverUntilATapWhichReachesNothingElse) {
    Run(9.5f);
    EXPECT_FALSE(IdleCinematicActive);
    Run(0.6f);
    ASSERT_TRUE(IdleCinematicActive);
    EXPECT_TRUE(HideUi && BlockUi);
    EXPECT_EQ(cine.cur, Deck);

    Tick(true, true);
    EXPECT_FALSE(IdleCinematicActive);
    EXPECT_FALSE(HideUi);
    // The finger is still down: the interface stays deaf until it is lifted.
    Tick(false, true);
    EXPECT_TRUE(BlockUi);
    Tick(false);
    EXPECT_FALSE(BlockUi);
    // And the count starts again from the tap.
    Run(9);
    EXPECT_FALSE(IdleCinematicActive);
}

TEST_F(Director, AFingerRestingOnTheScreenPostponesTheCinema) {
    Run(20, true);
    EXPECT_FALSE(IdleCinematicActive);
    Run(10.2f);
    EXPECT_TRUE(IdleCinematicActive);
}

TEST_F(Director, WithTheIdleSwitchOffOnlyAHandStartsIt) {
    SetIdleOn(false);
    Run(30);
    EXPECT_FALSE(IdleCinematicActive);
    StartNow();
    EXPECT_TRUE(IdleCinematicActive);
    EXPECT_EQ(Status, "Cinema on");
}

TEST_F(Director, TheIdleCycleRunsTheFiveShotsElevenSecondsEach) {
    Run(10.1f);
    ASSERT_TRUE(IdleCinematicActive);
    std::vector<int> shots{cine.cur};
    for (int i = 0; i < 5; ++i) {
        Run(ShotS);
        shots.push_back(cine.cur);
    }
    EXPECT_EQ(shots, (std::vector<int>{Deck, Skimmer, Bowsprit, Crane, Panorama, Deck}));
}

TEST_F(Director, AWindowOpeningEndsTheIdleCinemaButTheDeckViewBindsOnlyIt) {
    Run(10.1f);
    ASSERT_TRUE(IdleCinematicActive);
    FleetCamera::Cine = false;
    Tick(false);
    EXPECT_FALSE(IdleCinematicActive) << "the idle cinema needs the deck view";

    StartNow();
    Tick(false);
    FleetCamera::Cine = false;
    Tick(false);
    EXPECT_TRUE(IdleCinematicActive) << "a manual one does not";
    GameUI::WizardOpen = true;
    Tick(false);
    GameUI::WizardOpen = false;
    EXPECT_FALSE(IdleCinematicActive) << "but a window ends it";
}

TEST_F(Director, TheWeightEasesInOverEnterSAndOutOverExitS) {
    StartNow();
    Run(EnterS / 2);
    EXPECT_NEAR(cine.w, 0.5f, 0.05f);
    Run(EnterS);
    EXPECT_EQ(cine.w, 1);
    Stop();
    Run(ExitS / 2);
    EXPECT_NEAR(cine.w, 0.5f, 0.1f);
    Run(ExitS);
    EXPECT_EQ(cine.w, 0);
}

TEST_F(Director, PlaybackRefusesAMissingOrEmptyClip) {
    std::filesystem::remove(ClipPath());
    PlayClip();
    EXPECT_EQ(Status, "No gameplay_clip.json yet (REC first)");
    rec = {};
    WriteFileAtomic(ClipPath(), ClipText(rec));
    PlayClip();
    EXPECT_FALSE(playOn);
    EXPECT_EQ(Status, "No gameplay_clip.json yet (REC first)");
}

TEST_F(Director, AClipRecordedWithoutTheCinemaPlaysItsShotsInTurnAndGivesTheFleetBack) {
    Clip clip{.cls = "caravel"};
    for (int i = 0; i <= 100; ++i) {
        clip.s.push_back({.t = 0.2f * float(i), .x = 0, .y = 0, .near = 3});
    }
    WriteFileAtomic(ClipPath(), ClipText(clip));
    const auto shipsBefore = GameUI::Me().ships;
    PlayClip();
    ASSERT_TRUE(playOn);
    EXPECT_EQ(GameUI::Me().ships.size(), 4u) << "the clip's flagship and three more";
    EXPECT_EQ(GameUI::Me().ships.front()->cls, "caravel");

    std::vector<int> shots;
    for (float t = 0; playOn && t < 30; t += Frame) {
        Tick(false);
        if (shots.empty() || shots.back() != cine.cur) shots.push_back(cine.cur);
    }
    // Each a quarter of the clip, after the first has held for the intro.
    EXPECT_EQ(shots, (std::vector<int>{Skimmer, Deck, Bowsprit, Crane}));
    EXPECT_EQ(Status, "Scene log played");
    EXPECT_EQ(GameUI::Me().ships, shipsBefore);
}

TEST_F(Director, APlanHoldsEachShotForItsLengthAndEndsWithTheCinema) {
    WriteFileAtomic(PlanPath(), R"({"shots": [
        {"name": "Crane", "cam": "crane", "seconds": 1, "blend": 10},
        {"name": "Other", "cam": "Skimmer", "seconds": 1}]})");
    PlayPlan(false);
    ASSERT_TRUE(planOn);
    EXPECT_EQ(cine.cur, Crane);
    EXPECT_EQ(BlendS, 6) << "limited";
    EXPECT_EQ(Status, "Shot 1/2: Crane");
    std::vector<int> shots;
    for (float t = 0; planOn && t < 10; t += Frame) {
        Tick(false);
        if (shots.empty() || shots.back() != cine.cur) shots.push_back(cine.cur);
    }
    // After the intro card's hold, a second each; a move not named exactly is the deck's.
    EXPECT_EQ(shots, (std::vector<int>{Crane, Deck}));
    EXPECT_FALSE(IdleCinematicActive);
    EXPECT_EQ(Status, "Trailer done");
    EXPECT_EQ(BlendS, 2.8f);

    // With frames, each frame's end saves it; the plan's end counts what was written, names the
    // folder and gives the game its own clock back.
    PlayPlan(true);
    EXPECT_EQ(Time::CaptureStep, 1.0f / 30);
    for (float t = 0; planOn && t < 10; t += Frame) {
        Tick(false);
        SaveFrame();
    }
    const auto written = std::distance(std::filesystem::directory_iterator(FramesDir()), {});
    EXPECT_GT(written, 30);
    EXPECT_TRUE(std::filesystem::exists(FramesDir() / FrameName(int(written) - 1)));
    EXPECT_EQ(Status, Format("Frames: {0} in {1}", written, FramesDir().string()));
    EXPECT_EQ(Time::CaptureStep, 0);
    std::filesystem::remove(PlanPath());
}

TEST_F(Director, AClipGoesToTheGameServerWithTheOperatorsTokenAndTheStatusTellsHowItWent) {
    TempFolder operatorFolder;
    WriteFileAtomic(operatorFolder / "token", "d3v_token_18_chars");
    ServerProcess server({"--upload-token-file", (operatorFolder / "token").string()});
    server.Start();
    Preferences::SetString(Site::PrefWebHost, server.Host());
    const ScopedEnvironment tokenOfTheOperator(UploadTokenVariable, nullptr);
    const auto upload = [&](const char* token, const std::string& base) {
        tokenOfTheOperator.Set(token);
        Status = base;
        CloudUpload(R"({"s": []})", "rec_2026-12-29_01-00-00.json");
        for (const Stopwatch waited; cloudNote == "Cloud..." && waited.Seconds() < 20;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            PollUploads();
        }
        return cloudNote;
    };
    EXPECT_EQ(upload("d3v_token_18_chars", "Saved 1 samples"), "Cloud OK");
    EXPECT_EQ(Status, "Saved 1 samples | Cloud OK");
    EXPECT_EQ(ReadFile(server.Folder() / "clips/rec_2026-12-29_01-00-00.json"), R"({"s": []})");
    EXPECT_EQ(upload("wrong", "Saved 2 samples"), "Cloud err 403");
    tokenOfTheOperator.Set(nullptr);
    CloudUpload("{}", "x.json");
    EXPECT_EQ(cloudNote, "Cloud err: NoToken");
    Preferences::Delete(Site::PrefWebHost);
}

// An upload that cannot get a thread of its own says so in its note; the stop of the recording goes
// through, and the clip is on disk all the same.
TEST_F(Director, AClipWhoseUploadCannotStartIsKeptAndItsNoteSaysWhy) {
    const ScopedEnvironment tokenOfTheOperator(UploadTokenVariable, "d3v_token_18_chars");
    std::filesystem::remove(ClipPath());
    RecToggle();
    ASSERT_TRUE(ClipRecorder::Recording);
    {
        const NoRoomForAThread refused;
        EXPECT_NO_THROW(RecToggle());
    }
    EXPECT_FALSE(ClipRecorder::Recording);
    EXPECT_EQ(cloudNote, "Cloud err: system_error");
    ASSERT_TRUE(std::filesystem::exists(ClipPath()));
    EXPECT_EQ(ReadFile(ClipPath()), ClipText(rec));
    EXPECT_TRUE(Status.starts_with("Saved ")) << Status;
}

}  // namespace
}  // namespace Korvane::TrailerDirector
