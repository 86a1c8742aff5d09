// The spinning coins over a fleet. Each shows one of the server's gauges, as a symbol in a ring
// that fills. The map decides which fleets get theirs, and where.
#pragma once

#include "core/rect.h"
#include "core/vector.h"
#include "online/coin_table.h"

#include <string>

namespace Korvane {

namespace StatusCoins {

// Fleets show their coins at all; off, the server's lines of them are ignored too.
inline bool& On = CoinTable::On;
inline bool Demo = false;  // the player's fleet shows all eight gauges, running down

inline float CoinWorld = 2.4f;  // a coin's height in the world, within these bounds on screen
inline float MinPx = 30;
inline float MaxPx = 60;
inline float SpinTurnsPerSec = 0.45f;
inline float MapSquash = 0.6f;  // how narrow a coin gets on the map, where it must stay legible

// Centres a row above `anchor`, in the GUI's coordinates; another fleet's leaves room for its
// label. `coinPixels` is how high CoinWorld is on screen there. Returns the row's place, every coin
// at its full width, which is where a tap finds them whatever their turn.
Rect DrawRow(const Wire::FleetGauges& gauges, Vec2 anchor, float coinPixels, bool mapView);

Wire::FleetGauges DemoGauges();

// For the developer's card: how many fleets have coins.
std::string Diag();

}  // namespace StatusCoins
}  // namespace Korvane
