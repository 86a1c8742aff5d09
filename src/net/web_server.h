// A TLS server that answers HTTPS requests and holds websockets on one port. Its sockets run on
// threads of its own; the owner sees the websockets only through Poll, Send and Close.
#pragma once

#include "core/files.h"
#include "net/url.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane::Net {

// Never used twice by one server, and never 0.
using ConnectionId = std::uint64_t;

struct ServerEvent {
    enum class Kind { Opened, Message, Closed };

    Kind kind = Kind::Closed;
    ConnectionId connection = 0;
    std::string text;  // The peer's address, the message, or why it closed.
};

struct WebRequest {
    std::string method;
    std::string path;  // Decoded, without the query.
    std::string query;
    std::string body;
    std::string host;  // as the client named the server, "host:port"; unchecked
};

struct WebReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;

    static WebReply NotFound() { return {.status = 404, .body = "Not found"}; }
};

// The file `relative` of `folder`; NotFound when it is missing or lies outside the folder.
WebReply FileReply(const Path& folder, std::string_view relative);

struct WebServerOptions {
    Endpoint listen{"127.0.0.1", 0};  // Port 0 picks a free one.
    Path certificateFile;
    Path keyFile;
    std::string websocketPath = "/ws";

    // Answers every other request. It is called on the server's threads, several at once.
    std::function<WebReply(const WebRequest&)> route;

    int threadCount = 2;
    int maxConnections = 4096;
    int maxConnectionsPerAddress = 64;  // Loopback is exempt.
    double requestSeconds = 15;         // To shake hands and send a request.
    double idleSeconds = 60;            // For a websocket whose peer does not even answer pings.

    // A peer that sends a larger message, or lets more than this wait unsent, is closed.
    std::size_t maxMessageBytes = 16 << 10;
    // The largest request body for a path, where that is not maxMessageBytes; a larger one is
    // answered 413 before it is read. Called on the server's threads.
    std::function<std::optional<std::size_t>(std::string_view path)> bodyLimit;
    std::size_t maxUnsentBytes = 4 << 20;

    // A connection is not read while this many of its messages wait for Poll.
    int maxUnpolledMessages = 64;
};

// For an address as an Opened event gives it.
bool IsLoopback(std::string_view address);

// Messages for one connection, each sent by itself, in order.
struct Outgoing {
    ConnectionId connection = 0;
    std::vector<std::string> texts;
};

class WebServer {
public:
    // Listens at once. Throws std::runtime_error with a sentence when it cannot.
    explicit WebServer(WebServerOptions options);

    // Gives what is queued a moment to leave, then drops every connection.
    ~WebServer();

    int Port() const;

    // What has happened since the last call, in order. Waits up to `waitSeconds` for the first,
    // or until Wake.
    std::vector<ServerEvent> Poll(double waitSeconds = 0);
    // Ends the wait of a Poll, or the next one's if none is waiting, from any thread.
    void Wake();

    // Neither blocks, and both ignore a connection that is gone. Close sends what is queued first.
    // Whatever the owner sends or closes reaches each connection in the order that it was asked.
    void Send(ConnectionId connection, std::string text);
    // Many connections' messages, handed over at once: the server's threads share them out.
    void Send(std::vector<Outgoing> mail);
    void Close(ConnectionId connection);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Korvane::Net
