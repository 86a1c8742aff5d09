/*
 * Serves HTTPS and websockets on its own threads, and hands websocket traffic to the owner as
 * events. State accepts sockets and gives each admitted one a Session, which does the TLS
 * handshake, answers requests and may turn into a websocket. Sessions put their events on the
 * Switchboard, under its mutex, and Poll collects them. Sends and closes go the other way, through
 * the outbox strand to the strand of the session, so a session's own state needs no lock. A
 * session with too many unpolled messages stops reading until the next Poll.
 */
#include "net/web_server.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Korvane::Net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using Error = beast::error_code;
using Kind = ServerEvent::Kind;

constexpr auto FarewellTime = std::chrono::milliseconds(300);
constexpr auto AcceptRetryTime = std::chrono::milliseconds(100);
constexpr double SlowestBytesPerSecond = 16 << 10;  // A download slower than this is dropped.
constexpr double LingerSeconds = 1;

std::chrono::milliseconds Duration(double seconds) {
    return std::chrono::milliseconds(std::lround(seconds * 1000));
}

class Session;

// What the sessions share with each other and with the owner's thread.
class Switchboard {
public:
    explicit Switchboard(WebServerOptions chosen) : options(std::move(chosen)) {}

    // Loopback peers are exempt from the limit per address, but count towards the total. With a
    // limit of 4, the fifth connection from another address is refused. Each success must be
    // matched by one Release, which ~Session makes.
    bool Admit(const std::string& address) {
        const std::lock_guard lock(mutex);
        const auto known = perAddress.find(address);
        const bool crowded = known != perAddress.end() && !IsLoopback(address) &&
                             known->second >= options.maxConnectionsPerAddress;
        if (crowded || admitted >= options.maxConnections) return false;
        ++admitted;
        ++perAddress[address];
        return true;
    }

    void Release(const std::string& address) {
        const std::lock_guard lock(mutex);
        --admitted;
        // Entries at zero are erased, so the map holds only addresses that are connected now.
        if (--perAddress[address] == 0) perAddress.erase(address);
    }

    ConnectionId Opened(const std::shared_ptr<Session>& session, const std::string& address) {
        const std::lock_guard lock(mutex);
        // Ids start at 1, which leaves 0 to mean "no websocket yet". The peer is entered under the
        // same lock as its event, so an owner who sees the event can send at once.
        peers[++lastId].session = session;
        Post({Kind::Opened, lastId, address});
        return lastId;
    }

    // False when the session must stop reading until the next poll.
    bool Received(ConnectionId id, std::string text) {
        const std::lock_guard lock(mutex);
        Post({Kind::Message, id, std::move(text)});
        // With a limit of 3, the first two messages return true and the third returns false.
        return ++peers.at(id).unpolled < options.maxUnpolledMessages;
    }

    void Closed(ConnectionId id, std::string reason) {
        const std::lock_guard lock(mutex);
        // The caller must hold a reference to the session. If the last one went here, ~Session
        // would call Release, which locks this same mutex. Messages already queued stay, so the
        // owner gets them before the Closed event.
        peers.erase(id);
        Post({Kind::Closed, id, std::move(reason)});
    }

    // Also lists the sessions that had stopped reading.
    std::vector<ServerEvent> TakeEvents(double waitSeconds, std::vector<ConnectionId>& paused) {
        std::unique_lock lock(mutex);
        if (waitSeconds > 0) {
            changed.wait_for(lock, std::chrono::duration<double>(waitSeconds),
                             [this] { return !events.empty() || woken; });
        }
        // A Wake that came before the wait is not lost: the flag stays set until events are next
        // taken.
        woken = false;
        for (const ServerEvent& event : events) {
            const auto peer = peers.find(event.connection);
            if (peer == peers.end()) continue;
            // The count goes to 0 at a connection's first event, so its later events in this batch
            // do not list it as paused again.
            const int waiting = std::exchange(peer->second.unpolled, 0);
            if (waiting >= options.maxUnpolledMessages) paused.push_back(event.connection);
        }
        return std::exchange(events, {});
    }

