#include "render/harbour/port_poses.h"

#include "engine/scene/geometry.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/shore.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "render/characters/helm_view.h"

#include <algorithm>

namespace Korvane::PortInWorld {
namespace {

constexpr float LookHeight = 0.6f;  // over a town, in its units

// From where a subject is seen. The angles are in degrees.
struct Framing {
    float turn;  // from the subject's axis
    float pitch;
};
constexpr Framing CityFraming{-12, 31};
constexpr Framing BuildingFraming{24, 20};
constexpr Framing ShipFraming{-20, 13};
constexpr Framing SiteFraming{-12, 14};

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

// Where no town is built there is only its site to show, from the side of the harbour.
CameraPose SitePose(const PortData& port, float townUnitsAway, float aspect) {
    const float unit = ShipScale::TownMapU0 * ShipScale::Rel();
    return LookingAt(Above(port.Town(), 4 * unit), Toward(port.Dock(), port.Town()), SiteFraming,
                     AspectFactor(aspect) * townUnitsAway * unit);
}

}  // namespace

float AspectFactor(float aspect) {
    return aspect >= 1 ? 1 : Clamp(1.25f / Max(aspect, 0.45f), 1, 2.1f);
}

CameraPose ShipPose(const PortData& port, const SceneObject& ship, float aspect) {
    const bool townIsInland =
        HarborPilot::On && HarborPilot::Rule && !HarborPilot::CityAtShore(port);
    const Vec2 land = townIsInland ? HarborPilot::ShoreOf(port).point : port.Town();
    const Vec3d to = Above(land, LookHeight * ShipScale::TownMapU0 * ShipScale::Rel());
    if (const std::optional<HelmView3D::Eye> eye = HelmView3D::HarborEye(ship, to)) {
        const Vec3d from = eye->rootPos + Vec3d(eye->off);
        const Vec3 sight(to - from);
        return {from,
                LookRotation(LengthSquared(sight) < 0.0001f ? SkyDirection : sight, SkyDirection)};
    }
    const Vec3d fleet = ship.ExactPosition();
    const float distance = 0.8f * ShipScale::DeckDist0 * ShipScale::Rel();
    return LookingAt({fleet.x, fleet.y, SeaLevelZ - 0.18f * distance}, Toward(Vec2(fleet), land),
                     ShipFraming, AspectFactor(aspect) * distance);
}

CameraPose CityPose(const PortData& port, float aspect) {
    const std::optional<TownPlan> town = BuiltTown(port);
    if (!town) return SitePose(port, 45, aspect);
    return LookingAt(Above(town->centre, LookHeight * town->unit), town->inland, CityFraming,
                     AspectFactor(aspect) * Max(1.9f * town->extent, 15 * town->unit));
}

CameraPose BuildingPose(const PortData& port, PortElem building, float aspect) {
    const std::optional<TownPlan> town = BuiltTown(port);
    if (!town) return SitePose(port, 20, aspect);
    const auto found = std::ranges::find(town->slots, building, &TownPlan::Slot::elem);
    const TownPlan::Slot slot =
        found != town->slots.end()
            ? *found
            : TownPlan::Slot{building, town->centre, town->inland, town->unit};
    return LookingAt(Above(slot.centre, 0.45f * slot.size), slot.axis, BuildingFraming,
                     AspectFactor(aspect) * 3.4f * slot.size);
}

}  // namespace Korvane::PortInWorld
