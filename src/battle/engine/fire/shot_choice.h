// Round shot or chain: what a captain wants, and how slowly his gun crews follow.
#pragma once

#include "battle/engine/fire/line_of_fire.h"

namespace Korvane::Battle {

// By rule, chain is for a distant enemy who is not coming closer and still has rigging to lose.
bool UseChain(const BMShip& ship, const BMShip& target, double closeRate, double time);
// The same, but where the rule would call for chain the captain's skill decides, the same way
// for one target over a while.
bool UseChainV4(const BMShip& ship, const BMShip& target, double closeRate, double time);

struct LoadedGuns {
    Guns chain;
    Guns round;
};

// Sorts the guns by what is in them. Some of those that hold the wrong shot change it for their
// next volley, once the battery has had time to.
LoadedGuns LoadShot(BMShip& ship, Battery& battery, const Guns& ready, bool wantChain, double time);

}  // namespace Korvane::Battle
