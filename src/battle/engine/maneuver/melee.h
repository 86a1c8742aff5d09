// Grapples, and the fight on deck until one crew strikes or the ships are cut apart.
#pragma once

namespace Korvane::Battle {

class ManeuverV2;
struct BMShip;

// The most that repelling fire can shake a boarder's crew.
constexpr double MostShock = 0.8;

// Her captain's skill with the sword.
double Sword(const BMShip& ship);

double MeleeStrength(const ManeuverV2& v2, const BMShip& ship, const BMShip& foe);

// The chance that the defender cuts a throw of grapples away. It is never certain either way.
double CutChance(const ManeuverV2& v2, const BMShip& boarder, const BMShip& defender,
                 double relativeSpeed);

// After the ships have moved: boarders alongside throw, and grappled pairs drift and fight.
void BoardStep(ManeuverV2& v2, double dt);

}  // namespace Korvane::Battle
