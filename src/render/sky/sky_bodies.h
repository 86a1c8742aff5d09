// Draws what stands above the sea: the stars, the sun, the moon, and over them the air with the
// Milky Way. It draws for one camera in a frame: the battle film's, the harbour's or the deck's.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"

#include <string>

namespace Korvane {

namespace DayNight {
inline bool MilkyWay = true;
inline bool MilkyWayGaps = true;  // it shows between clouds, until they are nearly whole
inline float MilkyOvercastFrom = 0.75f;
}  // namespace DayNight

namespace SkyBodies {

inline float SunDeg = 1.6f;  // across
inline float MoonDeg = 1.6f;
inline float HaloK = 8;  // the sun's quad over its disc
inline float SunHalo = 0.35f;
inline float MoonDay = 0.45f;  // its brightness by day, over that by night

// Magnitudes: the faintest star of a dark clear sky, and what a high full moon and full cloud take.
inline float StarLimDark = 6.2f;
inline float StarMoonK = 2.5f;
inline float StarCloudK = 3;
inline float StarPx = 1.1f;    // a star's size at 160 dpi
inline float SkyDistK = 0.5f;  // how far the sky is drawn, over the camera's far plane

inline bool TwilightShadowStars = true;  // stars come out first in the earth's shadow
inline float StarShadowBoost = 2.2f;
inline float StarShadowWash = 0.85f;

inline float MilkyPeak = 0.032f;
inline float MilkyBulge = 0.9f;
inline float MilkyRift = 0.75f;
inline float MilkyPatch = 0.35f;

inline int DomeLat = 12, DomeLon = 24;  // the air's sphere: rings and segments

inline bool ManualSubmit = false;  // nothing is drawn but by SubmitForCurrentFrame

inline std::string DomeState = "not started";
inline float MilkyVis = 0;

// The camera for which the air was last drawn, or null.
const Camera* DomeCam();

// The faintest magnitude that shows.
float StarLimit();
float MilkyVisibility();

// A unit sphere of `lat` rings from pole to pole (at least 4) and `lon` segments round them (at
// least 8), for the air.
MeshData BuildDome(int lat, int lon);

void Boot();
void SubmitForCurrentFrame();

// The software renderer works out both sides of a branch for every vertex, so whatever the values
// leave out, the battle's camera leaves out by keyword as well: the cloud shadows while there are
// none, the fog of war while it is off, and the haze, with the fog of war in it, while there is
// none. What is drawn stays the same. Only the battle's camera, whose shaders draw more vertices
// than any other's, and so that the other cameras need no more forms of them. With false, the
// keywords are off again.
void LeaveOutWhatIsOff(bool asTheValuesStand);

}  // namespace SkyBodies
}  // namespace Korvane
