// The connection, over a real socket.
#include "support/scripted_server.h"

#include "core/log.h"
#include "core/text.h"
#include "engine/platform/folders.h"
#include "online/actions.h"
#include "online/remote.h"
#include "protocol/command_lines.h"
#include "protocol/notice_lines.h"

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Verdict = ServerProbe::Verdict;

constexpr std::string_view Snapshot = "snap|1|0.25|May|1,2,0,0,6000,lisboa,30";
constexpr std::string_view AuthLine = "auth|253|1|5f0c9a7e41d2b6c8";

class Link : public LinkFixture {
protected:
    // Needed after a drop or a refusal, because the link learns of it only as messages from the
    // socket come in.
    void WaitUntilOffline() {
        Until([&] { return !link.Connecting(); });
    }

    // Gives an automatic sign-in every chance to start.
    bool SignsInByItself() {
        // Ten seconds is well past the wait between attempts, and no sign-in starts before the
        // probe has its answer. Only when both are met does a false result mean that the link
        // chose not to sign in.
        link.probe.Restart();
        clock.Advance(10);
        Until([&] { return link.probe.srv == Verdict::Answers; });
        return link.Connecting();
    }
};

TEST_F(Link, SignsInAgainAfterTheServerRestartsAndAsksForItsCaptain) {
    SignIn();
    link.Pick(1);
    EXPECT_EQ(Heard(), "pick|1");
    // Picking a captain is not enough: a battle needs the first snapshot as well.
    EXPECT_FALSE(link.BattleReady());
    server.Send(std::string(Snapshot));
    Until([&] { return link.BattleReady(); });

    server.Stop();
    Until([&] { return link.probe.srv == Verdict::Silent; });
    EXPECT_EQ(Actions::Repair(), "Not connected.");
    // Five seconds exceed the four-second wait, so the silent probe alone holds the link back.
    clock.Advance(5);
    link.Update();
    EXPECT_FALSE(link.Connecting()) << "while the probe gets no answer";

    server.Start();
    // The clock moves on with each pass, so that timed probes and retries come due.
    Until([&] {
        clock.Advance(1);
        return link.Connecting();
    });
    EXPECT_EQ(Heard(), AuthLine);
    for (const char* message : {"authok|", "welcome|", "chars|1:Ana Reis:portuguese:6000;-;-"}) {
        server.Send(message);
    }
    Until([&] { return link.session.slots.SlotsReady; });
    // A captain was in play before the restart, and the new connection has to be told of him
    // again.
    EXPECT_TRUE(link.session.slots.RepickNeeded);
}

TEST_F(Link, WaitsFourSecondsBeforeTryingAgain) {
    SignIn();
    link.Handle("rsv|12|");
    EXPECT_EQ(Remote::ResCap(), 12);
    server.Drop();
    Until([&] { return link.probe.srv == Verdict::Answers; });
    EXPECT_EQ(link.session.status, "Disconnected");
    clock.Advance(3.9);
    link.Update();
    EXPECT_FALSE(link.Connecting());
    // 3.9 and 0.2 seconds make 4.1, just past the four-second wait.
    clock.Advance(0.2);
    EXPECT_EQ(Heard(), AuthLine);
    EXPECT_EQ(Remote::ResCap(), -1) << "until this connection tells it";
}

TEST_F(Link, DoesNotSignInAgainWhenToldNotTo) {
    // The last column tells whether the stored account survives. Only "bad" erases it, since the
    // other three refusals do not say that the account is wrong.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"kicked|", "Signed in from another device", true},
        {"autherr|rate", "Too many attempts, please wait", true},
        {"autherr|update", "Update required", true},
        {"autherr|bad", "Account not found", false}};
    for (const auto& [message, text, keepsAccount] : cases) {
        SignIn();
        server.Send(message);
        // The closing connection must not replace the reason given just before it.
        server.Drop();
        WaitUntilOffline();
        EXPECT_EQ(link.session.loginMsg, text);
        EXPECT_EQ(DeviceAccounts().Load(server.Host()).HasToken(), keepsAccount);
        EXPECT_FALSE(SignsInByItself()) << message;
    }
}

