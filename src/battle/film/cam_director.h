// The battle's camera director: it watches the recording and the film's balls, plans once a run
// of shots that covers the whole battle (a ship going down, a ship hammered by a hail of hits, a
// volley from the gun deck to the impact, and between them the flagship framed against her
// opponent or an orbit of the whole fight), and gives the camera for any moment of it, cross-faded
// between shots and smoothed. Its second behaviour, the drone, flies through the battle instead
// of cutting (cam_drone.cpp).
//
// In a live battle the recording grows; Rebuild plans again from a lock time on and keeps the
// shots already under way, so the shot on screen goes on without a cut.
//
// Its own frame: x is the recording's x, y the height over the sea, z the recording's y negated.
// A yaw is in radians with direction (sin yaw, cos yaw) on (x, z); a pitch is an elevation.
// Everything here is in double.
#pragma once

#include "battle/film/fx_balls.h"
#include "battle/recording/battle_recording.h"
#include "core/random.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Korvane::Battle::Director {

struct V3 {
    double x = 0;
    double y = 0;
    double z = 0;

    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(double k) const { return {x * k, y * k, z * k}; }
    double Len() const;
    double Dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
};

// What the camera does in a frame: where it is, what it looks at, its vertical field of view and
// its roll, both in degrees.
struct DCam {
    double px = 0, py = 0, pz = 0;
    double tx = 0, ty = 0, tz = 0;
    double fov = 45;
    double roll = 0;
};

// A placement: the camera's position and the point it looks at.
struct DP6 {
    double px = 0, py = 0, pz = 0;
    double tx = 0, ty = 0, tz = 0;
};

// A placement as an orbit round the point looked at.
struct DOrb {
    double tx = 0, ty = 0, tz = 0;
    double yaw = 0;
    double pitch = 0;
    double dist = 0;
};

// A ball where it is: plane x, y, height, flight fraction u, and its end point.
struct BP {
    double x = 0, y = 0, z = 0;
    double u = 0;
    double ex = 0, ey = 0, ez = 0;
};

struct DShot {
    std::string type = "flag";  // "flag", "sink", "victim" or "volley"
    double t0 = 0;
    double t1 = 0;
    double pr = 0;     // priority
    double yaw0 = 0;   // start yaw of an overview orbit
    double tFire = 0;  // fire and impact time of a volley's lead ball
    double tHit = 0;
    int a = -1;              // the ship going down, the shooter or the volley's shooter
    int b = -1;              // the victim or the volley's target
    int dir = 1;             // +1 or -1: side or turning sense
    int team = 0;            // whose flagship a flag shot follows
    DBall ball;              // a volley's lead ball
    std::vector<DBall> grp;  // the volley's balls from the lead's kind of mount
    std::string kind;        // a volley's mount kind; "blast" or empty for a sink shot
    double tEvt = -1;        // a held sink shot: when she sinks or blows up
    int serial = -1;         // the same shot across rebuilds of the plan
};

// A moment the drone may fly to.
struct DEvt {
    std::string type;  // "sink", "blast", "victim", "volley"
    double t0 = 0;     // its window
    double t1 = 0;
    double tE = 0;  // when it happens
    double pr = 0;
    int a = -1;
    int b = -1;
    int dir = 1;
};

class BattleCamDirector {
public:
    // Held sink shots, framed closer; the visual presets set it.
    static inline bool HoldPolish = true;
    // The drone replaces the cuts while both are on; the presets set only FpvDroneOn.
    static inline bool FpvDroneMode = false;
    static inline bool FpvDroneOn = true;
    static inline double DroneMaxSpeed = 60;  // m/s, used as at least 5
    static inline double DroneBankDeg = 10;
    static inline double DroneMinAlt = 4;     // metres over the sea
    static inline double DroneSmoothT = 0.9;  // seconds, used as at least 0.15

    static constexpr double BLAST_HOLD = 5.5;  // how long a blast or a sinking is held after it
    static constexpr double SINK_HOLD = 5;

    // `balls` is the film's list, which the director reads as it grows and never copies.
    BattleCamDirector(const BattleRecording& rec, const std::vector<DBall>& balls, bool live);

    // Plans again after the recording grew; the shots that began before `lockT` stay.
    void Rebuild(double lockT);
    // The camera at recording time t; once a frame.
    DCam Update(double t);

    // The shot that covers t: the first that has not ended, else the last.
    const DShot& ShotAt(double t) const;
    const std::vector<DShot>& Shots() const { return shots; }
    const std::vector<DEvt>& Events() const { return devts; }
    const std::vector<int>& Squad() const { return squad; }

    // Sea height under a recording-plane point; the film sets it. Missing or not finite: 0.
    std::function<double(double, double)> SeaHeight;
    int FocusTeam = 0;  // the side the director follows
    int FocusSize = 5;
    double Aspect = 16.0 / 9.0;  // the film writes the camera's before each update
    double T0Show = 0;           // the first and last time worth showing
    double Dur = 0;

