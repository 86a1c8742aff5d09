// What a world remembers about its computer fleets, beyond their captains' records.
#pragma once

#include "core/ordered_map.h"
#include "core/tasks.h"
#include "model/fwd.h"
#include "navigation/sea_routes.h"
#include "simulation/core/per_good.h"
#include "simulation/shipping/battle_gateway.h"
#include "simulation/shipping/shipping_statistics.h"
#include "simulation/shipping/vision.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class WorldSim;
struct PortData;

// What a route search brings back from the background.
struct RouteAnswer {
    std::optional<Course> route;      // begins at the start; none when there is no way
    std::optional<PlanOut> advice{};  // when the sea-route advisor was asked
};

// Goods that a trader has announced for a port.
struct Booking {
    const PortData* port = nullptr;
    const GoodDef* good = nullptr;
    int units = 0;
};

// What is kept for one fleet, until it leaves the world.
struct BotNotes {
    Task<RouteAnswer> routeTask;
    std::optional<Booking> booking;
    std::optional<PlannedVoyage> planned;
    std::string botHomeReg;        // the region of its home port
    std::optional<float> botHag0;  // its Haggling when it was spawned

    // For the optional strategies.
    bool wideHop = false;                   // it has just sailed empty to a better market
    const PortData* lastPort = nullptr;     // left by its last move in ballast
    int rerouteN = 0;                       // times it has carried unsold cargo on
    float planRev = 0;                      // what it expects the cargo to fetch
    const PortData* pendingSell = nullptr;  // a better port for that cargo
    int sellTries = 0;
};

struct EscortRequest {
    std::weak_ptr<Captain> trader;
    const PortData* port = nullptr;
};

struct ShippingState {
    // Where routes are searched. With TaskPool::Inline() a seed always gives the same world.
    TaskPool* tasks = &TaskPool::Shared();
    // Where battles with a human in them are fought.
    std::unique_ptr<BattleGateway> gateway;

    // Shared by every fleet and never forgotten; see routing.h for the keys.
    TextMap<Course> routes;
    TextSet unreachable;  // plain keys without a path
    TextSet seaNo;        // advice keys that were refused
    OrderedMap<std::string, PlanOut> planInfo;

    TextMap<BotNotes> bots;             // by captain id
    std::vector<PerGood<int>> inbound;  // by port index; see inbound.h
    std::vector<EscortRequest> escortReq;
    std::vector<CaptainPtr> pendingDestroy;
    std::vector<double> pirateRespawn;  // the game days on which new pirates are due
    Vision::State vision;

    // Spawning: the rotations of tier, nation and navigation, and the capitals' waves.
    int tierSeq = 0;
    int natSeq = 0;
    int navSeq = 0;
    TextMap<int> capReleased;  // by port id
    double capAcc = 0;         // game days since the last wave

    double PlanMsTick = 0;  // spent on planning voyages in this tick
    int PlanNTick = 0;
    bool debugHuntAnywhere = false;  // patrols hunt humans in safe waters too

    ShippingStatistics stats;
};

BotNotes& NotesOn(WorldSim& sim, const Captain& bot);

// Drops what is kept for a fleet that is leaving the world, without waiting for its route.
void ForgetBot(WorldSim& sim, const Captain& bot);

// Takes a fleet out of the world at once. Never call it while `sim.Captains` is being walked.
void RemoveBot(WorldSim& sim, CaptainPtr bot);

}  // namespace Korvane
