// A human captain's fleet under way: its helm, its sails and the route it follows. With authority
// it moves by its own model and keeps off the land; online its orders go to the server and it
// glides after the positions that come back. The marker on the map only shows it.
//
// Positions are in map units, speeds in km per second and headings in compass degrees.
#pragma once

#include "navigation/course.h"
#include "navigation/trail.h"

#include <functional>
#include <string_view>

namespace Korvane {

class WorldMap;
struct RemoteLink;

// What the keyboard and the harbour pilot are doing in this frame.
struct HelmInput {
    float turn = 0.0f;     // -1 to port, +1 to starboard; added to Fleet::UiTurn
    bool piloted = false;  // the harbour pilot has the helm
    bool posed = false;    // a script places the fleet, so it does not move by itself
};

class Fleet {
public:
    static constexpr int FullSail = 3;  // the sail modes are stop, slow, half and full
    static constexpr int MaxShipsShown = 5;
    static constexpr std::string_view LandWarning = "LAND AHEAD - EVASIVE MANEUVER";

    static inline bool KeepSail = true;            // the sails stay set as the top speed changes
    static inline bool ShoreStopAfterTurn = true;  // a back-off ends once the way ahead is free
    static inline bool SmoothCatchUp = true;       // glide to the server's position after piloting

    Fleet(const WorldMap& map, RemoteLink& link, std::function<void(std::string_view)> warn);

    // The unit direction on the map of a compass heading, which differs away from the equator.
    static Vec2 ScreenDir(float heading, float lat);
    // Degrees counter-clockwise from north of a direction on the map.
    static float AngleOf(Vec2 direction);

    Vec2 Position() const { return position; }
    float SpeedKm() const { return speedKm; }
    float Heading() const { return heading; }
    float ScreenAngle() const { return screenAngle; }
    float TargetSpeedFrac() const;
    int Mode() const;
    int ShownMode() const { return Auto() ? AutoMode : Mode(); }
    bool BackingOff() const { return backoffLeft > 0.0f; }

    // The helm. Online these are sent to the server. Setting the sails outright drops the route;
    // stepping or cycling them keeps it, down to slow.
    void SetMode(int mode);
    void SetThrottleFrac(float fraction);
    void CycleMode();
    void StepMode(int delta);
    void CancelRoute();

    // An empty route only clears the present one.
    void StartRoute(Course points);
    bool Auto() const { return !route.empty(); }
    const Course& Route() const { return route; }
    int RouteIdx() const { return static_cast<int>(routeIdx); }
    Course RouteAhead() const;  // the points not reached yet
    bool RouteCompleted() const { return routeCompleted; }

    void SetHeading(float degrees);
    void SetShips(int count, int most = MaxShipsShown);

    // Puts the fleet at a point, stopped, with a straight trail behind it. The route is kept.
    void ResetTrail(Vec2 point);
    const FleetTrail& Trail() const { return trail; }
    Vec2 PointOnTrail(float distance) const { return trail.PointBehind(position, distance); }
    float Step() const { return trailStep * trailScale; }

    // Poses from a recording, whose headings are on the map, and from the harbour pilot.
    void ApplyClipPose(Vec2 point, float screenHeading, float speedFrac);
    void PilotPose(Vec2 point, float compassHeading, float speedFrac);
    void PilotSkipped() { pilotWas = true; }

    // Steers and moves for `dt` seconds. Not called in port, nor while a script poses the fleet.
    void Update(float dt, const HelmInput& input = {});

    // Moves the fleet bodily, as a storm does. False, and it stays, where land is in the way.
    bool Drift(Vec2 step);

    float maxSpeedKm = 12.0f;
    int ships = MaxShipsShown;
    bool Hidden = false;
    float UiTurn = 0.0f;      // the on-screen helm, held until changed
    int AutoMode = FullSail;  // the sail mode on a route, 1 to 3
    float trailScale = 1.0f;  // the scale at which the map draws ships

private:
    static constexpr float trailStep = 4.0f;
    static constexpr float startHeading = 270.0f;

    void Stop();
    void DropRoute();
    void FaceHeading();

    void Steer(float turn, float dt);
    void SteerBackoff(float dt);
    bool WaypointReached() const;
    bool StepAutopilot(float dt);
    void TurnToward(float bearing, float dt);
    void TakeFirstReport();
    void FollowReport(float turn, float dt);
    Vec2 GlideToReport(float dt) const;
    Vec2 SailOwnStep(float dt);
    bool Aground(Vec2 point) const;
    int FreeRunKm(float towards, int mostKm) const;
    float EscapeHeading() const;
    void MeetLand(float dt);
    void StartBackoff();
    void MoveTo(Vec2 point);

    const WorldMap& grid;
    RemoteLink& remote;
    std::function<void(std::string_view)> say;

    Vec2 position{};
    float speedKm = 0.0f;
    float heading = startHeading;
    float screenAngle = 0.0f;
    FleetTrail trail;

    float targetSpeed = 0.0f;
    float desiredFrac = 0.0f;  // the sails as set by hand, as a share of the top speed
    int cycDir = 1;            // whether CycleMode is on its way up or down

    Course route;
    std::size_t routeIdx = 0;
    bool routeCompleted = false;

    float backoffLeft = 0.0f;  // map units still to run away from the land
    float backoffHeading = 0.0f;
    float stuckT = 0.0f;  // seconds for which land has blocked the route

    float manualHold = 0.0f;  // seconds left of trusting our own turn over the server's heading
    bool pilotWas = false;
    bool followsReport = false;  // whether the fleet has been following the server's reports
    float catchT = 0.0f;         // seconds left of the glide after piloting
};

}  // namespace Korvane
