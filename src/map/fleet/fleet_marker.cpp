/*
 * Ties the player's seat to the flagship seen on the map. Update connects the seat's hooks, sets
 * the trail's scale and fills in the helm before any navigation, which uses them, and then shows
 * the result. Create also builds the full set of escorts at once; each hides itself while the
 * fleet is too small for it.
 */
#include "map/fleet/fleet_marker.h"

#include "core/development_build.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/escort.h"
#include "map/fleet/ship_marker.h"
#include "map/fleets/fog.h"
#include "map/player_seat.h"
#include "model/geo_math.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/start_views.h"

namespace Korvane {
namespace {

// Where the camera waits for a world: off the Tagus.
constexpr Vec2 IdlePosition{GeoMath::XOfLon(-9.9f), GeoMath::YOfLat(38.5f)};

bool Scripted() {
    return TrailerDirector::playOn || LoginScene3D::On() || CharacterCreate3D::On();
}

// Steps the sails, and gives the turn.
float ReadKeyboardHelm(Fleet& fleet) {
    if (!GameUI::ManualControls || !FleetCamera::Cine || Input::Typing()) return 0;
    // Sails step once for each press, while the turn below lasts as long as its key is held.
    if (Input::Pressed(Key::W) || Input::Pressed(Key::Up)) fleet.StepMode(+1);
    if (Input::Pressed(Key::S) || Input::Pressed(Key::Down)) fleet.StepMode(-1);
    const bool port = Input::Held(Key::A) || Input::Held(Key::Left);
    const bool starboard = Input::Held(Key::D) || Input::Held(Key::Right);
    // 1 to starboard, -1 to port, and 0 with both or neither held.
    return static_cast<float>(starboard - port);
}

void ConnectTo(Seat& seat) {
    // Called in each frame, but connects a seat once: lookAround stands for both hooks. A new seat
    // is connected on its first frame.
    if (seat.hooks.lookAround) return;
    seat.hooks.lookAround = Fog::Tick;
    seat.hooks.leftPort = [] { FleetCamera::Cine = true; };
}

}  // namespace

FleetMarker& FleetMarker::Create() {
    SceneObject& flagship = SceneObject::Create("Fleet");
    flagship.Add<ShipMarker>(ShipMarker::Kind::Flagship, 0).Place(IdlePosition, 0);
    I = flagship.Add<FleetMarker>();
    for (int rank = 1; rank <= Escort::Most; ++rank) {
        SceneObject& escort = SceneObject::Create("Escort");
        escort.Add<ShipMarker>(ShipMarker::Kind::Escort, rank);
        escort.Add<Escort>(rank);
    }
    return *I;
}

void FleetMarker::Update() {
    Seat* seat = PlayerSeat();
    if (!seat) return;
    ConnectTo(*seat);
    seat->fleet.trailScale = Escort::ScaleLag ? ShipScale::Rel() : 1;

    if (DevelopmentBuild && Input::Pressed(Key::K) && !Input::Typing()) Ports::RevealAll(*seat);

    // Built afresh each frame, so a turn does not outlast its key. The keyboard is read only when
    // nothing else steers the fleet.
    seat->helm = {.piloted = Piloted(), .posed = Scripted()};
    if (!seat->Current && !seat->helm.piloted && !seat->helm.posed) {
        seat->helm.turn = ReadKeyboardHelm(seat->fleet);
    }
    if (WorldSim::I->online) Navigate(*seat, Time::Delta(), seat->helm);
    Show();
}

// Again, for whatever has moved the fleet in the frame's other updates.
void FleetMarker::LateUpdate() {
    Show();
}

void FleetMarker::Show() {
    const Seat* seat = PlayerSeat();
    ShipMarker& marker = *Object().Get<ShipMarker>();
    // Without a seat the marker is hidden and keeps its last place, at first the idle one.
    marker.SetShown(seat && !seat->fleet.Hidden);
    if (seat) marker.Place(seat->fleet.Position(), seat->fleet.ScreenAngle());
}

}  // namespace Korvane