// The server closes the pushed-out connection itself; until it does, the game must not use it.
TEST_F(Link, AGamePushedOutByAnotherSignInHearsAndSendsNothingUntilItSignsInAgain) {
    SignIn();
    link.Pick(1);
    EXPECT_EQ(Heard(), "pick|1");
    server.Send(std::string(Snapshot));
    Until([&] { return link.BattleReady(); });

    server.Send("kicked|");
    Until([&] { return !link.session.loginMsg.empty(); });
    // Handed straight to the link, as a message still under way would be. It must leave no debt in
    // the mirror.
    link.Handle("debt|5|1");
    EXPECT_EQ(Actions::Repair(), "Not connected.");
    link.SendTurn(0.5f);
    link.Cmd("leave");
    clock.Advance(3);  // past the next ping
    link.Update();
    EXPECT_FALSE(link.mirror.debt);
    EXPECT_FALSE(link.session.hadSession || link.session.started || link.mirror.fleet.snapT)
        << "the title covers the world, and nothing of this session is left in the mirror";
    EXPECT_FALSE(SignsInByItself());
    EXPECT_TRUE(link.PushedOut()) << "which a battle on screen leaves for the title";

    // The player's own sign-in is what ends the pushed-out state; waiting does not.
    link.Connect(ConnectMode::Auth);
    EXPECT_FALSE(link.PushedOut());
    EXPECT_EQ(Heard(), AuthLine) << "nothing went out on the old connection";
    for (const char* message : {"authok|", "welcome|", "chars|1:Ana Reis:portuguese:6000;-;-"}) {
        server.Send(message);
    }
    Until([&] { return link.session.slots.SlotsReady; });
    EXPECT_EQ(Heard(), "hello|Captain|portuguese|2");
    EXPECT_TRUE(link.session.hadSession);
    EXPECT_FALSE(link.session.slots.RepickNeeded) << "the player chooses his captain again";
}

TEST_F(Link, TheFirstSignInOfARunIsThePlayers) {
    // The account is there, but this run has not signed in yet, so the link waits for the player.
    link.TakeAccount({"1", "secret"});
    EXPECT_FALSE(SignsInByItself());
}

TEST_F(Link, SigningOutDropsWhatTheOldConnectionStillBrings) {
    SignIn();
    // Signs out from inside the handling of a message, while later ones are still queued behind
    // it.
    link.dispatcher.OnPrefix("arena_", [&](std::string_view) {
        link.Logout();
        return true;
    });
    for (const char* message : {"debt|5|1", "arena_ok|", "debt|6|1", "welcome|"}) {
        server.Send(message);
    }
    WaitUntilOffline();
    EXPECT_FALSE(SignsInByItself());
    // The sign-out clears the first debt, and the second debt and the welcome that follow it are
    // not taken in.
    EXPECT_FALSE(link.mirror.debt || link.session.welcomed || link.session.slots.SlotsReady);
}

TEST_F(Link, ASecretNeverReachesAnotherHost) {
    link.ApplyHost("127.0.0.1:1");
    link.TakeAccount({"9", "for the other host"});
    link.Connect(ConnectMode::Auth);
    link.Handle("wrn|7|risk");
    clock.Advance(26);
    link.Update();  // the answer to that host's warning waits for that host
    link.ApplyHost(server.Host());
    // The account belongs to the host it was taken for, so the change of host leaves none to send.
    EXPECT_FALSE(link.HasToken());
    SignIn();
    // The declined warning came from the other host, and its "cnl|7" must not be heard here.
    EXPECT_THAT(AllHeard(), IsEmpty());

    link.ApplyHost("127.0.0.1:1");
    EXPECT_EQ(link.AccountId(), "9");
    link.Connect(ConnectMode::Auth);
    WaitUntilOffline();
    EXPECT_THAT(link.session.status, StartsWith("Error: "));
}

