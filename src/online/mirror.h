// The server's last word on everything about the player. Lines are filed here as they come, in any
// number and order; once a frame RemoteWorld::ApplyTo copies what is new into the world. What the
// world has no place for, the screens read from here (see Remote::State).
#pragma once

#include "core/ordered_map.h"
#include "online/coin_table.h"
#include "online/fleet_report.h"
#include "protocol/captain_lines.h"
#include "protocol/caravan_line.h"
#include "protocol/fleet_lines.h"
#include "protocol/palace_lines.h"
#include "protocol/people_lines.h"
#include "protocol/port_lines.h"
#include "protocol/quest_lines.h"
#include "protocol/reputation_line.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace Korvane {

class Dispatcher;

// The last line of one kind, and whether the world has yet to see it.
template <class Record>
class Latest {
public:
    void Set(Record next) {
        record = std::move(next);
        dirty = true;
    }
    void Clear() { *this = {}; }

    // The line, the first time it is asked for; else null.
    const Record* TakeNew() { return std::exchange(dirty, false) ? &*record : nullptr; }

    explicit operator bool() const { return record.has_value(); }
    const Record& operator*() const { return *record; }
    const Record* operator->() const { return &*record; }

private:
    std::optional<Record> record;
    bool dirty = false;
};

// The player's standing orders for battle, each 0..2.
struct BattleDoctrine {
    int BattleStance = 1;
    int BattleForm = 0;
    int BattleFire = 0;
};

// What a new sign-in forgets, since it may be another captain who is played next.
struct SignInMirror {
    std::optional<Wire::Titles> titles;
    // Only a whole title line tells the fame, and a short one after it takes nothing back.
    Latest<Wire::Standing> standing;
    bool ttlExt = false;  // a title line has told the fame
    Latest<Wire::Fame> fame;
    Latest<Wire::Debt> debt;
    Latest<Wire::Law> law;
    Latest<Wire::Jobs> jobs;
    Latest<Wire::Cards> cards;
    Latest<Wire::Caravans> caravans;
    int64_t chatId = 0;  // the player's, as a "me" line of this sign-in told it

    std::array<Latest<Wire::QuestBoard>, size_t(QBoard::CrownRegion) + 1> boards;
    Latest<Wire::PalaceProgress> palaceProgress;
    Latest<Wire::Sighting> sighting;
    std::vector<DiscCard> logbook;

    // Both grow line by line.
    std::map<std::string, std::string, std::less<>> portFlags;
    OrderedMap<std::string, int> portLevels;
    bool portsDirty = true;
};

struct Mirror : SignInMirror {
    FleetReport fleet;
    bool fleetDirty = false;
    Latest<std::vector<Wire::ContactRow>> contactRows;
    Latest<Wire::Route> route;
    Latest<Wire::SpeedFactors> speed;
    double SpdAt = 0;  // real time at which `speed` came
    CoinTable coins;

    Latest<Wire::State> state;
    std::vector<Wire::Decoration> decoRows;
    Latest<Wire::ReserveShips> reserve;
    int resCap = -1;  // as the last reserve line of this connection told it
    Latest<Wire::YardOrders> orders;
    Latest<Wire::HiredCaptains> captains;
    std::vector<Wire::QuestCargoRow> QuestCargo;

    Latest<Wire::Identity> me;
    Latest<Wire::Reputation> reputation;
    BattleDoctrine doctrine;

    Latest<Wire::Market> market;
    Latest<Wire::Candidates> candidates;
    Latest<Wire::Tavern> tavern;
    Latest<Wire::Rumors> rumors;
    Latest<Wire::KnownPorts> known;
    Latest<Wire::VisitedPorts> visited;
    std::optional<Wire::Governor> GovData;
    Wire::PortLock portLock;

    Latest<Wire::Palace> PalaceF;
    std::optional<Wire::Guild> GuildF;
    Wire::Marques marques;

    // Has the dispatcher file its lines here. The mirror must stay where it is.
    void Listen(Dispatcher& dispatcher);

    void ResetForSignIn();
    // Keeps only what belongs to this run and not to the server: the doctrine and the pace.
    void Reset();
};

}  // namespace Korvane
