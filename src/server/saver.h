// Decides what is written when. All that a step's actions changed goes into one transaction at its
// end; everything else takes its turn within half a minute, a little in each step.
//
// The records are taken from the world as text while it stands still, on the realm's workers, and
// then written by a thread of the saver's while the step goes on to tell the players and the world
// goes on to its next lines; nothing that the step told them is sent before its transaction is
// done. One transaction at most is under way.
#pragma once

#include "server/captain_record.h"
#include "server/chat_room.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace Korvane {
class CaravanIndex;
class TaskPool;
class WorldSim;
struct PortData;
}  // namespace Korvane

namespace Korvane::Server {

class Roster;
class Store;
class Weather;

class Saver {
public:
    // The captains' records are taken on the threads of `workers`, or on this one with none.
    Saver(Store& storage, const WorldSim& world, const Weather& worldWeather, const Roster& players,
          ChatRoom& chatRoom, TaskPool& workers);
    ~Saver();

    // For a port in which something was done. Captains are marked by Player::unsaved.
    void Mark(const PortData& port);
    void MarkEverything();

    // Takes what is marked and what is due, and starts writing it; what it took is no longer
    // marked, so that what changes meanwhile is marked for the next. The one before is finished
    // first.
    void Begin(const CaravanIndex& caravans);
    // Returns once the writer holds the store, so that whatever this thread does with the store
    // from then on comes after the transaction, and reads what it wrote.
    void AwaitWriting();
    // Nothing is being written, or the writer is done, so that Finish will not wait.
    bool Written() const;
    // Waits until it is written. After a failure of the store it is all marked again; any other
    // is thrown.
    void Finish();
    void Commit();

    // The last Commit failed.
    bool Failing() const { return failing; }

    // Called on the writer's thread as each transaction ends, so that whoever waits for
    // Written need not keep looking. Set it before the first Begin.
    std::function<void()> whenWritten;

    // A record of the world's table, written in the next transaction with all that the step
    // changed; a later one of the same key replaces it. Live battles keep theirs so.
    void Put(std::string key, std::string record);

private:
    // All that one transaction writes, taken from the world.
    struct Batch {
        std::vector<CaptainRow> captains;
        std::vector<Shown> shown;  // of each of the captains, as they were taken
        std::set<int> ports;       // by index
        std::vector<std::pair<std::string, std::string>> records;  // of the world, by key
        ChatRoom::News chat;
        std::pair<int, int> counters;  // of ids and storms
        std::map<std::string, std::string> put;
    };

    void MarkWhatIsDue();
    bool CountersRanOn() const;
    Batch Take(const CaravanIndex& caravans);
    void Write(const Batch& batch);
    void Done(const Batch& batch);
    void MarkAgain(const Batch& batch);
    void WriteInTurn();
    void FoldTheLog();

    Store& store;
    const WorldSim& sim;
    const Weather& weather;
    const Roster& roster;
    ChatRoom& chat;
    TaskPool& takers;

    std::set<int> ports;  // by index
    std::map<std::string, std::string> put;
    double roundBegan;                  // real seconds
    int nextPort;                       // in this round of all the ports
    std::pair<int, int> savedCounters;  // of ids and storms
    bool failing = false;

    // Shared with the writer.
    mutable std::mutex mutex;
    std::condition_variable turn;
    std::optional<Batch> writing;
    std::exception_ptr error;  // of the last batch
    bool holding = false;      // the writer holds the store for the batch
    bool written = false;
    bool ending = false;
    bool foldFailing = false;  // the writer's own
    std::thread writer;
};

}  // namespace Korvane::Server
