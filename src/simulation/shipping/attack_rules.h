// Who sees whom at sea, who may be attacked, and who comes to help.
#pragma once

#include "battle/resolver/battle_bridge.h"
#include "model/refusal.h"

#include <functional>
#include <vector>

namespace Korvane {

class WorldSim;

inline constexpr float PirateRange = 45;  // map units within which one fleet can engage another
inline constexpr float JoinRange = 60;    // and within which allies join in
inline constexpr int MostAllies = 3;
inline constexpr float LootedProtectDays = 7;
inline constexpr int MaxRouteAttacks = 5;  // on one free trader in one voyage

// Map units within which the viewer's lookouts make out the other fleet.
float SightRange(const Captain& viewer, const Captain& other);

// PirateRange, stretched by the hunter's Lookout and shortened by the target's Stealth.
bool InSight(const Captain& hunter, const Captain& target);

// A computer fleet that is following a route and is not in a battle.
bool UnderSail(const Captain& bot);

// Why the target may not be attacked. It also lifts a protection of his that has run out.
[[nodiscard]] Refusal AttackBlock(const WorldSim& sim, const Captain& attacker, Captain& target);

// A plundered fleet is safe until it reaches the port that it was bound for, or for some days.
void MarkLooted(const WorldSim& sim, Captain& victim);
void ClearLooted(const WorldSim& sim, Captain& captain);

// Whether `fleet` is a computer fleet at sea, other than `centre`, within JoinRange of it.
bool WithinCall(const Captain& centre, const Captain& fleet);

// The first `most` computer fleets at sea within JoinRange of `centre` that are `willing`.
std::vector<CaptainPtr> FleetsNear(const WorldSim& sim, const Captain& centre, int most,
                                   const std::function<bool(const Captain&)>& willing);

// Whether a fleet would defend `victim`: his escort does, and so do his countrymen.
bool Defends(const Captain& fleet, const Captain& victim);

// Draws the battle's seed and sees how close the defender was caught. It has no allies yet.
Encounter Engage(WorldSim& sim, Captain& attacker, Captain& defender);

}  // namespace Korvane
