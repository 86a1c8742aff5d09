// Draws each screen at three sizes into build/release/pictures/, for a person to look at, and
// checks what a program can: that no text leaves the screen or runs into another.
#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/platform/screen.h"
#include "stage/start_views.h"
#include "support/game_screen.h"
#include "support/scoped_environment.h"
#include "ui/game/battle_reward.h"
#include "ui/game/captain_draft.h"
#include "ui/game/chat_state.h"
#include "ui/game/chat_window.h"
#include "ui/game/dialogs.h"
#include "ui/game/modal.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// Each test steers the game's globals and fake server lines into a state, then calls Look, which
// draws that state and checks it. A rig is built anew for each test and size, so pictures share
// state only within one test, where their order matters.
class Pictures : public testing::TestWithParam<Vec2i>, protected GameScreenRig {
protected:
    Pictures() : GameScreenRig(GetParam().x, GetParam().y) {}

    // LayoutFaults returns its findings as text, empty when there are none. EXPECT rather than
    // ASSERT lets the later screens be drawn after a fault.
    void Look(std::string_view name, std::string_view firstText = {}) {
        EXPECT_EQ(LayoutFaults(Format("screen_{0}", name), firstText), "") << name;
    }
};

TEST_P(Pictures, StartScreens) {
    Look("consent");
    {
        // The block ends the Russian setting before the next screens, which are drawn in the
        // language set outside it.
        const ScopedEnvironment russian("LANG", "ru_RU.UTF-8");
        Look("consent_ru", "Перед началом");
    }

    GiveConsent(true);
    Receive(Wire::Write(Wire::CaptainSlots{{Wire::CaptainSlot{"Maximiliano de Sousa", "portuguese"},
                                            Wire::CaptainSlot{"Piri", "ottoman"}}}));
    Look("slots");
    BeginNewCaptain();
    Look("creation");
    Receive("starterr|name_chars");
    Look("creation_refused");

    // Holds to the end of the test, so both steps below are drawn with the 3D view off. Steps
    // count from 0: ccStep 0 is step one.
    const ScopedValue flat(CharacterCreate3D::Enabled, false);
    Look("step_two");
    draft.ccStep = 0;
    Look("step_one");
}

TEST_P(Pictures, Windows) {
    EnterWorld();
    panel = Panel::Net;
    Look("connection", "      Exit");

    // Matches the sender of the second message (1), not of the first (7), so the chat holds one
    // line of the player's own and one from another captain.
    Chat::MyId = 1;
    Receive(
        "chat|g|1|1700000000|7|Maximiliano de Sousa|Baron|0|Pepper is dear in Lisboa this week.");
    Receive("chat|g|2|1700000060|1|Ana Reis||0|Then I sail tonight.");
    OpenChat();
    Look("chat", "      Exit");
    // The title is drawn before the name, though the message carries it after. The taps below need
    // the menu this opens, hence ASSERT.
    ASSERT_TRUE(engine.Tap("Baron Maximiliano"));
    Look("chat_menu", "      Exit");
    engine.Tap("Report");
    Look("chat_report", "      Exit");
    engine.Tap("Cheating");
    Look("question", "Report?");
    // Answers the question, so that it does not stand over the next pictures.
    engine.Tap("No");

    // Assigning the whole struct also puts every field not named here back to its default.
    chat = {.chatTab = Wire::ChatChannel::Private, .chatTo = 7};
    Look("chat_private", "      Exit");
    Receive("chatmute|7");
    chat.chatTab = ChatState::MutedTab;
    Look("chat_muted", "      Exit");
    Receive("chatmute|");
}

TEST_P(Pictures, Cards) {
    EnterWorld();
    Receive(
        "bwin|fled|Red Jack|2|1|1|12500|840|12|-3|Pirates sunk: 2 of 3. Report to the governor");
    Look("battle_reward", "VICTORY — ENEMY FLED");
    ClearBattleReward();

    Receive(
        "qdone||errand|Salt for the garrison of Ceuta|Inês Pereira|xp=40~gold=250~fame=6~"
        "standing=-3~card=Rock of Gibraltar~note=The garrison will not forget this.");
    Look("quest_reward", "Salt for the garrison of Ceuta");
    // Takes the finished quest away before the popup is drawn, as ClearBattleReward does for the
    // card before it.
    link.announcer.QDone.clear();

    Popup("Storm", "The fleet has lost a mast and nine men.\nPut in for repairs.");
    Look("popup", "Storm");
}

// Without the HUD's skin every widget is a plain fill and frame, and must still read.
TEST_P(Pictures, PlainLook) {
    // Both switches last for the whole test and get their old values back when it ends.
    const ScopedValue plain(StyledHud, false);
    const ScopedValue titleInFrame(TitleRowUi, false);
    GiveConsent(true);
    Receive(Wire::Write(Wire::CaptainSlots{{Wire::CaptainSlot{"Piri", "ottoman"}}}));
    Look("plain_slots");

    EnterWorld();
    panel = Panel::Net;
    Say("Not connected to the server.");
    Look("plain_connection", "      Exit");
    panel = Panel::None;
    AskYesNo("Leave the game?", "You will return to the sign-in screen.", {});
    Look("plain_question", "Leave the game?");
    ClearDialogs();
    Popup("Storm", "The fleet has lost a mast and nine men.\nPut in for repairs.");
    Look("plain_popup", "Storm");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Pictures,
                         testing::Values(Vec2i(1280, 720), Vec2i(720, 1280), Vec2i(2560, 1440)),
                         [](const auto& size) {
                             // GoogleTest takes only letters, digits and underscores here, and
                             // each name must be unique: 1280 by 720 gives "1280x720".
                             return Format("{0}x{1}", size.param.x, size.param.y);
                         });

}  // namespace
}  // namespace Korvane::GameUI
