/*
 * Compares lengths and places with what the camera sees; the PixelsAcross forms all end in one
 * formula, and NearPicture tests against the edges of the view.
 */
#include "render/ships/screen_size.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/map_plane.h"

namespace Korvane {
namespace {

// Half the height of what the camera sees at that point.
float HalfViewAt(const Camera& camera, Vec3 point) {
    if (camera.orthographic) return camera.orthoHalfHeight;
    return Distance(camera.Object().Position(), point) *
           std::tan(camera.fieldOfView / 2 * DegToRad);
}

}  // namespace

float PixelsAcross(Vec3 point, float length) {
    return PixelsAcross(Camera::Main(), point, length);
}

float PixelsAcross(const Camera* camera, Vec3 point, float length) {
    if (!camera) return 10000;
    // With half a view of 50 and 1000 pixels of height, a length of 10 covers 100 pixels. The
    // floor avoids dividing by zero at the eye itself.
    return length * camera->PixelSize().y / Max(2 * HalfViewAt(*camera, point), 1e-3f);
}

float PixelsAcrossNearest(const Camera* camera, Vec3 centre, float radius, float length) {
    if (!camera) return PixelsAcross(camera, centre, length);
    const Vec3 eye = camera->Object().Position();
    const float distance = Distance(eye, centre);
    // Nearer than the radius, all of her is about as near as the camera.
    const Vec3 nearest = distance > radius ? Lerp(centre, eye, radius / distance) : eye;
    return PixelsAcross(camera, nearest, length);
}

bool NearPicture(Vec2 point, float radius) {
    const Camera* camera = Camera::Main();
    if (!camera) return true;
    const Vec3 onSea(point, SeaLevelZ);
    const Vec3 offset = onSea - camera->Object().Position();
    if (camera->orthographic) {
        // Half the height plus half the width is no less than half the diagonal, so the circle
        // holds however the picture is turned.
        return Length(Vec2(offset)) < radius + camera->orthoHalfHeight * (1 + camera->Aspect());
    }
    const float spread = std::tan(camera->fieldOfView / 2 * DegToRad) * camera->Aspect();
    const float aside = std::abs(Dot(offset, camera->Object().Right()));
    const float ahead = Dot(offset, camera->Object().Forward());
    // The exact margin for a circle touching the side of the view is radius * sqrt(1 + spread *
    // spread); 1 + spread is never less, so this side test errs towards keeping things.
    return aside - ahead * spread < radius * (1 + spread) &&
           !FleetCamera::BelowHorizon(point, radius);
}

}  // namespace Korvane
