/*
 * Plays the server and the clock for arena mode, whose state sits in one global, I. Launch asks
 * for a connection, Update moves the state on with time, OnMsg takes the server's lines, and the
 * close of the BattleLive session leads to the debrief. The tests follow that path and its breaks:
 * no server, a refusal, an abandoned battle, a broken result and a lost link. One test sets the
 * debrief state by hand and checks the drawn pixels.
 */
#include "battle/live/arena_mode.h"
#include "battle/live/battle_live.h"
#include "core/json.h"
#include "core/log.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "protocol/battle_lines.h"
#include "support/offscreen_engine.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::ArenaMode {
namespace {

using Battle::Director::BattleLive;

// An arena whose server link the test plays.
class Arena : public testing::Test {
protected:
    // The hooks are globals that capture this fixture, so they are set before Enter and have to be
    // cleared before the fixture goes.
    void SetUp() override {
        BattleLive::Now = [this] { return clock; };
        Connected = [this] { return linked; };
        Connecting = [] { return false; };
        Connect = [this] { ++connects; };
        Disconnect = [] {};
        Send = [this](std::string line) { sent.push_back(std::move(line)); };
        Enter();
    }
    // Closes the battle and leaves the arena while the hooks still work, then clears them, so that
    // neither step meets an empty function and no later test inherits this one's state.
    void TearDown() override {
        if (BattleLive::I) BattleLive::I->Close();
        BattleLive::Reap();
        Leave();
        I = {};
        BattleLive::Now = nullptr;
        Connected = Connecting = nullptr;
        Connect = Disconnect = nullptr;
        Send = nullptr;
    }
    // Turns the clock in tenths of a second. The arena is updated before the battle, so a battle
    // that the arena opens in a step gets its first update in the same step.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            clock += 0.1;
            Update(clock);
            if (BattleLive::I) BattleLive::I->Update();
            BattleLive::Reap();
        }
    }

    double clock = 10;
    bool linked = false;
    int connects = 0;
    std::vector<std::string> sent;
};

TEST_F(Arena, ALaunchConnectsAndStartsTheScenario) {
    // There is no link yet, so the launch itself has to ask for one, before any update.
    Launch(5);
    EXPECT_EQ(connects, 1);
    linked = true;
    Run(0.5);
    EXPECT_EQ(I.st, St::Launch) << "waiting for arena_ok";
    OnMsg("arena_ok|");
    Run(0.2);
    EXPECT_EQ(I.st, St::Battle);
    // Being the first line sent, it also shows that nothing went out before the server's arena_ok.
    EXPECT_EQ(sent.front(), "arena_start|5");
    OnMsg(R"(arena_result|{"accomplished": 1, "name": "Grand Fleet Battle", "turns": 12})");
    // The result is already in when the battle closes, so the debrief has it and no failure text
    // is needed.
    BattleLive::I->Close();
    EXPECT_EQ(I.st, St::Debrief);
    ASSERT_TRUE(I.res);
    EXPECT_TRUE(I.res->accomplished);
    EXPECT_EQ(I.failText, "");
}

TEST_F(Arena, AServerThatIsNotThereSendsThePlayerBack) {
    Launch(2);
    // The link stays down throughout, so the arena has to give up by itself.
    Run(15.2);
    EXPECT_EQ(I.st, St::Select);
    EXPECT_EQ(I.msg, "The battle server is not reachable. Please try again.");
    EXPECT_GT(connects, 1) << "it tries again";
}

TEST_F(Arena, RefusalsAreSaidInWords) {
    const std::pair<std::string_view, std::string_view> cases[]{
        {"full", "All arena slots on the server are busy. Please try again in a minute."},
        {"ip_busy", "You already have an arena battle running."},
        {"off", "The arena is closed on this server right now."},
        {"busy", "Finish your current battle first."},
        {"bad_scenario", "Unknown scenario."},
        {"odd", "The battle could not start (odd)."},
    };
    for (const auto& [code, sentence] : cases) {
        // Works again after each refusal because the refusal has put the arena back to Select.
        Launch(1);
        OnMsg("arena_err|" + std::string(code));
        EXPECT_EQ(I.st, St::Select) << code;
        EXPECT_EQ(I.msg, sentence);
    }
    // The same code reads differently when the drill is the chosen scenario, so the choice is set
    // by hand.
    I.sel = Drill;
    EXPECT_EQ(Reason("bad_scenario"),
              "The Fleet Maneuvers drill is not available on this server yet.");
}

TEST_F(Arena, ABattleLeftWithoutADebriefSaysWhy) {
    linked = true;
    Launch(3);
    Run(3.2);
    ASSERT_EQ(I.st, St::Battle) << "three seconds without arena_ok are enough";
    // An error in the middle of a battle closes it and leads to the debrief with its reason, not
    // back to Select as a refused launch does.
    OnMsg("arena_err|time");
    EXPECT_FALSE(BattleLive::Active());
    EXPECT_EQ(I.st, St::Debrief);
    EXPECT_EQ(I.failText, "The battle could not start (time).");

    Launch(3);
    Run(3.2);
    // Closed with neither an error nor a result, so the text says the battle was abandoned; the
    // reason from the first battle must not linger.
    BattleLive::I->Close();
    EXPECT_EQ(I.failText, "Battle abandoned");
    EXPECT_EQ(Fleet(Wire::DebriefSide{.start = 5, .alive = 3, .sunk = 1, .escaped = 1}),
              "5 ships: 3 afloat, 1 sunk, 1 escaped");
    EXPECT_EQ(Fleet(std::nullopt), "-") << "a side the server did not send";
}

