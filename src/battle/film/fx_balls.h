// One record for every ball of every volley of a recording: where and when it leaves its gun, how
// long it flies, where it ends, what it struck. The film, its camera and its effects share the
// list; the effects write what they learn while drawing a ball into its own fields.
#pragma once

#include "battle/recording/battle_recording.h"
#include "core/vector.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Battle::Director {

struct FlightPlan;
struct GrapePlan;

struct DBall {
    double t0 = 0;  // fired, on the battle's clock
    double tf = 1;  // seconds in flight, always above 0
    double px = 0;  // where it leaves the gun, with pz its height over the sea
    double py = 0;
    double pz = 0;
    double lx = 0;  // a hit: where it struck, in the target's frame (starboard, forward, height)
    double ly = 0;
    double lz = 0;
    double offx = 0;  // its end point less the target's position when it arrives
    double offy = 0;
    double dist = 0;  // over the sea, from the gun to the end point
    double arc = 0;   // height of the arc over the straight line; 0 with a trajectory
    double mx = 0;    // the gun: ship-frame position and bearing from the bow in degrees
    double my = 0;
    double mdeg = 0;
    int shooter = 0;
    int tgt = 0;
    bool hit = false;
    std::string mkind = "starboard";
    bool pierce = false;
    bool ric = false;
    bool skin = true;
    bool sail = false;
    // Further hull points it passed through: x, y, height, seconds after its end point, the
    // horizontal direction, and 1 where it left the hull.
    std::vector<std::array<double, 7>> extra;
    bool chipsDone = false;
    int extraDone = 0;
    double cf = 1;       // calibre against a 24-pounder's ball, 0.35 to 1.7
    double diam = 0.13;  // metres
    double dirx = 0;     // the barrel's line at launch, of unit length over the sea
    double diry = 1;
    double thick = 0;         // centimetres of the side it met; 0 when not known
    int kindSnd = 0;          // 0 miss, 1 sail, 2 hull, 3 mast, 4 ricochet, 5 upper works, 6 spar
    std::vector<double> trj;  // a miss that flies its real path: (x, y, height) to the water
    double trjEx = 0;
    double trjEy = 0;
    double wvx = 0;
    double wvy = 0;
    double wvz = 0;
    double dragC = 0;
    int srvPath = -1;    // surfaces the server says it passed; -1 when not told
    bool hasRn = false;  // a ricochet's surface normal, in the world
    double rnx = 0;
    double rny = 0;
    double rnz = 0;
    int ammo = 0;  // round, chain, grape
    std::string part;
    bool hasHn = false;
    double hnx = 0;
    double hny = 0;
    double hnz = 0;
    // The film's own side of the flight: ends in its frame (z down, sea at 10), its mount.
    Vec3d p0;
    Vec3d p1;
    int mount = -1;
    int snd = 0;
    int seq = -1;  // the order in which it was built, which no later sort changes
    // What the effects worked out once for its flight after the end point.
    std::shared_ptr<const FlightPlan> plan;
    std::shared_ptr<const GrapePlan> grape;

    // The real path at flight fraction u, clamped; false (and the origin) without one.
    bool Phys(double u, double& x, double& y, double& z) const;
    // The real path again from the launch point, velocity and drag, after the launch point moved.
    bool Rebuild();
};

struct BallBuild {
    static inline bool SyncServerFlight = true;
    static inline double SyncStaggerK = 0;
    static inline bool PhysMiss = true;
    static inline bool ArcFromBarrel = true;
    double ballSlow = 3;  // flights without the recording's own pace last d / 270 times this
    double salvo = 0;     // above 0.5, the firing style of every volley; else by the volley's index
};

double BallDiam(std::string_view gun);
float FlatArc(std::string_view gun, double dh, double dzUp);

// The balls of volleys `from`.. appended to `balls`, then all sorted by fire time. A volley
// whose shooter or target is not in `ships` (all the recording's ships when empty) fires none.
void BuildBalls(const BattleRecording& rec, size_t from, std::vector<DBall>& balls,
                const std::vector<int>& ships = {}, const BallBuild& how = {});

// Every ball of the recording, ascending by fire time.
std::vector<DBall> BallsOf(const BattleRecording& rec);

}  // namespace Korvane::Battle::Director
