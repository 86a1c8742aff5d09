// The docked harbour. While the fleet lies in port the world fades to black and a scene of that
// port's harbour takes its place: the quay and its piers, the town on the slope behind, the trees
// on the hills, water that moves with the wind and the swell, and the player's ships moored at the
// piers. Leaving fades back to the sea.
//
// The scene stands far outside the map, on a layer that only its own camera sees; that camera
// draws over the world camera, which meanwhile draws nothing. What other views read of it
// (`Active`, `Covering`, its camera) is in stage/port_harbor.h.
#pragma once

#include "stage/port_harbor.h"

#include <string>

namespace Korvane::PortHarbor {

// ---- How it comes and goes ----

inline float FadeS = 0.4f;      // seconds of each fade
inline float GlideS = 1.1f;     // of the camera's glide in
inline float GlideFrom = 1.6f;  // the camera's distance at the start of the glide, times its own
inline float LeaveTo = 1.35f;   // and at the end of the fade out
inline float PushInK = 1.5f;    // how far the world camera moves in while the world fades

// ---- The camera's reach ----

inline float ZoomMin = 0.45f;
inline float ZoomMax = 2.2f;
inline float PitchMin = 6;  // degrees
inline float PitchMax = 62;
inline float YawMax = 80;  // either side of the view straight in from the sea

// The town's packaged textures repeat once in so many metres while the harbour's camera draws.
inline float TownTile = 6;

// "ok" or "err", and what was built or what went wrong.
inline std::string Status = "-";

// ---- What it shows ----

inline bool WindowLights = true;
inline bool ShipDecor = true;    // the moored ships wear the player's paints
inline bool GeoBackdrop = true;  // the land round the town follows the map's own relief
inline bool Terraces = true;
inline bool DetailV2 = true;  // props darken where they meet the ground and the water
inline float DetailM = 90;    // beyond this the town and the quay's props are drawn coarser
// Of a moored ship's pixels: seen from above her deck shows more than a ship's at sea, so she
// turns coarse only when half as large as one there.
inline float ShipPixelsK = 2;
inline float GeoReachM = 15000;
inline float GeoSideM = 13000;
inline float GeoVertK = 1;
inline float HazeStartM = 300;
inline float HazeFullM = 16000;
inline float HazeMaxK = 0.92f;
inline float TerraceMinStep = 1.2f;  // a step lower than this leaves the town on its slope

// ---- The water ----

inline bool LiveWaterV2 = true;  // it follows the live wind
inline bool PhysWaves = true;    // as four waves made by the swell and the wind
inline bool WaterChop = true;    // a dense grid near the quay, which the waves can move
inline bool WaterlinePivot = true;
inline float HarborDepthM = 6;
inline float ShelterK = 0.15f;  // of the open sea's height that enters as swell
inline float BreakK = 0.78f;    // of the depth, the highest a wave can stand
inline float FetchM = 400;      // how far the wind blows over the harbour
inline float WindMs = 20;       // at a wind strength of 1
inline float SteepMax = 0.3f;
inline float RefractK = 0.6f;  // how far the swell turns from the wind towards the shore
inline float HeaveZeta = 0.35f;
inline float PitchZeta = 0.35f;
inline float RollZeta = 0.25f;

enum class Phase { Off, ToHarbor, Harbor, ToWorld };

Phase CurrentPhase();
// The opacity of the black over the whole screen.
float Black();

// Makes the hidden driver, hooks the harbour camera into the rendering, and follows the visual
// profile.
void Install();

}  // namespace Korvane::PortHarbor
