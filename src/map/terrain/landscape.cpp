/*
 * Gives the parts of the land their turn in each frame. The coast field is loaded when the
 * component is created, Update refreshes the geography and surveys the chart once there is a seat,
 * and LateUpdate draws only when Biome is ready. The terrain, forest and scenery share nothing
 * here but the places of ship and eye.
 */
#include "map/terrain/landscape.h"

#include "engine/render/camera.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/coast_map.h"
#include "map/geo/geo_grids.h"
#include "map/geo/geo_tiles.h"
#include "map/geo/globe_shading.h"
#include "map/harbour/harbor_pilot.h"
#include "map/player_seat.h"
#include "map/ports/port_labels.h"
#include "map/terrain/biome.h"
#include "map/terrain/geo_forest.h"
#include "map/terrain/geo_terrain.h"
#include "map/terrain/scenery.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "stage/battle_screen.h"

namespace Korvane {
namespace {

class Landscape final : public Component {
    // After the waves; and in the late update, after the camera.
    int UpdateOrder() const override { return 600; }

    void OnCreate() override { Biome::LoadSdf(CoastMap::Field()); }

    void Update() override {
        Geo::Tick(CoastMap::Picture());
        if (const Seat* seat = PlayerSeat()) Survey(*seat->chart);
    }

    void LateUpdate() override {
        const Seat* seat = PlayerSeat();
        const Camera* camera = Camera::Main();
        if (!seat || !camera || !Biome::Ready() || !FleetCamera::Cine || BattleScreen::Active()) {
            return;
        }
        const Vec2 ship = seat->fleet.Position();
        const Vec2 eye(camera->Object().Position());
        if (Geo::LayersOn()) terrain_.Tick(eye);
        // The second half runs only while there is no forest, and the assignment's own result
        // guards the call.
        if (Geo::ForestsOn() && (forest_ || (forest_ = GeoForest::Make()))) {
            forest_->Tick(true, ship, eye);
        }
        // Not behind either switch above, since PlaceProps reads the settings itself to choose
        // what to place.
        scenery_.Tick(ship, eye, *seat->chart);
    }

    // These three keep their data outside the component, so it would not go with the members.
    void OnDestroy() override {
        GeoTiles::Unload();
        Geo::Unload();
        Biome::Unload();
    }

    // What cannot be done until the world is known.
    static void Survey(const Chart& chart) {
        if (!Biome::Ready()) Biome::Build(chart.grid);
        Geo::FlattenPorts(chart.ports.All());
    }

    GeoTerrain terrain_;
    Handle<GeoForest> forest_;  // made the first time that trees are wanted
    Scenery scenery_;
};

}  // namespace

void InstallLand() {
    SceneObject::Create("Landscape").Add<Landscape>();
    HarborPilot::Boot();
    // The rule reads the settings whenever it is asked, so later changes count.
    Ports::FogHidesLabels.Connect([] { return Geo::On && Geo::FogBlanket && Geo::FogHideLabels; });
}

}  // namespace Korvane
