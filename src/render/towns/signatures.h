// The landmarks by which the great port cities are known from the sea: Lisbon's tower and
// monastery, Seville's cathedral and gold tower, London's fortress and abbey, the churches of the
// Low Countries, Venice's basilica and bell tower, Genoa's lighthouse, the mosques and palace of
// Constantinople, and the temples, forts and gates of the East.
#pragma once

#include "render/towns/organic_town.h"
#include "render/towns/town_kit.h"

#include <vector>

namespace Korvane::Towns {

struct SigSites {
    Vec2 shrine, crest, pc, bastion, front, flankR, torii;  // in the town's frame
    float g = 1;                                            // how long the palace fronts are
};

struct Reserved {
    Vec2 c;
    float r;
};

// Draws a city's set; true when it drew the town's place of worship.
bool Signature(Sk& k, Sig sig, bool cont, const SigSites& sites, std::vector<Reserved>& res);
void TorreDelOro(Sk& k, Vec2 c);
// Turrets on an ellipse round `c`, joined by walls.
void Ring(Sk& k, Vec2 c, float rx, float ry, int n, float hgt);

}  // namespace Korvane::Towns
