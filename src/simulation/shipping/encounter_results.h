// What a battle does to the world: losses, ransom or plunder, protections, fame, the security of
// the waters, and what the humans in it are told.
#pragma once

#include "simulation/shipping/battle_gateway.h"

#include <cstdint>

namespace Korvane {

inline constexpr float InvulDays = 0.12f;  // for which those who came through are left alone
inline constexpr float MaxCargoLoss = 0.5f;
inline constexpr float BotLootDiv = 10;  // free traders lose this many times less than humans
// A warship with less than this share of its shot goes to refill, which keeps it quiet for a time.
inline constexpr float AmmoLowFrac = 0.5f;
inline constexpr float AmmoRefillCooldown = 2;

// For every battle but a navy's with pirates; see ApplyNavyResult.
void ApplyEncounter(WorldSim& sim, Captain& attacker, Captain& victim,
                    const BattleBridge::Result& result);

// The same as a gateway's callback. It keeps the captains alive; the world must outlive it.
BattleDone ApplyWhenDone(WorldSim& sim, const Encounter& encounter);

// Writes a fleet's damage back, with the further losses of defeat if it was beaten.
void WriteBackLosses(Captain& captain, const Battle::BFleet& fleet,
                     const BattleBridge::Result& result);

// Credits booty to the winners by their shares, or all of it to `leader` where there are none.
void DistributeLoot(const BattleBridge::Result& result, Captain& leader, std::int64_t value);

}  // namespace Korvane
