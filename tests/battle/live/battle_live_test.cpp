/*
 * Drives a live battle session with server lines given to OnMsg and a clock that the test turns. A
 * session opens by an attack, a rejoin or Begin, may pass through a preparation, takes a hello and
 * then numbered segments, plays them and closes with a result or a failure. The current session
 * and its hooks are statics, so a session has to be closed and reaped before the next can open.
 * The tests also cover lost links, the drill's changing pace, the judging of results and the drawn
 * screens.
 */
#include "battle/live/battle_live.h"
#include "battle/live/hand_over.h"
#include "battle/live/session_screens.h"

#include "battle/film/battle_film.h"
#include "core/format.h"
#include "core/parse.h"
#include "core/text.h"
#include "engine/audio/audio.h"
#include "engine/audio/listener.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/captain.h"
#include "stage/battle_screen.h"
#include "support/offscreen_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Korvane::Battle::Director {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A server that says only what the test has it say, on a clock that the test turns.
class LiveSession : public testing::Test {
protected:
    // Replaces what the session asks of the game around it: time, link, messages and scene. The
    // scene hooks only count their calls, so most tests need no scene.
    void SetUp() override {
        BattleLive::Now = [this] { return clock; };
        BattleLive::RemoteSend = [this](std::string line) { Sent(std::move(line)); };
        BattleLive::BattleReady = [] { return true; };
        BattleLive::LinkUp = [this] { return linkUp; };
        BattleLive::SignedInElsewhere = [this] { return elsewhere; };
        // A captain named "Lost" stands for a foe without a number; any other gets 42, which then
        // shows up in the battack line.
        BattleLive::ContactNo = [](const Captain& captain) {
            return captain.name == "Lost" ? -1 : 42;
        };
        BattleLive::Toast = [this](std::string_view text) { toasts.emplace_back(text); };
        BattleLive::BuildScene = [this](BattleLive&) { ++builds; };
        BattleLive::RestoreScene = [this](BattleLive&) { ++restores; };
        foe.name = "Black Jack";
        me.name = "Ana";
    }
    // Closes the session before the hooks go, because closing still sends "bend" and gives the
    // scene back through them.
    void TearDown() override {
        if (BattleLive::I) BattleLive::I->Close();
        BattleLive::Reap();
        BattleLive::Now = nullptr;
        BattleLive::RemoteSend = nullptr;
        BattleLive::BattleReady = nullptr;
        BattleLive::LinkUp = nullptr;
        BattleLive::SignedInElsewhere = nullptr;
        BattleLive::ContactNo = nullptr;
        BattleLive::Toast = nullptr;
        BattleLive::BuildScene = nullptr;
        BattleLive::RestoreScene = nullptr;
        BattleLive::GpuName = BattleLive::GraphicsInterface = BattleLive::ScreenSize = nullptr;
        // Cleared here so that one test's failure is not carried into the next.
        BattleLive::LastFail.clear();
    }

    // Keeps the measurement reports apart, so that tests can compare the exact list of sent lines,
    // or the last one, without them.
    void Sent(std::string line) {
        if (line.starts_with("bmet|")) {
            reports.push_back(std::move(line));
        } else {
            sent.push_back(std::move(line));
        }
    }
    // A failed assertion here leaves only this helper; the test that called it goes on.
    void Attack() { ASSERT_TRUE(BattleLive::TryContact(me, foe, true)); }
    // Runs frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = 0.1) {
        // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1, and without
        // it Run(1) would make an eleventh.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock += step;
            if (BattleLive::I) BattleLive::I->Update();
            // A session that closes in its update is reaped in the same step, which is why the
            // pointer is tested again in each one.
            BattleLive::Reap();
        }
    }
    // Hands over a line without turning the clock, so a check straight after it sees what the line
    // alone did.
    static void Say(std::string_view line) { BattleLive::OnMsg(line); }
    // Segment k covers the battle's seconds 30 (k - 1) to 30 k: two ships, one to a side.
    static std::string Segment(int k, double foeHull = 100) {
        // Segment 1 has 31 frames, seconds 0 to 30, and later ones 30, starting a second after the
        // last frame before them. Two segments make 61 frames and three make 91, numbers that the
        // drill's tests count on.
        std::string frames;
        for (int t = k == 1 ? 0 : 30 * (k - 1) + 1; t <= 30 * k; ++t) {
            if (!frames.empty()) frames += ',';
            // The sixth number of a ship is her hull and the seventh her crew, so foeHull changes
            // only the second ship's hull.
            frames += Format(
                "[{0}, [[{0}, 0, 90, 3, 1, 100, 80, 50, 4, 4, 2, 2, 0], "
                "[{0}, 300, 270, 3, 1, {1}, 80, 50, 4, 4, 2, 2, 0]]]",
                t, foeHull);
        }
        // The ships are listed in segment 1 alone, so later segments cannot be read as a battle of
        // their own.
        const std::string ships =
            k == 1 ? R"("ships": [{"id": 1, "team": 0, "hullMax": 100, "crewMax": 80},
                                  {"id": 2, "team": 1, "hullMax": 100, "crewMax": 80}],)"
                   : "";
        const std::string json = "{" + ships + R"("frames": [)" + frames + "]}";
        // The line gives the JSON's length in bytes before the JSON itself.
        return Format("bseg|{0}|{1}|{2}", k, json.size(), json);
    }

    // Well past the 40 seconds that the rejoin tests jump, so a battle's start stays above zero
    // unless a test sets the clock lower.
    double clock = 100;
    bool linkUp = true;
    bool elsewhere = false;
    std::vector<std::string> sent;
    std::vector<std::string> reports;
    std::vector<std::string> toasts;
    int builds = 0;
    int restores = 0;
    Captain me;
    Captain foe;
};

