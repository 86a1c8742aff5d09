/*
 * Tests how the game runs its own server: starting it, joining one that already answers, stopping
 * it and explaining a failure. Shell scripts play the server's program and leave marker files
 * beside themselves, while a `Net::WebServer` plays one that is already running. `LocalServer`
 * reports through the statics of `DefaultHost`, and its state moves on when `Update` is called, so
 * the tests poll both until they settle.
 */
#include "app/local_server.h"

#include "core/format.h"
#include "core/log.h"
#include "net/certificates.h"
#include "net/web_server.h"
#include "online/default_host.h"
#include "support/temp_profile.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace Korvane {
namespace {

using testing::HasSubstr;

// Notes how it was started, and that it was asked to stop.
constexpr const char* PatientServer = R"(
trap 'echo > "$0.stopped"; exit' TERM
echo "$@" > "$0.new" && mv "$0.new" "$0.started"
while true; do sleep 0.02; done
)";

// Returns as soon as the condition holds, so the 30 seconds are spent only by a test that fails.
// The condition is run again and again and may do work, such as calling `Update`.
bool Eventually(const std::function<bool()>& condition) {
    for (const Stopwatch waited; waited.Seconds() < 30;) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class LocalServerTest : public testing::Test {
protected:
    // `Failure` is a static, so a message from an earlier test would otherwise still be there.
    LocalServerTest() { DefaultHost::Failure.clear(); }

    void WriteServer(const std::string& script) {
        WriteFileAtomic(program, "#!/bin/sh\n" + script);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    // The script writes its arguments to a ".new" file and renames it, so ".started" is complete
    // from the moment it exists and can be read at once.
    bool Noted(const char* what) { return std::filesystem::exists(program.string() + what); }

    // Answers on the profile's port, with the certificate `name`.crt of the server's folder.
    Net::WebServerOptions OtherServer(const std::string& name) {
        { const LocalServer choosesThePort("missing", {}); }
        // The `LocalServer` above is made for the address it leaves in `DefaultHost`, and its
        // block ends before this server takes the port. The name matters: with "server" the game
        // joins, with "stranger" it takes the server for another program.
        const Path certificate = Folders::Data() / "server" / (name + ".crt");
        Net::CreateCertificate(certificate, profile.Root() / "key");
        return {.listen = *Net::ParseEndpoint(DefaultHost::Address, 0),
                .certificateFile = certificate,
                .keyFile = profile.Root() / "key",
                .route = [](const Net::WebRequest&) { return Net::WebReply{}; }};
    }

    // An empty result means that the server settled without a failure.
    static std::string FailureOnceSettled(LocalServer& server) {
        EXPECT_TRUE(Eventually([&] {
            server.Update();
            return !DefaultHost::Starting;
        }));
        return DefaultHost::Failure;
    }

    TempProfile profile;
    Path program = profile.Root() / "server.sh";
};

TEST_F(LocalServerTest, StartsOnTheProfilesPortAndStopsWithTheGame) {
    WriteServer(PatientServer);
    std::string address;
    {
        const LocalServer server(program, 20);
        address = DefaultHost::Address;
        ASSERT_TRUE(Eventually([&] { return Noted(".started"); }));
    }
    // Checked without waiting, so the destructor must not return before the script has handled its
    // signal.
    EXPECT_TRUE(Noted(".stopped"));
    EXPECT_EQ(ReadFile(program.string() + ".started"),
              Format("--data {0} --listen {1} --time-scale 20\n",
                     (Folders::Data() / "server").string(), address));
}

TEST_F(LocalServerTest, DoesNotOutliveAGameThatWasKilled) {
    WriteServer(PatientServer);
    // The child process plays the game. SIGKILL cannot be caught, so no destructor runs there and
    // the server has to end without the game's help. The marker files lie in the profile that both
    // processes share, which lets the parent see them.
    const pid_t game = fork();
    if (game == 0) {
        const LocalServer server(program, {});
        // The script sets its trap before it notes its start. Killing the game earlier could end
        // the script with no ".stopped" left behind.
        Eventually([&] { return Noted(".started"); });
        raise(SIGKILL);
    }
    waitpid(game, nullptr, 0);
    EXPECT_TRUE(Eventually([&] { return Noted(".stopped"); }));
}

TEST_F(LocalServerTest, JoinsOneThatRunsAndTakesOverWhenItEnds) {
    WriteServer(PatientServer);
    // Optional, so that `reset` can end it halfway through the test.
    std::optional<Net::WebServer> running(OtherServer("server"));
    LocalServer server(program, {});
    EXPECT_EQ(FailureOnceSettled(server), "");
    // The script was there to be run, so its absence shows that the running server was joined
    // instead.
    EXPECT_FALSE(Noted(".started"));

    running.reset();
    EXPECT_TRUE(Eventually([&] {
        server.Update();
        return Noted(".started");
    }));
}

TEST_F(LocalServerTest, SaysWhyItCannotStart) {
    // Each call makes a new `LocalServer` and ends it on return. The first call comes before a
    // script is written, so there is no program to run.
    const auto failure = [this] {
        LocalServer server(program, {});
        return FailureOnceSettled(server);
    };
    EXPECT_THAT(failure(), HasSubstr("server.sh: No such file"));

    // Of the two lines only the one on the error stream may end up as the reason.
    WriteServer("echo Opening; echo The database is damaged. >&2; exit 1");
    EXPECT_THAT(failure(), testing::EndsWith(": The database is damaged."));

    const Net::WebServer stranger(OtherServer("stranger"));
    EXPECT_THAT(failure(), HasSubstr("another program is using its port"));
}

// Its output is replaced when it starts again, so the game keeps the trace.
TEST_F(LocalServerTest, KeepsTheTraceOfOneThatDiedOfAFault) {
    // `$$` is the shell's own process, so the program that the game started dies of the signal
    // itself and not by an exit code.
    WriteServer(R"(
echo "listening on 127.0.0.1:1"
echo "*** SIGSEGV (segmentation fault) in ellowmere-server. The stack, innermost first:" >&2
echo "Korvane::Server::Serve() at src/server/host.cpp:80" >&2
kill -SEGV $$
)");
    // Stands before the server, so that what the server logs from its start is captured.
    const Log::Capture log;
    LocalServer server(program, {});
    EXPECT_EQ(FailureOnceSettled(server), "The game's server is not running: Segmentation fault");
    // The two lines of the trace must arrive as one log entry, while the player's message names
    // just the signal.
    EXPECT_THAT(log.Lines(),
                testing::Contains(testing::EndsWith(
                    "innermost first:\nKorvane::Server::Serve() at src/server/host.cpp:80")));
}

}  // namespace
}  // namespace Korvane
