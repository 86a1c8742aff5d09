// One world: its captains, its seats, its markets and its time.
//
// WorldSim only holds state. The rules are free functions that take it first, a family to a header
// (trade.h, needs.h, tick.h, ...). The server ticks one as the authority, the client keeps one that
// mirrors the server, and tests and tools make throw-away ones. A world belongs to one thread.
#pragma once

#include "core/hook.h"
#include "core/ordered_map.h"
#include "core/random.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/port_data.h"
#include "navigation/sea.h"
#include "simulation/core/held_prices.h"
#include "simulation/core/inflation_books.h"
#include "simulation/core/ledgers.h"
#include "simulation/core/marks.h"
#include "simulation/core/port_state.h"
#include "simulation/core/server_quote.h"
#include "simulation/core/tick_timings.h"
#include "simulation/core/zones.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Korvane {

struct Chart;
struct Seat;
class MarketTables;
struct ShippingState;

inline constexpr int SimSeed = 1580;

class WorldSim {
public:
    // Assortments follow the switches as they stand now.
    explicit WorldSim(std::shared_ptr<const Chart> chart, int seed = SimSeed);
    ~WorldSim();
    WorldSim(const WorldSim&) = delete;
    WorldSim& operator=(const WorldSim&) = delete;

    // The client's world; null in every other program.
    static inline WorldSim* I = nullptr;

    const std::shared_ptr<const Chart> chart;
    const std::vector<PortData>& ports;  // in registry order, so ports[p.index] is p
    GameClock clock;
    Random rnd;
    int idSeq = 0;  // the last number given to a captain, person or rumour; see NextId
    bool inited = false;
    bool initPending = false;  // Init is waiting for the lane network

    // Captains. Rules add to the list while it is walked, so walk it by index; they never remove
    // from it, but queue the captain in removeQ for the start of the next tick.
    std::vector<CaptainPtr> Captains;
    std::vector<CaptainPtr> removeQ;
    std::weak_ptr<Captain> debugFrozen;  // a bot that the developer tools hold still
    int botCount = 80;
    int navyCount = 6;
    int pirateCount = 6;
    TextMap<float> botNav;  // trader id to fixed navigation points
    TextSet neutralBots;    // ids of the traders who serve no nation

    // Humans; change these through seats.h.
    std::vector<std::shared_ptr<Seat>> seats;
    std::unordered_map<const Captain*, Seat*> seatOfCaptain;
    CaptainPtr Player;  // the captain at this machine's screen; null on the server
    // Where fleets lie in port, by the port's index: half of them do, at a few docks.
    Sea::FixedPointWeather dockWeather;

    // Markets. States are made on first use (see State) and walked in that order.
    std::deque<PortState> states;
    std::vector<PortState*> stateOfPort;  // by port index; null until made
    std::unique_ptr<MarketTables> tables;
    HeldPrices heldPrices;                     // see PriceHold
    OrderedMap<std::string, int> ServerLevel;  // port id to development level; 1 when absent
    OrderedMap<std::string, double> NationTreasury;
    InflationBooks inflation;
    Ledgers ledgers;

    std::unique_ptr<ShippingState> shipping;  // what is kept about the computer fleets
    Zones zones;
    std::set<std::string> wars;  // see WarKey
    std::vector<Mark> marks;

    // A world that is online runs no rules: each tick calls applyMirror instead.
    bool online = false;
    Hook<void(WorldSim&)> applyMirror;
    ServerQuote quote;

    // Time.
    double seconds = 0;     // ticked since the world was made
    double econNow = 0;     // game days that the markets have been ticked for
    double batchDays = -1;  // the economy day of a batch run; below 0 the clock's day counts
    // Game days since each periodic step last ran, and seconds since the log was written.
    double titleAcc = 0, needAcc = 0, pulseAcc = 0, zonesAcc = 0;
    double logT = 0;
    TickTimings timings;

    // When set, the world logs its doings and keeps its reports up to date in this folder.
    std::optional<std::string> devLogFolder;
};

// The game day by the world's clock.
inline double Now(const WorldSim& sim) {
    return sim.clock.totalDays;
}

// The day by which the markets count: the game day, unless a batch run keeps its own.
inline double Days(const WorldSim& sim) {
    return sim.batchDays >= 0 ? sim.batchDays : Now(sim);
}

// The port of that id; null when there is none.
const PortData* Port(const WorldSim& sim, std::string_view id);

// The port's place in the registry; -1 when there is no such port.
int PortIndex(const WorldSim& sim, std::string_view id);

// `prefix` followed by a number that this world has not given out before.
std::string NextId(WorldSim& sim, std::string_view prefix);

// The traders, caravans and humans who lie in a port: everyone but pirates and navies.
std::vector<CaptainPtr> DockedAt(const WorldSim& sim, std::string_view portId);

}  // namespace Korvane
