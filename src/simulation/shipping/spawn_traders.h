// The free traders: ordinary ones with up to three ships, and a few rich houses for each culture.
#pragma once

#include "model/fwd.h"

#include <array>
#include <string>

namespace Korvane {

class WorldSim;
struct PortData;

// A trader's skills are drawn between these fractions of mastery.
inline float BotSkLo = 0.05f;
inline float BotSkHi = 0.4f;

// For experiments with the economy. A negative number or an empty id leaves the usual draw.
inline float BotFixedSkill = -1;  // points in every skill
inline float HagLo = -1;          // Haggling is drawn from here to HagHi
inline float HagHi = 1;
inline int TierForce = -1;
inline bool TierEqual = false;  // tiers go in a rotation of TierMod, the surplus to the highest
inline int TierMod = 3;
inline std::string BotForceShip;  // every trader sails BotForceN ships of this class
inline int BotForceN = 0;
inline bool EqualNations = false;  // under RegionReach, nations go in rotation
inline bool NavMix = false;        // navigation is fixed, in the rotation of NavSteps
inline constexpr std::array<float, 6> NavSteps = {30, 45, 60, 80, 100, 120};

struct TraderSpawn {
    const PortData* home = nullptr;  // null to draw one
    bool elite = false;
    bool exact = false;  // keep that home, village or not, and its culture
};

// Adds a trader to the world. Null when there are no ports, or under RegionReach when his culture
// has no home region.
CaptainPtr SpawnTrader(WorldSim& sim, const TraderSpawn& spawn = {});

// One for each culture that has a town, and two where it has more than three.
void SpawnEliteTraders(WorldSim& sim);

// An ordinary trader in his home port, not yet in the world's list.
CaptainPtr MakeBot(WorldSim& sim, const PortData& home);

// Gives the free traders already in the world BotFixedSkill.
void RebaseBots(WorldSim& sim);

}  // namespace Korvane
