/*
 * Decides what a touch at sea belongs to, in two steps. RoleAt classes a finger by the control
 * under it, and WorkControl acts when such a control is tapped. GiveTapToSea takes a tap still
 * pending after that: it may open the Hub, is left alone over the HUD, or goes to WorldTap, which
 * offers it to fleets and ports before the sea. Areas ending in Up are tested against the raw
 * pointer and those ending in G against GUI coordinates, so the two must not be mixed; G converts
 * between them.
 */
#include "ui/game/sea/world_taps.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fleet_coins.h"
#include "map/fleets/fleet_picking.h"
#include "map/map_plane.h"
#include "map/ports/port_labels.h"
#include "model/capacities.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/helm_view.h"
#include "stage/hub.h"
#include "ui/game/chat_window.h"
#include "ui/game/hud_text.h"
#include "ui/game/modal.h"
#include "ui/game/sea/chips.h"
#include "ui/game/sea/discovery_ui.h"
#include "ui/game/sea/helm_cards.h"
#include "ui/game/sea/hud_buttons.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/sea_points.h"
#include "ui/game/switches.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// How near a tap must be, in units.
constexpr float FlagshipReach = 90;
constexpr float ShipReach = 70;
constexpr float IconReach = 38;

constexpr float FarthestPort = 650;  // map units, from the deck

bool OnHud(Vec2 point) {
    const float u = U();
    // Each area counts only while its control is shown, so a hidden button leaves the sea under it
    // free to tap.
    const std::pair<bool, Rect> parts[] = {{true, ClockG()},
                                           {true, ExitG()},
                                           {true, ViewBtnG()},
                                           {true, FilterBtnG()},
                                           {!FleetCamera::Cine, BugG()},
                                           {OnAutopilot(), ChipG()},
                                           {ChatButtonShown(), ChatBtnG()},
                                           {RecShown(), RecBtnG()},
                                           {AllOared(Me()), OarBtnG()},
                                           {ShipShow::Active, ShipBtnG().Inset(-140 * u, 0)}};
    for (const auto& [shown, area] : parts) {
        if (shown && area.Contains(point)) return true;
    }
    return (FleetCamera::Cine && DeckHudG(point)) || ManualHudG(point) ||
           HelmView3D::BlocksTap(point.x, point.y);
}

// In units, from a tap in the GUI.
float UnitsTo(Vec2 point, Vec3 inScene) {
    const std::optional<Vec2> shown = FleetCamera::ToGui(inScene);
    // A point with no place on the screen is infinitely far, and so fails each test of reach
    // below.
    return shown ? Distance(point, *shown) / U() : Infinity;
}

// The coins over the player's fleet are a part of it.
bool OnOwnCoins(Vec2 point) {
    const std::optional<Rect> coins = FleetCoins::OwnRow();
    return coins && coins->Contains(point);
}

// Each of these says whether the tap was its own.

bool TapFlagship(Vec2 point) {
    // Only from the deck, and only if something is connected to Enter; otherwise the tap passes on
    // to the next taker.
    if (!FleetCamera::Cine || HelmView3D::On || !HelmView3D::Enter.Connected()) return false;
    const bool near = UnitsTo(point, {MySeat().fleet.Position(), SeaLevelZ}) < FlagshipReach;
    if (!near && !OnOwnCoins(point)) return false;
    HelmView3D::Enter();
    return true;
}

bool TapPortLabel(Vec2 point) {
    for (const Ports::LabelBox& label : Ports::Boxes()) {
        if (!label.area.Contains(point)) continue;
        info = label.port;
        return true;
    }
    return false;
}

bool TapOwnMarker(Vec2 point) {
    // From the deck the same fleet is TapFlagship's, so these two do not compete.
    if (FleetCamera::Cine) return false;
    const bool near = UnitsTo(point, {MySeat().fleet.Position(), 0}) < IconReach;
    if (!near && !OnOwnCoins(point)) return false;
    panel = Panel::ApRegions;
    return true;
}

std::vector<CaptainPtr> FleetsAt(Vec2 point) {
    if (FleetLabels::NewTap) return FleetLabels::PickAll(point, U());
    CaptainPtr fleet = FleetLabels::HitTest(point);
    // The pixel test for a ship's hull is a second try, for the deck alone. G is its own inverse,
    // and here takes the point back to the pointer's coordinates.
    if (!fleet && FleetCamera::Cine) fleet = FleetLabels::HitShip(G(point), ShipReach * U());
    return fleet ? std::vector{fleet} : std::vector<CaptainPtr>();
}

bool TapFleets(Vec2 point) {
    const std::vector<CaptainPtr> fleets = FleetsAt(point);
    if (fleets.size() == 1) target = fleets.front();
    // Several fleets under one finger are listed for the player to choose from, and the target is
    // left as it was.
    if (fleets.size() > 1) fleetPick.assign(fleets.begin(), fleets.end());
    return !fleets.empty();
}

