/*
 * Takes the fleet out of port, with a question first if a storm is near or the stores are short.
 * SailTo asks about storms, then has the voyage planned on the route workers; WeighingTick picks
 * up the plan in a later frame and sails or asks, so it must be called regularly. SetSail has no
 * destination and asks about storms alone. One `weighing` state is shared by all, so a single
 * voyage is weighed at a time and ForgetWeighing clears it before another. PortSeaTapTick turns
 * taps on the view behind the port into voyages.
 */
#include "ui/game/port/leaving.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/harbor_pilot.h"
#include "map/map_plane.h"
#include "model/weather_net.h"
#include "navigation/chart.h"
#include "navigation/pier_plan.h"
#include "navigation/port_voyage.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "render/harbour/port_in_world.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "stage/helm_view.h"
#include "stage/hub.h"
#include "ui/game/dialogs.h"
#include "ui/game/names.h"
#include "ui/game/pointer.h"
#include "ui/game/sea_points.h"
#include "ui/game/storm_ui.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

using WeatherNet::Threat;

constexpr float FarthestTappedPort = 650;  // map units
constexpr float PortTapRadius = 38;        // in units of the screen

// ---- Storms ----

std::vector<Threat> ThreatsHere(bool lookAgain) {
    if (!WxUiOn() || !Docked()) return {};
    WeatherNet::PierTick(lookAgain);
    // The threats held may belong to another port; until the ids match they count as none. They
    // are returned as a copy, so callers may strike storms from their own list.
    return WeatherNet::SwnPort == DockedPort()->id ? WeatherNet::Threats : std::vector<Threat>{};
}

std::string_view StormName(const Threat& storm) {
    return WeatherNet::TypeNames[Clamp(storm.type, 0, Count(WeatherNet::TypeNames) - 1)];
}

// SafeHs is only a share of what the fleet can take, so dividing by that share gives the whole: 3
// at a share of 0.6 makes 5.
float FleetWaveLimit() {
    return WeatherNet::SafeHs / WeatherNet::SafeShareOfCapacity;
}

std::string StormWarningText(const Threat& storm, int others) {
    std::string text = Format(
        "A {0} {1} of here, near {2}, ~{3:0} km away, may reach these waters in ~{4:0.#} days.\n",
        ToLower(StormName(storm)), WeatherNet::Compass(storm.bearing), storm.place, storm.km,
        storm.days);
    // Waves right at the limit already count as doing damage.
    text += Format("Waves ~{0}; your fleet takes up to {1}: {2}", HsTxt(storm.hs),
                   HsTxt(FleetWaveLimit()),
                   storm.hs >= FleetWaveLimit() ? "the hull will take damage."
                                                : "the sea will be very rough and slow.");
    if (WeatherNet::Flags & WeatherNet::CanHeaveTo) text += " Your small ships can heave to.";
    if (others > 0) text += Format("\n{0} more storm{1} nearby.", others, others > 1 ? "s" : "");
    return text;
}

void UnlessStormBound(const std::function<void()>& go) {
    // WxPierAsk returns true once it has put the question, and `go` then waits for the answer. It
    // takes its own copy, so `go` is still whole here when there was nothing to ask.
    if (!WxPierAsk(go)) go();
}

// ---- Stores ----

// The voyage chosen at the pier, planned on the route workers so that the frame goes on meanwhile,
// and what is done once its plan says whether the stores last.
struct Weighing {
    PierPlanner planner;
    Bld window = Bld::None;  // of the port, that it was chosen in; leaving it gives it up
    std::function<void()> go;
    // May be empty, when nothing has to be done if he stays.
    std::function<void()> stay;
} weighing;

// The stores are weighed against the voyage while the pier still sells them.
void UnlessShortOfStores(const PortData& destination, std::function<void()> go,
                         std::function<void()> stay) {
    // A seat that makes no plans for the season has nothing to weigh, so it sails within this
    // call.
    if (!PlansForTheSeason(MySeat())) return go();
    Say(Format("Weighing the voyage to {0}...", destination.name));
    // WeighingTick gives the voyage up as soon as the open window is no longer this one. The
    // window and both callbacks must therefore be set along with the plan.
    weighing.window = bld;
    weighing.go = std::move(go);
    weighing.stay = std::move(stay);
    weighing.planner.Plan(MySeat(), destination);
}

