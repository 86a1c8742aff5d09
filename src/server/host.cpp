#include "server/host.h"

#include "core/development_build.h"
#include "core/format.h"
#include "core/log.h"
#include "core/parse.h"
#include "navigation/chart.h"
#include "net/certificates.h"
#include "server/developer_access.h"
#include "server/game_server.h"
#include "server/lane_amendment.h"
#include "server/pace.h"
#include "server/web_routes.h"
#include "simulation/shipping/bot_tick.h"

namespace Korvane::Server {
namespace {

constexpr float TradersPlanningMs = 3;  // of a tick
constexpr std::string_view DrillFile = "arena_drill.txt";
constexpr std::string_view ArenaSeedFile = "arena_seed.txt";
// Further behind than this, the lost steps are given up and not made up for in a rush.
constexpr double MostLagSeconds = 1;

// With the lane edits that a developer staged, which the routes take from this start on.
//
// The game's own finder runs one search at a time and remembers nothing. The server's plans for
// all its captains at once, so it lets two searches run together and keeps routes and coarse
// distance fields: a round of 303 voyages from the 101 ports (bench_navigation's ServersSearches)
// takes 5.1 to 6.2 s without, and 2.1 to 2.9 s with, callgrind counting 245 and 132 billion
// instructions for eight rounds; that costs a second working set of 38 MB and 16 MB of fields.
// It keeps no table of step costs, as the game does not: on three busy cores a round took 1.6 and
// 2.1 s with one and 1.5 and 2.0 s without, callgrind counting 13% fewer instructions for each
// cell that a search expands but 0.2% fewer in all.
ChartPtr LoadServersChart(const Path& dataFolder) {
    const RouteFinderOptions finder{.LockFree = 2, .RouteCacheTtlS = 600, .GoalCacheMax = 32};
    std::vector<Wire::LaneEdit> edits = StagedLaneEdits(dataFolder / Store::FileName);
    const auto amend = [edits = std::move(edits)](const PortRegistry& ports, LaneFile& lanes) {
        if (edits.empty()) return;
        const int taken = AmendLanes(lanes, ports, edits);
        Log::Info("[Corridors] {0} of {1} staged lane edits taken", taken, edits.size());
    };
    return LoadChart(AssetsFolder(),
                     {.finder = finder, .dataFolder = dataFolder, .amendLanes = amend});
}

Net::WebServerOptions SocketOptions(const HostOptions& options,
                                    const std::atomic<int>& playersOnline) {
    Net::WebServerOptions sockets{
        .listen = options.listen,
        .certificateFile = options.certificateFile,
        .keyFile = options.keyFile,
        .route =
            [assets = AssetsFolder(), &playersOnline,
             uploads = ClipUploads{options.dataFolder / "clips", options.uploadToken}](
                const Net::WebRequest& request) {
                return AnswerRequest(request, assets, playersOnline, uploads);
            },
        .bodyLimit = [](std::string_view path) -> std::optional<std::size_t> {
            if (path == ClipUploadPath) return MostClipBytes;
            return std::nullopt;
        }};
    if (!options.certificateFile.empty()) return sockets;
    sockets.certificateFile = options.dataFolder / "server.crt";
    sockets.keyFile = options.dataFolder / "server.key";
    if (!exists(sockets.certificateFile) || !exists(sockets.keyFile)) {
        Net::CreateCertificate(sockets.certificateFile, sockets.keyFile, {options.listen.host});
    }
    return sockets;
}

// Lines are handled as they come, so that only their answers wait for the step; and a step's
// lines go out as soon as its commit is done, when the writer wakes the poll.
void HandleUntil(double time, Net::WebServer& sockets, GameServer& game) {
    const Clock& clock = Clock::System();
    do {
        for (const Net::ServerEvent& event : sockets.Poll(Max(time - clock.Seconds(), 0))) {
            game.Handle(event);
        }
        game.SettleIfCommitted();
    } while (clock.Seconds() < time);
}

}  // namespace

std::string MakeDeveloperCode(const Path& dataFolder) {
    create_directories(dataFolder);
    const FileLock lock(dataFolder / "server.lock", FileLock::Wait::No);
    if (!lock.Held()) {
        throw std::runtime_error("Stop the server in " + dataFolder.string() + " first");
    }
    Store store(dataFolder / Store::FileName);
    return DeveloperAccess(store).MakeCode();
}

void Serve(const HostOptions& options, const std::atomic<bool>& stop,
           const std::function<void(const Net::Endpoint&)>& listening) {
    create_directories(options.dataFolder);
    const FileLock lock(options.dataFolder / "server.lock", FileLock::Wait::No);
    if (!lock.Held()) {
        throw std::runtime_error("Another server is running in " + options.dataFolder.string());
    }
    PlanBudgetMs = TradersPlanningMs;

    std::atomic<int> playersOnline = 0;
    std::optional<Net::WebServer> sockets;
    GameServer game(
        {.chart = LoadServersChart(options.dataFolder),
         .databaseFile = options.dataFolder / Store::FileName,
         .seed = options.seed,
         .timeScale = options.timeScale},
        {.send = [&](Net::ConnectionId id,
                     std::string text) { sockets->Send(id, std::move(text)); },
         .close = [&](Net::ConnectionId id) { sockets->Close(id); },
         .sendAll = [&](std::vector<Net::Outgoing> mail) { sockets->Send(std::move(mail)); }});
    if (DevelopmentBuild) game.realm.sim.devLogFolder = options.dataFolder.string();
    // The drill's squadron, which the arena's players may be told to expect.
    game.realm.battles->arena.drillSquadron =
        TryReadFile(options.dataFolder / DrillFile).value_or("");
    // One seed for every arena battle, so that a battle can be measured again as the same fight.
    if (const auto seed = TryReadFile(options.dataFolder / ArenaSeedFile)) {
        const auto number = TryParseInt64(*seed);
        if (!number) throw std::runtime_error(Format("{0} holds no number", ArenaSeedFile));
        game.realm.battles->arena.seed = static_cast<std::uint64_t>(*number);
    }
    sockets.emplace(SocketOptions(options, playersOnline));
    game.realm.saver.whenWritten = [&sockets] { sockets->Wake(); };
    listening({options.listen.host, sockets->Port()});

    try {
        for (double due = Clock::System().Seconds(); !stop; due += StepSeconds) {
            HandleUntil(due, *sockets, game);
            const double lag = Clock::System().Seconds() - due;
            if (lag > MostLagSeconds) due += lag;
            game.StepAhead(lag * 1000);
            playersOnline = game.realm.roster.PresentCount();
        }
        game.AnnounceRestart();
        HandleUntil(0, *sockets, game);
    } catch (const std::exception& failure) {
        // Whatever failed, what the players did is not lost with it.
        const bool saved = game.SaveAll();
        throw std::runtime_error(
            Format("The server failed: {0}. {1}", failure.what(),
                   saved ? "The world was saved." : "The world could not be saved."));
    }
    if (!game.SaveAll()) throw std::runtime_error("The world could not be saved.");
    Log::Info("[Server] stopped after {0}", game.times.Summary());
}

}  // namespace Korvane::Server