bool PortInView(const Camera& camera, const PortData& port) {
    // Tests the same sight limits as a tap needs: a port that is hidden at this zoom, too far from
    // the deck or under the horizon must not catch it.
    if (!Ports::Visible(MySeat(), port, camera.orthoHalfHeight)) return false;
    if (!FleetCamera::Cine) return true;
    return Dist(Vec2(camera.Object().Position()), port.Dock()) <= FarthestPort &&
           !FleetCamera::BelowHorizon(FleetCamera::Nearest(port.Dock()), FleetCamera::HidePortH());
}

bool TapPortIcon(const Camera& camera, Vec2 point) {
    // The bound shrinks with each nearer port: with ports 30 and 12 units away, in that order,
    // `info` is set twice and ends on the second. If none is within 38, `info` is left alone and
    // the tap is not taken.
    float nearest = IconReach;
    for (const PortData& port : Sim().ports) {
        if (!PortInView(camera, port)) continue;
        if (const float away = UnitsTo(point, {port.Dock(), 0}); away < nearest) {
            nearest = away;
            info = &port;
        }
    }
    return nearest < IconReach;
}

void TapSea(const Camera& camera, Vec2 pointer) {
    // From the deck a tap on the sky has no place on the sea.
    const std::optional<Vec2> place =
        FleetCamera::Cine ? DeckSeaPoint(pointer) : Vec2(camera.ScreenRay(pointer).origin);
    if (!place) return Say("Tap the sea below the horizon");
    // Past the seam the map view shows the world again; a course goes to the point itself.
    const Vec2 point{GeoMath::WrapX(place->x), place->y};
    if (Sim().chart->grid.IsBlocked(point)) return Say("Land: tap the sea or a port");
    // A busy autopilot keeps its course, and the tap has no effect.
    if (!MySeat().autopilot.Busy()) PlotCourse(point);
}

void WorldTap(Vec2 pointer) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec2 point = G(pointer);
    // The first to take the tap ends the chain, so this order settles what wins where things
    // overlap: a fleet, for one, goes before a port's icon but after its label.
    const bool taken = TapFlagship(point) || TapPortLabel(point) || TapOwnMarker(point) ||
                       TapFleets(point) || TapPortIcon(*camera, point);
    if (!taken) TapSea(*camera, pointer);
}

}  // namespace

Role RoleAt(Vec2 pointer) {
    // Like the dial, these only keep the finger from everything else.
    if (DiscoveryUI::Covers(G(pointer))) return Role::SailWidget;
    // World is the answer for "no control here", and so also while the controls are covered or
    // there is no world to steer in.
    if (NoWorldYet() || WizardOpen || Modal()) return Role::World;
    // Asked before ManualControls, so the minimap still opens when the steering controls are off.
    if (MiniUp().Contains(pointer)) return Role::Minimap;
    if (!ManualControls) return Role::World;

    const float u = U();
    if (FleetCamera::Cine && !Docked() && WheelZoneUp().Contains(pointer)) return Role::Wheel;
    // A negative inset grows the area, here by 6 units at the sides and 2 above and below, for the
    // finger's sake.
    if (SailUpUp().Inset(-6 * u, -2 * u).Contains(pointer)) return Role::SailUp;
    if (SailDownUp().Inset(-6 * u, -2 * u).Contains(pointer)) return Role::SailDown;
    // Grown by 15 units at each side and then moved by 7, the dial reaches 8 further to the left
    // and 22 to the right.
    const Rect dial = ThrUp().Inset(-15 * u, -10 * u).Moved(7 * u, 0);
    return dial.Contains(pointer) ? Role::SailWidget : Role::World;
}

void WorkControl(Role tapped) {
    // A window may have opened since the finger was classed. Roles not named below need nothing
    // done on a tap.
    if (Modal()) return;
    if (tapped == Role::Minimap) OpenWorld();
    if (tapped == Role::SailUp) MySeat().fleet.StepMode(1);
    if (tapped == Role::SailDown) MySeat().fleet.StepMode(-1);
}

void GiveTapToSea() {
    if (!TapPending() || Modal() || WizardOpen) return;
    if (CompactSeaHud && TapIn(CompassHitG())) {
        Hub::OpenFromCompass();
    } else if (!CompactSeaHud && Hub::InfoUi && TapIn(ShipsInfoG())) {
        Hub::OpenInfo(Hub::TabFleet, -1, false);
    } else if (OnHud(TapG())) {
        // Returns without swallowing, so that the tap is still there for the HUD control it lies
        // on.
        return;
    } else {
        WorldTap(*tap);
    }
    // Reached even if the tap led to nothing, as on a busy autopilot, so it cannot come round
    // again in a later pass.
    SwallowTap();
}

}  // namespace Korvane::GameUI
