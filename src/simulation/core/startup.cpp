#include "simulation/core/startup.h"

#include "core/text.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/human_state.h"
#include "simulation/core/names.h"
#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping.h"

namespace Korvane {

namespace {

constexpr int MaxNavyCount = 4;

void InitCore(WorldSim& sim) {
    sim.navyCount = Min(sim.navyCount, MaxNavyCount);
    for (const auto& seat : sim.seats) {
        sim.zones.SetNewbie(sim.zones.RegionOf(seat->captain->pos));
    }
    if (sim.online) {
        // A mirror's fleets at sea are the server's. Those spawned here are never ticked, so they
        // lie in their first ports, where the elite traders give the harbours some company.
        sim.botCount = 0;
    }
    SpawnFleets(sim);
    sim.inited = true;
}

bool IsHeldBy(const PortData& port, std::string_view nation) {
    return IsOwnPort(port) && port.owner == nation;
}

void Christen(WorldSim& sim, Captain& captain, std::string_view name) {
    captain.name = name.empty() ? SuggestName(sim, captain.culture, captain.female) : name;
    for (const PersonPtr& officer : captain.captains) {
        officer->name = RandName(sim, captain.culture);
    }
    for (const ShipPtr& ship : captain.ships) {
        ship->name = RandShipName(sim);
    }
}

// Every captain knows the ports of Iberia; one who starts elsewhere knows his home waters too, or
// the first course he could choose would lie a thousand kilometres off.
void KnowHomeWaters(WorldSim& sim, Seat& seat, const PortData& home) {
    if (home.region.empty()) return;
    for (const PortData& port : sim.ports) {
        if (port.region == home.region) seat.View(port).known = true;
    }
}

}  // namespace

void Init(WorldSim& sim) {
    sim.initPending = WorldWaitsForLanes(sim);
    if (!sim.initPending && !sim.inited) {
        InitCore(sim);
    }
}

const PortData* CapitalOf(const WorldSim& sim, std::string_view nation) {
    for (const PortData& port : sim.ports) {
        if (IsCapital(port) && IsHeldBy(port, nation)) {
            return &port;
        }
    }
    return nullptr;
}

Refusal StartAs(WorldSim& sim, Seat& seat, std::string_view nation, std::string_view portId,
                std::string_view charName, bool female) {
    const PortData* port = Port(sim, portId);
    if (!port || !IsHeldBy(*port, nation)) {
        port = CapitalOf(sim, nation);
    }
    if (!port) {
        return "That nation has no port to start from.";
    }

    Captain& captain = *seat.captain;
    captain.culture = nation;
    captain.female = female;
    Christen(sim, captain, Trim(charName));

    captain.pos = port->Dock();
    captain.dockedPort = port->id;
    sim.zones.SetNewbie(sim.zones.RegionOf(captain.pos));
    Ports::Enter(seat, *port);
    KnowHomeWaters(sim, seat, *port);
    HumanOf(seat).nationChosen = true;
    return std::nullopt;
}

}  // namespace Korvane
