// What changes in a port: its market's stock, its needs, its tavern, its shipyard and its fund.
#pragma once

#include "core/ordered_map.h"
#include "model/person.h"
#include "simulation/core/per_good.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class WorldSim;
struct PortData;

// The level at which a good of the step-stock model rests.
inline constexpr float FullStepLevel = 5;

// The level at which step-stock goods start; below 0 each draws its own.
inline float StepStartLv = -1;

// A port's open demand for a good.
struct PortNeed {
    const GoodDef* good = nullptr;
    double until = 0;  // economy day on which it lapses
    int qty = 0;       // units still wanted
    bool urgent = false;
    int qty0 = 0;  // units first asked for

    bool IsOpenOn(double day) const { return until > day && qty >= 1; }
};

// A fast and a slow moving average of a price, last moved on economy day `t`.
struct TrendSt {
    float fast = 0;
    float slow = 0;
    double t = 0;
};

// How many units traders lately managed to buy, as estimated on economy day `day`.
struct Availability {
    float estimate = 0;
    double day = 0;
};

struct PortState {
    const PortData* port = nullptr;
    std::vector<PortNeed> needs;
    PerGood<float> stock;
    PerGood<float> bm;     // base multiplier: how dear the good is here, by geography
    PerGood<float> lv;     // stock level in the step-stock model
    PerGood<float> taste;  // bm with this port's random spread: the factor that prices use
    std::vector<PersonPtr> recruits;
    float sailors = 0;                        // free for hire
    std::vector<std::string> yard;            // ship class ids; call EnsureYard before reading
    int yardLv = -1;                          // the port level that `yard` was built for
    OrderedMap<std::string, double> treated;  // captain id to the day he last stood a round
    double devFund = 0;

    PerGood<std::optional<TrendSt>> trendSt;
    PerGood<std::optional<Availability>> availSt;
};

// The port's state, made on first use. Making one draws from the world's generator and appends to
// `sim.states`; references to other states stay valid.
PortState& State(WorldSim& sim, const PortData& port);

// The most free sailors that a port holds.
float MaxSailors(const PortData& port);

}  // namespace Korvane
