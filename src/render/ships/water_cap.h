// The cap that keeps the sea out of a hull: an unseen tub, from just under the rail to below the
// waterline, behind which no water is drawn.
#pragma once

#include "engine/render/fwd.h"

namespace Korvane {

class ShipModel;

namespace WaterCap {

// How far below the rail the cap lies, how far in from the hull's sides and ends, and how far its
// skirt reaches below the design waterline. A model keeps the cap made for it first.
inline float CapBelowRailM = 0.05f;
inline float CapInsetM = 0.04f;
inline float CapSkirtBelowM = 0.25f;

// Made once for each model. Null when it has too little of a hull.
const MeshPtr& MeshOf(const ShipModel& model);
// Set up for the switches of stage/ship_water.h as they now are. Null without the shader.
const MaterialPtr& Mat();

}  // namespace WaterCap
}  // namespace Korvane
