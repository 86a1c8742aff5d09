// How large things are in the main camera's picture, for leaving out what could not be seen.
#pragma once

#include "core/vector.h"

namespace Korvane {

class Camera;

// Of something `length` long that faces the camera at that point. Very large without a camera.
float PixelsAcross(Vec3 point, float length);
// The same in that camera's picture.
float PixelsAcross(const Camera* camera, Vec3 point, float length);
// The same where something within `radius` of `centre` comes nearest to that camera.
float PixelsAcrossNearest(const Camera* camera, Vec3 centre, float radius, float length);

// Whether anything within `radius` of a point of the map's sea can be in the picture.
bool NearPicture(Vec2 point, float radius);

}  // namespace Korvane