    // Ship queries and geometry, shared by the framings and the drone.
    int FlagshipOf(int team, double t) const;
    int NearestEnemy(int id, double t) const;
    struct Spread {
        double cx = 0, cy = 0, cr = 200;
    };
    Spread Centroid(double t) const;
    // Where a ball ends: on the hull it hits, or in the water.
    V3 BallEnd(const DBall& b, double t) const;
    BP BallPos(const DBall& b, double t) const;
    static DP6 FromOrbit(double tx, double ty, double tz, double yaw, double pitch, double dist);
    static DOrb ToOrb(const DP6& p);
    // Blends placement a into b by e in orbit space, turning the way b0 lay from a0.
    static DP6 MixP(const DP6& a, const DP6& b, double e, const DP6& a0, const DP6& b0);
    // A yaw change `delta` taken in the preferred sense: 0 the shortest, +1 or -1 that way
    // unless the other way is within 0.6 rad.
    static double TurnBy(double delta, int sense);

    // The drone's choices, public for the tests.
    std::optional<DEvt> PickEvt(double t) const;
    static V3 SmoothDamp(const V3& cur, const V3& target, V3& vel, double smoothT, double maxSpeed,
                         double dt);
    double WaterAt(double x, double z) const;

    // The small functions of the plan and its framings.
    static double Md(double x, double m);
    static double D180(double a);
    static double Sm5(double x);
    // A point of a ship's own frame (lx to starboard, ly forward) in the recording's plane.
    static Vec2d LW(const RecPose& pose, double lx, double ly);

private:
    struct Placed {
        DP6 p;
        double fov = 45;
    };

    void Build(double lockT, const std::vector<DShot>* frozen);
    void AddSinks(std::vector<DShot>& cand, const std::vector<int>& watchedShips);
    void AddVictims(std::vector<DShot>& cand, const std::vector<int>& watchedShips,
                    const std::vector<const DBall*>& watched);
    void AddVolleys(std::vector<DShot>& cand, const std::vector<const DBall*>& watched);
    void FillFlags(std::vector<DShot>& out, double a, double b);
    std::pair<double, bool> EventTime(int id, double loss) const;
    double Rnd() { return R.NextDouble(); }
    int Dir() { return Rnd() < 0.5 ? 1 : -1; }

    bool Alive(int id, double t) const;
    RecPose Pose(int id, double t) const { return rec->PoseAt(id, t); }
    double HullMax(int id) const;
    int TeamOf(int id) const;
    bool InSquad(int id) const;

    Placed Frame(const DShot& s, double t) const;
    DP6 PDeck(const DShot& s, double t) const;
    DP6 PRide(const DShot& s, double t) const;
    DP6 PHit(const DShot& s, double t) const;
    Placed TwoShot(const DShot& s, double t, double m) const;
    int OrderTarget(int id, double t) const;

    // The room that a ship afloat, or lately lost, takes from a camera: a capsule along her
    // heading as high as her masts. None when she takes none.
    struct Room {
        Vec2d at, fwd, stb;
        double half = 0;    // of the capsule's length
        double radius = 0;  // round its axis
        double top = 0;     // the height that clears her
    };
    std::optional<Room> RoomOf(const RecShip& ship, double t) const;
    // The camera's way out of `room` from `eye`: a lift when that is the shorter way, else a push
    // sideways. Zero outside it.
    static V3 WayOut(const Room& room, const V3& eye, V3& away, bool& lift);
    // The director's own framings keep the camera out of every ship; the gun deck's view of a
    // volley stands on the shooter's deck on purpose, and is let be.
    V3 OutOfShips(const V3& eye, double t) const;

    DCam UpdateDrone(double t);
    void DroneDesire(double t, double ds, double hs, bool fresh, V3& wp, V3& wl);
    void DroneConstrain(double t, double h);

    bool live = false;
    const BattleRecording* rec = nullptr;
    const std::vector<DBall>* balls = nullptr;
    std::vector<DShot> shots;
    std::vector<int> squad;
    std::map<int, const RecShip*> byId;
    std::map<int, double> lost;
    std::map<int, int> idxOf;
    std::vector<DEvt> devts;
    Random R{99};

    // The smoothed camera, the cross-fade between shots and the clock.
    double sPx = 0, sPy = 0, sPz = 0, sTx = 0, sTy = 0, sTz = 0;
    double sFov = 45;
    int lastShot = -1;  // the serial of the shot shown last
    bool xfOn = false;
    bool xfFromDeck = false;  // the fade leaves a volley's gun deck, where the camera stood inside
    bool onDeck = false;      // the shot shown last was a volley's
    double xfW = 0;
    double xfDur = 3;
    double xfFov = 45;
    DOrb xfO;
    int xfSign = 0;
    bool hasCamT = false;
    double camT = 0;
    int nextSerial = 0;

    // The drone.
    bool dInit = false;
    bool dHeadOk = false;
    double dT = 0;
    double dRoll = 0;
    double dFov = 44;
    double dHead = 0;
    double dYaw = 0;
    double dTh0 = 0;
    double dTEnter = 0;
    V3 dPos, dVel, dCar, dCarV, dLook, dLookV;
    std::string dKey;
};

}  // namespace Korvane::Battle::Director
