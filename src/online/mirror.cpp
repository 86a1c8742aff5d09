/*
 * Keeps a copy of what the server has told, by binding handlers for its records to the fields of
 * Mirror. Listen registers them in groups; after that the dispatcher writes what it reads straight
 * into the mirror. The handlers hold references to the mirror, so it must outlive them and stay at
 * its address, and Reset keeps to that by assigning in place. Switches given to OnLine are also
 * held by reference and looked at for each line, so turning one takes effect from the next line.
 */
#include "online/mirror.h"

#include "online/dispatcher.h"
#include "online/switches.h"
#include "protocol/command_lines.h"

namespace Korvane {
namespace {

constexpr size_t MostDecoRows = 32;
constexpr size_t MostLogbookCards = 20;
constexpr size_t MostPorts = 4096;

template <class Record>
auto Into(Latest<Record>& latest) {
    return [&latest](Record record) { latest.Set(std::move(record)); };
}

template <class Map, class Value>
void SetForPort(Map& map, const std::string& port, const Value& value) {
    // At the limit new ports are turned away while those already in the map can still change, so
    // the map does not grow past 4096 entries.
    if (map.size() < MostPorts || map.contains(port)) map[port] = value;
}

void ListenToVoyage(Mirror& mirror, Dispatcher& dispatcher) {
    dispatcher.OnMessage<Wire::Coins>(
        [&](Wire::Coins line) { mirror.coins.Apply(std::move(line)); });
    dispatcher.OnMessage<Wire::Route>([&](Wire::Route line) {
        // With RouteNet off the message is still used up, because OnMessage takes whatever bears
        // its key.
        if (Remote::RouteNet) mirror.route.Set(std::move(line));
    });
}

void ListenToFleet(Mirror& mirror, Dispatcher& dispatcher) {
    dispatcher.OnLine<Wire::State>(Into(mirror.state));
    dispatcher.OnLine<Wire::ReserveShips>(
        [&](Wire::ReserveShips line) {
            // Has to be read before the move hands the line over.
            mirror.resCap = line.capacity;
            mirror.reserve.Set(std::move(line));
        },
        Remote::ReserveNet);
    dispatcher.OnLine<Wire::YardOrders>(Into(mirror.orders));
    dispatcher.OnLine<Wire::Decoration>([&](Wire::Decoration line) {
        // Rows add up over the lines instead of replacing each other; once 32 are held, further
        // ones are dropped.
        if (mirror.decoRows.size() < MostDecoRows) mirror.decoRows.push_back(std::move(line));
    });
    dispatcher.OnMessage<Wire::HiredCaptains>(Into(mirror.captains));
    // As a line, this also takes a message that is nothing else.
    dispatcher.OnLine<Wire::Caravans>(Into(mirror.caravans));
    dispatcher.OnLine<Wire::Doctrine>([&](const Wire::Doctrine& line) {
        // What the line leaves out keeps its value: one with only a fire order changes BattleFire
        // alone.
        BattleDoctrine& doctrine = mirror.doctrine;
        doctrine = {line.stance.value_or(doctrine.BattleStance),
                    line.form.value_or(doctrine.BattleForm),
                    line.fire.value_or(doctrine.BattleFire)};
    });
}

void ListenToCaptain(Mirror& mirror, Dispatcher& dispatcher) {
    dispatcher.OnLine<Wire::Identity>([&](Wire::Identity line) {
        // An id of 0 or less does not overwrite the one already held.
        if (Remote::O45MeShips && line.chatId > 0) mirror.chatId = line.chatId;
        mirror.me.Set(std::move(line));
    });
    dispatcher.OnLine<Wire::Titles>(
        [&](Wire::Titles line) {
            // A line without a standing leaves the last standing and ttlExt as they are.
            if (line.standing) {
                mirror.ttlExt = true;
                mirror.standing.Set(*line.standing);
            }
            mirror.titles = std::move(line);
        },
        Remote::TitleNet);
    dispatcher.OnLine<Wire::Fame>(Into(mirror.fame), Remote::QuestNet);
    dispatcher.OnLine<Wire::Debt>(Into(mirror.debt), Remote::QuestNet);
    dispatcher.OnLine<Wire::Law>(Into(mirror.law));
    dispatcher.OnMessage<Wire::Reputation>(Into(mirror.reputation));
}

void ListenToQuests(Mirror& mirror, Dispatcher& dispatcher) {
    dispatcher.OnLine<Wire::Jobs>(Into(mirror.jobs), Remote::QuestNet);
    dispatcher.OnLine<Wire::Cards>(Into(mirror.cards), Remote::QuestNet);
    dispatcher.OnLine<Wire::PalaceProgress>(Into(mirror.palaceProgress), Remote::QuestNet);
    dispatcher.OnLine<Wire::Sighting>(Into(mirror.sighting), Remote::QuestNet);
    dispatcher.OnLine<Wire::QuestBoard>(
        [&](Wire::QuestBoard line) {
            // Each board has a slot of its own. It is picked before the move, since the index is
            // read from the line.
            Latest<Wire::QuestBoard>& board = mirror.boards[size_t(line.board)];
            board.Set(std::move(line));
        },
        Remote::QuestNet);
    dispatcher.OnLine<Wire::LogbookEntry>(
        [&](Wire::LogbookEntry line) {
            if (mirror.logbook.size() < MostLogbookCards) {
                mirror.logbook.push_back(std::move(line.card));
            }
        },
        Remote::QuestNet);
    dispatcher.OnLine<Wire::QuestCargo>(
        [&](Wire::QuestCargo line) { mirror.QuestCargo = std::move(line.rows); });
}

void ListenToPorts(Mirror& mirror, Dispatcher& dispatcher) {
    dispatcher.OnLine<Wire::Market>(Into(mirror.market));
    dispatcher.OnLine<Wire::Candidates>(Into(mirror.candidates));
    dispatcher.OnLine<Wire::Tavern>(Into(mirror.tavern));
    dispatcher.OnLine<Wire::Rumors>(Into(mirror.rumors));
    dispatcher.OnLine<Wire::KnownPorts>(Into(mirror.known));
    dispatcher.OnLine<Wire::VisitedPorts>(Into(mirror.visited));
    dispatcher.OnLine<Wire::Governor>(
        [&](Wire::Governor line) { mirror.GovData = std::move(line); });
    dispatcher.OnLine<Wire::PortFlags>([&](const Wire::PortFlags& line) {
        // Only the ports named here are touched; the others keep the flag they were last given.
        for (const auto& [port, nation] : line.nations) {
            SetForPort(mirror.portFlags, port, nation);
        }
        mirror.portsDirty = true;
    });
    dispatcher.OnLine<Wire::PortLevels>([&](const Wire::PortLevels& line) {
        for (const auto& [port, level] : line.levels) {
            SetForPort(mirror.portLevels, port, level);
        }
        mirror.portsDirty = true;
    });
}

void ListenToHerald(Mirror& mirror, Dispatcher& dispatcher) {
    dispatcher.OnLine<Wire::Palace>(Into(mirror.PalaceF), Remote::HeraldOn);
    dispatcher.OnLine<Wire::Guild>([&](Wire::Guild line) { mirror.GuildF = std::move(line); },
                                   Remote::HeraldOn);
    dispatcher.OnLine<Wire::Marques>([&](Wire::Marques line) { mirror.marques = std::move(line); },
                                     Remote::HeraldOn);
    dispatcher.OnLine<Wire::PortLock>(
        [&](Wire::PortLock line) {
            // A level of 0 or less leaves the level held so far for that port.
            if (line.level > 0) {
                SetForPort(mirror.portLevels, line.port, line.level);
                mirror.portsDirty = true;
            }
            mirror.portLock = std::move(line);
        },
        Remote::HeraldOn);
    // A lock lasts only while full blocks repeat it: one without a usable lock line, which is
    // every one while HeraldOn is off, lifts it. Partial blocks leave it alone.
    dispatcher.OnLacking(Wire::PortLock::Key, [&] {
        mirror.portLock.locked = false;
        mirror.portLock.why.clear();
    });
}

}  // namespace

void Mirror::Listen(Dispatcher& dispatcher) {
    ListenToVoyage(*this, dispatcher);
    ListenToFleet(*this, dispatcher);
    ListenToCaptain(*this, dispatcher);
    ListenToQuests(*this, dispatcher);
    ListenToPorts(*this, dispatcher);
    ListenToHerald(*this, dispatcher);
}

void Mirror::ResetForSignIn() {
    // The cast limits the assignment to the base, so that only SignInMirror's fields go back to
    // their defaults and the rest of the mirror stays.
    static_cast<SignInMirror&>(*this) = {};
}

void Mirror::Reset() {
    // The doctrine and the measured pace are carried over. The fresh fleet has a snapSeq of 0, so
    // its first snapshot is not measured against one from before the reset.
    Mirror fresh;
    fresh.doctrine = doctrine;
    fresh.fleet.pace = fleet.pace;
    *this = std::move(fresh);
}

}  // namespace Korvane
