/*
 * Turns a captain's Leadership into limits on what he can lead, and weighs the strength of his
 * ships. Each ship's demand comes from a table of hulls, by its own id or its base hull's, and the
 * fleet's demand then sets the penalty for falling short. The sizes of fleets and armadas are
 * found by climbing a ladder of thresholds until one is out of reach.
 */
#include "model/command.h"

#include "model/captain.h"
#include "model/id_lookup.h"
#include "model/ship_classes.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr float NeedPerExtraShip = 4;
constexpr float WorstCommandPenalty = 0.5f;
constexpr ShipReq UniqueExtra{10, 0.3f};

struct HullReq {
    std::string_view id;
    ShipReq required;
};

constexpr HullReq HullReqs[] = {
    {"sloop", {5, 2}},        {"caravel", {20, 2.6f}},  {"fluyt", {30, 3.4f}},
    {"carrack", {50, 4.6f}},  {"galleon", {65, 5.2f}},  {"fusta", {8, 1.2f}},
    {"galley", {25, 1.6f}},   {"galleass", {45, 2.2f}}, {"galleass_t", {45, 2.4f}},
    {"sambuk", {8, 1.6f}},    {"xebec", {25, 2}},       {"kalite", {10, 1.1f}},
    {"kadirga", {30, 1.5f}},  {"mahone", {50, 2.2f}},   {"galeazza_venice", {60, 2.4f}},
    {"reale_fr", {55, 1.6f}},
};

std::optional<ShipReq> Listed(std::string_view id) {
    const HullReq* found = std::ranges::find(HullReqs, id, &HullReq::id);
    if (found == std::end(HullReqs)) return std::nullopt;
    return found->required;
}

}  // namespace

float LeadershipPoints(const Captain& captain) {
    return captain.Sk(Skill::Leadership) * Skills::MasterLevel;
}

// A listed id wins outright, so the extra for unique classes falls only on figures borrowed from
// the base hull. An unlisted unique galleon with no `plainId` needs 65 + 10 = 75 points.
std::optional<ShipReq> TryShipReq(std::string_view cls) {
    if (const auto own = Listed(cls)) return own;
    const ShipClass* shipClass = Eco::Ship(cls);
    if (!shipClass) return std::nullopt;
    std::optional<ShipReq> required = Listed(shipClass->baseId);
    if (required && shipClass->unique && shipClass->plainId.empty()) {
        required->need += UniqueExtra.need;
        required->draught += UniqueExtra.draught;
    }
    return required;
}

float CommandNeed(const Captain& captain) {
    // Without this guard the unsigned `size() - 1` below would wrap round to a huge number.
    if (captain.ships.empty()) return 0;
    float hardest = 0;
    for (const ShipPtr& ship : captain.ships) {
        hardest = std::max(hardest, TryShipReq(ship->cls).value_or(ShipReq{}).need);
    }
    // A galleon with two sloops needs 65 + 4 * 2 = 73 points.
    return hardest + NeedPerExtraShip * (captain.ships.size() - 1);
}

float CommandPenalty(const Captain& captain) {
    const float shortfall = CommandNeed(captain) - LeadershipPoints(captain);
    return std::clamp(shortfall / Skills::MasterLevel, 0.0f, WorstCommandPenalty);
}

float LeadForFleet(int ships) {
    if (ships < 2) return 0;
    // The table ends at 5 ships, so `FleetLimit` must not pass 5 unless the table grows with it.
    const int beyondTwo = std::min(ships, Captain::FleetLimit) - 2;
    if (NatFleetsV >= 1) return NatAdmiraltyLead[beyondTwo];
    return 60 + 13.333333f * static_cast<float>(beyondTwo);
}

int FleetCap(float leadPts) {
    // The even steps are thirds, which a level given to two decimals only just misses.
    const float slack = NatFleetsV < 1 && leadPts >= LeadForFleet(2) ? 0.013333f : 0;
    int ships = 1;
    // By the even steps, slack lets 73.33 points reach the third ship's 73.333333. Below 60 there
    // is none, so 59.99 still commands one ship.
    while (ships < Captain::FleetLimit && leadPts + slack >= LeadForFleet(ships + 1)) {
        ++ships;
    }
    return ships;
}

float LeadForArmada(int fleets) {
    constexpr float ByFleets[ArmadaLimit] = {0, 90, 100, 110};
    return ByFleets[std::clamp(fleets, 1, ArmadaLimit) - 1];
}

int ArmadaCap(float leadPts) {
    int fleets = 1;
    // With 105 points the climb passes 90 and 100 but not 110, which gives three fleets.
    while (fleets < ArmadaLimit && leadPts >= LeadForArmada(fleets + 1)) {
        ++fleets;
    }
    return fleets;
}

int ArmadaFleets(const Captain& captain) {
    return ArmadaCap(LeadershipPoints(captain));
}

float CombatPower(const Captain& captain) {
    return captain.SumOverShips([](const Ship& ship) { return ship.CombatPower(); });
}

float Power(const Captain& captain) {
    static constexpr std::pair<std::string_view, float> Castled[] = {{"galleon", 1.6f},
                                                                     {"carrack", 1.3f}};
    return captain.SumOverShips([](const Ship& ship) {
        const float otherwise = Eco::IsOared(ship.cls) ? 0.55f : 1;
        return ship.crew * ValueOf(Castled, Eco::Base(ship.cls), otherwise);
    });
}

}  // namespace Korvane
