/*
 * Works out how many men each station of a ship needs, shares out those aboard, and turns the
 * result into factors for speed and lookout. `AllocCrew` is the centre: it takes needs from the
 * ship's class, guns and captain, then mans the stations in order of priority. The fleet-wide
 * functions run it afresh for each ship they look at and keep no result, so a change in crew, guns
 * or skill shows at the next call.
 */
#include "model/crew.h"

#include "core/maths.h"
#include "model/captain.h"
#include "model/id_lookup.h"
#include "model/ship_classes.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace Korvane {
namespace {

constexpr float BestCrewSkill = 1.2f;
constexpr int HighPriority = 2;
constexpr int NormalPriority = 1;

ByStation<int> StationNeeds(const Ship& ship, const Captain& captain) {
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    // Needs follow the class's standard crew, not the men aboard or a refitted `crewCap`. An
    // unknown class falls back on the men aboard, and is given no rowers.
    const int complement = shipClass ? shipClass->crew : std::max(1, ship.crew);
    const int rowers = shipClass ? RoundToInt(FamilyRowerShare(*shipClass) * complement) : 0;
    // Runs from 1 for an unskilled captain down to 0.65 at the best skill. With a complement of
    // 100 and 72 rowers, the sailing need falls from 12 men (11.2 rounded up) to 8 (7.28 rounded
    // up).
    const float hands = 1 - 0.35f * std::clamp(CrewSkillS(captain) / BestCrewSkill, 0.0f, 1.0f);

    ByStation<int> needs{};
    needs[CrewStation::Sailing] = std::max(1, CeilToInt(hands * (complement - rowers) * 0.4f));
    needs[CrewStation::Rowing] = CeilToInt(hands * rowers);
    needs[CrewStation::Gunnery] = CeilToInt(hands * GunCrewReq(ship));
    needs[CrewStation::Lookout] = std::max(1, CeilToInt(complement * 0.04f * hands));
    needs[CrewStation::DamageControl] = CeilToInt(complement * 0.08f * hands);
    return needs;
}

// Shares `men` among the stations of one priority by their needs, and returns the men left over.
int ManStations(ShipCrewAlloc& crew, const CrewPriorities& priorities, int priority, int men) {
    ByStation<int> needs{};
    for (int station = 0; station < CrewStationCount; ++station) {
        if (priorities[station] == priority) needs[station] = crew.req[station];
    }
    const int needed = std::accumulate(needs.begin(), needs.end(), 0);
    // Also keeps the shares below from dividing by zero.
    if (needed == 0) return men;

    const int shared = std::min(men, needed);
    for (int station = 0; station < CrewStationCount; ++station) {
        // Whole-number division rounds down, so a few men may remain. With 10 men for needs of 12
        // and 4, the shares are 7 and 2, and the loop below gives the tenth man to the first
        // station.
        const int share = shared * needs[station] / needed;
        crew.alloc[station] += share;
        men -= share;
    }
    for (int station = 0; station < CrewStationCount && men > 0; ++station) {
        // Stations of another priority have a need of 0 here, so they are passed over. One pass is
        // enough, since rounding loses less than one man a station.
        if (crew.alloc[station] < needs[station]) {
            ++crew.alloc[station];
            --men;
        }
    }
    return men;
}

}  // namespace

int Crew(const Captain& captain) {
    return captain.SumOverShips([](const Ship& ship) { return ship.crew; });
}

int CrewMax(const Captain& captain) {
    return captain.SumOverShips(CrewCapOf);
}

int CrewCapOf(const Ship& ship) {
    if (ship.crewCap > 0) return ship.crewCap;
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    return shipClass ? shipClass->crew : 0;
}

int MaxCrewCap(std::string_view cls) {
    const ShipClass* shipClass = Eco::Ship(cls);
    return shipClass ? std::max(1, RoundToInt(1.25f * shipClass->crew)) : 1;
}

int MinCrewBase(std::string_view cls) {
    return MinCrewOfClass(Eco::Ship(cls));
}

int MinCrewOfClass(const ShipClass* shipClass) {
    if (!shipClass) return 1;
    // A quick figure by class alone, which takes no account of the captain's skill as `minCrew`
    // does. A crew of 91 gives 32 under sail (31.85 rounded up) and 55 if oared (54.6 rounded up).
    return std::max(1, CeilToInt((shipClass->oared ? 0.6f : 0.35f) * shipClass->crew));
}

float RowerShare(std::string_view cls) {
    static constexpr std::pair<std::string_view, float> Shares[] = {
        {"fusta", 0.8f},       {"kalite", 0.8f},    {"galley", 0.72f},
        {"kadirga", 0.72f},    {"reale_fr", 0.72f}, {"galleass", 0.68f},
        {"galleass_t", 0.68f}, {"mahone", 0.68f},   {"galeazza_venice", 0.68f}};
    return ValueOf(Shares, cls, 0.0f);
}