TEST_F(LiveSession, AttackAsksForTheFoeByItsNumber) {
    Attack();
    EXPECT_THAT(sent, ElementsAre("battack|42|1|2"));
    EXPECT_FALSE(BattleLive::TryContact(me, foe, true)) << "one session at a time";
    foe.name = "Lost";
    // Closed and reaped first, so that the next refusal can come only from the foe's missing
    // number, not from a session still open.
    BattleLive::I->Close();
    BattleLive::Reap();
    EXPECT_FALSE(BattleLive::TryContact(me, foe, true)) << "a foe the server does not know";
}

// Each way a battle fails to start ends the session, tells the server, and tells the player why.
TEST_F(LiveSession, FailuresBeforeTheBattleCloseWithTheirToast) {
    struct Case {
        std::string name;
        std::vector<std::string> lines;
        // Seconds until the session should be gone. For the long waits the test looks on both
        // sides of the deadline: with 25.2 it must be open at 24.8 and closed by 25.3.
        double wait;
        std::string toast;
    };
    // The last number of the bpre line is the time left to answer, here 30 seconds, so the 50 in
    // that case means the session waits about 20 seconds more for the server.
    const std::vector<Case> cases{
        {"no answer", {}, 25.2, "Cannot start battle"},
        {"no segment after the go", {"bgo|"}, 25.2, "Cannot start battle"},
        {"the dialog runs out", {"bpre|3|1|10|0|0|0|30|30|;|;"}, 50.2, "Cannot start battle"},
        {"busy", {"bnack|busy"}, 0.1, "Target is busy"},
        {"far", {"bnack|far"}, 0.1, "Too far away"},
        {"no foe", {"bnack|nofoe"}, 0.1, "Target lost"},
        {"bare refusal", {"bnack|"}, 0.1, "Cannot start battle"},
        {"done before any segment", {"bhello|4|30|2|2|100", "bdone|"}, 0.1, "Cannot start battle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the lists are emptied to make each case prove its own
        // toast and its own "bend".
        sent.clear();
        toasts.clear();
        Attack();
        for (const std::string& line : c.lines)
            Say(line);
        if (c.wait > 1) {
            Run(c.wait - 0.4);
            EXPECT_TRUE(BattleLive::Active()) << "not yet";
        }
        Run(0.5);
        EXPECT_FALSE(BattleLive::Active());
        EXPECT_THAT(toasts, ElementsAre(c.toast));
        EXPECT_EQ(sent.back(), "bend");
    }
}

TEST_F(LiveSession, AStreamDryForTwentySecondsClosesWithoutAToast) {
    Attack();
    Say("bhello|3|30|2|2|100");
    Say(Segment(1));
    EXPECT_EQ(builds, 1);
    // Two seconds of lead, thirty of the one segment, then 19.5 without data; one second more
    // crosses the limit of twenty.
    Run(2 + 30 + 19.5);
    EXPECT_TRUE(BattleLive::Active()) << "waiting for data";
    EXPECT_EQ(BattleLive::I->status, "Waiting for data");
    Run(1);
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_TRUE(toasts.empty());
    // The scene was built, so even a close without a toast has to give the world back.
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(sent.back(), "bend");
}

TEST_F(LiveSession, OnlySegmentOneBuildsTheBattle) {
    Attack();
    Say("bhello|3|30|2|2|100");
    // A segment that comes before the first must not build anything, as it brings no list of
    // ships.
    Say(Segment(2));
    EXPECT_EQ(builds, 0);
    Say(Segment(1));
    EXPECT_EQ(builds, 1);
    Say(Segment(1));
    EXPECT_EQ(builds, 1) << "once";
}

// The world is only switched off for a battle, and the ears that stay on with the objects that
// are never hidden are switched off too, so that the battle is heard from its own camera.
TEST_F(LiveSession, TheWorldIsSwitchedOffForTheBattleAndBackAfterIt) {
    // Puts the real hand-over in place of the counters. The hooks refer to this local, so the test
    // closes its session before it returns.
    SceneHandOver handOver;
    BattleLive::BuildScene = [&](BattleLive& session) { handOver.Build(session); };
    BattleLive::RestoreScene = [&](BattleLive&) { handOver.Restore(); };
    SceneObject& harbour = SceneObject::Create("harbour");
    SceneObject& asleep = SceneObject::Create("asleep");
    asleep.SetActive(false);
    SceneObject& seaSound = SceneObject::Create("sea sound");
    seaSound.persistent = true;
    // A handle, unlike a plain pointer, can be asked later whether its object still exists.
    const Handle<Audio::Listener> seaEars = &seaSound.Add<Audio::Listener>();

    Attack();
    Say("bhello|1|30|2|2|100");
    Say(Segment(1));
    EXPECT_FALSE(harbour.Active());
    EXPECT_TRUE(seaSound.Active()) << "what is never hidden keeps running";
    EXPECT_FALSE(seaEars->Enabled());
    // Made while the world is hidden, so it belongs to the battle and has to go with it.
    const Handle<SceneObject> madeInBattle = &SceneObject::Create("splash");

    BattleLive::I->Close();
    BattleLive::Reap();
    EXPECT_TRUE(harbour.Active());
    EXPECT_FALSE(asleep.Active()) << "hidden before the battle, hidden after it";
    EXPECT_TRUE(seaEars->Enabled());
    // The splash is checked only after the frame's end, when removed objects are really gone.
    Scene::EndFrame();
    EXPECT_FALSE(madeInBattle);
    // Empties the scene, so that the harbour and the others do not reach later tests.
    Scene::Clear();
}

TEST_F(LiveSession, ARefusalWithAReasonShowsItBeforeClosing) {
    Attack();
    Say("bpre|3|1|10|0|0|0|30|30|;|;");
    Say("bcancel|busy");
    ASSERT_TRUE(BattleLive::Active());
    EXPECT_EQ(BattleLive::I->HeadLine(), "busy");
    // The reason stays up for about three and a half seconds: still there at 3.4, gone at 3.6.
    Run(3.4);
    EXPECT_TRUE(BattleLive::Active());
    Run(0.2);
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_TRUE(toasts.empty());

    Attack();
    Say("bpre|3|1|10|0|0|0|30|30|;|;");
    // The word "cancel" is no reason to show, so the session is gone without a single update.
    Say("bcancel|cancel");
    EXPECT_FALSE(BattleLive::Active()) << "a plain cancel closes at once";
}

TEST_F(LiveSession, APirateWhoFallsOnThePlayerNamesHimselfInThePreparation) {
    // No attack comes first: the rejoin line opens the session, and the preparation then supplies
    // the foe's name for the headline.
    Say("brejoin|4|0|-1");
    Say("bpre|4|0|10|1|60|500|30|30|Ana,player,portuguese,2|Red Hand,pirate,pirate,1");
    ASSERT_TRUE(BattleLive::I);
    EXPECT_EQ(BattleLive::I->HeadLine(), "Red Hand is attacking you!");
}

TEST_F(LiveSession, APreparationIsAnsweredAndTheBattleStartsAfterTheGo) {
    Attack();
    // The foe arrives as "Black Jack #3", but the number sign and what follows are cut from the
    // name shown.
    Say("bpre|3|0|10|1|60|500|30|30|Ana,player,portuguese,2|Black Jack #3,pirate,dutch,3");
    BattleLive& session = *BattleLive::I;
    EXPECT_EQ(session.HeadLine(), "Black Jack is attacking you!");
    ASSERT_EQ(session.sidesB.size(), 1u);
    EXPECT_EQ(session.sidesB[0].name, "Black Jack");
    session.Choose(2);
    // A second choice must send nothing, since the first answer is already with the server.
    session.Choose(1);
    EXPECT_THAT(sent, Contains("bchoice|3|2"));
    EXPECT_THAT(sent, Not(Contains("bchoice|3|1"))) << "one answer";
    Say("bbuy|no");
    EXPECT_EQ(session.HeadLine(), "They refuse! Prepare for battle.");

    EXPECT_FALSE(session.preOffer);

    // The go carries the number of its preparation; 7 does not match 3, so it is ignored.
    Say("bgo|7");
    EXPECT_FALSE(session.goRecv) << "a go for another preparation";
    Say("bgo|3");
    Say("bhello|4|30|2|2|100");
    Say(Segment(1));
    // The data is complete, yet the answer is held back for about a second; it then names
    // preparation 3, not the hello's 4, which is the number of segments.
    EXPECT_THAT(sent, Not(Contains("bready|3")));
    Run(1.05);
    EXPECT_THAT(sent, Contains("bready|3")) << "after the least loading time";
}

// A later preparation that lists no sides keeps those shown; only a line that lists a pirate among
// the foes makes him one.
TEST_F(LiveSession, APreparationWithoutSidesKeepsThoseShown) {
    Attack();
    Say("bpre|3|0|10|1|60|500|30|30|Ana,player,portuguese,2|Red Hand,pirate,pirate,1");
    EXPECT_TRUE(BattleFilm::PirateFoe);
    // This line stops after the numbers. It keeps both sides but still replaces the deadline, and
    // since it names no pirate it turns the pirate flag off.
    Say("bpre|3|0|10|1|60|500|30|20");
    const BattleLive& session = *BattleLive::I;
    ASSERT_EQ(session.sidesA.size(), 1u);
    ASSERT_EQ(session.sidesB.size(), 1u);
    EXPECT_EQ(session.sidesB[0].name, "Red Hand");
    EXPECT_EQ(session.preEnd, clock + 20) << "the rest of the line is taken";
    EXPECT_FALSE(BattleFilm::PirateFoe);
    // Two bars at the end give two empty sides, which replace those shown, unlike a line with no
    // side fields at all.
    Say("bpre|3|0|10|1|60|500|30|20||");
    EXPECT_TRUE(session.sidesB.empty()) << "an empty side is a side";
}

// A battle line whose numbers do not read is the dispatcher's parse error, and the session takes
// nothing of it; the hello's counts of ships and bytes are only reported, and may be missing.
TEST_F(LiveSession, ALineWithoutItsNumbersChangesNothing) {
    Attack();
    // Just the three numbers that are needed; the report below then leaves the counts of ships and
    // bytes blank.
    Say("bhello|4|30|2");
    ASSERT_TRUE(BattleLive::Active());
    EXPECT_EQ(BattleLive::I->segCount, 4);
    ASSERT_FALSE(reports.empty());
    EXPECT_THAT(reports.back(), testing::EndsWith("| - |  ships,  bytes"));
    // Each line has a field that is no number or lacks one it needs, and some go wrong only after
    // good fields. Nothing of the good part may be kept.
    for (const char* line : {"bhello|x|30|2", "bhello|5|30", "bpre|3|0|ten|1|60|500",
                             "bpre|3|0|10|1|60", "bseg|1|x|{}", "bseg|1|2", "bres|1|x|2"}) {
        EXPECT_THROW(Say(line), ParseError) << line;
    }
    const BattleLive& session = *BattleLive::I;
    // These are the values from before the bad lines: four segments from the good hello, no
    // preparation and no scene built.
    EXPECT_EQ(std::tie(session.segCount, session.preId, builds), std::tuple(4, -1, 0));
    EXPECT_EQ(session.status, "Playing");
}

// The report of the device names what draws and the interface it offers, as the window reads
// them; what the game cannot tell is a dash.
TEST_F(LiveSession, TheDevicesReportNamesItsGraphics) {
    // Wraps a fixed text as the function that the hooks expect, holding its own copy.
    const auto told = [](std::string text) { return [text] { return text; }; };
    BattleLive::GpuName = told("llvmpipe (LLVM 15.0.6, 256 bits)");
    BattleLive::GraphicsInterface = told("OpenGL ES 3.2");
    BattleLive::ScreenSize = told("720x1280");
    Attack();
    Say("bhello|4|30|2|2|100");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], testing::StartsWith("bmet|device "));
    EXPECT_THAT(reports[0],
                testing::HasSubstr(" MHz | gpu llvmpipe (LLVM 15.0.6, 256 bits) | ram "));
    EXPECT_THAT(reports[0],
                testing::EndsWith(" MB | screen 720x1280 | OpenGL ES 3.2 | 2 ships, 100 bytes"));

    // An empty name is reported like an unknown one, as a dash. The second hello makes the session
    // report the device again.
    BattleLive::GpuName = told("");
    Say("bhello|4|30|2|2|100");
    EXPECT_THAT(reports.back(), testing::HasSubstr(" MHz | gpu - | ram "));
}