    std::shared_ptr<Session> SessionOf(ConnectionId id) {
        const std::lock_guard lock(mutex);
        const auto peer = peers.find(id);
        // The caller gets a share in the session, which stays alive even if it is closed
        // meanwhile.
        return peer == peers.end() ? nullptr : peer->second.session;
    }

    std::vector<ConnectionId> OpenIds() {
        const std::lock_guard lock(mutex);
        std::vector<ConnectionId> ids;
        for (const auto& [id, peer] : peers)
            ids.push_back(id);
        return ids;
    }

    void Wake() {
        const std::lock_guard lock(mutex);
        woken = true;
        changed.notify_all();
    }

    void WaitUntilEmpty(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        // Closed posts its event after erasing the peer, and that notification ends this wait.
        changed.wait_for(lock, limit, [this] { return peers.empty(); });
    }

    // Only once the threads have stopped.
    void DropAll() { peers.clear(); }

    const WebServerOptions options;

private:
    struct Peer {
        std::shared_ptr<Session> session;
        int unpolled = 0;
    };

    // The caller holds the mutex.
    void Post(ServerEvent event) {
        events.push_back(std::move(event));
        changed.notify_one();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ServerEvent> events;
    bool woken = false;
    std::unordered_map<std::string, int> perAddress;
    std::unordered_map<ConnectionId, Peer> peers;
    int admitted = 0;
    ConnectionId lastId = 0;
};

// One accepted socket: HTTP requests until one asks for the websocket. It runs on its own strand.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket accepted, std::string from, asio::ssl::context& tls, Switchboard& shared)
        : board(shared),
          address(std::move(from)),
          strand(accepted.get_executor()),
          socket(std::move(accepted), tls) {}

    // The place is given back here rather than in Finish, so a finished session counts until its
    // last handler has let go of it.
    ~Session() { board.Release(address); }

    // The way in from other threads.
    void Post(std::function<void(Session&)> action) {
        // The captured pointer keeps the session alive until the action has run.
        asio::post(strand,
                   [self = shared_from_this(), action = std::move(action)] { action(*self); });
    }

    // Cannot be part of the constructor, since shared_from_this needs a shared_ptr that already
    // owns the session.
    void Start() {
        Error ignored;
        Tcp().set_option(tcp::no_delay(true), ignored);
        Allow(board.options.requestSeconds);
        socket.next_layer().async_handshake(asio::ssl::stream_base::server,
                                            Then(&Session::ReadRequest));
    }

    void Send(std::string text) {
        // After Close nothing more is queued, but what was queued before is still written.
        if (finished || closing) return;
        unsentBytes += text.size();
        // The message being written counts too: with a limit of 100 and 60 bytes unsent, another
        // 50 make 110 and end the session.
        if (unsentBytes > board.options.maxUnsentBytes) return Finish("The peer does not read");
        unsent.push_back(std::move(text));
        WriteNext();
    }

    void Close() {
        if (finished || std::exchange(closing, true)) return;
        // Bounds the time for writing what is left and for the peer's answer to the close.
        Allow(board.options.requestSeconds);
        WriteNext();
    }

    void ReadMessage() {
        // Only one read may be pending, so this is called when the websocket opens, after a
        // message, or from Poll for a session that had paused.
        if (!finished) socket.async_read(incoming, Then(&Session::Received));
    }

private:
    // A completion handler that takes the next step, unless this one failed.
    struct NextStep {
        void operator()(Error error, size_t = 0) const {
            // An error after our own Close, or because the peer closed properly, is a normal end
            // and is reported with an empty reason.
            const bool orderly = self->closing || error == beast::websocket::error::closed;
            if (error) self->Finish(orderly ? "" : error.message());
            // Finish may have run while the operation was pending; its late completion then does
            // nothing but release the session.
            if (!self->finished) (*self.*step)();
        }

        std::shared_ptr<Session> self;
        void (Session::*step)();
    };

    NextStep Then(void (Session::*step)()) { return {shared_from_this(), step}; }

    void Allow(double seconds) {
        // Setting a new time cancels the wait before it, whose handler then sees an error and does
        // nothing. So a session has one deadline at a time.
        deadline.expires_after(Duration(seconds));
        deadline.async_wait([self = shared_from_this()](Error cancelled) {
            if (!cancelled) self->Finish("Timed out");
        });
    }

