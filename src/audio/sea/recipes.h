// The recipes of the sea's sounds: the beds of sea and wind, the oars, the hull's creaks, a sail's
// flap, the harbour bell, gulls, the pulley and the anchor, a ball's hit and splash, the cannons
// and the echo of a shot over the water. Each is a pure function of its own seed, at 22,050 Hz.
#pragma once

#include "audio/synth/kit.h"

namespace Korvane::SeaSfx {

Synth::Buffer SeaLoop();           // 264600, a loop
Synth::Buffer WindLoop();          // 132300, a loop
Synth::Buffer Creak(int variant);  // 0 to 2
Synth::Buffer Flap();
Synth::Buffer Bell();
Synth::Buffer Gull(int variant);  // 0 or 1
Synth::Buffer Pulley();
Synth::Buffer Anchor();
Synth::Buffer Hit();
Synth::Buffer Splash();
// 4.8 s, a loop: the sea's at 22,050 Hz from seed 5701, and the battle's oars at its own rate.
Synth::Buffer OarLoop(const Synth::Kit& kit = Synth::Sea, int seed = 5701);

enum class Calibre { Heavy, Medium, Light };
Synth::Buffer Cannon(Calibre calibre, int variant);
Synth::Buffer WaveEcho();

}  // namespace Korvane::SeaSfx
