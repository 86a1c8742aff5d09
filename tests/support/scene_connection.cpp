/*
 * Sends the account as soon as the socket is made, then answers the server's acceptance from
 * inside Poll, so the sign-in goes on only while the caller keeps polling.
 */
#include "support/scene_connection.h"

#include "core/text.h"

namespace Korvane {

SceneConnection::SceneConnection(const std::string& host, const Wire::Auth& account)
    : socket("wss://" + host + "/ws") {
    socket.Send(Wire::Write(account));
}

bool SceneConnection::Poll(const std::function<void(std::string_view, double)>& take) {
    bool closed = false;
    for (const Net::WebSocketEvent& event : socket.Poll()) {
        closed |= event.kind == Net::WebSocketEvent::Kind::Closed;
        if (event.kind != Net::WebSocketEvent::Kind::Message) continue;
        for (const std::string_view line : Split(event.text, '\n')) {
            // A line without a bar is compared whole, since find then gives npos.
            if (line.substr(0, line.find('|')) == Wire::AuthOk::Key) {
                socket.Send(Wire::Write(Wire::Hello()));
                socket.Send("pick|1");
            }
            take(line, event.arrivedAt);
        }
    }
    return closed;
}

}  // namespace Korvane
