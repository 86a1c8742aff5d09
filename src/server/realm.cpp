#include "server/realm.h"

#include "core/tasks.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "server/heavy_weather.h"
#include "server/helm.h"
#include "server/pace.h"
#include "server/placed_fleets.h"
#include "server/port_growth.h"
#include "server/server_actions.h"
#include "server/standing.h"
#include "server/trade_intel.h"
#include "server/world_record.h"
#include "simulation/core/human_tick.h"
#include "simulation/core/startup.h"
#include "simulation/core/tick.h"
#include "simulation/player/caravan.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane::Server {
namespace {

// A sped-up world takes several ticks to a step, so that fleets still keep off the land.
constexpr float LongestTickSeconds = 0.2f;

WorldSim& OnClock(WorldSim& sim, const Clock* clock) {
    sim.clock.real = clock;
    return sim;
}

}  // namespace

int DefaultWorkerCount() {
    constexpr int MostWorkers = 4;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return Clamp(cores - 1, 0, MostWorkers);
}

Realm::Realm(const RealmOptions& options)
    : workers(options.workerCount),
      store(options.databaseFile),
      sim(options.chart, options.seed),
      weather(options.chart->grid, OnClock(sim, options.clock).clock, options.seed),
      roster(sim, store),
      chat(store, roster, *options.clock),
      saver(store, sim, weather, roster, chat, workers),
      timeScale(options.timeScale),
      reporter(sim, weather, options.timeScale, workers) {
    if (options.routeSearches) sim.shipping->tasks = options.routeSearches;
    BindServerActions(actions, roster, chat);
    LoadWorld(store, sim, weather);
    GrowPorts(sim);
    Init(sim);
    JoinPlacedFleets(store, sim);
    roster.LoadAfloat();
    auto gateway = std::make_unique<LiveBattles>(
        sim, roster, store, saver, options.battleTurns ? *options.battleTurns : TaskPool::Shared());
    battles = gateway.get();
    sim.shipping->gateway = std::move(gateway);
    battles->Restore();
}

Captain* Realm::FleetNumbered(std::int64_t number) {
    if (Player* human = roster.WithNumber(number))
        return human->seat ? human->captain.get() : nullptr;
    if (number <= 0 || number >= Wire::FirstHumanContact) return nullptr;
    return const_cast<Captain*>(reporter.Shown().Numbered(static_cast<int>(number)));
}

Refusal Realm::Act(Player& player, const Wire::Action& action) {
    if (saver.Failing()) return "The server cannot save just now. Try again later.";
    // The rules go by his record, which follows a helm order into or out of port only in a tick.
    if (Port(sim, player.captain->dockedPort) != player.seat->Current) {
        TickHuman(sim, *player.seat, 0, 0);
    }
    // Whatever the answer: even a refused resupply keeps the shot that it bought.
    player.MarkChanged();
    if (const PortData* port = Port(sim, player.captain->dockedPort)) saver.Mark(*port);
    NoteQuote(sim, player);
    const QuestsSeen quests = SeeQuests(*player.captain);
    Refusal refusal = actions.Run({sim, *player.seat}, action);
    NoteQuests(sim, player, quests, action);
    return refusal;
}

void Realm::Step() {
    StepOn();
    Settle();
}

void Realm::StepOn() {
    Settle();
    const float seconds = static_cast<float>(StepSeconds) * timeScale;
    const int ticks = CeilToInt(seconds / LongestTickSeconds);
    for (int tick = 0; tick < ticks; ++tick) {
        Advance(seconds / static_cast<float>(ticks));
    }
    if (++steps % StepsPerSecond == 0) {
        GrowPorts(sim);
        roster.TendAbsent();
    }
    const CaravanIndex caravans(sim);
    underway = true;
    if (saver.Failing()) return TryToSave(caravans);
    // The players are told while the records are written, and nothing told is sent before it
    // is saved; so whoever is about to be shown a change is saved with this step.
    reporter.Plan(roster, steps, caravans);
    saver.Begin(caravans);
    try {
        reporter.Report(roster, steps, caravans);
    } catch (...) {
        underway = false;
        saver.Finish();
        throw;
    }
    saver.AwaitWriting();
}

void Realm::Settle() {
    if (!std::exchange(underway, false)) return;
    saver.Finish();
    SendChatHistories();
}

// Since the last save failed, nothing that the world has done since can be known to be kept, and
// what the players were told in that step waits with it; so they are told nothing more until a
// save works, and then each is told the world afresh.
void Realm::TryToSave(const CaravanIndex& caravans) {
    saver.Begin(caravans);
    saver.Finish();
    if (saver.Failing()) return;
    for (const auto& [id, player] : roster.All()) {
        if (player->client) player->client->stateDue = 0;
    }
}

void Realm::Advance(float seconds) {
    weather.Update();
    for (const auto& [id, player] : roster.All()) {
        if (!player->seat) continue;
        TakePierPlan(*player);
        BanAttacker(*player->seat);
        MeetWeather(weather, *player, seconds);
    }
    Update(sim, seconds);
}

void Realm::SendChatHistories() {
    for (const auto& [id, player] : roster.All()) {
        if (player->client && std::exchange(player->client->wantsChatHistory, false)) {
            player->client->send(chat.HistoryFor(*player));
        }
    }
}

}  // namespace Korvane::Server
