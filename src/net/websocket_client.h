// One TLS websocket connection that carries text messages. All connections share one background
// thread, so a process can hold many.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Korvane::Net {

struct WebSocketEvent {
    enum class Kind {
        Opened,
        Message,
        Closed,  // Always the last event, also when the connection never opened.
    };

    Kind kind = Kind::Closed;
    std::string text;      // The message; or why it closed, empty when it closed in good order.
    double arrivedAt = 0;  // By Clock::System().
};

struct WebSocketOptions {
    double connectSeconds = 10;
    std::size_t maxMessageBytes = 16 << 20;
};

class WebSocketClient {
public:
    // Starts connecting to "wss://host[:port]/path". Failures arrive as a Closed event.
    explicit WebSocketClient(std::string url, WebSocketOptions options = {});

    // Closes without waiting.
    ~WebSocketClient();

    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Leaves at once, or as soon as the connection opens. A failed send closes the connection.
    void Send(std::string text);

    // Sends what is queued, then closes.
    void Close();

    // What has happened since the last call, in order.
    std::vector<WebSocketEvent> Poll();

private:
    class Connection;
    std::shared_ptr<Connection> connection;
};

}  // namespace Korvane::Net
