// How fast and handy a fleet is in a resolved battle, and the manoeuvres by which it changes its
// range and its facing to an enemy.
#pragma once

#include "battle/resolver/battle_sim.h"

namespace Korvane::Battle {

// These look only at the ships that still fight.
bool Rows(const BFleet& fleet);
bool AllLateen(const BFleet& fleet);
float SpeedInWind(const BFleet& fleet, float windStrength);
float Maneuverability(const BFleet& fleet);

// The share of its best speed that a sailing ship makes at this many degrees off the wind.
float PolarMul(float angle, bool lateen);

// Port or starboard, by the toss of a coin.
Sector DrawBroadside(Rng& rng);

// The only fleet of its side still in the battle, with nobody to cover it while it breaks away.
bool StandsAlone(const BattleSim& sim, const BFleet& fleet);

// Opening the range out of reach, by which a fleet breaks away, is for a fleet that stands alone;
// one with friends still fighting opens only from within reach.
bool CanDo(const BattleSim& sim, const BFleet& fleet, const BFleet& target, Maneuver maneuver);
float ManeuverChance(const BattleSim& sim, const BFleet& fleet, const BFleet& target,
                     Maneuver maneuver);
// Tries the manoeuvre of the fleet's order.
void DoManeuver(BattleSim& sim, const BFleet& fleet);
// Rowers tire with every manoeuvre, failed or not, and rest while the fleet holds its course.
void UpdateFatigue(BFleet& fleet);

}  // namespace Korvane::Battle
