// A player's connection to a server on loopback, as the captain of a prepared scene: it signs in
// with the scene's account, plays the first slot, and hands on every line that comes.
#pragma once

#include "net/websocket_client.h"
#include "protocol/session_lines.h"

#include <functional>

namespace Korvane {

class SceneConnection {
public:
    SceneConnection(const std::string& host, const Wire::Auth& account);

    // Hands on each line that has come since, in order, with when its message arrived (by
    // Clock::System). The sign-in's lines are answered first, and handed on too. Gives whether the
    // connection closed meanwhile.
    bool Poll(const std::function<void(std::string_view line, double arrivedAt)>& take);
    void Send(std::string line) { socket.Send(std::move(line)); }

private:
    Net::WebSocketClient socket;
};

}  // namespace Korvane