TEST_F(LiveSession, AnAcceptedPayOffAvoidsTheBattle) {
    Attack();
    Say("bpre|3|0|10|1|60|500|30|30|;|;");
    BattleLive::I->Choose(2);
    Say("bbuy|ok");
    // The accepted offer stays on the screen a little under two seconds before the session closes.
    Run(1.7);
    EXPECT_TRUE(BattleLive::Active());
    Run(0.2);
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_EQ(builds, 0);
}

TEST_F(LiveSession, EachTurnClosesOnceFiveSecondsBeforeItsEnd) {
    Attack();
    Say("bhello|4|30|2|2|100");
    for (int k = 1; k <= 4; ++k)
        Say(Segment(k));
    std::vector<std::pair<int, double>> closes;
    // 130 seconds run past the end of play at 2 + 120 but stop short of 142, when a stream dry for
    // twenty seconds would close the session that the loop reads.
    for (int frame = 0; frame < 1300; ++frame) {
        // Remembers where this frame's lines begin, so that each close is paired with the play
        // time at which it went out.
        const size_t before = sent.size();
        Run(0.1);
        for (size_t i = before; i < sent.size(); ++i) {
            if (sent[i].starts_with("bact|"))
                closes.emplace_back(sent[i][5] - '0', BattleLive::I->tPlay);
        }
    }
    ASSERT_EQ(closes.size(), 3u) << "none for the last";
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(closes[k - 1].first, k);
        // The closes fall at 25, 55 and 85 seconds; the tolerance is one frame of 0.1 and a little
        // for rounding.
        EXPECT_NEAR(closes[k - 1].second, 30 * k - 5, 0.11);
    }
    EXPECT_THAT(sent[sent.size() - 1], Not(HasSubstr("bact|4")));
}

