// A human's attack on another fleet, and the price of attacking a peaceful one.
#pragma once

#include "battle/resolver/battle_bridge.h"
#include "core/vector.h"
#include "model/refusal.h"

#include <variant>

namespace Korvane {

class WorldSim;
struct Captain;

inline constexpr float AttackLockDays = 0.4f;  // before he may attack again
inline constexpr int OutlawDays = 20;

// Where the developer tools put a fleet, from the human.
inline constexpr Vec2 DebugOffset{18, 12};
// In a world that mirrors a server, the lock and the outlawry are left to the server.
inline bool OnlineNoLocalPenalty = true;

// Hands the battle to the gateway. A refusal, the gateway's too, costs the attacker nothing: no
// shot was fired, so no lock, outlawry or lost standing follows, as the server, too, charges for
// an attack only when its battle begins.
[[nodiscard]] Refusal PlayerAttack(WorldSim& sim, Captain& attacker, Captain* target);

// The two halves of PlayerAttack for a gateway that lets the player think again: who would fight,
// or why not, and then what the attack costs him once the battle begins.
std::variant<Encounter, std::string> PlanAttack(WorldSim& sim, Captain& attacker, Captain* target);
void PayForAttack(WorldSim& sim, Captain& attacker, const Captain& target);

// Whether he is marked as a pirate, to whom ports are closed.
bool PlayerOutlaw(const WorldSim& sim, const Captain& captain);

// For developers: the first pirate attacks the human from close by, wherever he is.
void DebugBattle(WorldSim& sim, Captain& human);
// For developers: the first pirate or other bot under sail is put beside the human and held still.
void DebugBringShip(WorldSim& sim, const Captain& human, bool pirate);

}  // namespace Korvane