TEST_F(Link, TheSecretIsInNoLogAndInNoFileThatOthersCanRead) {
    namespace fs = std::filesystem;
    const Log::Capture log;
    SignIn();
    // The search is for the beginning of the secret only, so a shortened copy would be found too.
    EXPECT_EQ(log.CountContaining("5f0c9a7e"), 0);
    int holders = 0;
    for (const auto& file : fs::recursive_directory_iterator(Folders::Profile())) {
        if (!file.is_regular_file()) continue;
        const std::string text = ReadFile(file.path());
        if (!Contains(text, "5f0c9a7e")) continue;
        ++holders;
        EXPECT_NE(file.path().filename(), "preferences.json");
        // Exactly read and write for the owner: one more permission fails the test.
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    // One holder and not zero, which also shows that the search is able to find the secret.
    EXPECT_EQ(holders, 1);
}

TEST_F(Link, TellsOfRefusalsAndOfActionsThatGetNoAnswer) {
    SignIn();
    EXPECT_EQ(Actions::Buy("fish", 10), std::nullopt);
    // The request number follows the clock's ticks, one above them for this first request.
    EXPECT_EQ(Heard(), Format("act|{0}|Buy|fish|10", clock.UtcTicks() + 1));
    Answer("");
    EXPECT_EQ(Actions::Sell("wine", 5), std::nullopt);
    Answer("There is no such good in the hold.");
    EXPECT_EQ(Actions::Repair(), std::nullopt);
    // The wait for an answer ends at about six seconds: nothing is told after 5.9, and the warning
    // comes at 6.1.
    clock.Advance(5.9);
    link.Update();
    EXPECT_THAT(std::exchange(toasts, {}),
                ElementsAre("Refused: There is no such good in the hold."));

    clock.Advance(0.2);
    link.Update();
    // The second update shows that an unanswered action is told of only once.
    link.Update();
    EXPECT_THAT(
        toasts,
        ElementsAre("No answer from the server (Repair). Check the connection and try again."));
}

TEST_F(Link, OnlyMovementIsMissedWhileOffline) {
    // Lost without a word, while the Sail order brings the toast. Neither is saved up for the next
    // connection.
    link.Send(Wire::SailMode{3});
    link.Send(Wire::Sail{"ceuta"});
    EXPECT_THAT(toasts, ElementsAre("Not connected to the server."));
    SignIn();
    EXPECT_THAT(AllHeard(), IsEmpty());
}

TEST_F(Link, ThinsOutTheHelm) {
    SignIn();
    // Each pair is a wait and then a turn. 0.3 goes out at once, 0.33 is held back at 0.05 s, and
    // 0.36 goes out at 0.10 s. Its repeat is not sent, but the return to 0 goes out at once, only
    // 0.03 s after the last one sent. A second later the unchanged 0 is still not sent.
    const std::pair<double, float> turns[] = {{0, 0.3f},     {0.05, 0.33f}, {0.05, 0.36f},
                                              {0.03, 0.36f}, {0, 0},        {1, 0}};
    for (const auto& [seconds, turn] : turns) {
        clock.Advance(seconds);
        link.SendTurn(turn);
    }
    EXPECT_THAT(AllHeard(), ElementsAre("turn|0.3", "turn|0.36", "turn|0"));
}

TEST_F(Link, AMalformedMessageChangesNothingAndTheNextIsHandled) {
    SignIn();
    server.Send("state|||fish:10|||||||");
    // The lines are handled in turn until the bad one: debt 5 is taken, the state with "wine:x" is
    // dropped whole, salt included, and debt 6 after it is not reached.
    server.Send("debt|5|1\nstate|||salt:4,wine:x|||||||\ndebt|6|1");
    server.Send("snap|2|0.25|May|1,2,0,0,much,-,30");
    // This toast is the sign that the messages before it have been dealt with and the connection
    // is still being read.
    server.Send("srv|msg|Still here");
    Until([&] { return !toasts.empty(); });
    EXPECT_THAT(link.session.status, StartsWith("Parse error: "));
    EXPECT_THAT(link.mirror.state->cargo, ElementsAre(testing::Pair("fish", 10)));
    EXPECT_EQ(link.mirror.debt->principal, 5);
    EXPECT_EQ(link.mirror.fleet.pos, Vec2(0));
}

// The route advice sets its warning on a line of its own, and a bar in a toast is only a bar.
TEST_F(Link, TheServersToastKeepsItsLines) {
    SignIn();
    const std::string advice =
        "Lisbon: ~27 days, 0 port call(s), then along the lanes\n"
        "DANGEROUS route: waves up to 5.6 m | the ship takes ~5.7 m.";
    server.Send(Wire::Write(Wire::Toast{advice}));
    server.Send(Wire::Write(Wire::Toast{"Anchor dropped"}));
    Until([&] { return toasts.size() == 2; });
    EXPECT_THAT(toasts, ElementsAre(advice, "Anchor dropped"));
}

TEST_F(Link, AWarningWaitsForRoomOnTheScreenAndIsDeclinedWithoutIt) {
    SignIn();
    std::vector<YesNoQuestion> asked;
    // When the link is updated, this warning is 26 seconds old and is declined, while number 8 is
    // 6 seconds old and still waits.
    link.Handle("wrn|7|waves|month of storms|up to 6 m");
    clock.Advance(20);
    link.Handle("wrn|8|risk");
    clock.Advance(6);
    link.Update();
    link.events.tryAskYesNo.Connect([&](const YesNoQuestion& question) {
        asked.push_back(question);
        // Returning true tells the link that the question found room on the screen.
        return true;
    });
    // The next warning also brings up the waiting number 8, which is asked first. The empty month
    // is worded as "in this season".
    link.Handle("wrn|9|waves||up to 6 m");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].body, "This may be risky.\nContinue anyway?");
    EXPECT_EQ(asked[1].body, "Dangerous waves up to 6 m. Possible in this season.\nSail anyway?");
    asked[1].yes();
    EXPECT_THAT(AllHeard(), ElementsAre("cnl|7", "cfm|9"));
}