    void ReadRequest() {
        // On a connection that is kept alive, this also limits the idle time before the next
        // request.
        Allow(board.options.requestSeconds);
        // The header is read without a limit on the length it announces, which ReadBody judges.
        parser.emplace().body_limit(boost::none);
        // The buffer is not cleared between requests, as it may already hold the start of the next
        // one.
        http::async_read_header(socket.next_layer(), incoming, *parser, Then(&Session::ReadBody));
    }

    // The header tells where the request goes, and so how large a body it may bring.
    void ReadBody() {
        std::size_t limit = board.options.maxMessageBytes;
        if (board.options.bodyLimit) {
            const auto target = Split(parser->get().target(), '?', 2);
            // Without a limit of its own for this path, the general one holds.
            limit = board.options.bodyLimit(UrlDecoded(target[0])).value_or(limit);
        }
        // A chunked body announces no length and counts as 0 here; the parser's limit stops it
        // while it is read.
        const std::size_t announced = parser->content_length().value_or(0);
        if (announced > limit) return RefuseBody();
        parser->body_limit(limit);
        // The time grows with the size: 1,638,400 bytes at 16,384 a second add 100 seconds.
        Allow(board.options.requestSeconds +
              static_cast<double>(announced) / SlowestBytesPerSecond);
        http::async_read(socket.next_layer(), incoming, *parser, Then(&Session::Route));
    }

    // Answers without reading the body, and closes once the peer has had time to read the answer.
    void RefuseBody() {
        // Must be set first, since WriteReply chooses its next step by it.
        refused = true;
        WriteReply({.status = 413, .body = "Too large"}, true);
    }

    // What the peer still sends is dropped for a moment: closing on unread data would reset the
    // connection, and the peer could lose the answer.
    void Linger() {
        // The deadline is set on the first pass only, so a peer that keeps sending cannot extend
        // it.
        if (!std::exchange(lingering, true)) Allow(LingerSeconds);
        socket.next_layer().async_read_some(asio::buffer(drain),
                                            [self = shared_from_this()](Error error, size_t) {
                                                error ? self->Done() : self->Linger();
                                            });
    }

    void Route() {
        const auto& message = parser->get();
        const auto target = Split(message.target(), '?', 2);
        const WebRequest request{.method = message.method_string(),
                                 .path = UrlDecoded(target[0]),
                                 .query = std::string(target.size() > 1 ? target[1] : ""),
                                 .body = message.body(),
                                 .host = std::string(message[beast::http::field::host])};
        // An upgrade request for another path is answered like an ordinary one.
        if (beast::websocket::is_upgrade(message) && request.path == board.options.websocketPath) {
            return Upgrade();
        }
        WriteReply(Answer(request));
    }

    WebReply Answer(const WebRequest& request) const {
        try {
            // Runs on a server thread, so with several threads, calls for different sessions may
            // overlap.
            return board.options.route ? board.options.route(request) : WebReply::NotFound();
        } catch (const std::exception& error) {
            // An exception that left the handler would end the thread and with it the process. The
            // details go to the log, and the peer gets a general text.
            Log::Error("[Net] A request failed: {0}", error.what());
            return {.status = 500, .body = "Server error"};
        }
    }

    void WriteReply(WebReply reply, bool close = false) {
        Allow(board.options.requestSeconds + reply.body.size() / SlowestBytesPerSecond);
        // The response is a member because the write refers to it until it completes.
        response = {};
        response.result(reply.status);
        response.set(http::field::content_type, reply.contentType);
        response.keep_alive(!close && parser->get().keep_alive());
        response.body() = std::move(reply.body);
        response.prepare_payload();
        // The length was set by prepare_payload, so a HEAD reply announces the size of the body
        // that it leaves out.
        if (parser->get().method() == http::verb::head) response.body().clear();
        http::async_write(socket.next_layer(), response,
                          Then(response.keep_alive() ? &Session::ReadRequest
                               : refused             ? &Session::Linger
                                                     : &Session::Done));
    }

