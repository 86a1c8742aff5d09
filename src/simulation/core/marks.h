// Short-lived coloured marks where something happened at sea. The map draws them.
#pragma once

#include "core/color.h"
#include "core/vector.h"

namespace Korvane {

class WorldSim;

struct Mark {
    Vec2 pos{};
    double t0 = 0;   // the world's `seconds` when it was left
    float life = 0;  // seconds
    Color col;

    // How the mark looks at the world's second `now`: it fades, and pulses about twice the size of
    // a fleet's marker.
    Color ColorAt(double now) const;
    static float ScaleAt(double now);
};

// Leaves a mark, unless the world has humans and all of them are too far away to see it.
void Marker(WorldSim& sim, Vec2 pos, Color color, float seconds);

// Drops the marks that have run out.
void TickMarks(WorldSim& sim);

}  // namespace Korvane
