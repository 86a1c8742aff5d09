// The plane of one battle: its wind, its ships' positions, the plain rule by which they move, and
// who is far enough away to leave. Every id that is asked about must be in the battle.
#pragma once

#include "battle/engine/ballistics/gunnery.h"
#include "battle/engine/ship_state.h"

#include <deque>
#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace Korvane::Battle {

struct EntryState;

// The share of her top speed by the angle off the wind. May be empty.
using Polar = std::function<double(double angleDeg)>;

struct LeaveResult {
    bool Escape() const { return allowed && captured.empty(); }
    bool Defeat() const { return allowed && !captured.empty(); }
    bool PartlyLeft() const { return Defeat() && !escaped.empty(); }
    std::string_view Text() const;

    bool allowed = false;
    double flagshipToEnemyM = 0;
    std::vector<int> escaped;
    std::vector<int> captured;
};

// One group of guns firing at a ship. The points are in the frames of their ships.
struct GunGroupShot {
    Vec3d muzzle;
    double aimLocalZ = 0;
    Gunnery::GunBall ball;
    double gunnery = 0;
    double shipRoll = 0;
    int shots = 0;
    std::uint64_t seed = 0;
};

struct BattleGeo {
    static constexpr std::array<double, 4> Limits{60, 150, 350, 800};  // Of the range bands.
    static constexpr double SlotSpacingM = 55;
    static constexpr double LeaveDistanceM = 2000;
    static constexpr double CaptureDistanceM = 1500;

    // One ship for each fleet of the entry, made in `made`, which must outlive the plane. A ship
    // found under her fleet's id in `specs` lends her speed, turning, acceleration and oars.
    static BattleGeo FromEntry(const EntryState& entry, const std::map<int, ShipState>* specs,
                               std::deque<ShipState>& made);

    static int Band(double metres);
    // How badly gunners misjudge the lead, as a share of it.
    static double LeadError(double gunnery);

    ShipState* Get(int id) const;
    double Distance(int a, int b) const;
    int Band(int a, int b) const { return Band(Distance(a, b)); }
    double Bearing(int a, int b) const;
    // Where the shooter lies, clockwise from the target's bow.
    double Aspect(int shooter, int target) const;
    float WindAngle(int id) const;
    int Upwind(int a, int b) const;
    double RelSpeed(int a, int b) const;

    void Advance(ShipState& ship, double wantHeadingDeg, double sailFrac, const Polar& polar,
                 double dt) const;
    // Where a point of her own frame, such as a gun's muzzle, lies in the battle's.
    static Vec3d Muzzle(const ShipState& ship, const Vec3d& local) {
        return ship.Placed().ToWorld(local);
    }
    HitReport Volley(int shooterId, int targetId, GeoShip& targetGeo, const GunGroupShot& shot,
                     const Gunnery::Rules& rules) const;

    // Gives each ship her slot: astern of the flagship, or abreast on alternate sides.
    static void SetFormation(std::span<ShipState* const> fleet, bool column);
    static double SlotError(const ShipState& ship, const ShipState& flag);
    // How much better than her rating a crew handles her while keeping station.
    static double SkillMul(const ShipState& ship);
    void Follow(ShipState& ship, const ShipState& flag, double flagSailFrac, const Polar& polar,
                double dt) const;

    // These count every ship of `ships`, whatever her state.
    double NearestEnemy(const ShipState& ship, int enemyTeam) const;
    bool CanLeave(int team, int enemyTeam) const;
    LeaveResult Leave(int team, int enemyTeam) const;

    double windFromDeg = 0;
    double windStrength = 0.6;
    std::vector<ShipState*> ships{};  // Their owners keep them in place.
};

}  // namespace Korvane::Battle
