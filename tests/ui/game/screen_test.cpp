/*
 * Drives the whole game screen by taps, key presses and server messages given as text, then reads
 * back what was drawn and the shared state behind it. The AtSea tests start with the world already
 * entered. Panels, notices, questions and reward cards lie over the same sea, so much of what is
 * checked is which of them shows and which takes the tap. That state is global: a test that sets a
 * switch, hook or preference for its own use puts it back.
 */
#include "engine/platform/screen.h"
#include "engine/gui/gui.h"
#include "engine/platform/links.h"
#include "engine/platform/preferences.h"
#include "model/goods.h"
#include "navigation/seat.h"
#include "net/url.h"
#include "online/chat.h"
#include "protocol/chat_lines.h"
#include "stage/battle_screen.h"
#include "support/game_screen.h"
#include "ui/game/battle_reward.h"
#include "ui/game/chat_window.h"
#include "ui/game/dialogs.h"
#include "ui/game/good_texts.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/replay_hooks.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/switches.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/kit/metrics.h"

#include <gmock/gmock.h>

namespace Korvane::GameUI {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class AtSea : public testing::Test, protected GameScreenRig {
protected:
    AtSea() { EnterWorld(); }
};

TEST_F(AtSea, QuestionsQueueUpToFourAndSwallowOtherTaps) {
    panel = Panel::Net;
    std::string answers;
    for (int i = 0; i < 5; ++i) {
        // The fifth question finds the queue full and is refused, so its callbacks must not run:
        // four taps leave exactly four letters.
        EXPECT_EQ(TryAskYesNo(
                      "Sure?", "", [&] { answers += 'y'; }, [&] { answers += 'n'; }),
                  i < 4);
    }
    engine.Frame();
    engine.Tap(Vec2(6 * FixK()));  // the window's back button
    EXPECT_EQ(panel, Panel::Net);

    for (const char* caption : {"Yes", "No", "No", "Yes"})
        engine.Tap(caption);
    EXPECT_EQ(answers, "ynny");
    EXPECT_FALSE(Asking());
}

// A notice waits, hidden, while a question is asked, so that its text and OK do not read through
// the question's box; it shows once the question is answered.
TEST_F(AtSea, ANoticeWaitsHiddenUnderAQuestion) {
    Popup("Portrait view", "Portrait is a simplified view.");
    bool answered = false;
    AskYesNo("Storm!", "Heave to or push through?", [&] { answered = true; });
    engine.Frame();
    EXPECT_TRUE(Shows("Storm!"));
    EXPECT_FALSE(Shows("Portrait view"));
    EXPECT_FALSE(Shows("Portrait is a simplified view."));

    engine.Tap("Yes");
    EXPECT_TRUE(answered);
    engine.Frame();
    EXPECT_TRUE(Shows("Portrait view"));
    engine.Tap("OK");
    EXPECT_FALSE(PopupShown());
}

TEST_F(AtSea, TheCloseButtonClosesAPanelOverItsWholeArea) {
    const float k = FixK();
    const Rect button{Screen::Width() - 11 * k, 1.5f * k, 9 * k, 9 * k};
    // The fractions reach almost to each edge: 0.05 of a side of 9 * k is 0.45 * k inside it,
    // where a target smaller than its picture would miss.
    for (const float x : {0.05f, 0.5f, 0.95f}) {
        for (const float y : {0.05f, 0.5f, 0.95f}) {
            for (const Panel open : {Panel::Net, Panel::Chat}) {
                panel = open;
                engine.Tap(button.Portion(x, y, 0, 0).Position());
                EXPECT_EQ(panel, Panel::None);
            }
        }
    }
}

TEST_F(AtSea, LeavingAsksFirstAndThenNothingStaysOpen) {
    // A panel and a notice are left open on purpose: answering Yes must close both along with the
    // question.
    panel = Panel::Net;
    Popup("News", "");
    ExitPressed();
    engine.Frame();
    ASSERT_TRUE(Shows("You will return to the sign-in screen."));
    engine.Tap("Yes");
    EXPECT_FALSE(Modal());
    EXPECT_FALSE(NationChosen());
}

TEST_F(AtSea, LettersAreNoShortcutsWhileTyping) {
    OpenChat();
    engine.Frame();
    engine.Tap("Tap to write…");
    engine.Press(Key::F4);
    EXPECT_FALSE(ShowWindMap);

    engine.Press(Key::Escape);
    engine.Frame(2);
    engine.Press(Key::F4);
    // Reads the switch and turns it off in one go, since it is global and would outlast the test.
    EXPECT_TRUE(std::exchange(ShowWindMap, false));
}

TEST_F(AtSea, TheChatButtonCountsWhatCameWhileTheWindowWasClosed) {
    Chat::Unread = 100;
    // That makes more than a hundred unread, yet the count drawn stops at 99.
    Receive("chat|g|1|0|7|Ana||0|Ahoy");
    EXPECT_TRUE(Shows("99"));

    engine.Tap(ChatBtnG().Center());
    Receive("chat|g|2|0|7|Ana||0|Anyone there?");
    EXPECT_TRUE(Shows("Anyone there?"));
    EXPECT_EQ(Chat::Unread, 0);
}

TEST_F(AtSea, AReaderOfOldMessagesKeepsHisPlace) {
    const auto say = [&](int number) {
        Receive(Wire::Write(Wire::ChatMessage{
            .seq = number, .from = 7, .name = "Ana", .text = "Word " + std::to_string(number)}));
    };
    OpenChat();
    for (int number = 1; number <= 9; ++number)
        say(number);
    ASSERT_TRUE(Shows("Word 9"));
    // Dragging down by 400 brings older messages into view; the three that follow must not pull
    // the list back to its end.
    engine.Drag({600, 300}, {600, 700});
    ASSERT_TRUE(Shows("Word 5"));
    say(10);
    say(11);
    say(12);
    EXPECT_TRUE(Shows("Word 5"));
}

TEST_F(AtSea, QuestCardsComeOneByOneAndIgnoreAHastyTap) {
    // The notice with the same title as the quest is not shown beside its card; of the rewards,
    // gold is shown and luck left out.
    Receive("popup|Salt for Ceuta|Done");
    Receive("qdone||errand|Salt for Ceuta|Inês|gold=250~standing=-3~luck=1");
    Receive("qdone||errand|Second||");
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Shows("+250"));
    EXPECT_FALSE(Shows("luck"));

