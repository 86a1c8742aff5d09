/*
 * Moves the player's fleet along a path between sea and berth, a little each frame, by handing it
 * a pose. One state record, `pilot`, is shared by the functions here: idle, then sailing, then, on
 * the way in only, turning at the berth until moored. The seat's hooks start a drive in either
 * direction, the tick advances or cancels it, and outside port the tick notes where the fleet was
 * last seen. A drive needs its path set before it gets under way, and an outbound one needs a
 * fleet that was moored.
 */
#include "map/harbour/harbor_pilot.h"

#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/fleet/fleet_marker.h"
#include "map/harbour/piers.h"
#include "map/harbour/pilot_path.h"
#include "map/player_seat.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/port_harbor.h"
#include "stage/port_in_world.h"
#include "stage/start_views.h"

#include <algorithm>

namespace Korvane::HarborPilot {
namespace {

constexpr float NearDock = 90;  // a fleet that was last seen within this is brought in from there
constexpr float ShortestDrive = 0.5f;
// Caps one frame's share of the drive, so that after a long stall the fleet moves on by at most a
// tenth of a second.
constexpr float LongestStep = 0.1f;

// Speeds are shares of the fleet's best, and turns are in degrees a second.
constexpr float DriveSpeed = 1.0f / 3;
constexpr float DriveTurn = 90;
constexpr float CreepSpeed = 0.12f;
constexpr float CreepSeconds = 1.2f;
constexpr float BerthTurnGain = 0.9f;
constexpr float SlowestBerthTurn = 6;
constexpr float FastestBerthTurn = 35;
constexpr float BerthSeconds = 1.5f;
constexpr float Aligned = 0.5f;

enum class Phase { Idle, Sailing, Turning };

struct Pilot {
    Phase phase = Phase::Idle;
    bool outbound = false;
    bool moored = false;
    const PortData* port = nullptr;
    PilotPath path;
    float turnT = 0;    // seconds spent turning at the berth
    float endHead = 0;  // the heading that the turn ends on
    std::optional<Vec2> lastSea;
    std::function<void()> done;
    std::string status;
} pilot;

float HeadingAt(const PilotPath::Pose& pose) {
    return Compass(pose.direction, GeoMath::LatOfY(pose.point.y));
}

void Moor(Fleet& fleet, Vec2 berth, float heading) {
    fleet.PilotPose(berth, heading, 0);
    Cancel();
    pilot.moored = true;
}

// The path must be set first, as the trail is reset to its starting point.
void GetUnderWay(Fleet& fleet) {
    fleet.ResetTrail(pilot.path.Now().point);
    pilot.phase = Phase::Sailing;
}

bool ApproachFromOffing(const PortData& port, Fleet& fleet) {
    const std::vector<Vec2> lane = Lane(port, LaneSide::Inbound, LaneLen);
    if (lane.empty()) return false;
    PilotPath path(lane.front(), std::span(lane).subspan(1), DockOf(port));
    if (path.Length() < ShortestDrive) return false;
    pilot.path = std::move(path);
    const PilotPath::Pose start = pilot.path.Now();
    // Laid on the old heading, the wake would run ahead of the bow.
    fleet.SetHeading(HeadingAt(start));
    GetUnderWay(fleet);
    fleet.PilotPose(start.point, HeadingAt(start), DriveSpeed);
    return true;
}

// With `Rule` off the way follows the port's channel; with it on, the lane is used only for a
// start at least two lane steps out. With no points between and less than half a unit to the berth
// there is nothing to sail, so the fleet counts as moored at once.
void ApproachFrom(Vec2 start, const PortData& port, Fleet& fleet) {
    std::vector<Vec2> way;
    if (!Rule) {
        way = ChannelOf(port);
    } else if (const float out = Along(port, start); out >= 2 * LaneStep) {
        way = Lane(port, LaneSide::Inbound, out);
    }
    const Vec2 berth = StopOf(port);
    if (!way.empty() || Distance(start, berth) >= ShortestDrive) {
        pilot.path = {start, way, berth};
        GetUnderWay(fleet);
    } else if (Rule) {
        Moor(fleet, berth, StopHeading(port, berth, fleet.Heading()));
    } else {
        pilot.moored = true;
    }
}

PilotPath WayOut(const PortData& port) {
    std::vector<Vec2> way =
        Rule ? Lane(port, LaneSide::Outbound, Max(OutRun, 2 * LaneStep)) : ChannelOf(port);
    std::ranges::reverse(way);
    if (!Rule) return {StopOf(port), way, DockOf(port)};
    // An empty lane has no last point to end on, and its size less one would wrap round.
    if (way.empty()) return {};
    return {DockOf(port), std::span(way).first(way.size() - 1), way.back()};
}

// While the harbour scene covers the world, nobody would see the drive.
bool SkipOut(Fleet& fleet) {
    if (!PortHarbor::Enabled || !PortHarbor::InstantEntry || !PortHarbor::Covering) return false;
    const PilotPath::Pose end = pilot.path.End();
    fleet.PilotPose(end.point, HeadingAt(end), DriveSpeed);
    fleet.ResetTrail(end.point);
    fleet.PilotSkipped();
    pilot.status = Format("Out of {0} (harbour)", pilot.port->name);
    return true;
}

void SailOn(Fleet& fleet, float seconds) {
    pilot.path.Sail(seconds);
    const PilotPath::Pose pose = pilot.path.Now();
    const float heading = MoveTowardsAngle(fleet.Heading(), HeadingAt(pose), DriveTurn * seconds);
    fleet.PilotPose(pose.point, heading, DriveSpeed);
    if (!pilot.path.Arrived()) return;
    if (pilot.outbound) {
        // Taken out before Cancel, which clears it, and called last, so that the callback finds
        // the pilot idle and may start another drive.
        const std::function<void()> done = std::move(pilot.done);
        Cancel();
        if (done) done();
    } else {
        pilot.phase = Phase::Turning;
        pilot.turnT = 0;
        pilot.endHead = StopHeading(*pilot.port, pilot.path.End().point, fleet.Heading());
    }
}

void TurnAtBerth(Fleet& fleet, float seconds) {
    pilot.turnT += seconds;
    const float left = std::abs(DeltaAngle(fleet.Heading(), pilot.endHead));
    // Eases the turn: 90 degrees left gives the full 35 a second, 20 left gives 18, and 3 left
    // would give 2.7 but is held at 6, so the last degrees do not drag on.
    const float rate = Clamp(left * BerthTurnGain, SlowestBerthTurn, FastestBerthTurn);
    const float heading = MoveTowardsAngle(fleet.Heading(), pilot.endHead, rate * seconds);
    fleet.PilotPose(fleet.Position(), heading, pilot.turnT < CreepSeconds ? CreepSpeed : 0);
    if (std::abs(DeltaAngle(heading, pilot.endHead)) < Aligned && pilot.turnT > BerthSeconds) {
        Moor(fleet, fleet.Position(), pilot.endHead);
        pilot.status = "Moored at " + pilot.port->name;
    }
}

void TakeOn(Seat& seat) {
    pilot = {};
    // Both hooks hold a reference to the seat, so it must outlive them.
    seat.hooks.pilotIn = [&seat](const PortData& port) { BeginDock(port, seat.fleet); };
    seat.hooks.pilotOut = [&seat](const PortData& port, std::function<void(bool)> after) {
        // `Rule` is read when the fleet is out, not when it sets off.
        return BeginLeave(port, seat.fleet, [after = std::move(after)] { after(Rule); });
    };
    if (seat.Current) BeginDock(*seat.Current, seat.fleet);
}

// Called only with no drive under way and no current port, so neither the pilot's own poses nor a
// berth are noted as a place at sea.
void WatchAtSea(const Seat& seat) {
    // Those two views put the fleet where it looks well, not where it is.
    if (!LoginScene3D::Hide() && !CharacterCreate3D::On()) pilot.lastSea = seat.fleet.Position();
    pilot.moored = false;
}

void Tick(Seat& seat, float seconds) {
    GodMode::ApplyStoredHarbours();
    if (!seat.hooks.pilotIn) TakeOn(seat);
    if (!Driving()) {
        if (!seat.Current) WatchAtSea(seat);
    } else if (BattleScreen::Active() || TrailerDirector::playOn ||
               (!pilot.outbound && seat.Current != pilot.port)) {
        // An inbound drive ends as soon as the seat's port is no longer the one it makes for. An
        // outbound drive is exempt from that test.
        Cancel();
    } else if (pilot.phase == Phase::Sailing) {
        SailOn(seat.fleet, seconds);
    } else {
        TurnAtBerth(seat.fleet, seconds);
    }
}

class Driver final : public Component {
    // Before the fleet's marker shows where the pilot has put it.
    int UpdateOrder() const override { return -150; }