TEST_F(LiveSession, TheTurnTimerCountsDownEachSegment) {
    EXPECT_FALSE(BattleLive::TurnTimer());
    Attack();
    Say("bhello|4|30|2|2|100");
    Say(Segment(1));
    Say(Segment(2));
    Say(Segment(3));
    // The first two seconds are lead, so 72 on the clock is 70 in the battle: ten seconds into the
    // third segment, with twenty left.
    Run(72);
    ASSERT_NEAR(BattleLive::I->tPlay, 70, 0.01);
    const auto timer = BattleLive::TurnTimer();
    ASSERT_TRUE(timer);
    EXPECT_NEAR(timer->remSec, 20, 0.01);
    EXPECT_EQ(timer->segDurSec, 30);
    // Five less than the segment, because the turn closes five seconds before its end.
    EXPECT_EQ(timer->decisionDurSec, 25);
}

TEST_F(LiveSession, AFrameOfThreeSecondsMovesTheBattleOnlyALittle) {
    Attack();
    Say("bhello|2|30|2|2|100");
    Say(Segment(1));
    Run(12);
    const double before = BattleLive::I->tPlay;
    // A single frame of three seconds, as after a hang. Play goes on by 0.05 instead of leaping
    // over what the player has not seen.
    Run(3, 3);
    EXPECT_NEAR(BattleLive::I->tPlay - before, 0.05, 1e-6);
}

TEST_F(LiveSession, OrdersGoOutOnlyWhileTheBattlePlays) {
    Attack();
    // Nothing plays yet, so this order is dropped and is missing from the list below.
    BattleLive::SendGoto(1, 2, 3);
    Say("bhello|2|30|2|2|100");
    Say(Segment(1));
    // Coordinates go out with one decimal, 12.34 as 12.3, and the -3 goes out as -1.
    BattleLive::SendGoto(12.34, -5, -3);
    // The line has another order than the call: the third argument comes first, so 1, 2, 0 goes
    // out as 0|1|2.
    BattleLive::SendDoctrine(1, 2, 0);
    BattleLive::SendOrders(111, -1, 0, 2);
    EXPECT_THAT(sent, ElementsAre("battack|42|1|2", "bc_cmd|goto|12.3|-5.0|-1", "bc_cmd|doc|0|1|2",
                                  "bc_cmd|111|-1|0|2|0|0|-1"));
}

TEST_F(LiveSession, TheEndShowsTheResultAndCloses) {
    Attack();
    Say("bhello|2|30|2|2|100");
    Say(Segment(1));
    // The foe's hull falls to 0.3 only in this last segment, which is enough to count her as sunk
    // in the result.
    Say(Segment(2, 0.3));
    Say("bdone|");
    EXPECT_TRUE(BattleLive::I->ExitShown()) << "the player may leave once it has all";
    // Lead and both segments are over, so the result is up; the session then closes by itself
    // within 3.6 seconds.
    Run(2 + 60);
    ASSERT_TRUE(BattleLive::Active());
    EXPECT_EQ(BattleLive::I->resHead, "Victory");
    EXPECT_EQ(BattleLive::I->resWhy, "The enemy is out of the fight: 1 sunk");
    Run(3.6);
    EXPECT_FALSE(BattleLive::Active());
}

