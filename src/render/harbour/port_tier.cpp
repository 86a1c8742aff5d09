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

}  // namespace

Kind Tier(const PortData& port) {
    const Kind capital = RegionalRule && !IsOwnPort(port) ? Kind::RegionalCapital : Kind::Capital;
    return BySize(port, capital, Kind::City, Kind::Village);
}

int Grade(const PortData& port) {
    return WorldSim::I ? Clamp(PortLevel(*WorldSim::I, port), 1, HighestGrade) : 1;
}

float Prosperity(const PortData& port) {
    if (!PlayerSeat() || OwnerOf(port).empty()) return LeastProsperity;
    const std::vector<const PortData*> held = Ports::PortsOf(*PlayerSeat(), OwnerOf(port));
    float levels = 0;
    for (const PortData* each : held)
        levels += Clamp(PortLevel(*WorldSim::I, *each), 1, Wire::HighestPortLevel);
    const float mean = levels / Max(Count(held), 1);
    return Lerp(LeastProsperity, 1, InverseLerp(1, Wire::HighestPortLevel, mean));
}

Color Flag(const PortData& port) {
    return OwnerOf(port).empty() ? NoNationsFlag : Access::CultureColor(OwnerOf(port));
}

bool Inland(const PortData& port) {
    return PortReach::DistUnits(port.Town(), port.Dock()) >= Towns::RoadMin;
}

}  // namespace Korvane::PortTier
