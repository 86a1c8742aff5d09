/*
 * Tests a ship against the map camera's horizon, once it is known to have a marker.
 */
#include "render/sky/shown_ships.h"

#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"

namespace Korvane {

bool ShownShip::InSightOnMap() const {
    return marker && !FleetCamera::BelowHorizon(Vec2(object->Position()), FleetCamera::HideShipH());
}

}  // namespace Korvane
