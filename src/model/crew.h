// A ship's berths, and how its men are spread over the five stations.
#pragma once

#include "model/ship.h"

#include <optional>
#include <string_view>

namespace Korvane {

struct ShipClass;

// Whether undermanned stations slow a fleet and dull its lookout.
inline bool CrewAllocOn = true;

constexpr ByStation<std::string_view> CrewStationNames{"Sailing", "Rowing", "Gunnery", "Lookout",
                                                       "Damage control"};
constexpr std::array<std::string_view, 4> CrewPresetNames{"Balanced", "Merchant", "Battle",
                                                          "Escape"};
constexpr std::array<CrewPriorities, 4> CrewPresets{
    CrewPriorities{2, 1, 2, 1, 1}, CrewPriorities{2, 2, 1, 2, 1}, CrewPriorities{1, 1, 2, 1, 2},
    CrewPriorities{2, 2, 0, 2, 1}};

struct ShipCrewAlloc {
    ByStation<int> req{};     // men needed
    ByStation<int> alloc{};   // men given
    ByStation<float> frac{};  // 0..1; 1 where nobody is needed
    int minCrew = 0;          // to sail, row and keep a lookout
    int totalReq = 0;
};

int Crew(const Captain& captain);
int CrewMax(const Captain& captain);
int CrewCapOf(const Ship& ship);
// The most berths that a refit may give a class, and the fewest men who can sail it.
int MaxCrewCap(std::string_view cls);
int MinCrewBase(std::string_view cls);
int MinCrewOfClass(const ShipClass* shipClass);  // the same, of a class that may be unknown
float RowerShare(std::string_view cls);
// The same for a class's family (its `baseId`), looked up once for each class of the catalogue.
float FamilyRowerShare(const ShipClass& shipClass);

// A number out of range gives the nearest preset.
CrewPriorities CrewPreset(int preset);
// -1 for priorities that match no preset.
int CrewPresetOf(const std::optional<CrewPriorities>& priorities);

// How well the captain handles a crew, 0..1.2. The better, the fewer men a station needs.
float CrewSkillS(const Captain& captain);
// Gunners for the chasers and one broadside; `GunCrewReq` leaves out the loadout's own.
int GunCrewRaw(const Loadout& loadout);
int GunCrewReq(const Ship& ship);

ShipCrewAlloc AllocCrew(const Ship& ship, const Captain& captain);
// Whether any ship has fewer men than its `minCrew`, and the sum of those.
bool CrewShort(const Captain& captain);
int FleetMinCrew(const Captain& captain);
float ShipCrewSpeedF(const Ship& ship, const ShipCrewAlloc& allocation);
// The worst-manned ship sets the fleet's pace; the best lookout serves them all.
float CrewSpeedF(const Captain& captain);

float CrewLookoutMul(const Captain& captain);

}  // namespace Korvane