TEST_F(LiveSession, ARejoinPlaysOnFromWhereTheBattleStands) {
    // A hello does not open a session by itself; an attack, a rejoin or a Begin has to come first.
    Say("bhello|4|30|2|2|100");
    EXPECT_FALSE(BattleLive::Active()) << "nothing without a session";
    Say("brejoin|9|2|40");
    ASSERT_TRUE(BattleLive::Active());
    EXPECT_TRUE(sent.empty()) << "the server started it";
    Say("bhello|4|30|2|2|100");
    Say(Segment(1));
    Say(Segment(2));
    Run(0.5);
    // Half a second after joining at 40. The usual two seconds of lead are not waited out in a
    // rejoin.
    EXPECT_NEAR(BattleLive::I->tPlay, 40.5, 0.01);
    // The link was never lost here, so the new time is ignored; after a lost link the same line
    // does move the clock.
    Say("brejoin|9|2|50");
    EXPECT_NEAR(BattleLive::I->tPlay, 40.5, 0.01) << "a second rejoin changes nothing";
}

// The first frame has none before it to be timed against, so the figures start with the second.
TEST_F(LiveSession, TheFrameFiguresCountOnlyTimedFrames) {
    Attack();
    Run(0.1);
    EXPECT_TRUE(BattleLive::I->Stats().starts_with("fpsAvg=0 p95ms=0.0 "))
        << BattleLive::I->Stats();
    Run(1.0, 0.02);
    // Asks for the figures now instead of waiting for the session to work them out. Frames of 0.02
    // seconds give 50 a second and 20 ms.
    BattleLive::I->CalcStats();
    EXPECT_TRUE(BattleLive::I->Stats().starts_with("fpsAvg=50 p95ms=20.0 "))
        << BattleLive::I->Stats();
}

// Signing in again at once: the battle has run longer than the session's clock.
TEST_F(LiveSession, ARejoinJustAfterTheGameStartsJumpsAsFar) {
    // The battle is 40 seconds old and the clock reads 10, so its start lies at -30; a negative
    // start must not be taken for none.
    clock = 10;
    Say("brejoin|9|2|40");
    Say("bhello|4|30|2|2|100");
    Say(Segment(1));
    Say(Segment(2));
    Run(0.5);
    EXPECT_NEAR(BattleLive::I->tPlay, 40.5, 0.01);
}

// The server dies at 57 s, before its answer to the second turn's close. Started again, it has
// fought the battle anew to the start of the second segment, and sends it all again.
TEST_F(LiveSession, ABattleWhoseLinkWasLostIsTakenUpAgainWhereTheServerSaysItStands) {
    Say("brejoin|9|2|40");
    Say("bhello|40|30|2|2|100");
    Say(Segment(1));
    Say(Segment(2));
    Run(1);
    linkUp = false;
    // Play goes from 41 to 57, past the second turn's close at 55, so that close is sent while
    // nobody receives it.
    Run(16);
    EXPECT_EQ(BattleLive::I->status, "Waiting for the server...");
    // The bar after the number keeps turn 1 from matching turns 10 to 19.
    const auto closes = [this](int k) {
        return std::ranges::count_if(sent, [k](const std::string& line) {
            return line.starts_with(Format("bact|{0}|", k));
        });
    };
    EXPECT_EQ(closes(2), 1) << "lost with the link";

    linkUp = true;
    // The server now stands at 33, behind the player's 57, so play has to go back.
    Say("brejoin|9|2|33");
    Say("bhello|40|30|2|2|100");
    // Segments that the recording already holds come again; they must not lengthen it or build the
    // scene a second time.
    Say(Segment(1));
    Say(Segment(2));
    Run(0.5);
    EXPECT_NEAR(BattleLive::I->tPlay, 33.5, 0.01);
    EXPECT_DOUBLE_EQ(BattleLive::I->rec.Duration(), 60) << "nothing twice";
    EXPECT_EQ(std::tie(builds, restores), std::tuple(1, 0)) << "the same film plays on";
    // From 33.5 to 55.5, just past the second turn's close at 55, which has to go out again
    // because the new server has not heard it.
    Run(22);
    EXPECT_EQ(closes(2), 2) << "closed again with the new server";
    // Turn 1 should have closed at 25, before the 33 where play resumes, so its close is not
    // repeated.
    EXPECT_EQ(closes(1), 1);
    Say(Segment(3));
    EXPECT_DOUBLE_EQ(BattleLive::I->rec.Duration(), 90);
    EXPECT_EQ(BattleLive::I->status, "Playing");
    EXPECT_THAT(sent, Not(Contains("bend")));
}

// While the link was down the battle ended, and the world has fallen on him again.
TEST_F(LiveSession, AnotherBattleAfterALostLinkOpensAfresh) {
    Say("brejoin|9|2|40");
    Say("bhello|40|30|2|2|100");
    Say(Segment(1));
    Run(1);
    linkUp = false;
    Run(1);
    linkUp = true;
    // A number other than 9 means another battle: the old film is dropped and the session starts
    // over unbuilt, without telling the server that the player left.
    Say("brejoin|12|0|-1");
    ASSERT_TRUE(BattleLive::Active());
    EXPECT_EQ(BattleLive::I->battleId, 12);
    EXPECT_FALSE(BattleLive::I->built);
    EXPECT_EQ(restores, 1) << "the world shows until the new battle is built";
    EXPECT_THAT(sent, Not(Contains("bend"))) << "which the server would take for leaving it";
}