// The shares stand in catalogue order and are found by the class's position in it, so the
// catalogue must not grow or be reordered after the first call. A `ShipClass` held elsewhere, such
// as a copy, is looked up by name instead.
float FamilyRowerShare(const ShipClass& shipClass) {
    // Asked for every ship at every tick, for her rations and her stations.
    static const std::vector<float> shares = [] {
        std::vector<float> each;
        for (const ShipClass& listed : Eco::Ships()) {
            each.push_back(RowerShare(listed.baseId));
        }
        return each;
    }();
    const std::vector<ShipClass>& catalogue = Eco::Ships();
    // `std::less` orders pointers even into unrelated objects, where a plain `<` promises no
    // consistent answer.
    const std::less<const ShipClass*> before;
    if (!before(&shipClass, catalogue.data()) &&
        before(&shipClass, catalogue.data() + catalogue.size())) {
        return shares[&shipClass - catalogue.data()];
    }
    return RowerShare(shipClass.baseId);
}

CrewPriorities CrewPreset(int preset) {
    return CrewPresets[std::clamp(preset, 0, static_cast<int>(CrewPresets.size()) - 1)];
}

int CrewPresetOf(const std::optional<CrewPriorities>& priorities) {
    // Unset priorities count as preset 0 because `AllocCrew` falls back on the first preset too.
    if (!priorities) return 0;
    const auto found = std::ranges::find(CrewPresets, *priorities);
    return found == CrewPresets.end() ? -1 : static_cast<int>(found - CrewPresets.begin());
}

float CrewSkillS(const Captain& captain) {
    return std::min(BestCrewSkill,
                    0.6f * captain.Sk(Skill::Seamanship) + 0.4f * captain.Sk(Skill::Leadership));
}

int GunCrewRaw(const Loadout& loadout) {
    return loadout.InAction(&GunSpec::crew);
}

int GunCrewReq(const Ship& ship) {
    return std::max(0, GunCrewRaw(ship.Arm()) - ship.Arm().extraCrew);
}

ShipCrewAlloc AllocCrew(const Ship& ship, const Captain& captain) {
    ShipCrewAlloc crew;
    crew.req = StationNeeds(ship, captain);
    crew.totalReq = std::accumulate(crew.req.begin(), crew.req.end(), 0);
    crew.minCrew = crew.req[CrewStation::Sailing] + crew.req[CrewStation::Rowing] +
                   crew.req[CrewStation::Lookout];

    const CrewPriorities priorities = ship.crewPrio.value_or(CrewPresets.front());
    const int left = ManStations(crew, priorities, HighPriority, std::max(0, ship.crew));
    // Priority 0 is never served, so the Escape preset leaves the guns unmanned however many men
    // are spare. Men beyond the needs of both rounds are given no station.
    ManStations(crew, priorities, NormalPriority, left);

    for (int station = 0; station < CrewStationCount; ++station) {
        const int needed = crew.req[station];
        // A station that needs nobody counts as fully manned, so a ship without guns or oars is
        // not marked down for them.
        crew.frac[station] = needed > 0 ? static_cast<float>(crew.alloc[station]) / needed : 1;
    }
    return crew;
}

bool CrewShort(const Captain& captain) {
    return std::ranges::any_of(captain.ships, [&](const ShipPtr& ship) {
        return ship->crew < AllocCrew(*ship, captain).minCrew;
    });
}

int FleetMinCrew(const Captain& captain) {
    return captain.SumOverShips([&](const Ship& ship) { return AllocCrew(ship, captain).minCrew; });
}

float ShipCrewSpeedF(const Ship& ship, const ShipCrewAlloc& allocation) {
    const float sailing = allocation.frac[CrewStation::Sailing];
    const float rowing = allocation.frac[CrewStation::Rowing];
    // Even an unmanned ship keeps half her speed. An oared one with full sails and half her rowers
    // gets 0.5 + 0.5 * (0.3 + 0.35) = 0.825.
    return 0.5f + 0.5f * (Eco::IsOared(ship.cls) ? 0.3f * sailing + 0.7f * rowing : sailing);
}

float CrewSpeedF(const Captain& captain) {
    float slowest = 1;
    for (const ShipPtr& ship : captain.ships) {
        slowest = std::min(slowest, ShipCrewSpeedF(*ship, AllocCrew(*ship, captain)));
    }
    return slowest;
}

float CrewLookoutMul(const Captain& captain) {
    if (captain.ships.empty()) return 1;
    float best = 0;
    for (const ShipPtr& ship : captain.ships) {
        best = std::max(best, AllocCrew(*ship, captain).frac[CrewStation::Lookout]);
    }
    // With no lookout at all the result is 0.7 for an unskilled captain and 0.85 once his own
    // Lookout skill reaches 1, which halves the loss.
    return 1 - 0.3f * (1 - best) * (1 - 0.5f * std::min(1.0f, captain.Sk(Skill::Lookout)));
}

}  // namespace Korvane
