#include "render/harbour/port_poses.h"

#include "engine/scene/geometry.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/piers.h"
#include "map/harbour/shore.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "render/characters/helm_view.h"
#include "render/towns/towns.h"

#include <algorithm>

namespace Korvane::PortInWorld {
namespace {

constexpr float LookHeight = 0.6f;  // over a town, in its units
constexpr float LeastUnit = 0.3f;   // of a town that is not built

// From where a subject is seen. The angles are in degrees.
struct Framing {
    float turn;  // from the subject's axis
    float pitch;
};
constexpr Framing CityFraming{-12, 31};
constexpr Framing BuildingFraming{24, 20};
// Beside the flagship where she has no quarterdeck to stand on, in town units.
constexpr float BesideShip = 2.5f;
constexpr float AboveShip = 1.4f;

Vec2 Toward(Vec2 from, Vec2 to) {
    const Vec2 way = GeoMath::Delta(from, to);
    return Length(way) < 0.01f ? Vec2(0, 1) : Normalized(way);
}

Vec3d Above(Vec2 point, float height) {
    return {Vec2d(FleetCamera::Nearest(point)), SeaLevelZ - height};
}

CameraPose LookingAt(Vec3d pivot, Vec2 axis, Framing framing, float distance) {
    const float pitch = framing.pitch * DegToRad;
    const Vec3 sight(Rotated(axis, framing.turn) * std::cos(pitch), std::sin(pitch));
    return {pivot - Vec3d(sight * distance), LookRotation(sight, SkyDirection)};
}

CameraPose LookingFrom(Vec3d eye, Vec3d at) {
    const Vec3 sight(at - eye);
    return {eye, LookRotation(LengthSquared(sight) < 0.0001f ? SkyDirection : sight, SkyDirection)};
}

// The town as built on the map, or where it would stand: its centre, the way inland from the pier
// and its unit.
TownPlan TownOf(const PortData& port) {
    if (std::optional<TownPlan> town = BuiltTown(port)) return *town;
    return {.centre = port.Town(),
            .inland = Toward(HarborPilot::PierOf(port), port.Town()),
            .unit = Max(Towns::MapU(), LeastUnit)};
}

}  // namespace

float AspectFactor(float aspect) {
    return aspect >= 1 ? 1 : Clamp(1.25f / Max(aspect, 0.45f), 1, 2.1f);
}

CameraPose ShipPose(const PortData& port, const SceneObject& ship) {
    const TownPlan town = TownOf(port);
    const bool townIsInland =
        HarborPilot::On && HarborPilot::Rule && !HarborPilot::CityAtShore(port);
    const Vec2 land = townIsInland ? HarborPilot::ShoreOf(port).point : town.centre;
    const Vec3d to = Above(land, LookHeight * town.unit);
    if (const std::optional<HelmView3D::Eye> eye = HelmView3D::HarborEye(ship, to))
        return LookingFrom(eye->rootPos + Vec3d(eye->off), to);
    const Vec3d fleet = ship.ExactPosition();
    const Vec2 inland = Toward(Vec2(fleet), land);
    const Vec3 off(-BesideShip * town.unit * inland, -AboveShip * town.unit);
    return LookingFrom(Vec3d(fleet.x, fleet.y, SeaLevelZ) + Vec3d(off), to);
}

CameraPose CityPose(const PortData& port, float aspect) {
    const TownPlan town = TownOf(port);
    return LookingAt(Above(town.centre, LookHeight * town.unit), town.inland, CityFraming,
                     AspectFactor(aspect) * Max(1.9f * town.extent, 15 * town.unit));
}

CameraPose BuildingPose(const PortData& port, PortElem building, float aspect) {
    const TownPlan town = TownOf(port);
    const auto found = std::ranges::find(town.slots, building, &TownPlan::Slot::elem);
    const TownPlan::Slot slot = found != town.slots.end()
                                    ? *found
                                    : TownPlan::Slot{building, town.centre, town.inland, town.unit};
    return LookingAt(Above(slot.centre, 0.45f * slot.size), slot.axis, BuildingFraming,
                     AspectFactor(aspect) * 3.4f * slot.size);
}

}  // namespace Korvane::PortInWorld