// Another game signed in with the account, and the server gave it the captain and this battle: at
// whatever stage, this game leaves the battle at once, gives the world view back for its title, and
// says nothing more, not even that it leaves, since the other may be fighting the battle now.
TEST_F(LiveSession, AGameThatAnotherSignInPushedOutLeavesItsBattleWithoutAWord) {
    struct Stage {
        std::string name;
        std::vector<std::string> lines;
        // Forty seconds in the last stage are 2 of lead, 30 of play and 8 without data, still
        // under the twenty that would close the session anyway.
        double seconds;  // from the attack to the other sign-in
    };
    const std::vector<Stage> stages{
        {"in the preparation", {"bpre|3|1|10|0|0|0|30|30|;|;"}, 3},
        {"playing", {"bhello|3|30|2|2|100", Segment(1)}, 3},
        {"waiting for data", {"bhello|3|30|2|2|100", Segment(1)}, 40},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        Attack();
        for (const std::string& line : stage.lines)
            Say(line);
        Run(stage.seconds);
        ASSERT_TRUE(BattleLive::Active());
        // Cleared after the stage is reached, so the checks count just what happens once the other
        // game has signed in.
        sent.clear();
        reports.clear();
        restores = 0;

        linkUp = false;
        elsewhere = true;
        Run(0.1);
        EXPECT_FALSE(BattleLive::Active());
        // Holds in the preparation too, where no scene has been built yet.
        EXPECT_EQ(restores, 1);
        // An order given after the session is gone has to vanish silently, too.
        BattleLive::SendOrders(111, -1, 0, 2);
        Run(30);
        EXPECT_TRUE(sent.empty() && reports.empty())
            << sent.size() << " lines, the first " << (sent.empty() ? "" : sent.front());
        EXPECT_TRUE(toasts.empty()) << "the title tells him why";
        linkUp = true;
        elsewhere = false;
    }
}

// Waiting for the ships that go down may hold the end, but only so long.
TEST_F(LiveSession, SinkingShipsHoldTheEndOnlySoLong) {
    BattleLive::EndWaitSink = true;
    // The ships never finish sinking, so nothing but the time limit can end the wait.
    BattleLive::FilmSinking = [] { return true; };
    for (const auto& [longSinking, most] : {std::pair(true, 40.0), std::pair(false, 12.0)}) {
        SCOPED_TRACE(most);
        BattleFilm::SinkingV2 = longSinking;
        Attack();
        Say("bhello|2|30|2|2|100");
        Say(Segment(1));
        Say(Segment(2, 0.3));
        Say("bdone|");
        // Play ends at 62 seconds. The session must last until half a second before the limit and
        // be gone half a second after it.
        Run(2 + 60 + most - 0.5);
        EXPECT_TRUE(BattleLive::Active()) << "a ship is still going down";
        Run(1);
        EXPECT_FALSE(BattleLive::Active());
    }
    // The fixture's TearDown does not reset these statics, so the test puts them back itself.
    BattleLive::EndWaitSink = false;
    BattleLive::FilmSinking = nullptr;
    BattleFilm::SinkingV2 = true;
}

// With the fallback on, the local screen takes over only the battle that the player asked for,
// and only when the server neither began nor refused it by name.
TEST_F(LiveSession, OnlyTheBattleAskedForFallsBackToTheLocalScreen) {
    ::Korvane::BattleScreen::Legacy2DFallback = true;
    int opened = 0;
    // Offers the local screen anew before each attempt, and the counter tells how often it was
    // really opened.
    const auto offer = [&] { BattleLive::OpenLocal = [&] { ++opened; }; };

    offer();
    Attack();
    Say("bnack|far");
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_EQ(opened, 1);

    offer();
    Attack();
    // This refusal brings its own words. The player reads them while the session stays open, so
    // four seconds are run to let it close.
    Say("bnack|blocked|You are in port.");
    Run(4);
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_EQ(opened, 1) << "a refusal the player has read";

    offer();  // left over from an attack that did not open
    Say("brejoin|9|0|-1");
    Say("bhello|4|30|2|2|100");
    Say("bdone|");
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_EQ(opened, 1) << "a battle that the server began";
    // Holds for the whole test: with the fallback on, not even the plain "far" refusal gave a
    // toast.
    EXPECT_TRUE(toasts.empty());
    ::Korvane::BattleScreen::Legacy2DFallback = false;
    // The function refers to the local counter, so it must not outlive the test.
    BattleLive::OpenLocal = nullptr;
}

// The drill: an arena battle of the drill's scenario, with its film up.
class Drill : public LiveSession {
protected:
    void SetUp() override {
        LiveSession::SetUp();
        BattleLive::FilmUp = [this] { return filmUp; };
        // A volume other than full shows whether the session scales the player's own setting and
        // gives that back, rather than 1.
        Audio::SetListenerVolume(0.8f);
        Audio::SetPaused(false);
    }
    void TearDown() override {
        // The base closes the session first, since closing restores sound and rate; the defaults
        // are set after that and have the last word.
        LiveSession::TearDown();
        BattleLive::FilmUp = nullptr;
        BattleLive::DrillRate = 1;
        Audio::SetListenerVolume(1);
        Audio::SetPaused(false);
    }
    void Open(int scenario = BattleLive::DrillScenario, int segments = 4) {
        ASSERT_TRUE(BattleLive::BeginArena([this](std::string line) { Sent(std::move(line)); },
                                           scenario, nullptr));
        Say(Format("bhello|{0}|30|2|2|100", segments));
        Say(Segment(1));
        // Makes 21 steps of 0.1, so the clock is just past the two seconds of lead.
        Run(2.05);  // the lead: playback begins
    }
    bool Reported(std::string_view text) const {
        return std::ranges::any_of(
            reports, [&](const std::string& r) { return r.find(text) != std::string::npos; });
    }
    bool filmUp = true;
};

