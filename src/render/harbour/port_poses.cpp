#include "render/harbour/port_poses.h"

#include "engine/scene/geometry.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/piers.h"
#include "map/harbour/shore.h"
#include "map/map_plane.h"
#include "model/geo_math.h"
#include "model/port_data.h"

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

Vec2 Toward(Vec2 from, Vec2 to) {
    const Vec2 way = GeoMath::Delta(from, to);
    return Length(way) < 0.01f ? Vec2(0, 1) : Normalized(way);
}

TownPlan PlanOf(const PortData& port) {
    if (std::optional<TownPlan> built = BuiltTown(port)) return std::move(*built);
    return {.centre = port.Town(),
            .inland = Toward(HarborPilot::PierOf(port), port.Town()),
            .unit = Max(ShipScale::TownMapU0 * ShipScale::Rel(), 0.3f),
            .slots = {}};
}

Vec3d Above(Vec2 point, float height) {
    return {Vec2d(FleetCamera::Nearest(point)), SeaLevelZ - height};
}

CameraPose LookingAt(Vec3d pivot, Vec2 axis, Framing framing, float distance) {
    const float pitch = framing.pitch * DegToRad;
    const Vec3 sight(Rotated(axis, framing.turn) * std::cos(pitch), std::sin(pitch));
    return {pivot - Vec3d(sight * distance), LookRotation(sight, SkyDirection)};
}

}  // namespace

float AspectFactor(float aspect) {
    return aspect >= 1 ? 1 : Clamp(1.25f / Max(aspect, 0.45f), 1, 2.1f);
}

// TODO(render/characters): stand on the quarterdeck, at the helm view's harbour eye.
CameraPose ShipPose(const PortData& port, Vec3d fleet, float aspect) {
    const bool townIsInland =
        HarborPilot::On && HarborPilot::Rule && !HarborPilot::CityAtShore(port);
    const Vec2 land = townIsInland ? HarborPilot::ShoreOf(port).point : PlanOf(port).centre;
    const float distance = 0.8f * ShipScale::DeckDist0 * ShipScale::Rel();
    return LookingAt({fleet.x, fleet.y, SeaLevelZ - 0.18f * distance}, Toward(Vec2(fleet), land),
                     ShipFraming, AspectFactor(aspect) * distance);
}

CameraPose CityPose(const PortData& port, float aspect) {
    const TownPlan town = PlanOf(port);
    return LookingAt(Above(town.centre, LookHeight * town.unit), town.inland, CityFraming,
                     AspectFactor(aspect) * Max(1.9f * town.extent, 15 * town.unit));
}

CameraPose BuildingPose(const PortData& port, PortElem building, float aspect) {
    const TownPlan town = PlanOf(port);
    const auto found = std::ranges::find(town.slots, building, &TownPlan::Slot::elem);
    const TownPlan::Slot slot = found != town.slots.end()
                                    ? *found
                                    : TownPlan::Slot{building, town.centre, town.inland, town.unit};
    return LookingAt(Above(slot.centre, 0.45f * slot.size), slot.axis, BuildingFraming,
                     AspectFactor(aspect) * 3.4f * slot.size);
}

}  // namespace Korvane::PortInWorld