// ---- Taps on the view ----

bool ViewTakesTaps() {
    const bool pilotTakesUsOut = HarborPilot::Driving() && HarborPilot::Outbound();
    // A tap counts for the sea only while nothing lies over the view or is moving it. The camera
    // is part of the test because InSight uses it without checking.
    return !Asking() && !PopupShown() && !PortWindowActive() && !PortHarbor::Busy &&
           !PortInWorld::Flying() && !Hub::Open && !HelmView3D::On && !BattleScreen::Active() &&
           !pilotTakesUsOut && Camera::Main();
}

// Clear of the medals and the edges of the screen.
Rect SeaTapArea() {
    const float dp = LoginScene3D::Dp();
    const Rect safe = SafeBounds();
    return Rect::FromEdges(safe.x + 110 * dp, safe.y + 70 * dp, safe.Right() - 110 * dp,
                           safe.Bottom() - 110 * dp);
}

bool InSight(const PortData& port) {
    return Dist(Vec2(Camera::Main()->Object().Position()), port.Dock()) <= FarthestTappedPort &&
           !FleetCamera::BelowHorizon(FleetCamera::Nearest(port.Dock()), FleetCamera::HidePortH());
}

const PortData* PortUnderTap(const PortData& here) {
    const PortData* nearest = nullptr;
    // Starts at the tap's radius and shrinks to each nearer port, so the nearest one wins. If no
    // port lies within the radius, the result is null.
    float least = PortTapRadius * U();
    for (const PortData& port : Sim().ports) {
        if (&port == &here || !MySeat().View(port).known) continue;
        if (!Ports::Listable(MySeat(), port) || !InSight(port)) continue;
        // A port that has no place on the screen can't be tapped.
        const std::optional<Vec2> shown = FleetCamera::ToGui({port.Dock(), SeaLevelZ});
        if (shown && Distance(*shown, TapG()) < least) {
            least = Distance(*shown, TapG());
            nearest = &port;
        }
    }
    return nearest;
}

std::optional<Vec2> SeaUnderTap() {
    // Reads the tap directly, so it may be called only once there is one; PortSeaTapTick makes
    // sure with TapIn.
    const std::optional<Vec2> point = DeckSeaPoint(*tap);
    if (!point || Sim().chart->grid.IsBlocked(*point) || MySeat().autopilot.Busy()) {
        return std::nullopt;
    }
    // The view can run on past the edge of the map, so x is brought back into its range.
    return Vec2(GeoMath::WrapX(point->x), point->y);
}

void AskToSail(const PortData& from, std::string_view to, std::function<void()> sail) {
    // The tap has done its work and must not reach anything else, such as the question it opens.
    SwallowTap();
    AskChoice("Set sail", Format("Leave {0} and sail to {1}?", from.name, to), "Sail", "Stay",
              [sail = std::move(sail)] {
                  // A voyage still being weighed is dropped first, or its plan could later send
                  // the fleet somewhere else.
                  ForgetWeighing();
                  bld = Bld::None;
                  sail();
              });
}

}  // namespace

bool WxPierAsk(std::function<void()> go) {
    // False tells the caller that nothing was asked and that he may go on at once.
    if (PortInWorld::Enabled) return false;
    std::vector<Threat> threats = ThreatsHere(true);
    // A storm he has already chosen to sail into isn't brought up again while its id is in
    // wxSailed.
    std::erase_if(threats, [](const Threat& storm) { return wxSailed.contains(storm.id); });
    if (threats.empty()) return false;

    AskChoice(Format("{0} warning", StormName(threats.front())),
              StormWarningText(threats.front(), Count(threats) - 1), "Sail anyway", "Stay",
              [threats, go = std::move(go)] {
                  // Marks all the storms of the warning, also those it only counted, and does so
                  // before `go`, so that a second look at the same storms lets him through.
                  for (const Threat& storm : threats)
                      wxSailed.insert(storm.id);
                  go();
              });
    return true;
}

