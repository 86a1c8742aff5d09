// Pirates: how they find and fall on their prey, and how a beaten one leaves the world and is
// replaced.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

inline constexpr float PirateCooldownDays = 5;

// Each pirate who is ready may attack the first laden fleet in sight. A battle with a human goes
// to the gateway; any other, or one that the gateway refuses, is settled at once.
void CheckPirates(WorldSim& sim, float dt);

// A pirate under sail who has not been beaten.
bool AtLarge(const WorldSim& sim, const Captain& captain);

// Marks a beaten pirate for FlushDestroyed, and makes his waters a little safer.
void DestroyPirate(WorldSim& sim, Captain& pirate);

// Removes those pirates. Each is replaced by RespawnPirates some days later.
void FlushDestroyed(WorldSim& sim);
void RespawnPirates(WorldSim& sim);

}  // namespace Korvane
