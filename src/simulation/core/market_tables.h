// What the markets work out once from the ports and the catalogue, held by number so that pricing
// never searches a text. Rules outside the markets ask through the functions at the bottom.
#pragma once

#include "model/port_data.h"
#include "simulation/core/lane_prices.h"
#include "simulation/core/per_good.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

// The distance to the nearest maker of a good that no port makes.
inline constexpr float NoMakerDist = 1e9f;

// Where no lane is known, a voyage is taken to be this much longer than the straight line.
inline constexpr float DetourFactor = 1.3f;
// What a laden fleet covers in a sea day, in map units.
inline constexpr float UnitsPerSeaDay = 136;

// The trip that brings a good to a port from its nearest maker.
struct PairInfo {
    float days = 0;
    std::vector<std::string_view> regs;  // the regions that it passes
};

// How one good stands in one port.
struct Listing {
    bool makes = false;
    bool wanted = false;  // by the port's culture
    bool banned = false;  // by the port's culture
    bool sells = false;
    int unlockLv = 0;  // the port level from which it can be bought; 0 for never
    float producerDist = NoMakerDist;
    const PortData* nearestMaker = nullptr;
};

// Whatever can change a port's equilibrium stocks.
struct EquilibriumTerms {
    bool stepStock = false;
    bool fleetStock = false;
    bool levelAssort = false;
    float anchor = 0;
    float demandVol = 0;
    int demandDay = 0;

    bool operator==(const EquilibriumTerms&) const = default;
};

struct PortTables {
    PerGood<Listing> listings;
    std::vector<const GoodDef*> assort;
    std::vector<const PortData*> near;
    const PortData* twin = nullptr;
    bool coreEurope = false;
    float risk = 1;  // its RegionRisk

    // Filled on first use.
    PerGood<float> equilibria;
    std::optional<EquilibriumTerms> equilibriaFor;
    PerGood<bool> pairKnown;
    PerGood<std::optional<PairInfo>> pairInfo;
    PerGood<std::optional<float>> tmCache;  // the regional taste
    PerGood<std::optional<float>> dvCache;  // the demand volume on day dvDay
    int dvDay = -1;
};

struct GoodTables {
    std::vector<std::string_view> sources;  // its regions, and those of the ports that it names
    bool european = false;
    bool madeInNoobZone = false;
};

class MarketTables {
public:
    explicit MarketTables(const std::vector<PortData>& ports);

    PortTables& Of(const PortData& port) { return byPort[port.index]; }
    const GoodTables& Of(const GoodDef& good) const { return byGood[good]; }
    Listing& Of(const PortData& port, const GoodDef& good) { return Of(port).listings[good]; }

    LanePrices lanePrices;
    int ResellAdded = 0;  // goods that ports sell only to fill their counters

private:
    std::vector<PortTables> byPort;
    PerGood<GoodTables> byGood;
};

// Whether a good comes from this port, by the first of its ports, regions and cultures that it
// names.
bool Makes(const PortData& port, const GoodDef& good);

// The distance to the nearest port that makes the good: 0 at a maker, NoMakerDist without one.
float ProducerDist(const WorldSim& sim, const PortData& port, const GoodDef& good);

// The eight ports nearest to this one, nearest first.
const std::vector<const PortData*>& Near(const WorldSim& sim, const PortData& port);

// Twins lie so close together that they share their prices. Null for a port without one.
const PortData* TwinPort(const WorldSim& sim, const PortData& port);
bool IsTwinPair(const PortData& a, const PortData& b);

// Whether the good is made by a European culture or in the starting waters.
bool EuroGood(const WorldSim& sim, const GoodDef& good);
// Whether some port of the starting waters makes the good.
bool ZoneHasMaker(const WorldSim& sim, const GoodDef& good);

}  // namespace Korvane