TEST_F(Drill, TheRateMovesTheClockAndTheSound) {
    Open();
    Say(Segment(2));
    Say(Segment(3));
    struct Step {
        double rate;
        double advance;  // battle seconds in 2 s of real time
        bool paused;
        float volume;
    };
    // The volumes are the player's 0.8 times 0.55 at triple speed and times 0.3 at ten times;
    // paused and at normal speed it stays 0.8.
    for (const Step step : {Step{0, 0, true, 0.8f}, Step{3, 6, false, 0.44f},
                            Step{10, 20, false, 0.24f}, Step{1, 2, false, 0.8f}}) {
        SCOPED_TRACE(step.rate);
        BattleLive::DrillRate = step.rate;
        // One step lets the new rate take hold, so that the two seconds measured next run wholly
        // at that rate.
        Run(0.1);
        const double before = BattleLive::I->tPlay;
        Run(2);
        EXPECT_NEAR(BattleLive::I->tPlay - before, step.advance, 1e-6);
        EXPECT_EQ(Audio::Paused(), step.paused);
        EXPECT_NEAR(Audio::ListenerVolume(), step.volume, 1e-6);
    }
    BattleLive::DrillRate = 25;
    Run(0.1);
    EXPECT_EQ(BattleLive::DrillRate, 10) << "clamped at the next step";

    // Closes the session while it is paused, the case in which the sound would otherwise stay off
    // for the rest of the game.
    BattleLive::DrillRate = 0;
    Run(0.1);
    BattleLive::I->Close();
    BattleLive::Reap();
    EXPECT_FALSE(Audio::Paused()) << "the sound is given back with the session";
    EXPECT_NEAR(Audio::ListenerVolume(), 0.8f, 1e-6);
    EXPECT_EQ(BattleLive::DrillRate, 1);
}

// The clock's start moves back as the drill runs fast, to before the session's time zero when the
// battle began just after the game did.
TEST_F(Drill, RunsFastRightAfterTheGameStarts) {
    clock = 0;
    Open();
    BattleLive::DrillRate = 10;
    // The clock then reads about 3 while play is past 10, so the battle's start has moved to about
    // -7.
    Run(1);
    const double before = BattleLive::I->tPlay;
    Run(1);
    EXPECT_NEAR(BattleLive::I->tPlay - before, 10, 1e-6);
}

TEST_F(Drill, APausedBattleClosesNoTurn) {
    Open();
    BattleLive::DrillRate = 0;
    const double before = BattleLive::I->tPlay;
    // Long enough for two turns to close and for a dry stream to end the session, had the pause
    // not stopped the battle's time.
    Run(60);
    EXPECT_NEAR(BattleLive::I->tPlay, before, 1e-6);
    EXPECT_THAT(sent, Not(Contains(HasSubstr("bact|"))));
    EXPECT_EQ(BattleLive::I->status, "Playing") << "a pause is not a stall";
}

TEST_F(Drill, HeldSegmentsJoinTwoSecondsBeforeTheirStart) {
    Open();
    Say(Segment(2));
    Say(Segment(3));
    // The server is done before segments 2 and 3 are taken in, so the end must wait for them too.
    Say("bdone|");
    EXPECT_EQ(BattleLive::I->rec.times.size(), 31u) << "only the first segment is in";
    EXPECT_FALSE(BattleLive::PlayEnded());
    // The hello announced four segments of 30 seconds, and the length follows that, not the frames
    // in hand.
    EXPECT_GE(BattleLive::PlayDur(), 120) << "all announced segments count";

    BattleLive::DrillRate = 10;
    double fed3At = -1;
    while (BattleLive::I && fed3At < 0) {
        // At ten times the speed, a step of 0.05 moves the battle half a second, which sets the
        // tolerance below.
        Run(0.05);
        // 31 + 30 + 30 frames mean that the third segment is in; it is due at 58, two seconds
        // before it starts at 60.
        if (BattleLive::I->rec.times.size() == 91u) fed3At = BattleLive::I->tPlay;
        ASSERT_EQ(BattleLive::I->ended, fed3At >= 0) << "ended only once both were fed";
    }
    EXPECT_NEAR(fed3At, 58, 0.51) << "one frame at ten times the speed is half a second";
    EXPECT_TRUE(Reported("fed seg 2 at t=28"));
    EXPECT_TRUE(Reported("fed seg 3 at t=58"));
    EXPECT_TRUE(Reported("SUMMARY"));
}

TEST_F(Drill, OnlyTheDrillWithItsFilmChangesThePace) {
    Open(3);
    BattleLive::DrillRate = 10;
    EXPECT_EQ(BattleLive::SimScale(), 1) << "another scenario";
    Say(Segment(2));
    EXPECT_EQ(BattleLive::I->rec.times.size(), 61u) << "and nothing is held back";
    BattleLive::I->Close();
    BattleLive::Reap();

    filmUp = false;
    Open();
    BattleLive::DrillRate = 10;
    EXPECT_EQ(BattleLive::SimScale(), 1) << "no film yet";
    Say(Segment(2));
    // Holding segments back depends on the scenario alone, while the speed also needs the film;
    // here the first is on and the second is not.
    EXPECT_TRUE(BattleLive::I->Paced()) << "the feed holds back without the film";
    EXPECT_EQ(BattleLive::I->pendK, std::vector<int>{2});
    filmUp = true;
    EXPECT_EQ(BattleLive::SimScale(), 10);
}

