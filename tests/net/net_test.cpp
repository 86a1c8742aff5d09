/*
 * Runs a real server and real clients against each other over TLS on the loopback address, and
 * checks messages, limits, certificates, downloads and shutdown. The fixture writes a certificate,
 * has the clients trust it and starts a server that serves a folder and echoes posts. Server and
 * clients are polled, and NextEvent turns that into waiting for one kind of event. A test that
 * needs other options changes them and builds the server anew, since the running one was made from
 * the earlier ones.
 */
#include "core/clock.h"
#include "core/format.h"
#include "net/certificates.h"
#include "net/http_client.h"
#include "net/web_server.h"
#include "net/websocket_client.h"
#include "support/raw_peer.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iterator>
#include <thread>

#include <unistd.h>

namespace Korvane::Net {
namespace {

using testing::HasSubstr;
using ServerKind = ServerEvent::Kind;
using ClientKind = WebSocketEvent::Kind;

// The next event of a kind from anything that can be polled; fails the test after a long wait.
template <class Source, class Event>
Event NextEvent(Source& source, std::deque<Event>& backlog, typename Event::Kind kind) {
    // Events are taken in order, and those of other kinds met on the way are thrown away, so wait
    // for kinds in the order they should come. Whatever follows the match stays in the backlog for
    // the next call. After 30 seconds the test is marked as failed but goes on with an empty
    // event.
    for (const Stopwatch waited; waited.Seconds() < 30;) {
        for (Event& event : source.Poll())
            backlog.push_back(std::move(event));
        if (backlog.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const Event event = std::move(backlog.front());
        backlog.pop_front();
        if (event.kind == kind) return event;
    }
    ADD_FAILURE() << "The event did not come";
    return {};
}

// Keeps a socket together with the events polled from it but not yet asked for.
struct Client {
    explicit Client(const std::string& url) : socket(url) {}
    WebSocketEvent Next(ClientKind kind) { return NextEvent(socket, backlog, kind); }

    WebSocketClient socket;
    std::deque<WebSocketEvent> backlog;
};

class Network : public testing::Test {
protected:
    Network() {
        // The files have to exist before the clients are told to trust the certificate and before
        // the server starts with it.
        CreateCertificate(options.certificateFile, options.keyFile);
        SetTrustedCertificate(options.certificateFile);
        WriteFileAtomic(folder / "content/chart.bin", chart);
        options.route = [this](const WebRequest& request) -> WebReply {
            // A post is answered with its query followed by its body, so /echo?a with body b gives
            // ab.
            if (request.method == "POST") return {.body = request.query + request.body};
            return FileReply(folder / "content", request.path.substr(1));
        };
        server.emplace(options);
    }

    std::string Address(const char* scheme, const char* path) const {
        // Asks the server for its port each time, because a server built anew may have another
        // one.
        return Format("{0}://{1}:{2}{3}", scheme, options.listen.host, server->Port(), path);
    }
    ServerEvent Next(ServerKind kind) { return NextEvent(*server, backlog, kind); }

    // The WebSocket client and the HTTP client must both refuse, and both must name the
    // certificate as the reason.
    void ExpectRefused() {
        EXPECT_THAT(Client(Address("wss", "/ws")).Next(ClientKind::Closed).text,
                    HasSubstr("certificate"));
        EXPECT_THAT(Fetch({.url = Address("https", "/chart.bin")}).error, HasSubstr("certificate"));
    }

    const std::string chart = std::string(300'000, 'c');
    TempFolder folder;
    WebServerOptions options{.certificateFile = folder / "crt", .keyFile = folder / "key"};
    // Declared after folder and options, so it is destroyed first, while the files and the route's
    // fixture still exist.
    std::optional<WebServer> server;
    std::deque<ServerEvent> backlog;
};

TEST_F(Network, MessagesGoBothWaysInOrderAndCloseFlushes) {
    Client client(Address("wss", "/ws"));
    // Five times what the server holds unpolled, sent before the first poll, so the sender has to
    // be held back without losing or reordering messages.
    const int burst = 5 * options.maxUnpolledMessages;
    for (int i = 0; i < burst; ++i)
        client.socket.Send(ToText(i));
    const ConnectionId id = Next(ServerKind::Opened).connection;
    for (int i = 0; i < burst; ++i)
        ASSERT_EQ(Next(ServerKind::Message).text, ToText(i));

    server->Send(id, chart);
    // Closing right after a send of 300,000 bytes must still deliver them. The empty text below
    // means that the connection ended without an error.
    server->Close(id);
    EXPECT_EQ(client.Next(ClientKind::Message).text, chart);
    EXPECT_EQ(client.Next(ClientKind::Closed).text, "");
}

TEST_F(Network, MailHandedOverAtOnceKeepsItsPlaceAmongSingleSends) {
    Client first(Address("wss", "/ws"));
    // Waiting for each opening before the next client connects is what ties the id to its client.
    const ConnectionId firstId = Next(ServerKind::Opened).connection;
    Client second(Address("wss", "/ws"));
    const ConnectionId secondId = Next(ServerKind::Opened).connection;

    server->Send(firstId, "before");
    server->Send({{firstId, {"one", "two"}}, {secondId, {"other"}}});
    server->Send(firstId, "after");
    server->Close(firstId);
    for (const char* text : {"before", "one", "two", "after"}) {
        EXPECT_EQ(first.Next(ClientKind::Message).text, text);
    }
    EXPECT_EQ(first.Next(ClientKind::Closed).text, "");
    EXPECT_EQ(second.Next(ClientKind::Message).text, "other");
}

TEST_F(Network, AWakeEndsOnePollsWaitFromAnyThread) {
    // One that comes before the poll ends its wait too, and is spent by it.
    server->Wake();
    const Stopwatch first;
    EXPECT_TRUE(server->Poll(20).empty());
    EXPECT_LT(first.Seconds(), 10);
    const Stopwatch second;
    // The earlier wake is used up, so this poll has to wait its full time; 0.19 leaves room for
    // the timer.
    server->Poll(0.2);
    EXPECT_GE(second.Seconds(), 0.19);

    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server->Wake();
    });
    const Stopwatch third;
    EXPECT_TRUE(server->Poll(20).empty());
    EXPECT_LT(third.Seconds(), 10);
    waker.join();
}

TEST_F(Network, FragmentsArriveAsOneMessage) {
    RawPeer peer(server->Port());
    Next(ServerKind::Opened);
    // In the WebSocket protocol, 0x01 starts a text message that is not finished, 0x00 continues
    // it, and 0x80 continues and ends it.
    peer.Frame('\x01', "sail|");
    peer.Frame('\x00', "ceu");
    peer.Frame('\x80', "ta");
    EXPECT_EQ(Next(ServerKind::Message).text, "sail|ceuta");
}

TEST_F(Network, OversizedMessageClosesOnlyItsConnection) {
    Client rude(Address("wss", "/ws"));
    const ConnectionId rudeId = Next(ServerKind::Opened).connection;
    Client polite(Address("wss", "/ws"));
    Next(ServerKind::Opened);
    // One byte over the limit.
    rude.socket.Send(std::string(options.maxMessageBytes + 1, 'x'));
    EXPECT_EQ(Next(ServerKind::Closed).connection, rudeId);
    polite.socket.Send("still here");
    EXPECT_EQ(Next(ServerKind::Message).text, "still here");
}

TEST_F(Network, PeerThatNeverReadsIsDropped) {
    const RawPeer peer(server->Port());
    const ConnectionId id = Next(ServerKind::Opened).connection;
    // Thirty megabytes in all, far more than the connection can take while nobody reads.
    for (int i = 0; i < 100; ++i)
        server->Send(id, chart);
    EXPECT_EQ(Next(ServerKind::Closed).text, "The peer does not read");
}

TEST_F(Network, UntrustedCertificateIsRefused) {
    CreateCertificate(folder / "other.crt", folder / "other.key");
    // The server keeps its own certificate, and the client now trusts a different one. The next
    // fixture sets the trust again.
    SetTrustedCertificate(folder / "other.crt");
    ExpectRefused();
}

TEST_F(Network, CertificateForAnotherHostIsRefused) {
    // The certificate is still the trusted one, but it was not made out for this address.
    options.listen.host = "127.0.0.2";
    server.emplace(options);
    ExpectRefused();

    // Written over the same files. The trusted path is not set again, so the fetch below works
    // only if the client reads the new certificate from it.
    CreateCertificate(options.certificateFile, options.keyFile, {"127.0.0.2"});
    server.emplace(options);
    EXPECT_TRUE(Fetch({.url = Address("https", "/chart.bin")}).Ok());
}

TEST_F(Network, HttpGetsPostsAndSaves) {
    EXPECT_EQ(Fetch({.url = Address("https", "/echo?a"), .postBody = "b"}).body, "ab");

    // The folder got does not exist yet, so the download has to create it.
    const HttpTransfer download(
        {.url = Address("https", "/chart.bin"), .saveTo = folder / "got/chart"});
    // Response is asked first, because the size and the file are final only when the transfer is
    // over.
    EXPECT_EQ(download.Response().error, "");
    EXPECT_EQ(download.Total(), std::ssize(chart));
    EXPECT_EQ(ReadFile(folder / "got/chart"), chart);
}

TEST_F(Network, APathMayTakeALargerBodyAndOneBeyondItsLimitIsRefusedUnread) {
    server.reset();
    options.bodyLimit = [](std::string_view path) -> std::optional<std::size_t> {
        // The limit is one mebibyte for this path, so 200,000 bytes pass and 2 << 20 does not. It
        // is looked up by the path without its query.
        if (path == "/upload") return 1 << 20;
        return std::nullopt;
    };
    server.emplace(options);
    const auto post = [this](const char* path, std::size_t bytes) {
        return Fetch({.url = Address("https", path), .postBody = std::string(bytes, 'x')});
    };
    const HttpResponse large = post("/upload?", 200'000);
    EXPECT_EQ(large.error, "");
    EXPECT_EQ(large.body.size(), 200'000u);
    EXPECT_EQ(post("/upload?", 2 << 20).status, 413);
    EXPECT_NE(post("/other?", 200'000).status, 200) << "every other path keeps the small limit";
    EXPECT_EQ(post("/other?", 1).body, "x");
}

TEST_F(Network, FailedDownloadLeavesNoFile) {
    // In turn: a file that is not there, a path that decodes to ../key and so points out of the
    // content folder, a body over the caller's own limit, and a scheme that is not for the web.
    const HttpRequest requests[] = {
        {.url = Address("https", "/missing")},
        {.url = Address("https", "/%2e%2e%2fkey")},
        {.url = Address("https", "/chart.bin"), .maxBytes = 1000},
        {.url = "file://" + options.keyFile.string()},
    };
    for (HttpRequest request : requests) {
        // The same target serves each request, so it must be absent again every time.
        request.saveTo = folder / "got";
        EXPECT_FALSE(Fetch(request).Ok()) << request.url;
        EXPECT_FALSE(std::filesystem::exists(request.saveTo)) << request.url;
    }
}

TEST_F(Network, StalledRequestTimesOutOrIsCancelled) {
    std::promise<void> gate;
    // Shared, because the route is stored as a copyable function and more than one request may
    // wait on it.
    const std::shared_future<void> opened = gate.get_future();
    options.route = [opened](const WebRequest&) {
        opened.wait();
        return WebReply{};
    };
    server.emplace(options);
    EXPECT_TRUE(Fetch({.url = Address("https", "/"), .timeoutSeconds = 0.2}).timedOut);
    HttpTransfer transfer({.url = Address("https", "/")});
    transfer.Cancel();
    EXPECT_EQ(transfer.Response().error, "Cancelled");
    // Lets the held requests finish, so that the server can shut down.
    gate.set_value();
}

TEST_F(Network, PortInUseGivesASentence) {
    // Port gives the number in use, so the second server asks for one that is taken.
    options.listen.port = server->Port();
    EXPECT_THAT([&] { WebServer second(options); }, testing::ThrowsMessage<std::runtime_error>(
                                                        HasSubstr("Cannot listen on 127.0.0.1:")));
}

// A check for leaks at exit stops every thread that still runs, so the client's own are gone by
// then: once the statics that started after this is set are destroyed, the main thread is alone.
void ExitAloneOrFail() {
    // Linux lists one entry here for each thread of the process.
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                       std::filesystem::directory_iterator());
    // Leaves at once, without the remaining exit handlers; the code 3 makes the test below fail.
    if (threads != 1) _exit(3);
}

TEST(NetworkExit, JoinsTheClientsThreads) {
    // This style runs the test program afresh in the child, so no threads of earlier tests are
    // involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers run in reverse order, so the check is registered before the client is first
    // used and runs after the client's statics are gone. Waiting for Closed makes sure that the
    // client's threads had really started.
    EXPECT_EXIT(
        {
            std::atexit(ExitAloneOrFail);
            // By name, so that the resolver starts its thread.
            Client("wss://localhost:1/ws").Next(ClientKind::Closed);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Url, ReadsHostsPortsAndPaths) {
    // Without a port, wss means 443. An IPv6 host loses its brackets.
    EXPECT_EQ(ParseUrl("wss://sea.example/ws?x", "wss")->endpoint.Text(), "sea.example:443");
    EXPECT_EQ(ParseUrl("wss://[::1]:80", "wss")->endpoint.host, "::1");
    for (const char* bad :
         {"ws://a/", "wss://", "wss://a:x/", "wss://a:70000", "wss://a@b/", "wss://a/\r\n"}) {
        // Refused in turn: another scheme, no host, a port that is no number, a port above 65535,
        // a user name, and a line break.
        EXPECT_FALSE(ParseUrl(bad, "wss")) << bad;
    }
    // A percent sign without two hex digits after it stays as it is.
    EXPECT_EQ(UrlDecoded(UrlEncoded("são/%") + "%z"), "são/%%z");
}

}  // namespace
}  // namespace Korvane::Net
