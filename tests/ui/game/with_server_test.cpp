/*
 * Plays the game's screen against a live server process and checks what the player sees once the
 * answers arrive. The fixture puts two accounts into one world, one behind the screen rig and one
 * driven directly as a second player. Tests act through short scripts of taps and waits, then
 * poll, since a result needs both connections to advance.
 */
#include "engine/gui/drawn_texts.h"
#include "model/captain.h"
#include "online/chat.h"
#include "protocol/action_signature.h"
#include "support/game_screen.h"
#include "support/server_process.h"
#include "ui/game/captain_draft.h"
#include "ui/game/chat_window.h"
#include "ui/game/modal.h"
#include "ui/game/port/port_rig.h"
#include "ui/game/view_state.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// A base rather than a member, listed before the screen rig: the server is then running when the
// rig's constructor asks for its host, and is destroyed after the rig.
struct RunningServer {
    RunningServer() { server.Start(); }

    ServerProcess server;
};

// The screen of a new account, and another player, "Ana Reis", in the same world.
class WithServer : public testing::Test, protected RunningServer, protected GameScreenRig {
protected:
    WithServer() : GameScreenRig(1280, 720, server.Host()) {}

    void SetUp() override {
        GiveConsent(true);
        other.Connect(ConnectMode::Register);
        ASSERT_TRUE(Await([&] { return other.session.slots.SlotsReady; }));
        other.Send(Wire::StartCaptain{.nation = "portuguese", .name = "Ana Reis"});
        ASSERT_TRUE(Await([&] { return other.BattleReady(); }));

        link.Connect(ConnectMode::Register);
        ASSERT_TRUE(Await([&] { return link.session.slots.SlotsReady; }));
        panel = Panel::Slots;
    }

    // Polls for up to 30 seconds. The second player's connection is updated only here, so whatever
    // waits on it must go through this call. The last evaluation decides the result, and the
    // condition must bear repeated calls.
    bool Await(const std::function<bool()>& condition) {
        const Stopwatch waited;
        while (!condition() && waited.Seconds() < 30) {
            other.Update();
            Play("sleep 0.02");
        }
        return condition();
    }

    void SetSailAs(std::string name) {
        draft.ccName.text = std::move(name);
        ASSERT_TRUE(Play("tap Set sail"));
    }

    RemoteWorld other{{.host = server.Host()}};
};

TEST_F(WithServer, TheChosenDressGoesOnlyToTheCaptainItWasChosenFor) {
    ASSERT_TRUE(Play("tap New captain\ntap Casual"));
    SetSailAs("Rui Costa");
    ASSERT_TRUE(Await([] { return NationChosen() && Me().dress == Dress::EuropeanCasual; }));

    link.Logout();
    link.Connect(ConnectMode::Auth);
    ASSERT_TRUE(Play("tap New captain\ntap Formal"));
    // The name is taken although its case differs from "Ana Reis", so the Formal choice is left
    // without a captain and must not pass to Rui.
    SetSailAs("ana reis");
    ASSERT_TRUE(Play("wait This name is already in use"));
    ReturnToSlots();
    ASSERT_TRUE(Play("tap Rui Costa"));
    ASSERT_TRUE(Await(NationChosen));
    // The absence of a change cannot be awaited, so a wrongly sent dress gets time to arrive.
    Wait(4);
    Play("sleep 1");
    EXPECT_EQ(Me().dress, Dress::EuropeanCasual);
}

TEST_F(WithServer, TwoPlayersChatAndOneMutesTheOther) {
    std::string heard;
    other.dispatcher.OnMessage<Wire::ChatMessage>(
        [&](const Wire::ChatMessage& line) { heard = line.text; });
    ASSERT_TRUE(Play("tap New captain\nwait Set sail"));
    SetSailAs("Rui Costa");
    ASSERT_TRUE(Await(ChatButtonShown));

    ASSERT_FALSE(other.ActCmd(Wire::Actions::ChatSend("g", 0, "Fair winds")));
    ASSERT_TRUE(Await([] { return Chat::Unread == 1; }));
    OpenChat();
    ASSERT_TRUE(Play("wait Fair winds\ntap Tap to write\ntype And to you\nkey Enter"));
    EXPECT_TRUE(Await([&] { return heard == "And to you"; }));
    EXPECT_EQ(Chat::Unread, 0);

    // Muting hides Ana's line but keeps the player's own reply; unmuting brings back the earlier
    // line.
    EXPECT_TRUE(
        Play("tap Ana Reis\nwait Private message\ntap Mute\nwait Muted (1)\n"
             "gone Fair winds\nwait And to you\n"
             "tap Muted (1)\ntap Unmute\nwait Nobody is muted\ntap General\nwait Fair winds"));
}

// Upright, the clock's latency line has room for the server's time at the size of the network's.
TEST(SeaClock, UprightTheServersTimeReadsAsLargeAsTheNetworks) {
    ServerWithScene world(R"({"atSea": [36.6, -9.9], "heading": 90})", 1);
    GameScreenRig rig(720, 1280, world.server.Host());
    GiveConsent(true);
    rig.link.TakeAccount({world.account.id, world.account.secret});
    rig.link.Connect(ConnectMode::Auth);
    panel = Panel::Slots;
    ASSERT_TRUE(rig.Play("tap Tap to play\nwait Days at sea\nwait · Server"));
    const auto net = Gui::FindText("Net ");
    const auto server = Gui::FindText(" · Server");
    ASSERT_TRUE(net && server);
    // One unit of tolerance in the height.
    EXPECT_GE(server->area.height, net->area.height - 1);
}

}  // namespace
}  // namespace Korvane::GameUI
