// The lamps of the world map at night: those of the ships, those of the towns that are built, and
// a dot for each town that is not. It also tells the water which lamps and hulls to mirror.
#pragma once

#include "core/hook.h"
#include "render/sky/lamp.h"

#include <span>

namespace Korvane {

class SceneObject;
struct Captain;
struct PortData;

namespace NightLights {

inline bool On = true;
inline bool RulesB = true;  // a title or an admiral's rank earns the third lantern

// The sun's elevations, in degrees, at which night begins to fall and has fallen.
inline float NightStartEl = 3;
inline float NightFullEl = -9;
inline float Bright = 1;
inline float MaxPx = 26;  // the largest glow on the screen

// Lengths of a hull on the screen, in pixels: below the first a ship shows only its dot, from
// the second its small lamps on deck too.
inline float ShipDotPx = 30;
inline float ShipNearPx = 90;
// The dot of a far ship, in pixels, and what each rank above the first adds.
inline float ShipDotR = 2;
inline float ShipDotRankPx = 0.6f;
inline float TownDotPx = 2.2f;     // a far town's dot, before its size
inline float WindowsLate = 0.15f;  // the share of windows still lit in the dead of night

inline float Night = 0;    // 0 by day, 1 in the dark
inline int LastQuads = 0;  // drawn in the last frame

// Whether a port's town stands in the scene, with lamps of its own.
inline Hook<bool(const PortData&)> TownShown;

float NightAt(float sunElevation);
// The share of windows that are lit.
float WindowShare(float hour);
// Sets the glow shader's globals, for a view that draws lamps of its own.
void PublishGlow(float night);

// How many stern lanterns a human captain's ships carry.
int PlayerRank(const Captain& captain, int rankIndex);

// Hangs lamps, given in the town's frame, under a town. They are lit at night once the player has
// seen `where`. Null when there is nothing to light.
SceneObject* TownChild(SceneObject& town, std::span<const Lamp> lamps, Vec2 where);

// Scene units to a pixel, at a point.
float PxWorld(const Camera& camera, Vec3 point);
// The margin is a share of the picture.
bool InView(const Camera& camera, Vec3 point, float margin);

void Boot();

}  // namespace NightLights
}  // namespace Korvane
