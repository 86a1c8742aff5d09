/*
 * Saves the world in batches that a writer thread puts on the disk while the world goes on. Ports,
 * players and keyed records are marked as they change; Begin settles the batch before, copies what
 * is marked into finished records and hands them over, and Finish waits for the outcome. Success
 * updates what each player is known to have saved, and a StorageError marks the batch again for
 * the next try. The mutex guards the hand-over, and one batch is under way at a time.
 */
#include "server/saver.h"

#include "core/log.h"
#include "core/tasks.h"
#include "server/captain_record.h"
#include "server/chat_room.h"
#include "server/roster.h"
#include "server/shown.h"
#include "server/weather.h"
#include "server/world_record.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"

namespace Korvane::Server {
namespace {

// Short of half a minute by the time that a round takes.
constexpr double RoundSeconds = 25;
// At 3 a step, a world of 100 ports is marked over 34 steps, which spreads a round's work.
constexpr int PortsPerStep = 3;
constexpr int IdleCaptainsPerStep = 10;

}  // namespace

// nextPort begins past the last port, so the first round of ports starts after RoundSeconds and
// not at once.
Saver::Saver(Store& storage, const WorldSim& world, const Weather& worldWeather,
             const Roster& players, ChatRoom& chatRoom, TaskPool& workers)
    : store(storage),
      sim(world),
      weather(worldWeather),
      roster(players),
      chat(chatRoom),
      takers(workers),
      roundBegan(world.clock.RealSeconds()),
      nextPort(Count(world.ports)),
      savedCounters(world.idSeq, worldWeather.stormSeq),
      writer([this] { WriteInTurn(); }) {
    store.DeferCheckpoints();
}

Saver::~Saver() {
    {
        // Set under the lock, or the writer could test its condition, miss the notice and sleep
        // for good while join waits. It leaves without a batch that it has not begun, so Commit
        // first if that must be kept.
        const std::lock_guard lock(mutex);
        ending = true;
    }
    turn.notify_all();
    writer.join();
}

void Saver::Mark(const PortData& port) {
    ports.insert(port.index);
}

void Saver::Put(std::string key, std::string record) {
    put[std::move(key)] = std::move(record);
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
        // A settled save moves savedAt on, so 25 idle captains due at once are served 10, 10 and 5
        // over three steps.
        if (now < player->savedAt + RoundSeconds) continue;
        player->unsaved = true;
        if (++marked == IdleCaptainsPerStep) break;
    }
}

void Saver::Begin(const CaravanIndex& caravans) {
    Finish();
    MarkWhatIsDue();
    const auto isUnsaved = [](const auto& entry) { return entry.second->unsaved; };
    // While saving fails, a batch is written even with nothing marked, so that the recovery is
    // noticed.
    if (ports.empty() && put.empty() && !failing && !CountersRanOn() &&
        std::ranges::none_of(roster.All(), isUnsaved)) {
        return;
    }
    Batch batch = Take(caravans);
    {
        const std::lock_guard lock(mutex);
        writing = std::move(batch);
        holding = false;
        written = false;
    }
    turn.notify_all();
}

void Saver::AwaitWriting() {
    std::unique_lock lock(mutex);
    // A transaction that fails before its body runs does not set holding, so written must end the
    // wait too.
    turn.wait(lock, [this] { return !writing || holding || written; });
}

bool Saver::Written() const {
    const std::lock_guard lock(mutex);
    // True after a failed write as well; Finish finds out which it was.
    return !writing || written;
}

void Saver::Commit() {
    Begin(CaravanIndex(sim));
    Finish();
}

void Saver::Finish() {
    std::unique_lock lock(mutex);
    if (!writing) return;
    turn.wait(lock, [this] { return written; });
    // The writer is done with the batch once it sets written, so it can be moved out here even
    // while the writer folds the log.
    const Batch batch = *std::exchange(writing, std::nullopt);
    const std::exception_ptr failure = std::exchange(error, nullptr);
    lock.unlock();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const StorageError& storage) {
            if (!std::exchange(failing, true))
                Log::Error("[Server] cannot save: {0}", storage.what());
            MarkAgain(batch);
            return;
        }
    }
    if (std::exchange(failing, false)) Log::Info("[Server] saving works again");
    Done(batch);
}

