// Draws what stands above the sea: the stars, the sun, the moon, and over them the air with the
// Milky Way. It draws for one camera in a frame: the battle film's, the harbour's or the deck's.
#pragma once

#include "engine/render/fwd.h"

#include <string>

namespace Korvane {

namespace DayNight {
inline bool MilkyWay = true;
inline bool MilkyWayGaps = true;  // it shows between clouds, until they are nearly whole
}  // namespace DayNight

namespace SkyBodies {

inline bool TwilightShadowStars = true;  // stars come out first in the earth's shadow
inline bool ManualSubmit = false;        // nothing is drawn but by SubmitForCurrentFrame

inline std::string DomeState = "not started";
inline float MilkyVis = 0;

// The camera for which the air was last drawn, or null.
const Camera* DomeCam();

// The faintest magnitude that shows.
float StarLimit();
float MilkyVisibility();

void Boot();
void SubmitForCurrentFrame();

}  // namespace SkyBodies
}  // namespace Korvane
