/*
 * Runs a GameServer in the test's own thread and stands in for its network. A client's line goes
 * straight into Handle, and what the server sends gathers in that connection's Peer until the
 * client reads it. Simulated time moves only through Step, which a waiting client or Run calls.
 * Peers outlive the server, so a test can stop or crash it and connect anew.
 */
#include "server/server_fixture.h"

#include "core/tasks.h"
#include "protocol/fleet_lines.h"
#include "server/pace.h"
#include "support/baked_chart.h"
#include "support/scene.h"

namespace Korvane::Server {

using Kind = Net::ServerEvent::Kind;

LineClient& ServerFixture::Connect(const std::string& address) {
    if (!server) {
        server.emplace(RealmOptions{.chart = BakedChart(),
                                    .databaseFile = DatabaseFile(),
                                    .timeScale = timeScale,
                                    .clock = &clock,
                                    .routeSearches = &TaskPool::Inline(),
                                    .battleTurns = &TaskPool::Inline()},
                       Outlet{[this](auto id, auto text) {
                                  if (watchSent) watchSent(text);
                                  peers[id].messages.push_back(text);
                              },
                              [this](auto id) { peers[id].open = false; }});
    }
    // Peers are not erased, so each number is new, even after a restart, and the references that
    // the two functions below hold stay valid.
    const Net::ConnectionId id = peers.size() + 1;
    Peer& peer = peers[id];
    server->Handle({Kind::Opened, id, address});
    return peer.client.emplace(
        [this, id](std::string line) {
            server->Handle({Kind::Message, id, std::move(line)});
        },
        [this, &peer]() -> std::optional<std::vector<std::string>> {
            // A closed connection still hands over what it had received before it reports its end.
            if (peer.messages.empty() && !peer.open) return std::nullopt;
            if (peer.messages.empty()) Step();
            return std::exchange(peer.messages, {});
        });
}

void ServerFixture::Drop(const LineClient& client) {
    for (const auto& [id, peer] : peers) {
        if (&*peer.client == &client) server->Handle({Kind::Closed, id});
    }
}

LineClient& ServerFixture::Play(std::string_view sceneJson) {
    if (server) Stop();
    // The scene is written to the folder while no server is running, and the next Connect starts
    // from it.
    authLine = Wire::Write(PrepareScene(folder.Root(), sceneJson));
    LineClient& client = Connect();
    client.Resume(authLine);
    return client;
}

void ServerFixture::Run(double seconds) {
    for (int step = 0; step < RoundToInt(seconds * StepsPerSecond); ++step) {
        Step();
    }
}

void ServerFixture::Stop() {
    EXPECT_TRUE(server->SaveAll());
    server.reset();
}

Player& ServerFixture::PlayerOf(const LineClient& client) {
    // Works only once the client has received a State line.
    return *server->realm.roster.WithNumber(client.Last<Wire::State>().id);
}

void ServerFixture::Step() {
    clock.Advance(StepSeconds);
    if (overlapped) return server->StepAhead(0);
    server->Step();
}

}  // namespace Korvane::Server
