// Gunfire in a resolved battle, shot by shot: each picks a ship by its size, may miss or glance
// off, and otherwise damages hull, armour, rigging and crew.
#pragma once

namespace Korvane::Battle {

class BattleSim;
struct BFleet;

// Every ship of `fleet` fires the guns that bear on `target`, with the shot of its order.
void Fire(BattleSim& sim, BFleet& fleet, BFleet& target);

}  // namespace Korvane::Battle
