// The main camera, which follows the player's fleet in one of two views: the deck view, orbiting
// the fleet over a curved earth, or the map view, straight down with north up. It moves after
// every other late update.
#pragma once

#include "core/color.h"
#include "core/hook.h"
#include "core/vector.h"
#include "map/camera/earth_curve.h"
#include "map/ship_scale.h"

#include <optional>

namespace Korvane {

class Camera;
class SceneObject;

namespace FleetCamera {

inline constexpr Color Haze{0.62f, 0.76f, 0.90f};  // behind the deck view, where no sky is drawn

// The deck view is shown. Setting it switches at once; ToggleCine flies over.
inline bool Cine = true;
inline bool HazeOn = true;
inline float MaxSizeTop = 150;  // the largest half-height of the map view, on a landscape screen

// Ignored while a switch is under way.
void ToggleCine();

// Move the deck view's orbit. Turns are in degrees.
void CineZoom(float factor);
void CineReset();
void Turn(float yaw, float pitch);

struct Orbit {
    float yaw = 0;  // from astern
    float pitch = 18;
    float dist = ShipScale::DeckDist0;
};

// As last shown.
const Orbit& LastOrbit();
// Takes effect in the next frame, within the limits that the keys have.
void SetOrbit(const Orbit& orbit);
void SetMapSize(float halfHeight);

// 1 on a landscape screen; on a portrait one, its height over its width.
float SizeFactor();
inline float MaxOrthoNow() {
    return MaxSizeTop * SizeFactor();
}
inline float DeckDistMin() {
    return ShipScale::DeckDistMin0 * ShipScale::Rel();
}
inline float DeckDistMax() {
    return ShipScale::DeckDistMax0 * ShipScale::Rel();
}

// The copy of a map point, a whole world to the east or west if need be, nearest to the fleet.
// Whatever is placed in the scene or projected to the screen must go through this.
Vec2 Nearest(Vec2 point);
// Where the main camera shows a point of the map, in GUI pixels; none if it is behind the camera.
std::optional<Vec2> ToGui(Vec3 point);

// The views that may take the deck camera over, in the order in which they are asked.
enum class Rider { Trailer, Login, CharacterCreate, Helm, PortInWorld, Harbor, GodMode, Count };

struct RiderHooks {
    Hook<void()> Pin;  // in every frame, before the view is chosen
    Hook<void(Camera&, SceneObject& fleet)> CamHook;
    Hook<void(Camera&)> AfterCurve;
};

RiderHooks& HooksOf(Rider rider);

// Answers with an orbit while a replay drives the camera.
inline Hook<std::optional<Orbit>()> ReplayOrbit;

// Creates the main camera, to follow `target`.
void Install(SceneObject& target);

}  // namespace FleetCamera
}  // namespace Korvane
