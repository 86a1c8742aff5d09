#include "server/saver.h"

#include "core/log.h"
#include "server/captain_record.h"
#include "server/chat_room.h"
#include "server/roster.h"
#include "server/weather.h"
#include "server/world_record.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

// Short of half a minute by the time that a round takes.
constexpr double RoundSeconds = 25;
constexpr int PortsPerStep = 3;
constexpr int IdleCaptainsPerStep = 10;

}  // namespace

Saver::Saver(Store& storage, const WorldSim& world, const Weather& worldWeather,
             const Roster& players, ChatRoom& chatRoom)
    : store(storage),
      sim(world),
      weather(worldWeather),
      roster(players),
      chat(chatRoom),
      roundBegan(world.clock.RealSeconds()),
      nextPort(Count(world.ports)),
      savedCounters(world.idSeq, worldWeather.stormSeq) {}

void Saver::Mark(const PortData& port) {
    ports.insert(port.index);
}

void Saver::MarkEverything() {
    for (const PortData& port : sim.ports) {
        Mark(port);
    }
    for (const auto& [id, player] : roster.All()) {
        player->unsaved = true;
    }
}

void Saver::MarkWhatIsDue() {
    const double now = sim.clock.RealSeconds();
    if (now >= roundBegan + RoundSeconds) {
        roundBegan = now;
        nextPort = 0;
    }
    for (int marked = 0; marked < PortsPerStep && nextPort < Count(sim.ports); ++marked) {
        ports.insert(nextPort++);
    }
    int marked = 0;
    for (const auto& [id, player] : roster.All()) {
        if (now < player->savedAt + RoundSeconds) continue;
        player->unsaved = true;
        if (++marked == IdleCaptainsPerStep) break;
    }
}

void Saver::Commit() {
    MarkWhatIsDue();
    const auto isUnsaved = [](const auto& entry) { return entry.second->unsaved; };
    if (ports.empty() && !failing && !CountersRanOn() &&
        std::ranges::none_of(roster.All(), isUnsaved)) {
        return;
    }
    const std::pair counters(sim.idSeq, weather.stormSeq);
    try {
        store.Transaction([this] { Write(); });
    } catch (const StorageError& error) {
        if (!std::exchange(failing, true)) Log::Error("[Server] cannot save: {0}", error.what());
        return;
    }
    if (std::exchange(failing, false)) Log::Info("[Server] saving works again");
    savedCounters = counters;
    ports.clear();
    chat.Saved();
    for (const auto& [id, player] : roster.All()) {
        if (std::exchange(player->unsaved, false)) player->savedAt = sim.clock.RealSeconds();
    }
}

bool Saver::CountersRanOn() const {
    constexpr int MostUnsaved = IdsAhead / 2;
    return sim.idSeq - savedCounters.first >= MostUnsaved ||
           weather.stormSeq - savedCounters.second >= MostUnsaved;
}

void Saver::Write() {
    for (const auto& [id, player] : roster.All()) {
        if (!player->unsaved) continue;
        const CaptainRow row = RowOf(sim, *player);
        store.UpdateCaptain(row);
        player->savedAfloat = row.afloat;
    }
    for (const int index : ports) {
        if (const PortState* state = sim.stateOfPort[index]) SavePort(store, *state);
    }
    // Always, since a captain's record holds days and ids that must not lie in the world's future.
    SaveWorld(store, sim, weather);
    chat.Save();
}

}  // namespace Korvane::Server