    void Update() override {
        try {
            if (Seat* seat = PlayerSeat()) Tick(*seat, Min(Time::Delta(), LongestStep));
        } catch (const std::exception& error) {
            // A failure ends the drive but not the component, so the next frame starts from an
            // idle pilot.
            Cancel();
            Log::Warn("[HarborPilot] {0}", error.what());
        }
    }

    void OnDestroy() override { pilot = {}; }
};

}  // namespace

void Boot() {
    SceneObject& object = SceneObject::Create("HarborPilot");
    object.persistent = true;
    object.Add<Driver>();
    FleetMarker::Piloted.Connect(Driving);
}

bool Driving() {
    return pilot.phase != Phase::Idle;
}

bool Outbound() {
    return pilot.outbound;
}

bool Moored() {
    return pilot.moored;
}

const std::string& Status() {
    return pilot.status;
}

void BeginDock(const PortData& port, Fleet& fleet) {
    Cancel();
    pilot.moored = false;
    if (!On || !PortInWorld::Enabled) return;
    pilot.port = &port;
    pilot.outbound = false;

    const Vec2 dock = DockOf(port);
    // A fleet last seen nearby sails in from there. Any other starts at the offing, or from the
    // dock itself where that yields no lane or too short a drive.
    if (pilot.lastSea && Length(GeoMath::Delta(dock, *pilot.lastSea)) < NearDock) {
        ApproachFrom(dock + GeoMath::Delta(dock, *pilot.lastSea), port, fleet);
    } else if (!Rule || !FromOffing || !ApproachFromOffing(port, fleet)) {
        ApproachFrom(dock, port, fleet);
    }
    if (Driving()) pilot.status = Format("Pilot: {0} {1:0} u", port.name, pilot.path.Length());
}

bool BeginLeave(const PortData& port, Fleet& fleet, std::function<void()> after) {
    Cancel();
    // The exchange comes first, so the mooring is given up even when the pilot is switched off and
    // false is returned.
    if (!std::exchange(pilot.moored, false) || !On || !PortInWorld::Enabled) return false;
    pilot.port = &port;
    pilot.outbound = true;
    pilot.path = WayOut(port);
    if (pilot.path.Length() < ShortestDrive) return false;

    if (SkipOut(fleet)) {
        if (after) after();
    } else {
        GetUnderWay(fleet);
        pilot.done = std::move(after);
        pilot.status = "Pilot out: " + port.name;
    }
    return true;
}

bool SkipToPier(Fleet& fleet) {
    if (!Driving() || pilot.outbound) return false;
    const Vec2 berth = pilot.path.End().point;
    Moor(fleet, berth, StopHeading(*pilot.port, berth, fleet.Heading()));
    fleet.ResetTrail(berth);
    pilot.status = Format("Moored at {0} (harbour)", pilot.port->name);
    return true;
}

// Path, port and mooring stay as they are, and callers rely on that: TurnAtBerth still names the
// port after Moor has cancelled.
void Cancel() {
    pilot.phase = Phase::Idle;
    pilot.done = nullptr;
}

void ForgetSea() {
    pilot.lastSea.reset();
    pilot.moored = false;
}

// The place at sea must be forgotten before BeginDock, which would otherwise start from there when
// it lies near. A harbour set by hand survives the clearing.
void Replay(const PortData& port, Fleet& fleet) {
    ForgetSea();
    ClearCache(port.id);
    BeginDock(port, fleet);
}

}  // namespace Korvane::HarborPilot
