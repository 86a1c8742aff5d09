// What a fleet is told to do in one turn of a resolved battle.
#pragma once

#include "model/tables.h"

namespace Korvane::Battle {

enum class Maneuver { Hold, Close, Open, Broadside, GoAstern };
enum class BAction { Fire, HoldFire, Repair, Board, Surrender, OfferRansom, AcceptRansom };

constexpr int NoTarget = -1;

struct Order {
    Maneuver man = Maneuver::Hold;
    BAction act = BAction::Fire;
    AmmoKind ammo = AmmoKind::Round;
    int target = 0;    // id of the enemy fleet, or NoTarget
    bool set = false;  // an order that is not set is left to the computer admiral
    float ransom = 0;  // share of the cargo's value offered with OfferRansom
};

}  // namespace Korvane::Battle
