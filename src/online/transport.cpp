/*
 * Carries text lines over one websocket at a time and turns its events into the three hooks.
 * Nothing is delivered until the owner calls Pump. Lines kept for later are queued on a new socket
 * by Open, and forgotten only once it has opened.
 */
#include "online/transport.h"

#include "core/format.h"
#include "core/text.h"
#include "net/websocket_client.h"

namespace Korvane {

std::string HttpBase(std::string_view host) {
    return Format("https://{0}", Trim(host));
}

std::string WsUrl(std::string_view host) {
    return Format("wss://{0}/ws", Trim(host));
}

void Transport::Open(std::string_view host, std::string openingLine) {
    Close();
    socket = std::make_shared<Net::WebSocketClient>(WsUrl(host));
    // They go ahead of the opening line, and are kept until the connection opens.
    for (const std::string& line : kept) {
        // Sent as a copy, so that the line survives an attempt that never opens and goes out with
        // the next.
        socket->Send(line);
    }
    keptHanded = kept.size();
    if (!openingLine.empty()) socket->Send(std::move(openingLine));
}

void Transport::Close() {
    if (!socket) return;
    socket->Close();
    End({});
}

bool Transport::Send(std::string line) {
    if (connected) socket->Send(std::move(line));
    return connected;
}

void Transport::SendOrKeep(std::string line) {
    if (!Send(line)) kept.push_back(std::move(line));
}

size_t Transport::Pump() {
    using Kind = Net::WebSocketEvent::Kind;
    // This second owner keeps the socket alive while its events are handled, even if a handler
    // closes the link.
    const auto pumped = socket;
    if (!pumped) return 0;
    size_t delivered = 0;
    for (const Net::WebSocketEvent& event : pumped->Poll()) {
        if (socket != pumped) return delivered;  // a handler has closed or replaced it
        ++delivered;
        switch (event.kind) {
            case Kind::Opened:
                connected = true;
                // Goes before the hook, so that whatever its handler sends follows the kept lines.
                SendKept();
                opened();
                break;
            case Kind::Message: received(event.text); break;
            case Kind::Closed: End(event.text); break;
        }
    }
    return delivered;
}

// Those kept while it was opening; the others it has already.
void Transport::SendKept() {
    // If two lines were handed over by Open and a third was kept since, only the third is sent
    // here.
    for (size_t i = keptHanded; i < kept.size(); ++i) {
        socket->Send(std::move(kept[i]));
    }
    kept.clear();
    keptHanded = 0;
}

void Transport::End(std::string_view error) {
    socket.reset();
    keptHanded = 0;
    connected = false;
    // Called last, with the state already cleared, so that a handler may open a new connection.
    ended(error);
}

}  // namespace Korvane