    void Upgrade() {
        socket.read_message_max(board.options.maxMessageBytes);
        // Each message goes out as a single frame.
        socket.auto_fragment(false);
        // The times are for the handshake and for idling; `true` makes Beast ping an idle peer
        // before giving up on it.
        socket.set_option(beast::websocket::stream_base::timeout{
            Duration(board.options.requestSeconds), Duration(board.options.idleSeconds), true});
        socket.async_accept(parser->get(), Then(&Session::Opened));
    }

    void Opened() {
        // From here on the websocket's own timeouts apply.
        deadline.cancel();
        incoming.clear();
        // The owner may send as soon as this posts the event. The send still waits for this
        // handler to end, as both run on the strand.
        id = board.Opened(shared_from_this(), address);
        ReadMessage();
    }

    void Received() {
        const bool mayGoOn = board.Received(id, beast::buffers_to_string(incoming.data()));
        incoming.clear();
        // While no read is pending, the peer's data backs up in the connection and slows it down.
        if (mayGoOn) ReadMessage();
    }

    void WriteNext() {
        // Beast allows one write at a time, and the close counts as one. Queued messages go first;
        // after the close has started, `writing` stays true and nothing follows.
        if (writing) return;
        writing = !unsent.empty() || closing;
        if (!unsent.empty()) {
            // The buffer points into the string at the front. Adding to the end of a deque does
            // not move it, and Written removes it only after the write.
            socket.async_write(asio::buffer(unsent.front()), Then(&Session::Written));
        } else if (closing) {
            socket.async_close(beast::websocket::close_code::normal, Then(&Session::Done));
        }
    }

    void Written() {
        writing = false;
        unsentBytes -= unsent.front().size();
        unsent.pop_front();
        WriteNext();
    }

    void Done() { Finish(""); }

    void Finish(std::string reason) {
        // Several handlers may report the same end; the first one gives the reason.
        if (std::exchange(finished, true)) return;
        Error ignored;
        deadline.cancel();
        // Pending operations now complete with an error, and their handlers let go of the session.
        Tcp().close(ignored);
        // A connection that never became a websocket had no Opened event, and gets no Closed one.
        if (id != 0) board.Closed(id, std::move(reason));
    }

    tcp::socket& Tcp() { return beast::get_lowest_layer(socket); }

    Switchboard& board;
    const std::string address;
    const asio::any_io_executor strand;
    // The `false` leaves out support for compressed messages.
    beast::websocket::stream<beast::ssl_stream<tcp::socket>, false> socket;
    asio::steady_timer deadline{strand};
    beast::flat_buffer incoming;
    bool refused = false;  // the body was refused unread
    bool lingering = false;
    std::array<char, 16 << 10> drain;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
    std::deque<std::string> unsent;
    size_t unsentBytes = 0;
    ConnectionId id = 0;
    bool writing = false;
    bool closing = false;
    bool finished = false;
};

asio::ssl::context LoadIdentity(const WebServerOptions& options) {
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    // Idle connections give back their TLS buffers, which saves memory when there are many.
    SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    Error error;
    tls.use_certificate_chain_file(options.certificateFile.string(), error);
    // The key comes after the certificate, so that OpenSSL can compare them and report a mismatch
    // here.
    if (!error) tls.use_private_key_file(options.keyFile.string(), asio::ssl::context::pem, error);
    if (error) {
        throw std::runtime_error(Format("Cannot use the certificate {0} with the key {1}: {2}.",
                                        options.certificateFile.string(), options.keyFile.string(),
                                        error.message()));
    }
    return tls;
}

tcp::acceptor Listen(asio::io_context& context, const Endpoint& endpoint) {
    try {
        const auto found =
            tcp::resolver(context).resolve(endpoint.host, std::to_string(endpoint.port));
        // Takes the first address found; the constructor also binds and listens, and throws if it
        // cannot.
        return tcp::acceptor(context, found.begin()->endpoint());
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            Format("Cannot listen on {0}: {1}.", endpoint.Text(), error.code().message()));
    }
}

}  // namespace

struct WebServer::State {
    explicit State(WebServerOptions options) : board(std::move(options)) {}

    void AcceptNext() {
        // Gives the new socket its own strand. The next accept starts only after this one
        // completes.
        acceptor.async_accept(asio::make_strand(context),
                              [this](Error error, tcp::socket accepted) {
                                  if (!error) {
                                      Greet(std::move(accepted));
                                      return AcceptNext();
                                  }
                                  // Most likely out of file handles; trying again at once would
                                  // spin.
                                  acceptRetry.expires_after(AcceptRetryTime);
                                  acceptRetry.async_wait([this](Error) { AcceptNext(); });
                              });
    }