// The result is judged from the last frame alone.
TEST(LiveResult, IsJudgedFromTheLastFrame) {
    struct Case {
        std::string name;
        // Ships are parted by bars, hull and crew by a comma: "0.3,80" is a hull of 0.3 with 80
        // men.
        std::string frame;  // the hull and crew of ship 1 (ours), 2 and 3 (theirs)
        std::string ctl;
        std::string head;
        std::string why;
    };
    // Hulls of 0.4 and less count as sunk here, and 5 men of 80 as a broken crew. One ship able to
    // fight on either side makes it a draw when time ends, and "fled" decides the head whatever
    // the ships could still do.
    const std::vector<Case> cases{
        {"enemy sunk", "100,80|0.3,80|0.2,80", "", "Victory",
         "The enemy is out of the fight: 2 sunk"},
        {"enemy beaten", "100,80|0.3,80|50,5", "", "Victory",
         "The enemy is out of the fight: 1 sunk, 1 with a broken crew (can no longer fight)"},
        {"ours lost", "0.4,80|100,80|100,80", "", "Defeat",
         "Your side is out of the fight: 1 sunk"},
        {"both out", "0.4,80|0.4,80|0.1,80", "", "Draw", "Both fleets are out of the fight"},
        {"time over", "100,80|100,80|0.1,80", "", "Draw",
         "Time is over: both sides can still fight"},
        {"fled", "100,80|100,80|100,2", R"(, "ctl": {"t": 1, "fled": 1})", "Victory — Enemy Fled",
         "You stopped the pursuit: the enemy fleet broke off the fight. Enemy losses: 1 crippled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string poses;
        // Also tells the first ship from the rest: it is 0 there, so no comma goes before her.
        int id = 0;
        for (std::string_view ship : Split(c.frame, '|')) {
            const auto parts = Split(ship, ',');
            poses += Format("{0}[0, 0, 0, 0, 1, {1}, {2}, 1, 0, 0, 0, 0, 0]", id++ ? "," : "",
                            parts[0], parts[1]);
        }
        // A session made directly and not through Begin; it needs no hooks, clock or server to
        // judge a recording.
        BattleLive session;
        // Teams 1 and 2 are both foes of team 0, so the enemy's losses are added up over both.
        session.rec.Append(R"({"ships": [{"id": 1, "team": 0, "crewMax": 80},
            {"id": 2, "team": 1, "crewMax": 80}, {"id": 3, "team": 2, "crewMax": 80}],
            "frames": [[1, [)" +
                           poses + "]]]" + c.ctl + "}");
        session.MakeResult();
        EXPECT_EQ(session.resHead, c.head);
        EXPECT_EQ(session.resWhy, c.why);
    }
}

TEST(LiveScreens, ASideTooLongForItsBoxCountsTheRest) {
    // The box has room for three rows. Seven sides do not fit, so the last row is given up to say
    // how many more there are: two shown, five counted.
    const FleetRows seven = FitFleets(7, 3 * 52, 52);
    EXPECT_EQ(seven.shown, 2);
    EXPECT_EQ(seven.more, 5);
    const FleetRows three = FitFleets(3, 3 * 52, 52);
    EXPECT_EQ(three.shown, 3);
    EXPECT_EQ(three.more, 0);
    EXPECT_EQ(KindText("trader"), "Merchants");
}

// The status strip along the top ends short of Exit, upright too, and its line stays within it.
TEST(LiveScreens, TheStatusStripLeavesExitClear) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        OffscreenEngine engine(size.x, size.y);
        GuiLayer layer(SessionDepth, DrawSessionScreens);
        BattleLive::Begin([](std::string) {}, 2);
        engine.Frame();
        const auto status = Gui::FindText("stalls");
        ASSERT_TRUE(status && Gui::FindText("Exit"));
        // The scale follows the height and is held between 1 and 3: 1 for the wide screen, about
        // 1.78 for the upright one, where Exit is 96 pixels wide.
        const float u = std::clamp(size.y / 720.0f, 1.0f, 3.0f);
        const Rect exit{size.x - 4 - 54 * u, 2, 54 * u, 22 * u};
        EXPECT_FALSE(status->area.Overlaps(exit)) << size.x;
        // Closed inside the loop, so that the next size can begin a session of its own.
        BattleLive::I->Close();
        BattleLive::Reap();
    }
}

// The overlay over the film is drawn flat in either look: where no HUD gives orders its three
// empty boxes hold the bottom edge, and the result stands in a framed box.
TEST(LiveScreens, TheOverlayOverTheFilmIsFlat) {
    OffscreenEngine engine;  // 1280 x 720, so u = 1
    GuiLayer layer(SessionDepth, DrawSessionScreens);
    // Bright enough to be a frame and with red close to blue, which tells it from the sea and from
    // gold.
    const auto grey = [&](int x, int y) {
        const Color32 c = engine.Pixel(x, y);
        return c.r > 100 && std::abs(c.r - c.b) < 24;
    };
    // The boxes are 38 high and stand 6 above the bottom edge, so their tops are at 676 and the
    // samples at 695, half way down.
    const int boxesTop = 720 - 6 - 38;

    BattleLive::Begin([](std::string) {}, 2);  // a stream to watch
    engine.Frame();
    // Samples the left edge of the left box, the left edge of a centred box 120 wide at 580, and
    // the right edge of the right box at 1271.
    for (const int x : {8, (1280 - 120) / 2, 1280 - 8 - 1})
        EXPECT_TRUE(grey(x, boxesTop + 19)) << x;

    BattleLive& s = *BattleLive::I;
    // Sets the state of a finished battle by hand, as no segment was played to lead up to it.
    s.contact = s.built = true;
    s.ended = s.resDone = s.endHoldOn = true;
    s.resHead = "Victory";
    s.resWhy = "The enemy is out of the fight: 1 sunk";
    engine.Frame();
    EXPECT_FALSE(grey(8, boxesTop + 19)) << "the HUD holds the bottom of a battle fought";
    // The banner is 680 wide and centred, so its left edge is at 300.
    EXPECT_TRUE(grey((1280 - 680) / 2, 130)) << "the banner's frame";
    EXPECT_TRUE(Gui::FindText("Victory"));

    BattleFilm::BattleHudV2 = false;
    engine.Frame();
    EXPECT_TRUE(grey(8, boxesTop + 19)) << "without the HUD";
    // The flag is shared by the whole program, so it is put back for the tests that follow.
    BattleFilm::BattleHudV2 = true;
    s.Close();
    BattleLive::Reap();
}

}  // namespace
}  // namespace Korvane::Battle::Director
