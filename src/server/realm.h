// The one shared world with everything that the server adds to it, and its step. It knows players
// but no connections.
#pragma once

#include "core/tasks.h"
#include "protocol/actions.h"
#include "server/chat_room.h"
#include "server/live_battles.h"
#include "server/reporter.h"
#include "server/roster.h"
#include "server/saver.h"
#include "server/weather.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {

// A few, and fewer on a small machine, where the world's thread needs its core.
int DefaultWorkerCount();

struct RealmOptions {
    std::shared_ptr<const Chart> chart;
    Path databaseFile;
    int seed = SimSeed;  // of a new world
    float timeScale = 1;
    const Clock* clock = &Clock::System();
    TaskPool* routeSearches = nullptr;  // null for the shared pool
    TaskPool* battleTurns = nullptr;    // the same
    // That make the records and the players' news at each step; with none, the world's thread
    // makes them.
    int workerCount = DefaultWorkerCount();
};

class Realm {
    // They make the step's records and the players' news while the world stands still. First, so
    // that they outlast whatever they are given.
    TaskPool workers;

public:
    // Loads the world, or makes a new one. Throws StorageError.
    explicit Realm(const RealmOptions& options);

    // Runs the action at once. Its effect is safe after the first Step that leaves `saver` not
    // failing, and must not be acknowledged before.
    [[nodiscard]] Refusal Act(Player& player, const Wire::Action& action);

    // Moves the world on, saves, and tells the players. While saving fails the world goes on, but
    // nobody is told anything of it: nothing may be shown that a crash would take back.
    void Step();
    // The same in two halves, so that the world's thread need not wait for the disk: StepOn
    // settles the step before if it has not been, moves the world on, and tells the players while
    // it starts to save; what they are told must wait until Settle has found it saved, and the
    // store may be used meanwhile. Settle waits for the save, unless Committed.
    void StepOn();
    void Settle();
    bool Underway() const { return underway; }
    bool Committed() const { return saver.Written(); }

    // A fleet by the number that the players see it by; null when none is at sea under it.
    Captain* FleetNumbered(std::int64_t number);

    Store store;
    WorldSim sim;
    Weather weather;
    Roster roster;
    ChatRoom chat;
    Saver saver;
    LiveBattles* battles;  // the world's gateway to battle

private:
    void TryToSave(const CaravanIndex& caravans);
    void Advance(float seconds);
    void SendChatHistories();

    float timeScale;
    ActionDispatcher actions;
    Reporter reporter;
    std::int64_t steps = 0;
    bool underway = false;  // a step that is not yet settled
};

}  // namespace Korvane::Server
