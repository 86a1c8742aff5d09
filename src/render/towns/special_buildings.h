// The buildings of an organic town that the kit has no operation for: a bastion on the
// waterfront, bathing steps, houses on stilts, the gate of a walled town, arcades round the
// market and the villas outside. Sizes are in town units; off the land they draw nothing.
#pragma once

#include "render/towns/town_kit.h"

namespace Korvane::Towns {

inline Color Cc(float r, float g, float b) {
    return MB::Col(r, g, b);
}

void SeaBastion(Sk& k, Vec2 pl, int kind);
void Ghats(Sk& k, float lx, float wU);
void StiltHouse(Sk& k, Vec2 c);
void Gatehouse(Sk& k, Color flag, int kind, Color cPlaza);
// From lx x0 to x1 at ly, its columns towards `side`: +1 inland, -1 seaward.
void Arcade(Sk& k, float x0, float x1, float ly, float side, float hK);
// A mansion, or an estate's farm, recorded as the slot of `e`.
void Villa(Sk& k, PortElem e, Vec2 pl, bool estate, float su);

}  // namespace Korvane::Towns
