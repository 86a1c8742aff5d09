// The surface of the open sea round the player: three trains of waves that follow the wind and the
// sea state at the fleet. The sea shader (assets/shaders/Map/waves.glsl) computes the same sum.
// Heights are in map units above the calm sea unless they say metres.
#pragma once

#include "core/vector.h"

#include <string>

namespace Korvane::SeaWaves {

inline constexpr int Trains = 3;

inline float AmpScale = 1;
inline bool Physical = true;     // wavelengths follow the height, and time runs in the map view too
inline bool RealSurface = true;  // the deck view's water really rises and falls
inline float MaxHeight = 9;      // metres
inline float ViewRange = 1200;

// The map calls it once a frame.
void Tick(Vec2 fleet, Vec2 view, bool deck, float dt);
// Forgets the waves and the quality, and undoes what slow frames have lowered.
void ResetStatics();

// Waves are shown. Otherwise the sea is level everywhere.
bool Active();
// And the water's surface is displaced by them.
bool RealOn();

float HeightAt(Vec2 point);
struct Surface {
    float height = 0;
    Vec2 slope{0};
};
Surface Sample(Vec2 point);
// The height as drawn: far from the camera the grid is too coarse for the shorter trains.
float RealAt(Vec2 point);
// Near enough to the camera for a ship's rolling to matter.
bool NearView(Vec2 point);

float RealHeight();  // the significant wave height at the fleet, in metres
float Height();      // the same in map units
float Strength();    // of the wind, 0 to 1
Vec2 WindTo();
float Lam(int train);  // its wavelength
float ModelScale();    // map units to a metre

// How fully the grid shows a train at that distance from the camera, 0 to 1.
float TrainW(int train, float radius);
std::string RealDiag();

}  // namespace Korvane::SeaWaves
