/*
 * Builds the world map's scene objects and label layers, after hooking up the settings and, where
 * there is a remote world, the fog. The markers and the camera live in the scene, while the labels
 * and coins are drawn as Gui layers at their own depths.
 */
#include "map/map_install.h"

#include "engine/gui/gui.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/captain_markers.h"
#include "map/fleet/fleet_marker.h"
#include "map/fleet/route_dots.h"
#include "map/fleets/fleet_coins.h"
#include "map/fleets/fleet_labels.h"
#include "map/fleets/fog.h"
#include "map/map_renderer.h"
#include "map/map_settings.h"
#include "map/ports/approach_marks.h"
#include "map/ports/port_labels.h"
#include "online/remote_world.h"

namespace Korvane {
namespace {

void ConnectFogToLink(RemoteWorld& link) {
    link.events.fog.Connect(Fog::ApplyRemote);
    link.events.fogSeen.Connect(Fog::Seen);
    link.events.sessionReset.Connect(Fog::Reset);
    // The callback holds the link by reference, so the link must outlive this connection.
    Fog::AccountId.Connect([&link] { return link.AccountId(); });
}

}  // namespace

void InstallMap() {
    FollowMapSettings();
    // The link is looked up just once, here, so it has to exist before the map is installed.
    if (RemoteWorld::I) ConnectFogToLink(*RemoteWorld::I);
    SceneObject::Create("Map").Add<MapRenderer>();
    FleetCamera::Install(FleetMarker::Create().Object());
    SceneObject::Create("Captains").Add<CaptainMarkers>();
    SceneObject::Create("Autopilot").Add<RouteDots>();
    SceneObject::Create("Ports").Add<ApproachMarks>();
    Gui::AddLayer(FleetLabels::Depth, FleetLabels::Draw);
    Gui::AddLayer(FleetCoins::Depth, FleetCoins::Draw);
    Gui::AddLayer(Ports::LabelDepth, Ports::DrawLabels);
}

}  // namespace Korvane