TEST_F(Link, AWarningDeclinedOfflineIsToldFirstOnTheNextConnection) {
    SignIn();
    server.Drop();
    WaitUntilOffline();
    // There is no connection to carry the refusal, so it has to be kept for the next one.
    link.Handle("wrn|7|risk");
    clock.Advance(26);
    link.Update();
    server.Stop();
    link.Connect(ConnectMode::Auth);
    WaitUntilOffline();  // a connection that never opened has sent nothing
    server.Start();
    EXPECT_TRUE(SignsInByItself());
    // The kept answer goes out even before the sign-in line.
    EXPECT_EQ(Heard(), "cnl|7");
    EXPECT_EQ(Heard(), AuthLine);
}

TEST_F(Link, TheVersionFileDecidesOnAnUpdateBeforeTheGameHost) {
    // The client is build 253. An equal number in the file means no update, even if the other
    // answer offers 300. With 260 the file decides and the other answer gives only the name. An
    // empty file leaves the decision to the other answer, and the eight digits are not taken for a
    // build.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"253", "300|new.apk", ""},
        {"260", "253|world.apk", "/world.apk?v=260"},
        {"", "300|new.apk", "/new.apk"},
        {"12345678", "", ""}};
    for (const auto& [file, version, update] : cases) {
        server.Serve("/world_version.txt", file);
        server.Serve("/version_world", version);
        link.probe.Restart();
        Until([&] { return link.probe.srv == Verdict::Answers; });
        EXPECT_EQ(link.probe.updateUrl, update.empty() ? "" : HttpBase(server.Host()) + update);
    }
    // The line break after the number must not spoil it.
    server.Serve("/online", "12\n");
    link.probe.Restart();
    Until([&] { return link.probe.onlinePre == 12; });
}

TEST_F(Link, OneProcessHoldsSeveral) {
    SignIn();
    RemoteWorld second({.host = server.Host()});
    second.Connect(ConnectMode::Register);
    // The second world has no account, so it registers, and it shares nothing with the first.
    EXPECT_EQ(Heard(), "reg|253");
    server.Send(std::string(Snapshot));
    Until([&] {
        second.Update();
        return second.session.started;
    });
    // The snapshot started only the world whose connection received it.
    EXPECT_FALSE(link.session.started);
}

}  // namespace
}  // namespace Korvane
