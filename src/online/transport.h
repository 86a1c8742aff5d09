// The link's websocket, one connection at a time. Each connection has its own flags and queues, so
// nothing of one (a queued secret, a late message, its closing) can touch the next; only the lines
// kept with SendOrKeep wait for it.
#pragma once

#include "core/hook.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

namespace Net {
class WebSocketClient;
}

std::string HttpBase(std::string_view host);
std::string WsUrl(std::string_view host);

class Transport {
public:
    // All three are called on the owner's thread, and may open, send and close.
    Hook<void()> opened;
    Hook<void(std::string_view message)> received;
    Hook<void(std::string_view error)> ended;  // empty when it ended in good order

    // `openingLine`, unless empty, is the first thing that the host receives after the lines kept
    // for the next connection.
    void Open(std::string_view host, std::string openingLine);
    // Ends the connection now; what it has received and not yet delivered is dropped.
    void Close();

    // Leaves at once. False, and the line is dropped, unless connected.
    bool Send(std::string line);
    // Leaves at once, or else first thing on the next connection.
    void SendOrKeep(std::string line);
    // Waits for the next connection to open, even while this one is open.
    void KeepForNext(std::string line) { kept.push_back(std::move(line)); }
    // For another host, which knows nothing of what was kept.
    void ForgetKept() {
        kept.clear();
        keptHanded = 0;
    }

    // Delivers all that has happened since the last call, and gives how many events that was.
    size_t Pump();

    bool Connected() const { return connected; }
    // True for the whole life of a connection, also once it is open.
    bool Connecting() const { return socket != nullptr; }

private:
    void SendKept();
    void End(std::string_view error);

    std::shared_ptr<Net::WebSocketClient> socket;
    std::vector<std::string> kept;
    size_t keptHanded = 0;  // the first of `kept`, already queued on the opening socket
    bool connected = false;
};

}  // namespace Korvane