    void Greet(tcp::socket accepted) {
        Error error;
        const std::string address = accepted.remote_endpoint(error).address().to_string();
        // A refused socket closes as it goes out of scope. The error is tested first, so that no
        // place is taken for which there is no session to release it.
        if (error || !board.Admit(address)) return;
        std::make_shared<Session>(std::move(accepted), address, tls, board)->Post(&Session::Start);
    }

    void Tell(ConnectionId id, std::function<void(Session&)> action) {
        // If the connection has closed meanwhile, the action is dropped.
        if (const auto session = board.SessionOf(id)) session->Post(std::move(action));
    }

    // By way of the outbox, which keeps the owner's order.
    void TellInTurn(ConnectionId id, std::function<void(Session&)> action) {
        asio::post(outbox, [this, id, action = std::move(action)]() mutable {
            Tell(id, std::move(action));
        });
    }

    // The context destroys the last sessions, which use the board and `tls`: keep this order.
    Switchboard board;
    asio::ssl::context tls = LoadIdentity(board.options);
    asio::io_context context;
    tcp::acceptor acceptor = Listen(context, board.options.listen);
    asio::steady_timer acceptRetry{context};
    // The owner's sends and closes pass through it in turn, so that handing many over costs the
    // owner's thread one post, and a later one never overtakes them.
    asio::strand<asio::io_context::executor_type> outbox = asio::make_strand(context);
    // Read back from the socket, so port 0 in the options gives the port that the system chose.
    const int port = acceptor.local_endpoint().port();
    std::vector<std::thread> threads;
};

WebServer::WebServer(WebServerOptions options)
    : state(std::make_unique<State>(std::move(options))) {
    // Comes before the threads: run returns when there is no work, and the pending accept is what
    // keeps them busy.
    state->AcceptNext();
    for (int i = 0; i < state->board.options.threadCount; ++i) {
        state->threads.emplace_back([&context = state->context] { context.run(); });
    }
}

// Asks the sessions to close, and gives them up to 300 ms to send what is queued and say goodbye.
// Then the threads are stopped and joined, whether or not all peers have answered.
WebServer::~WebServer() {
    for (const ConnectionId id : state->board.OpenIds())
        Close(id);
    state->board.WaitUntilEmpty(FarewellTime);
    state->context.stop();
    for (auto& thread : state->threads)
        thread.join();
    // The board outlives the context, but its sessions hold sockets and timers that need the
    // context, so they go now. No lock is held, as ~Session takes it in Release.
    state->board.DropAll();
}

int WebServer::Port() const {
    return state->port;
}

std::vector<ServerEvent> WebServer::Poll(double waitSeconds) {
    std::vector<ConnectionId> paused;
    auto events = state->board.TakeEvents(waitSeconds, paused);
    // The events are taken and the counts are back at 0, so the paused sessions may read again.
    for (const ConnectionId id : paused)
        state->Tell(id, &Session::ReadMessage);
    return events;
}

void WebServer::Wake() {
    state->board.Wake();
}

void WebServer::Send(ConnectionId connection, std::string text) {
    state->TellInTurn(connection, [text = std::move(text)](Session& session) mutable {
        session.Send(std::move(text));
    });
}

void WebServer::Send(std::vector<Outgoing> mail) {
    if (mail.empty()) return;
    // The whole batch costs one post, and the texts for a connection keep their order.
    asio::post(state->outbox, [&state = *state, mail = std::move(mail)]() mutable {
        for (Outgoing& outgoing : mail) {
            state.Tell(outgoing.connection,
                       [texts = std::move(outgoing.texts)](Session& session) mutable {
                           for (std::string& text : texts) {
                               session.Send(std::move(text));
                           }
                       });
        }
    });
}

void WebServer::Close(ConnectionId connection) {
    // Takes the same way as Send, so messages handed over before it are queued before the session
    // starts to close.
    state->TellInTurn(connection, &Session::Close);
}

}  // namespace Korvane::Net
