/*
 * Turns a port's owner, size and place into the values that its look depends on. The owner is the
 * one that the player's seat sees, or the port's own while there is no seat, and the flag and the
 * prosperity both go by it. Grade and prosperity give their lowest value while no world exists.
 */
#include "render/harbour/port_tier.h"

#include "map/player_seat.h"
#include "model/access.h"
#include "navigation/port_reach.h"
#include "navigation/ports.h"
#include "protocol/port_lines.h"
#include "render/towns/towns.h"
#include "simulation/core/port_size.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"

namespace Korvane::PortTier {
namespace {

constexpr int HighestGrade = 3;
constexpr float LeastProsperity = 0.4f;
constexpr Color NoNationsFlag{0.88f, 0.86f, 0.8f};

const std::string& OwnerOf(const PortData& port) {
    return PlayerSeat() ? Ports::OwnerOf(*PlayerSeat(), port) : port.owner;
}

// Before a captain sits down there are no server flags, and the ports keep their own owners.
std::vector<const PortData*> PortsOf(const WorldSim& sim, const std::string& nation) {
    if (const Seat* seat = PlayerSeat()) return Ports::PortsOf(*seat, nation);
    // These point into the world's own list, so they must not be kept beyond it.
    std::vector<const PortData*> held;
    for (const PortData& port : sim.ports)
        if (port.owner == nation) held.push_back(&port);
    return held;
}

}  // namespace

Kind Tier(const PortData& port) {
    const Kind capital = RegionalRule && !IsOwnPort(port) ? Kind::RegionalCapital : Kind::Capital;
    return BySize(port, capital, Kind::City, Kind::Village);
}

int Grade(const PortData& port) {
    // Levels above 3 are graded alike: a level of 5 gives 3.
    return WorldSim::I ? Clamp(PortLevel(*WorldSim::I, port), 1, HighestGrade) : 1;
}

float Prosperity(const PortData& port) {
    const std::string& owner = OwnerOf(port);
    if (!WorldSim::I || owner.empty()) return LeastProsperity;
    const std::vector<const PortData*> held = PortsOf(*WorldSim::I, owner);
    // Without this the mean below would divide by zero.
    if (held.empty()) return LeastProsperity;
    float levels = 0;
    for (const PortData* each : held)
        levels += Clamp(PortLevel(*WorldSim::I, *each), 1, Wire::HighestPortLevel);
    const float mean = levels / Count(held);
    // A mean of 1 gives 0.4, the highest level gives 1, and a mean midway between them gives 0.7.
    return Lerp(LeastProsperity, 1, InverseLerp(1, Wire::HighestPortLevel, mean));
}

Color Flag(const PortData& port) {
    return OwnerOf(port).empty() ? NoNationsFlag : Access::CultureColor(OwnerOf(port));
}

bool Inland(const PortData& port) {
    return PortReach::DistUnits(port.Town(), port.Dock()) >= Towns::RoadMin;
}

}  // namespace Korvane::PortTier