Saver::Batch Saver::Take(const CaravanIndex& caravans) {
    // The marks are emptied as they are taken, so a port marked from here on belongs to the next
    // batch.
    Batch batch{.ports = std::exchange(ports, {}),
                .chat = chat.Unsaved(),
                .counters = {sim.idSeq, weather.stormSeq},
                .put = std::exchange(put, {})};
    std::vector<Player*> unsaved;
    for (const auto& [id, player] : roster.All()) {
        if (player->unsaved) unsaved.push_back(player.get());
    }
    std::vector<const PortState*> marked;
    for (const int index : batch.ports) {
        if (const PortState* state = sim.stateOfPort[index]) marked.push_back(state);
    }
    // Each record is its own, so they are taken side by side: the captains, the ports, and last
    // the world, always, since a captain's record holds days and ids that must not lie in the
    // world's future.
    const int captains = Count(unsaved);
    batch.captains.resize(unsaved.size());
    batch.shown.resize(unsaved.size());
    batch.records.resize(marked.size() + 1);
    // Each index fills its own element, sized beforehand, so no lock is needed. With 2 captains
    // and 3 ports there are 6 indices: 0 and 1 are the captains, 2 to 4 the ports, and 5 the
    // world, in records[3].
    takers.ForEach(captains + Count(batch.records), [&](int index) {
        if (index < captains) {
            Player& player = *unsaved[index];
            // As text, so that the writer has only the store to mind.
            batch.captains[index] = RowOf(player, caravans.Of(*player.captain));
            // Taken with the row, so that Done can note what is on the disk and not what he has
            // become since. The reporter compares against it.
            batch.shown[index] = ShownOf(sim, player, caravans);
        } else if (const int port = index - captains; port < Count(marked)) {
            batch.records[port] = {PortKey(*marked[port]->port), PortRecordText(*marked[port])};
        } else {
            batch.records[port] = {std::string(WorldKey), WorldRecordText(sim, weather)};
        }
    });
    for (Player* player : unsaved) {
        player->unsaved = false;
    }
    return batch;
}

void Saver::Write(const Batch& batch) {
    store.Transaction([&] {
        {
            const std::lock_guard lock(mutex);
            holding = true;
        }
        turn.notify_all();
        for (const CaptainRow& row : batch.captains) {
            store.UpdateCaptain(row);
        }
        for (const auto& [key, record] : batch.records) {
            store.PutWorldRecord(key, record);
        }
        for (const auto& [key, record] : batch.put) {
            store.PutWorldRecord(key, record);
        }
        ChatRoom::Write(store, batch.chat);
    });
}

// What changed since the records were taken has been marked again, for the next transaction.
void Saver::Done(const Batch& batch) {
    savedCounters = batch.counters;
    chat.Saved(batch.chat);
    for (std::size_t index = 0; index < batch.captains.size(); ++index) {
        const CaptainRow& captain = batch.captains[index];
        const auto* player = Find(roster.All(), captain.id);
        // He may have been deleted while his row was being written.
        if (!player) continue;
        (*player)->saved = batch.shown[index];
        (*player)->savedAt = sim.clock.RealSeconds();
        (*player)->savedAfloat = captain.afloat;
    }
}

// For the next try. The chat stays unsaved until a transaction takes it.
void Saver::MarkAgain(const Batch& batch) {
    ports.insert(batch.ports.begin(), batch.ports.end());
    // Unless a newer record of the key has come meanwhile.
    put.insert(batch.put.begin(), batch.put.end());
    for (const CaptainRow& captain : batch.captains) {
        if (const auto* player = Find(roster.All(), captain.id)) (*player)->unsaved = true;
    }
}

void Saver::WriteInTurn() {
    std::unique_lock lock(mutex);
    while (true) {
        // A written batch stays in place until Finish takes it, and without the test of written it
        // would be written again.
        turn.wait(lock, [this] { return ending || (writing && !written); });
        if (ending) return;
        Batch& batch = *writing;
        lock.unlock();
        // Carried to the thread that calls Finish, since an exception that left this one would end
        // the program.
        std::exception_ptr failure;
        try {
            Write(batch);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        error = failure;
        written = true;
        turn.notify_all();
        // While the step that waited for the commit goes on.
        lock.unlock();
        if (whenWritten) whenWritten();
        FoldTheLog();
        lock.lock();
    }
}

// foldFailing is touched on the writer's thread alone, so it needs no lock, and it keeps a lasting
// failure to one line in the log.
void Saver::FoldTheLog() {
    try {
        store.Checkpoint();
        foldFailing = false;
    } catch (const StorageError& failure) {
        // What was committed is kept in the log all the same; the next commit says whether the
        // disk can still be written.
        if (!std::exchange(foldFailing, true))
            Log::Error("[Server] cannot fold the log into the world's file: {0}", failure.what());
    }
}

bool Saver::CountersRanOn() const {
    // Measured from the last committed values. If IdsAhead were 100, a counter saved at 1000 would
    // call for a save at 1050, even with nothing marked.
    constexpr int MostUnsaved = IdsAhead / 2;
    return sim.idSeq - savedCounters.first >= MostUnsaved ||
           weather.stormSeq - savedCounters.second >= MostUnsaved;
}

}  // namespace Korvane::Server