std::optional<std::string> WxPierTile() {
    // Doesn't ask for a fresh look, as the question does. The tile also keeps showing storms that
    // he has agreed to sail into.
    const std::vector<Threat> threats = ThreatsHere(false);
    if (threats.empty()) return std::nullopt;
    const Threat& storm = threats.front();
    return Format("{0} {1}, near {2}\n~{3:0.#} d · waves ~{4} (your limit {5})", StormName(storm),
                  WeatherNet::Compass(storm.bearing), storm.place, storm.days, HsTxt(storm.hs),
                  HsTxt(FleetWaveLimit()));
}

void SetSail() {
    ForgetWeighing();
    UnlessStormBound([] {
        PortExitToCity();
        Ports::Leave(MySeat());
    });
}

void SailTo(const PortData& destination, std::function<void()> stay) {
    // A voyage chosen before is given up at once, even if he then stays for a storm.
    ForgetWeighing();
    // The destination is held by reference until the questions are answered, so it must be a port
    // that lives that long, not a temporary. `stay` belongs to the question about stores; the one
    // about storms doesn't call it.
    UnlessStormBound([&destination, stay = std::move(stay)] {
        UnlessShortOfStores(
            destination, [&destination] { PierSailTo(destination); }, stay);
    });
}

void IntelSail(std::string_view portId) {
    const PortData* destination = Port(Sim(), portId);
    if (!destination) {
        Say("Unknown port.");
    } else if (destination == DockedPort()) {
        Say("You are already in " + destination->name + ".");
    } else {
        SailTo(*destination);
    }
}

// The plan and both callbacks go together, so a plan that is finished late can't start a voyage
// that was given up.
void ForgetWeighing() {
    weighing.planner.Drop();
    weighing.go = nullptr;
    weighing.stay = nullptr;
}

void WeighingTick() {
    // A voyage chosen in one of the port's windows goes no further once he has left it.
    if (bld != weighing.window) ForgetWeighing();
    std::optional<PierPlan> made = weighing.planner.Take();
    // A fleet that has left the port meanwhile no longer needs to know.
    if (!made || DockedPort() != made->dock) return;
    // A plan holds only for the state of the fleet it was made from. If that has changed
    // meanwhile, the same voyage is planned again, and `go` and `stay` are kept for the new plan.
    if (PlanBasisOf(MySeat()) != made->basis) return weighing.planner.Plan(MySeat(), *made->port);
    // Where no route plan could be made there is no shortfall to report, and he sails without a
    // question.
    const std::string shortfall = made->plan ? StoresShortfall(MySeat(), *made->plan) : "";
    // Both are moved out before either is called, so `weighing` is already empty when `go` runs,
    // and the question can outlast this tick.
    std::function<void()> go = std::exchange(weighing.go, nullptr);
    std::function<void()> stay = std::exchange(weighing.stay, nullptr);
    if (shortfall.empty()) return go();
    AskChoice("Short of stores", shortfall, "Sail anyway", "Stay", std::move(go), std::move(stay));
}

void PierSailTo(const PortData& destination) {
    PortExitToCity();
    if (PortInWorld::Active) PortInWorld::GoShip();
    // Online the course alone is sent, and the server leaves the port with it.
    if (!Remote::On) Ports::Leave(MySeat());
    Ports::Sail(MySeat(), destination);
}

void PortSeaTapTick(const PortData& port) {
    if (!PortSeaTap || !TapIn(SeaTapArea()) || !ViewTakesTaps()) return;
    // A port near the tap comes before the water under it.
    if (const PortData* other = PortUnderTap(port)) {
        AskToSail(port, other->name, [other] { Ports::Sail(MySeat(), *other); });
    } else if (const std::optional<Vec2> sea = SeaUnderTap()) {
        // The point is copied into the answer, because the tap is over by the time he gives it.
        AskToSail(port, "this point", [point = *sea] { PlotCourse(point); });
    }
}

}  // namespace Korvane::GameUI
