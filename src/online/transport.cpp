#include "online/transport.h"

#include "core/format.h"
#include "core/text.h"
#include "net/websocket_client.h"

#include <utility>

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
    SendKept();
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

void Transport::Pump() {
    using Kind = Net::WebSocketEvent::Kind;
    const auto pumped = socket;
    if (!pumped) return;
    for (const Net::WebSocketEvent& event : pumped->Poll()) {
        if (socket != pumped) return;  // a handler has closed or replaced it
        switch (event.kind) {
            case Kind::Opened:
                connected = true;
                SendKept();  // those kept while it was opening
                opened();
                break;
            case Kind::Message: received(event.text); break;
            case Kind::Closed: End(event.text); break;
        }
    }
}

void Transport::SendKept() {
    for (std::string& line : std::exchange(kept, {})) {
        socket->Send(std::move(line));
    }
}

void Transport::End(std::string_view error) {
    socket.reset();
    connected = false;
    ended(error);
}

}  // namespace Korvane
