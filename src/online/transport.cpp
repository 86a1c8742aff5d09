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

void Transport::Pump() {
    using Kind = Net::WebSocketEvent::Kind;
    const auto pumped = socket;
    if (!pumped) return;
    for (const Net::WebSocketEvent& event : pumped->Poll()) {
        if (socket != pumped) return;  // a handler has closed or replaced it
        switch (event.kind) {
            case Kind::Opened:
                connected = true;
                opened();
                break;
            case Kind::Message: received(event.text); break;
            case Kind::Closed: End(event.text); break;
        }
    }
}

void Transport::End(std::string_view error) {
    socket.reset();
    connected = false;
    ended(error);
}

}  // namespace Korvane
