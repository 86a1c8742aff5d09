/*
 * Runs every connection on one background thread: the public calls post to its io_context, where a
 * Connection resolves, dials, shakes hands for TLS and then for the websocket, and reads messages
 * one after another. A step starts an asynchronous operation whose handler starts the next step
 * or, on an error, ends in Finish. Because one thread runs the handlers, the flags and the queue
 * need no lock; only `events` is read from outside. Pending handlers hold a shared_ptr to the
 * Connection, so it can outlive its WebSocketClient.
 */
#include "net/websocket_client.h"

#include "core/clock.h"
#include "core/tasks.h"
#include "net/trust.h"
#include "net/url.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cmath>
#include <deque>
#include <thread>

namespace Korvane::Net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using Error = beast::error_code;
using Kind = WebSocketEvent::Kind;

// A server that answers not even a ping for this long is gone.
constexpr auto SilenceLimit = std::chrono::seconds(60);

// A context whose services can be shut down while it stays: the resolver's are a thread of their
// own, which only their shutdown joins.
class SocketContext : public asio::io_context {
public:
    SocketContext() : asio::io_context(1) {}

    void ShutDown() { shutdown(); }
};

// The thread stops at exit, and the resolver's thread with it, but the context stays: a client in a
// static may be destroyed later.
class SocketThread {
public:
    static asio::io_context& Context() {
        static SocketContext& context = *new SocketContext;
        static const SocketThread thread(context);
        return context;
    }

private:
    // OpenSSL starts first so that at exit it is torn down after this thread has stopped.
    explicit SocketThread(SocketContext& served) : context(served) { OPENSSL_init_ssl(0, nullptr); }

    // The work guard keeps `run` from returning by itself, so without `stop` the join would wait
    // forever. ShutDown destroys handlers that are still queued, so it must wait until no thread
    // can be running them.
    ~SocketThread() {
        context.stop();
        thread.join();
        context.ShutDown();
    }

    SocketContext& context;
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    // Declared last, since the thread uses the context as soon as it starts.
    std::thread thread{[this] { context.run(); }};
};

asio::ssl::context TrustingContext() {
    asio::ssl::context context(asio::ssl::context::tls_client);
    RequireTrustedPeer(context.native_handle());
    return context;
}

}  // namespace

// Everything but `events` belongs to the socket thread.
class WebSocketClient::Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(WebSocketOptions chosen) : options(chosen) {}

    void Connect(const std::string& address) {
        const auto parsed = ParseUrl(address, "wss");
        if (!parsed) return Finish("Bad server address");
        url = *parsed;
        ExpectHost(url.endpoint.host);
        deadline.expires_after(
            std::chrono::milliseconds(std::lround(options.connectSeconds * 1000)));
        // The deadline covers everything from the lookup to the websocket handshake. Cancelling
        // cannot recall a handler that is already queued with success, hence the look at `open`.
        deadline.async_wait([self = shared_from_this()](Error cancelled) {
            if (!cancelled && !self->open) self->Finish("The connection timed out");
        });
        resolver.async_resolve(url.endpoint.host, std::to_string(url.endpoint.port),
                               [self = shared_from_this()](Error error, const auto& found) {
                                   if (self->Proceeds(error)) self->Dial(found);
                               });
    }

    // Text sent before the connection opens stays in the queue until Opened calls WriteNext.
    void Send(std::string text) {
        if (finished || closing) return;
        unsent.push_back(std::move(text));
        WriteNext();
    }

    void Close() {
        if (!open) return Finish("");
        closing = true;
        WriteNext();
    }

    Mailbox<WebSocketEvent> events;

