// The link against the real server. Its clock is manual, so its waits take no time.
#include "core/clock.h"
#include "online/remote_world.h"
#include "protocol/action_signature.h"
#include "support/server_process.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <chrono>
#include <thread>

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Runs a server process and a link that has registered and started a captain, so tests begin in
// play. The link moves on just when Update is called, and its clock when a test advances it.
class RealServer : public testing::Test {
protected:
    RealServer() {
        server.Start();
        // The link is built here and not as a plain member, because its options need the host of a
        // server that has started.
        link.emplace(Options());
        link->events.toast.Connect([this](std::string_view text) { toasts.emplace_back(text); });
        link->Connect(ConnectMode::Register);
        // The captain can be asked for once the slots have come, and the tests need the start
        // confirmed.
        Until([&] { return link->session.slots.SlotsReady; });
        link->Send(Wire::StartCaptain{.nation = "portuguese", .name = "Ana Reis"});
        Until([&] { return link->session.started; });
    }

    LinkOptions Options() { return {.host = server.Host(), .accounts = accounts, .clock = &clock}; }

    // `pace` is the link's seconds that pass in each millisecond.
    void Until(const std::function<bool()>& done, double pace = 0) {
        // The limit of 60 seconds is real time, measured by the stopwatch, while the link's clock
        // gains pace in each round. At 0 it stands still and the link's own timeouts cannot run
        // out; at 0.02 fifty rounds make one of its seconds. The condition is tested before the
        // first Update, so one that already holds returns at once.
        for (const Stopwatch waited; !done(); clock.Advance(pace)) {
            if (waited.Seconds() > 60) throw std::runtime_error("It never came to pass");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            link->Update();
        }
    }

    void BuyFish(int units) {
        ASSERT_EQ(link->ActCmd(Wire::Actions::Buy("fish", units)), std::nullopt);
    }

    ServerProcess server;
    // Stands before link, which holds a pointer to it, so that it is destroyed after the link.
    ManualClock clock;
    std::shared_ptr<AccountStore> accounts = std::make_shared<MemoryAccounts>();
    std::optional<RemoteWorld> link;
    std::vector<std::string> toasts;
};

TEST_F(RealServer, APurchaseShowsInTheMirror) {
    EXPECT_EQ(link->mirror.fleet.gold, 6000);
    EXPECT_EQ(link->mirror.market->port, "lisboa");
    BuyFish(10);
    Until([&] { return link->mirror.fleet.gold < 6000; });
    EXPECT_THAT(link->mirror.state->cargo, ElementsAre(Pair("fish", 10)));
    EXPECT_EQ(link->session.status, "Connected");

    toasts.clear();
    // No error here means that the order was sent. The server's refusal comes later, as a toast.
    ASSERT_EQ(link->ActCmd(Wire::Actions::Sell("wine", 5)), std::nullopt);
    Until([&] { return !toasts.empty(); });
    EXPECT_THAT(toasts, ElementsAre("Refused: There is no such good in the hold."));
}

// The captain was made on this connection, not picked from the slots.
TEST_F(RealServer, SignsInAgainByItselfAfterACrashOfTheServer) {
    BuyFish(10);
    // The server has to confirm the purchase before it is killed, or there would be nothing to
    // compare after the restart.
    Until([&] { return link->mirror.fleet.gold < 6000; });
    const std::int64_t gold = link->mirror.fleet.gold;

    // SIGKILL cannot be caught, so the server saves nothing on its way out: what comes back was
    // stored before.
    server.Signal(SIGKILL);
    Until([&] { return !link->Connecting(); });
    server.Start();
    // The link waits between its attempts by its own clock, so that clock has to run here.
    Until([&] { return link->session.slots.RepickNeeded; }, 0.02);

    EXPECT_EQ(link->session.slots.PickedSlot, 1);
    // As the game screen does, or the battle's driver while the battle hides it.
    link->RepickIfAsked();
    EXPECT_FALSE(link->session.slots.RepickNeeded);
    Until([&] { return link->session.started; });
    EXPECT_EQ(link->mirror.fleet.gold, gold);
    EXPECT_THAT(link->mirror.state->cargo, ElementsAre(Pair("fish", 10)));
}

TEST_F(RealServer, AServerThatStopsSaysItRestartsAndIsJoinedAgain) {
    link->Pick(1);
    // Unlike SIGKILL, this signal lets the server announce its restart, and the link then sets
    // rebootEnd on its own clock, at most a second ahead.
    server.Signal(SIGTERM);
    Until([&] { return !link->Connecting(); });
    EXPECT_GT(link->session.rebootEnd, 0);
    EXPECT_LE(link->session.rebootEnd, clock.Seconds() + 1);

    server.Start();
    Until([&] { return link->session.slots.RepickNeeded; }, 0.02);
    EXPECT_EQ(link->session.rebootEnd, -1);
}

TEST_F(RealServer, ADisplacedLinkDoesNotComeBack) {
    // Options hands over the same account store, so the second link signs in to the same account
    // and displaces the first.
    RemoteWorld second(Options());
    second.Connect(ConnectMode::Auth);
    Until([&] {
        // Until updates just the fixture's link, so the second one has to be driven from the
        // condition.
        second.Update();
        return second.session.welcomed && !link->Connecting();
    });
    EXPECT_EQ(link->session.loginMsg, "Signed in from another device");

    // The server answers its probe, so nothing else holds it back.
    Until([&] { return link->probe.srv == ServerProbe::Verdict::Answers; }, 0.02);
    // The end is fixed once, when the lambda is made: thirty of the link's seconds, about thirty
    // rounds at this pace. An attempt to connect would end the wait early and fail the check
    // below.
    Until([&, end = clock.Seconds() + 30] { return link->Connecting() || clock.Seconds() > end; },
          1);
    EXPECT_FALSE(link->Connecting());
    second.Update();
    EXPECT_TRUE(second.Connected());
}

TEST_F(RealServer, AStalledServerIsReportedAfterSixSeconds) {
    // A stopped process keeps its connection open, so the link sees no loss and can notice the
    // silence only by time.
    server.Signal(SIGSTOP);
    link->Update();
    BuyFish(1);
    const auto reports = [&] {
        link->Update();
        return std::ranges::count(
            toasts, "No answer from the server (Buy). Check the connection and try again.");
    };
    // 5.9 seconds are still within the limit, and 0.2 more make 6.1.
    clock.Advance(5.9);
    EXPECT_EQ(reports(), 0);
    clock.Advance(0.2);
    EXPECT_EQ(reports(), 1);

    server.Signal(SIGCONT);
    // The report does not withdraw the order: once the server runs again, the fish still arrives.
    Until([&] { return !link->mirror.state->cargo.empty(); });
}

}  // namespace
}  // namespace Korvane
