// The mesh of a wake, about the ship's place on the water: the collar of foam round her hull, its
// shadow, the two arms of the bow wave, and the slick astern. Game/Wake.shader says what the
// vertices carry.
#pragma once

namespace Korvane {

struct MeshData;
struct WakeFrame;
struct WakeTrail;

struct WakeLook {
    bool waves = true;  // crests and a slick; otherwise flat ribbons
    bool collar = true;
    float pixels = 10000;  // her length on the screen
};

void BuildWakeMesh(MeshData& mesh, const WakeFrame& frame, const WakeTrail& trail,
                   const WakeLook& look);

}  // namespace Korvane