private:
    // A completion handler that takes the next step, unless this one failed.
    std::function<void(Error)> Then(void (Connection::*step)()) {
        return [self = shared_from_this(), step](Error error) {
            if (self->Proceeds(error)) (*self.*step)();
        };
    }

    auto AfterTransfer(void (Connection::*step)()) {
        return [then = Then(step)](Error error, const auto&) { then(error); };
    }

    // False also after a success if something else, such as the deadline, has finished the
    // connection meanwhile. An error while closing, or the peer's own close, counts as good order
    // and gives an empty reason.
    bool Proceeds(Error error) {
        const bool orderly = closing || error == beast::websocket::error::closed;
        if (error) Finish(orderly ? "" : error.message());
        return !finished;
    }

    void ExpectHost(const std::string& host) {
        SSL* tls = socket.next_layer().native_handle();
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str())) return;
        SSL_set1_host(tls, host.c_str());
        SSL_set_tlsext_host_name(tls, host.c_str());
    }

    void Dial(const tcp::resolver::results_type& addresses) {
        asio::async_connect(Tcp(), addresses, AfterTransfer(&Connection::Secure));
    }

    void Secure() {
        Error ignored;
        Tcp().set_option(tcp::no_delay(true), ignored);
        socket.next_layer().async_handshake(asio::ssl::stream_base::client,
                                            Then(&Connection::Upgrade));
    }

    void Upgrade() {
        socket.read_message_max(options.maxMessageBytes);
        // The limits are for the handshake and for silence; `true` sends pings, so a quiet peer
        // that still answers is kept.
        socket.set_option(beast::websocket::stream_base::timeout{SilenceLimit, SilenceLimit, true});
        socket.async_handshake(url.endpoint.Text(), url.target, Then(&Connection::Opened));
    }

    void Opened() {
        // Set before WriteNext, which does nothing until then; the queue would otherwise wait for
        // another Send.
        open = true;
        deadline.cancel();
        Report(Kind::Opened, "");
        ReadNext();
        WriteNext();
    }

    void ReadNext() { socket.async_read(incoming, AfterTransfer(&Connection::Received)); }

    void Received() {
        Report(Kind::Message, beast::buffers_to_string(incoming.data()));
        // A read appends to the buffer, so without this the next message would begin with this
        // one.
        incoming.clear();
        ReadNext();
    }

    // Beast allows one write at a time, which `writing` ensures. After two Sends and a Close, the
    // first Send starts a write and the other calls return here; Written then starts the second
    // text, and finally the close, once the queue is empty. The flag stays set from then on, so
    // the close starts only once.
    void WriteNext() {
        if (!open || writing || finished) return;
        writing = !unsent.empty() || closing;
        if (!unsent.empty()) {
            // The buffer only points into the queue's front, which must stay there until Written;
            // adding to the back of a deque does not move it.
            socket.async_write(asio::buffer(unsent.front()), AfterTransfer(&Connection::Written));
        } else if (closing) {
            socket.async_close(beast::websocket::close_code::normal, Then(&Connection::Closed));
        }
    }

    void Written() {
        writing = false;
        unsent.pop_front();
        WriteNext();
    }

    void Closed() { Finish(""); }

    void Finish(std::string reason) {
        // Closing the socket fails the pending operations, whose handlers come back here through
        // Proceeds. The exchange lets only the first call report, so its reason stands and Closed
        // is posted once.
        if (std::exchange(finished, true)) return;
        Error ignored;
        deadline.cancel();
        resolver.cancel();
        Tcp().close(ignored);
        Report(Kind::Closed, std::move(reason));
    }

    void Report(Kind kind, std::string text) {
        events.Post({kind, std::move(text), Clock::System().Seconds()});
    }

    tcp::socket& Tcp() { return beast::get_lowest_layer(socket); }

    WebSocketOptions options;
    Url url;
    // Declared before `socket`, which is built from it.
    asio::ssl::context trust = TrustingContext();
    tcp::resolver resolver{SocketThread::Context()};
    asio::steady_timer deadline{SocketThread::Context()};
    beast::websocket::stream<beast::ssl_stream<tcp::socket>, false> socket{SocketThread::Context(),
                                                                           trust};
    beast::flat_buffer incoming;
    std::deque<std::string> unsent;
    bool open = false;
    bool writing = false;
    bool closing = false;
    bool finished = false;
};

WebSocketClient::WebSocketClient(std::string url, WebSocketOptions options)
    : connection(std::make_shared<Connection>(options)) {
    asio::post(SocketThread::Context(),
               [to = connection, url = std::move(url)] { to->Connect(url); });
}

WebSocketClient::~WebSocketClient() {
    Close();
}

void WebSocketClient::Send(std::string text) {
    asio::post(SocketThread::Context(),
               [to = connection, text = std::move(text)]() mutable { to->Send(std::move(text)); });
}

void WebSocketClient::Close() {
    asio::post(SocketThread::Context(), [to = connection] { to->Close(); });
}

std::vector<WebSocketEvent> WebSocketClient::Poll() {
    return connection->events.TakeAll();
}

}  // namespace Korvane::Net
