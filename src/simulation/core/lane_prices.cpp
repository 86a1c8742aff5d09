/*
 * Turns the list of sea lanes into three shortest-path tables, two between ports and one between
 * regions, and answers questions of distance, risk and borders from them. EnsureLanePrice calls
 * Build at the first request after the chart's lanes are ready, and LaneKm and SailingKm go
 * through it. PathDanger multiplies over the regions that RegionsAlong finds and keeps its
 * products in a table that Build sizes.
 */
#include "simulation/core/lane_prices.h"

#include "core/lists.h"
#include "navigation/chart.h"
#include "simulation/core/distance.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

void LanePrices::Build(const std::vector<ShortestPaths::Edge>& lanes) {
    std::vector<std::string_view> regions;
    // A region's number is the place of its first appearance: ports in regions A, B, A get 0, 1,
    // 0. The numbers are stored by position and read by `index`, so the two must agree.
    for (const PortData& port : ports) {
        if (!IsAmong(port.region, regions)) {
            regions.push_back(port.region);
        }
        regIdx.push_back(
            static_cast<int>(std::ranges::find(regions, port.region) - regions.begin()));
    }

    std::vector<ShortestPaths::Edge> weighted;
    std::vector<ShortestPaths::Edge> borders;
    for (const auto& [a, b, km] : lanes) {
        weighted.push_back({a, b, km * PairRisk(ports[a], ports[b])});
        // Each lane counts 1 here, so a path's length is the number of borders crossed. A lane
        // within one region becomes a loop, which shortens no path.
        borders.push_back({regIdx[a], regIdx[b], 1});
    }

    const int portCount = static_cast<int>(ports.size());
    lpKm = {portCount, lanes};
    lpRisk = {portCount, weighted};
    regHop = {static_cast<int>(regions.size()), borders};
    lpDanger.assign(ports.size() * ports.size(), 0);
    built = true;
}

std::optional<float> LanePrices::Km(const PortData& a, const PortData& b) const {
    return lpKm.Length(a.index, b.index);
}

std::optional<float> LanePrices::RiskKm(const PortData& a, const PortData& b) const {
    return lpRisk.Length(a.index, b.index);
}

std::vector<const PortData*> LanePrices::RegionsAlong(const PortData& a, const PortData& b) const {
    std::vector<int> path = lpKm.Path(a.index, b.index);
    if (path.empty()) {
        path = {a.index};  // the walk sets out from `a` even where no lane leads on to `b`
    }
    std::vector<const PortData*> firstPorts;
    for (const int node : path) {
        const auto inSameRegion = [&](const PortData* met) {
            return regIdx[met->index] == regIdx[node];
        };
        // A path that comes back to a region adds nothing: ports in A, A, B, A yield the first
        // port of A and the one of B.
        if (std::ranges::none_of(firstPorts, inSameRegion)) {
            firstPorts.push_back(&ports[node]);
        }
    }
    return firstPorts;
}

float LanePrices::PathDanger(const PortData& a, const PortData& b) const {
    // Until Build, lpDanger is empty and must not be indexed; 1 leaves a product unchanged.
    if (!built) {
        return 1;
    }
    float& danger = lpDanger[a.index * ports.size() + b.index];
    if (danger <= 0) {
        danger = 1;
        for (const PortData* port : RegionsAlong(a, b)) {
            danger *= RegionCoef(*port);
        }
    }
    return danger;
}

std::optional<float> LanePrices::RegionHops(const PortData& a, const PortData& b) const {
    return built ? regHop.Length(regIdx[a.index], regIdx[b.index]) : std::nullopt;
}

float LanePrices::RegionHopDist(const PortData& a, const PortData& b, float laneKm) const {
    const auto hops = RegionHops(a, b);
    // With 2 borders and 5000 km this is 3000 * 2 + 0.3 * 5000 = 7500, times the danger.
    return PathDanger(a, b) * (hops ? HopKm * *hops + IntraK * laneKm : laneKm);
}

const LanePrices& EnsureLanePrice(const WorldSim& sim) {
    LanePrices& prices = sim.tables->lanePrices;
    // While the lanes are not ready the tables go out unbuilt, and the next call tries again.
    if (!prices.Built() && sim.chart->lanes.Ready()) {
        std::vector<ShortestPaths::Edge> lanes;
        for (const LaneNet::Edge* lane : sim.chart->lanes.Lanes()) {
            lanes.push_back({lane->a, lane->b, lane->km});
        }
        prices.Build(lanes);
    }
    return prices;
}

float LaneKm(const WorldSim& sim, const PortData& a, const PortData& b) {
    return LaneDays ? EnsureLanePrice(sim).Km(a, b).value_or(-1) : -1;
}

float SailingKm(const WorldSim& sim, const PortData& a, const PortData& b) {
    const float km = LaneKm(sim, a, b);
    return km >= 0 ? km : DockDist(a, b) * DetourFactor;
}

}  // namespace Korvane