// The debrief's card reaches down to its buttons however little it says, and its four panels
// share what the lines above them leave of it: in a row on a wide screen, two by two upright.
TEST_F(Arena, TheDebriefCardReachesItsButtons) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        OffscreenEngine engine(size.x, size.y);
        GuiLayer layer(Depth, Draw);
        // The state is set directly, with no battle behind it. The result carries no sides, which
        // makes the debrief say as little as it can.
        I.st = St::Debrief;
        I.sel = 2;
        I.res = Wire::ArenaDebrief{.accomplished = true, .name = "Flagship Duel", .turns = 8};
        engine.Frame();
        const bool upright = size.x < size.y;
        const float dp = LoginScene3D::Dp();
        const float m = 14 * dp, gap = 8 * dp;
        const float bh = Max(Dp48(), 44 * dp);
        // Upright, three buttons are stacked with two gaps between them; wide, they share one row.
        // With dp 1 and buttons 48 high, the tops are 1280 - 14 - 160 = 1106 and 720 - 14 - 48 =
        // 658.
        const float buttonsTop = size.y - m - (upright ? 2 * gap + 3 * bh : bh);
        const float cardBottom = buttonsTop - gap;
        // Looks 5 dp inside the left margin, where the card covers the background colour; finding
        // that colour means there is no card at this height.
        const auto ground = [&](float y) {
            return engine.Pixel(static_cast<int>(m + 5 * dp), static_cast<int>(y)) ==
                   Color32{8, 15, 28, 255};
        };
        EXPECT_FALSE(ground(cardBottom - 4)) << size.x << ": the card ends short of the buttons";
        EXPECT_TRUE(ground(cardBottom + 3)) << size.x;

        // Each panel's content runs down to 6 dp above the panel's foot; the last row's foot is
        // 12 dp above the card's.
        const auto taken = Gui::FindText("Damage taken");
        ASSERT_TRUE(taken) << size.x;
        // The panel's top is not drawn as text, so it is worked back from the label inside it.
        const float panelTop = taken->area.y - 6 * dp;  // within a pixel: the label is centred
        const float contentTop = Gui::FindText("Hull 0")->area.y;
        EXPECT_NEAR(contentTop, panelTop + 28 * dp, 3 * dp) << size.x;
        const float foot = cardBottom - 12 * dp;
        const auto rim = [&](float y) {
            const Color32 c =
                engine.Pixel(static_cast<int>(taken->area.x + 40 * dp), static_cast<int>(y));
            return c.r > c.b + 20;  // the panel's gold rim
        };
        // Searches a few pixels around the expected foot, since scaling by dp can round the thin
        // rim either way.
        bool footFound = false;
        for (float y = foot - 3; y <= foot + 1 && !footFound; ++y)
            footFound = rim(y);
        EXPECT_TRUE(footFound) << size.x << ": no panel's rim near " << foot;
    }
}

// The debrief may come before or after the battle closes; a broken one changes nothing and says
// what did not read, and JSON that is no object clears it.
TEST_F(Arena, TheDebriefIsWhateverTheLastGoodLineSaid) {
    OnMsg(R"(arena_result|{"name": "Flagship Duel", "turns": 8})");
    ASSERT_TRUE(I.res);
    {
        // Parses the same broken text first to learn the reader's own message, so the test holds
        // no copy of its wording.
        const std::string_view broken = R"({"name": "Flagship)";
        std::string words;
        try {
            ParseJson(broken);
        } catch (const ParseError& error) {
            words = error.what();
        }
        // Has to exist before the line is handed over, or the message would be missed.
        const Log::Capture log;
        OnMsg("arena_result|" + std::string(broken));
        EXPECT_EQ(log.CountContaining("arena_result: " + words), 1) << "in the reader's words";
    }
    ASSERT_TRUE(I.res);
    EXPECT_EQ(I.res->turns, 8);
    for (const char* other : {"arena_result|null", "arena_result|[1, 2]"}) {
        // Puts a result there first, so that finding none afterwards proves the line cleared it.
        I.res.emplace();
        OnMsg(other);
        EXPECT_FALSE(I.res) << other;
    }
}

// The server keeps the battle when the connection drops; the arena opens a new one and asks for
// what its recording lacks, closing again the turns that no one heard it close.
TEST_F(Arena, ALostConnectionComesBackToTheBattle) {
    linked = true;
    Launch(1);
    OnMsg("arena_ok|");
    Run(0.2);
    ASSERT_EQ(I.st, St::Battle);
    // The number and the word given here are what arena_back has to repeat when the link returns.
    OnMsg("arena_kept|7|secret");
    BattleLive::OnMsg("bhello|30|30|2|10|0");
    BattleLive::OnMsg(Wire::Write(Wire::BattleSegment{1, R"({"frames":[[0,[]],[1,[]]]})"}));
    ASSERT_EQ(BattleLive::I->arrive.size(), 1u);
    // Marks turn 1 as closed although the server may not have heard it; the return must take this
    // mark away.
    BattleLive::I->actDone.insert(1);

    linked = false;
    Run(0.5);
    EXPECT_EQ(connects, 1) << "once, while it is not yet connected";
    linked = true;
    Run(0.2);
    // Counts afresh at each call, so the same check serves before arena_ok, after it, and a second
    // later, when the request must not be repeated.
    const auto asked = [this] { return std::ranges::count(sent, "arena_back|7|secret|1"); };
    EXPECT_EQ(asked(), 0) << "it waits for arena_ok";
    OnMsg("arena_ok|");
    Run(0.2);
    EXPECT_EQ(asked(), 1);
    EXPECT_FALSE(BattleLive::I->actDone.contains(1)) << "the turn is closed again";
    Run(1);
    EXPECT_EQ(asked(), 1);
}

}  // namespace
}  // namespace Korvane::ArenaMode
