// A real TLS server on loopback that says only what a test tells it to, and a fixture that holds
// the game's link to one. The link's clock is manual, so nothing here depends on speed.
#pragma once

#include "core/files.h"
#include "core/ordered_map.h"
#include "net/web_server.h"
#include "online/game_link.h"
#include "support/temp_profile.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <mutex>

namespace Korvane {

class ScriptedServer {
public:
    ScriptedServer() { Start(); }

    // Holds server.crt and server.key. Only one certificate can be trusted at a time, so all
    // servers share it.
    static const Path& CertificateFolder();

    // It comes back on the same port.
    void Start();
    void Stop() { server.reset(); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }

    // Paths without a body are not found.
    void Serve(const std::string& path, std::string body);

    void Poll();
    // To the newest connection.
    void Send(std::string message) { server->Send(newest, std::move(message)); }
    void Drop() { server->Close(newest); }

    std::deque<std::string> heard;  // all but pings

private:
    Net::WebReply Reply(const Net::WebRequest& request);

    int port = 0;
    Net::ConnectionId newest = 0;
    std::mutex mutex;
    TextMap<std::string> pages;
    std::unique_ptr<Net::WebServer> server;
};

class LinkFixture : public testing::Test {
protected:
    LinkFixture();

    // Updates both ends until `done`. Throws when that never comes.
    void Until(const std::function<bool()>& done);
    // The next line that the server hears.
    std::string Heard();
    // Every line that the link has sent and the test has not yet taken.
    std::vector<std::string> AllHeard();
    // Registers, and is greeted.
    void SignIn();
    // As the server would answer the action last sent.
    void Answer(std::string_view error);

    TempProfile profile;
    ManualClock clock;
    ScriptedServer server;
    GameLink link;
    std::vector<std::string> toasts;
};

}  // namespace Korvane
