/*
 * Keeps the number of navy patrols in step with unrest and lends navies to traders in troubled
 * waters. ConsiderEscort queues a request for a laden trader in port. ProcessEscorts later finds
 * or raises a fleet for it if the trader is sailing or waiting for its route, and TickEscort holds
 * that fleet beside its charge while it sails, then docks it. The queue lives in the shipping
 * state and does not keep its traders alive.
 */
#include "simulation/shipping/escorts.h"

#include "core/lists.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_warships.h"

namespace Korvane {

namespace {

constexpr int PatrolsPerUnrest = 2;
constexpr int MostExtraPatrols = 10;
// With this many escorts at sea no new fleet is raised for one.
constexpr int MostRaisedEscorts = 6;
constexpr double YellowEscortChance = 0.3;
constexpr double RedEscortChance = 0.55;
constexpr Vec2 EscortStation{5, 3};

bool IsEscort(const CaptainPtr& captain) {
    return captain->isNavy && captain->state == CaptainState::Escort;
}

bool IsPatrol(const CaptainPtr& captain) {
    // Escorts and hunters do not count towards the wanted number, so ManageNavy does not retire
    // them either.
    return captain->isNavy && !IsEscort(captain) && !captain->hunter;
}

// Null when every region is calm.
const PortData* PortInTroubledRegion(WorldSim& sim) {
    const std::vector<std::string> regions = sim.zones.Unhealthy();
    if (regions.empty()) return nullptr;
    const PortList ports = PortsOfRegion(sim, sim.rnd.Pick(regions));
    return ports.empty() ? nullptr : sim.rnd.Pick(ports);
}

void RetireIdlePatrol(WorldSim& sim) {
    const auto idle = std::ranges::find_if(sim.Captains, [](const CaptainPtr& captain) {
        // A patrol whose stay has run out is passed over, as it is about to plan its next cruise.
        return IsPatrol(captain) && captain->state == CaptainState::Docked && captain->dwell > 0;
    });
    if (idle != sim.Captains.end()) RemoveBot(sim, *idle);
}

CaptainPtr FindOrRaiseEscort(WorldSim& sim, const PortData& port) {
    for (const CaptainPtr& captain : sim.Captains) {
        if (captain->isNavy && captain->state == CaptainState::Docked &&
            captain->dockedPort == port.id) {
            return captain;
        }
    }
    if (std::ranges::count_if(sim.Captains, IsEscort) >= MostRaisedEscorts) return nullptr;
    return SpawnNavy(sim, &port);
}

}  // namespace

void ManageNavy(WorldSim& sim) {
    // With a navyCount of 8, an unrest of 3 calls for 14 patrols; from an unrest of 5 upwards the
    // number stays at 18.
    const int wanted =
        sim.navyCount + Min(PatrolsPerUnrest * sim.zones.UnrestLevel(), MostExtraPatrols);
    const auto patrols = std::ranges::count_if(sim.Captains, IsPatrol);
    // One call adds or retires at most one fleet, so the number moves to its target over several
    // calls.
    if (patrols < wanted) {
        SpawnNavy(sim, PortInTroubledRegion(sim));
    } else if (patrols > wanted) {
        RetireIdlePatrol(sim);
    }
}

void ConsiderEscort(WorldSim& sim, Captain& trader) {
    const PortData* port = Port(sim, trader.dockedPort);
    if (!port || !Led(trader) || trader.CargoUsed() == 0) return;
    const ZoneState waters = sim.zones.StateOf(port->region);
    if (!Zones::Troubled(waters)) return;
    if (sim.rnd.Chance(waters == ZoneState::Red ? RedEscortChance : YellowEscortChance)) {
        sim.shipping->escortReq.push_back({trader.weak_from_this(), port});
    }
}

void ProcessEscorts(WorldSim& sim) {
    // The queue is swapped for an empty one before the loop. Each request is therefore tried once
    // and dropped if it cannot be met.
    for (const EscortRequest& request : std::exchange(sim.shipping->escortReq, {})) {
        const CaptainPtr trader = request.trader.lock();
        if (!trader || !trader->escortOf.expired()) continue;
        if (trader->state != CaptainState::Sailing && trader->state != CaptainState::WaitRoute) {
            continue;
        }
        const CaptainPtr escort = FindOrRaiseEscort(sim, *request.port);
        if (!escort) continue;
        escort->escortOf = trader;
        // The new state also keeps FindOrRaiseEscort from giving the same fleet to the next
        // request, since it looks only for docked navies.
        escort->state = CaptainState::Escort;
        escort->dockedPort.clear();
        escort->pos = trader->pos;
        ++sim.shipping->stats.escorts;
    }
}

void TickEscort(WorldSim& sim, Captain& navy) {
    const CaptainPtr charge = navy.escortOf.lock();
    // A charge that has left the world may live on in a battle's result.
    if (charge && charge->state == CaptainState::Sailing && IsAmong(charge, sim.Captains)) {
        navy.pos = charge->pos + EscortStation;
        navy.heading = charge->heading;
        return;
    }
    navy.escortOf.reset();
    const PortData* port = charge ? Port(sim, charge->dockedPort) : nullptr;
    // If the charge lies in a port, the escort puts in there too; if it is gone or no port is
    // found for it, the nearest one serves.
    DockBot(navy, port ? *port : *sim.zones.NearestPort(navy.pos), sim.rnd.Range(10, 30));
}

}  // namespace Korvane
