/*
 * Tells which ports are capitals and whether the one a captain lies in will do for business with a
 * crown. The lookups build on each other: HereInCapital adds the capital test to Here, and
 * HereAtCourt adds the culture test to that. A null result comes with its reason in `refusal`,
 * which callers hand on.
 */
#include "simulation/player/capitals.h"

#include "core/lists.h"
#include "model/access.h"
#include "model/quest_text.h"
#include "quests/quest_state.h"
#include "simulation/core/distance.h"
#include "simulation/core/port_size.h"
#include "simulation/core/trade.h"
#include "simulation/shipping/port_search.h"

#include <algorithm>

namespace Korvane {

bool IsCrown(std::string_view nation) {
    return IsAmong(nation, CrownNations);
}

bool NationCap(const PortData& port) {
    return IsCapital(port) && IsOwnPort(port);
}

// The distance is negated because BestPort looks for the highest score: a capital 300 away scores
// -300 and beats one at -500. Other ports give no score and drop out.
const PortData* NearestCapital(const WorldSim& sim, Vec2 position) {
    return BestPort(sim, -Infinity, [position](const PortData& port) -> std::optional<float> {
        if (!NationCap(port)) return std::nullopt;
        return -Dist(port.Dock(), position);
    });
}

const PortData* Here0(const WorldSim& sim, const Captain& captain) {
    return Port(sim, captain.dockedPort);
}

const PortData* HereInCapital(const WorldSim& sim, const Captain& captain, Refusal& refusal,
                              std::string_view elsewhere) {
    const PortData* port = Here(sim, captain, refusal);
    // A null port goes straight back, so the reason set by Here is not overwritten by `elsewhere`.
    if (!port || NationCap(*port)) return port;
    refusal = elsewhere;
    return nullptr;
}

const PortData* HereAtCourt(const WorldSim& sim, const Captain& captain, Refusal& refusal,
                            std::string_view elsewhere) {
    const PortData* capital = HereInCapital(sim, captain, refusal, elsewhere);
    if (!capital || IsCrown(capital->culture)) return capital;
    refusal = elsewhere;
    return nullptr;
}

Refusal AdmiraltyShut(const Captain& captain) {
    if (Quests::On && captain.Debtor()) return QText::Debtor();
    return std::nullopt;
}

Refusal ServesAnotherCrown(const Captain& captain, std::string_view nation) {
    // A leftover `titleCrown` alone does not bind him; he must also hold a rank or an active
    // career.
    const bool honoured = captain.noble >= 1 || Career::Active(captain);
    if (!honoured || captain.titleCrown.empty() || captain.titleCrown == nation)
        return std::nullopt;
    return "You serve another Crown: " + Access::NationName(captain.titleCrown) + ".";
}

}  // namespace Korvane