    // The card has only just come up, so this tap is ignored; after 0.4 seconds a tap even in the
    // screen's corner moves on. The count goes with the last card.
    engine.Tap("Continue (2)");
    EXPECT_TRUE(Shows("Salt for Ceuta"));
    Wait(0.4);
    engine.Tap(Vec2(5));
    EXPECT_TRUE(Shows("Second"));
    EXPECT_FALSE(Shows("Continue ("));
}

TEST_F(AtSea, TheBattlesResultWaitsForItsViewsAndStaysUnderATapOnIt) {
    BattleLive::Active = true;
    Receive("bwin| Won |Red Jack #12|2|1|0|12500|0|-5|3|");
    EXPECT_FALSE(Shows("VICTORY!"));
    BattleLive::Active = false;
    engine.Frame();
    Wait(0.4);
    // Each tap must find its text, so a tap that closed the result would make the next one fail.
    for (const char* text : {"VICTORY!", "vs Red Jack", "+12,500 gold", "-5 fame, +3 rep"}) {
        EXPECT_TRUE(engine.Tap(text)) << text;
    }
    EXPECT_EQ(BattleRewardRows(*pendingBattleReward).back().col, rwGreen);
    engine.Tap("Continue");
    EXPECT_FALSE(Modal());
}

TEST_F(AtSea, ABugReportOpensALetterOrShowsTheAddress) {
    std::string opened;
    // Returning false plays a device that cannot open the link, which makes the screen show the
    // address as well. The hook holds a reference to a local string, so it must be cleared before
    // the test ends.
    Links::Opener = [&](const std::string& link) {
        opened = Net::UrlDecoded(link);
        return false;
    };
    panel = Panel::Net;
    engine.Frame();
    EXPECT_TRUE(Shows("Not connected"));
    engine.Tap("Report a bug");
    EXPECT_THAT(opened, StartsWith("mailto:?subject=Bug · build 253 · "));
    EXPECT_THAT(opened, HasSubstr("net -1 ms · server -1 ms\n\n"));
    EXPECT_TRUE(Shows("Mail: "));

    Preferences::SetString("support_address", "help@harbour.test");
    engine.Tap("Report a bug");
    Preferences::Delete("support_address");
    Links::Opener = nullptr;
    EXPECT_THAT(opened, StartsWith("mailto:help@harbour.test?subject="));
    EXPECT_TRUE(Shows("Mail: help@harbour.test"));
}

// A replay presses what the screen offers it; a tap there must do what the target's kind does.
TEST_F(AtSea, AReplaysTargetsLieOnTheControlsTheyPress) {
    engine.Frame();
    const std::vector<LpTarget> sea = LpTargets();
    std::vector<std::string> ids;
    for (const LpTarget& target : sea)
        ids.push_back(target.id);
    EXPECT_THAT(
        ids, testing::ElementsAre("Map", "Filter", "Compass", "Minimap", "Sail up", "Sail down"));
    for (const LpTarget& target : sea) {
        const std::optional<Panel> opens = LpPanelFor(target.kind);
        if (!opens) continue;
        engine.Tap(target.r.Center());
        EXPECT_EQ(panel, *opens) << target.id;
        if (panel == Panel::World) {
            const std::vector<LpTarget> closers = LpTargets();
            ASSERT_EQ(closers.size(), 2u);
            for (const LpTarget& closer : closers)
                EXPECT_EQ(closer.kind, 17) << closer.id;
        }
        // Closes the panel through the replay's own action, so the next target's tap meets the
        // open sea for which its place was taken.
        LpAct(17);
        EXPECT_EQ(panel, Panel::None);
    }

    const int mode = MySeat().fleet.ShownMode();
    LpAct(16);
    EXPECT_EQ(MySeat().fleet.ShownMode(), Max(mode - 1, 0));
    LpAct(99);
    LpAct(14);
    EXPECT_EQ(panel, Panel::World);
}

TEST(GoodTexts, NameGoodsOfTheCatalogue) {
    // Only goods of the catalogue are counted, so a text filed under an id that no good has lowers
    // the sum instead of passing unseen.
    const auto described = [](const GoodDef& good) { return !GoodText(good.id).empty(); };
    EXPECT_EQ(std::ranges::count_if(Eco::Goods(), described), 62);
}

}  // namespace
}  // namespace Korvane::GameUI
