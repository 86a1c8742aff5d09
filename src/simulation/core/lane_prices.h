// Distances between every two ports along the sea lanes, plain and weighted by danger.
#pragma once

#include "simulation/core/shortest_paths.h"

#include <optional>
#include <vector>

namespace Korvane {

class WorldSim;
struct PortData;

// Off, LaneKm knows no distance and planners fall back on straight lines.
inline bool LaneDays = true;

class LanePrices {
public:
    static constexpr float HopKm = 3000;
    static constexpr float IntraK = 0.3f;

    // Knows no lane until Build. The ports must outlive it.
    explicit LanePrices(const std::vector<PortData>& allPorts) : ports(allPorts) {}

    // Each lane joins two port indices and has its length in kilometres.
    void Build(const std::vector<ShortestPaths::Edge>& lanes);
    bool Built() const { return built; }

    std::optional<float> Km(const PortData& a, const PortData& b) const;
    // The shortest path when each lane's length is multiplied by its ends' risk.
    std::optional<float> RiskKm(const PortData& a, const PortData& b) const;
    // The first port met in each region along the shortest path from `a` to `b`; only `a` where
    // no lane leads on to `b`.
    std::vector<const PortData*> RegionsAlong(const PortData& a, const PortData& b) const;
    // The product of the RegionCoef of those regions.
    float PathDanger(const PortData& a, const PortData& b) const;
    // The region borders between two ports, where lanes join neighbouring regions.
    std::optional<float> RegionHops(const PortData& a, const PortData& b) const;

    // A distance that counts region borders for much and kilometres for little.
    float RegionHopDist(const PortData& a, const PortData& b, float laneKm) const;

private:
    const std::vector<PortData>& ports;
    bool built = false;
    ShortestPaths lpKm;
    ShortestPaths lpRisk;
    ShortestPaths regHop;
    std::vector<int> regIdx;              // by port index
    mutable std::vector<float> lpDanger;  // by pair of ports; 0 until asked for
};

// The world's lane tables, built first if the lane network has become ready.
const LanePrices& EnsureLanePrice(const WorldSim& sim);

// The kilometres from `a` to `b` along the lanes; -1 while they are unknown or none lead there.
float LaneKm(const WorldSim& sim, const PortData& a, const PortData& b);

// LaneKm, or where that is unknown the straight distance with an allowance for detours.
float SailingKm(const WorldSim& sim, const PortData& a, const PortData& b);

}  // namespace Korvane
