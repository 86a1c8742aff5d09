// Which of the loaded guns that bear on a target are let off now, by the ship's fire mode.
#pragma once

#include "battle/engine/fire/line_of_fire.h"

namespace Korvane::Battle {

// Fewer guns than this make neither a salvo nor smoke worth the name.
constexpr int SalvoMinGuns = 4;

struct BearingGuns {
    Guns ready;
    int inArc = 0;  // Loaded or not.
    bool allBroadside = true;
};

// Of one kind, or of any.
BearingGuns GunsBearingOn(BMShip& ship, const BMShip& target, std::optional<GunKind> kind);

enum class Word { Hold, FireAtWill, Salvo };

// Leaves in `guns.ready` those that are to fire.
Word GiveTheWord(BattleRun& run, BMShip& ship, Battery& battery, const BMShip& target,
                 BearingGuns& guns, double dt);

}  // namespace Korvane::Battle
