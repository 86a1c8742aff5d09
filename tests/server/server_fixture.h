// A server without sockets, whose time passes only while a client waits or the test runs it.
#pragma once

#include "server/game_server.h"
#include "support/line_client.h"

#include <gmock/gmock.h>

namespace Korvane::Server {

class ServerFixture : public testing::Test {
protected:
    // Starts the server if it is not running.
    LineClient& Connect(const std::string& address = "127.0.0.1");
    void Drop(const LineClient& client);

    // Stops the server, adds the scene's captain, and gives a client who plays him.
    LineClient& Play(std::string_view sceneJson);

    void Run(double seconds);
    // As SIGTERM does, and as a crash does.
    void Stop();
    void Crash() { server.reset(); }

    // That client's captain.
    Player& PlayerOf(const LineClient& client);
    Path DatabaseFile() const { return folder / Store::FileName; }

    TempFolder folder;
    ManualClock clock;
    float timeScale = 1;
    std::string authLine;  // of the last scene's account
    // Sees each text as the server sends it.
    std::function<void(const std::string&)> watchSent;
    // Each step is settled only when the next begins, so that the lines between the two are
    // handled while its commit is under way, as the real server's may be.
    bool overlapped = false;

private:
    struct Peer {
        std::optional<LineClient> client;
        std::vector<std::string> messages;
        bool open = true;
    };

    void Step();

    std::map<Net::ConnectionId, Peer> peers;

protected:
    std::optional<GameServer> server;
};

}  // namespace Korvane::Server
