// A human's captain while the server has him in memory: played, sailing on alone, or kept for the
// sake of his caravans.
#pragma once

#include "core/ordered_map.h"
#include "model/captain.h"
#include "navigation/course.h"
#include "navigation/fog_grid.h"
#include "navigation/pier_plan.h"
#include "protocol/line.h"
#include "protocol/snapshot_line.h"
#include "server/journal.h"
#include "server/shown.h"
#include "server/store.h"

#include <functional>
#include <map>

namespace Korvane {
struct Seat;
}

namespace Korvane::Server {

enum class StormOrder { ByClass, HeaveTo, PushThrough };

// What only the server keeps of a captain.
struct Profile {
    int stance = 1;  // these three are his doctrine for battle
    int form = 0;
    int fire = 0;
    int formation = 0;  // in which his ships sail
    StormOrder stormRule = StormOrder::ByClass;
    IdSet clothes;                            // bought; keys of AvatarCatalog
    OrderedMap<std::string, double> avgCost;  // paid for a unit held, by good id; not rounded
    std::vector<std::int64_t> muted;          // captains' numbers
    std::vector<JournalNote> journal;         // the oldest first
    OrderedMap<std::string, double> quoted;   // the game day of the last prices seen, by port id
    OrderedMap<std::string, int> tipsDay;     // the game day of the last hot tips, by good id
};

// What his seat holds beyond his record, for the times when he has no seat.
struct SeatRecord {
    std::vector<std::string> knownPorts;
    std::string lastPort;
    std::string destination;
    float heading = 0;
    float throttle = 0;
    Course route;
    int autoMode = 0;
    // Of his QuestState. The boards are made again when he asks, and the lookout looks again.
    std::set<std::string> offersTaken;
    int offersDay = 0;
    int researchShown = 0;
    std::vector<DiscCard> logbook;  // entries that no client has been sent
};

// The fog of war, with its wire form made only when it is asked for.
class PlayerFog {
public:
    void Look(Vec2 position, float radius);
    // Clears the coasts round the ports that he knows, so that his first chart is not blank.
    void ChartKnownPorts(const Seat& seat);
    const std::string& Encoded();
    // Throws ParseError.
    void Decode(std::string_view text);

private:
    FogGrid grid;
    std::optional<Vec2> lookedFrom;
    std::string encoded;  // empty when stale
};

// A course that waits for the player to say that he will risk it.
struct RiskyVoyage {
    std::string seq;
    const PortData* port = nullptr;
    const PortData* dock = nullptr;  // where the fleet waits for his word; null at sea
    Vec2 from{0};
    Course route;
    PlanBasis basis;  // what it was plotted for
};

// Everything that starts afresh with each connection.
struct Client {
    std::function<void(std::string)> send;

    std::int64_t snapshots = 0;
    int warnings = 0;
    std::optional<RiskyVoyage> riskyVoyage;
    PierPlanner pierPlanner;  // of the voyage out of port that he has asked for

    // What he has been told, and the steps at which he is next told more.
    std::map<std::string_view, std::string> lastLines;  // by key
    const PortData* dock = nullptr;
    std::optional<Course> route;
    std::optional<std::pair<std::int64_t, int>> weatherTiles;  // the field's step, the centre tile
    std::int64_t stateDue = 0;
    // What this step sends him, as the reporter decided before the save.
    struct Due {
        bool snapshot = false;
        bool second = false;  // the lines that change at most once a second
        bool block = false;
    } due;
    bool hasNews = false;  // a notice has gone out, so something has changed
    bool wantsChatHistory = false;
};

struct Player {
    // What others know him by, at sea and in the chat.
    int Number() const { return Wire::FirstHumanContact + static_cast<int>(id); }

    // These three do nothing while he is absent.
    template <class Record>
    void Send(const Record& record) const {
        if (client) client->send(Wire::Write(record));
    }
    void SendIfChanged(std::string_view key, const std::string& line);
    template <class Record>
    void SendIfChanged(const Record& record) {
        SendIfChanged(Record::Key, Wire::Write(record));
    }

    // Has him saved and sent a full block at the end of this step.
    void MarkChanged();

    CaptainId id = 0;
    AccountId account = 0;
    CaptainPtr captain;
    Profile profile;
    PlayerFog fog;

    Seat* seat = nullptr;  // null once he is out of the world
    SeatRecord seatRecord;
    std::optional<Client> client;  // none while he is absent; with one he has a seat

    StormOrder stormMode = StormOrder::ByClass;  // his choice for the storm that he is in
    int weatherFlags = 0;                        // of WeatherNet::Flag

    bool unsaved = false;
    Shown saved;               // as his lines would have shown him when he was last saved
    bool savedAfloat = false;  // see CaptainRow::afloat
    double savedAt = 0;        // real seconds
};

}  // namespace Korvane::Server
