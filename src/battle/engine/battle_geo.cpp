/*
 * Answers where ships lie to each other and to the wind, moves them, and decides who may leave.
 * `ships` holds borrowed pointers, so a ship moved by Advance is seen in her new place by the next
 * query. A consort gets her slot from SetFormation; Follow then turns that slot into a heading and
 * a sail fraction and hands both to Advance. Volley only gathers the inputs of a shot and leaves
 * the flight of the balls to Gunnery::FireBallistic.
 */
#include "battle/engine/battle_geo.h"

#include "battle/engine/battle_entry.h"
#include "battle/engine/formulas.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// Within the first a ship takes her flagship's heading; beyond the second she heads for her slot.
constexpr double OnStationM = 30;
// Follow divides by the gap between these two, so this one must stay the larger.
constexpr double OffStationM = 120;

// The slot is stored in the flagship's frame, so going through her pose makes it swing round with
// her as she turns.
Vec2d ToSlot(const ShipState& ship, const ShipState& flag) {
    return Vec2d(flag.Placed().ToWorld({ship.slotX, ship.slotY, 0})) - ship.Position();
}

const ShipState* SpecOf(const std::map<int, ShipState>* specs, int id) {
    if (!specs) return nullptr;
    const auto found = specs->find(id);
    return found == specs->end() ? nullptr : &found->second;
}

}  // namespace

std::string_view LeaveResult::Text() const {
    if (!allowed) return "";
    if (Escape()) return "Escape";
    return PartlyLeft() ? "Defeat: part of the ships left the battle" : "Defeat";
}

// Fills in id, position, heading and the four borrowed figures. Team, flagship and slot keep their
// defaults, and the leaving rules read the first two, so a caller who needs those rules must set
// them.
BattleGeo BattleGeo::FromEntry(const EntryState& entry, const std::map<int, ShipState>* specs,
                               std::deque<ShipState>& made) {
    BattleGeo geo{entry.windFromDeg, entry.windStrength};
    for (const EntryFleet& fleet : entry.fleets) {
        // A deque keeps its elements in place when it grows at the end, so the pointers already in
        // `geo.ships` stay good. A vector could move them.
        ShipState& ship = made.emplace_back();
        ship.id = fleet.id;
        ship.x = fleet.x;
        ship.y = fleet.y;
        ship.headingDeg = Norm360(fleet.headingDeg);
        if (const ShipState* spec = SpecOf(specs, fleet.id)) {
            ship.maxSpeed = spec->maxSpeed;
            ship.turnRateDegS = spec->turnRateDegS;
            ship.accel = spec->accel;
            ship.oared = spec->oared;
        }
        // Comes after the spec is copied, or the share would be taken of the default top speed.
        ship.speed = ShipState::EntrySpeedShare * ship.maxSpeed;
        geo.ships.push_back(&ship);
    }
    return geo;
}

// Counts the limits at or below the range, so a limit belongs to the band beyond it: 59 m gives 0,
// 60 m gives 1, and 800 m or more gives 4.
int BattleGeo::Band(double metres) {
    return static_cast<int>(std::ranges::upper_bound(Limits, metres) - Limits.begin());
}

// The divisor makes the error exactly 0.3 at gunnery 0.3, where 1 - 0.21 is 0.79. It falls from
// about 0.38 at gunnery 0 to about 0.11 at 1.
double BattleGeo::LeadError(double gunnery) {
    return 0.3 * (1 - 0.7 * gunnery) / 0.79;
}

ShipState* BattleGeo::Get(int id) const {
    const auto found = std::ranges::find(ships, id, &ShipState::id);
    return found == ships.end() ? nullptr : *found;
}

double BattleGeo::Distance(int a, int b) const {
    return Battle::Distance(*Get(a), *Get(b));
}

double BattleGeo::Bearing(int a, int b) const {
    return Battle::Bearing(*Get(a), *Get(b));
}

double BattleGeo::Aspect(int shooter, int target) const {
    return RelativeBearing(*Get(target), *Get(shooter));
}

float BattleGeo::WindAngle(int id) const {
    return static_cast<float>(Diff180(Get(id)->headingDeg, windFromDeg));
}

// When neither lies to windward, `a` is returned, so the order of the arguments decides a tie.
int BattleGeo::Upwind(int a, int b) const {
    return Windward(Get(a)->Position() - Get(b)->Position(), windFromDeg) >= 0 ? a : b;
}

double BattleGeo::RelSpeed(int a, int b) const {
    return Battle::RelSpeed(*Get(a), *Get(b));
}

// The turn comes first, then the speed for the new heading, then the move at the new velocity.
// Each stage uses the result of the one before, so their order changes the track.
void BattleGeo::Advance(ShipState& ship, double wantHeadingDeg, double sailFrac, const Polar& polar,
                        double dt) const {
    const double steerageWay = Min(ship.speed / Max(0.5 * ship.maxSpeed, 0.1), 1);
    // The rudder bites fully from half her top speed, and at rest keeps 0.4 of its effect. At a
    // quarter of top speed, steerageWay is 0.5 and she turns at 0.7 of her rate.
    const double maxTurn = ship.turnRateDegS * dt * (0.4 + 0.6 * steerageWay);
    const double turn = Clamp(Signed180(wantHeadingDeg - ship.headingDeg), -maxTurn, maxTurn);
    ship.headingDeg = Norm360(ship.headingDeg + turn);

    const float offWind = static_cast<float>(Diff180(ship.headingDeg, windFromDeg));
    const double pointing = polar ? polar(offWind) : 1;
    // Oars ignore both the wind's strength and the angle to it.
    const double drive = ship.oared ? 1 : pointing * WindDrive(windStrength);
    // A turn at the limit costs 15% of the drive, times turnLossMul, and a smaller one costs in
    // proportion. The floor avoids dividing by zero when she cannot turn at all.
    const double rudderDrag = 0.15 * ship.turnLossMul * std::abs(turn) / Max(maxTurn, 1e-6);
    const double wanted = drive * ship.maxSpeed * Clamp01(sailFrac) * (1 - rudderDrag);
    // She may lose speed twice as fast as she gains it.
    ship.speed += Clamp(wanted - ship.speed, -2 * ship.accel * dt, ship.accel * dt);
    ship.MoveBy(ship.Velocity() * dt);
}

// The target's pose and velocity come from her id but her hull from `targetGeo`, so both must
// belong to the same ship.
HitReport BattleGeo::Volley(int shooterId, int targetId, GeoShip& targetGeo,
                            const GunGroupShot& shot, const Gunnery::Rules& rules) const {
    const ShipState& shooter = *Get(shooterId);
    const ShipState& target = *Get(targetId);
    Gunnery::Volley volley;
    volley.target = target.Placed();
    volley.muzzle = Muzzle(shooter, shot.muzzle);
    volley.aim = {target.Position(), shot.aimLocalZ};
    volley.shooterVelocity = shooter.Velocity();
    volley.targetVelocity = target.Velocity();
    volley.v0 = shot.ball.v0;
    volley.dragC = shot.ball.dragC;
    volley.spread = Gunnery::Spread(shot.gunnery, windStrength, shot.shipRoll, shot.ball.scatterMul,
                                    RelSpeed(shooterId, targetId));
    volley.leadErr = LeadError(shot.gunnery);
    volley.shots = shot.shots;
    volley.ballsPerAim = 10;
    volley.seed = shot.seed;
    return Gunnery::FireBallistic(targetGeo, volley, rules);
}

// Slots follow the order of `fleet`, and the flagship uses up no number. Abreast, four consorts
// get slotX 55, -55, 110 and -110; in column they get slotY -55, -110, -165 and -220.
void BattleGeo::SetFormation(std::span<ShipState* const> fleet, bool column) {
    int consorts = 0;
    for (ShipState* ship : fleet) {
        ship->slotX = ship->slotY = 0;
        if (ship->flagship) continue;
        if (column) {
            ship->slotY = -SlotSpacingM * (consorts + 1);
        } else {
            ship->slotX = (consorts % 2 == 0 ? 1 : -1) * SlotSpacingM * (consorts / 2 + 1);
        }
        ++consorts;
    }
}

double BattleGeo::SlotError(const ShipState& ship, const ShipState& flag) {
    return Length(ToSlot(ship, flag));
}

void BattleGeo::Follow(ShipState& ship, const ShipState& flag, double flagSailFrac,
                       const Polar& polar, double dt) const {
    const Vec2d toSlot = ToSlot(ship, flag);
    const double bearing = BearingOf(toSlot);
    const double apart = Length(toSlot);
    // Blends the two headings between the station limits. At 75 m it is (120 - 75) / 90 = 0.5, so
    // she steers halfway between the bearing of her slot and the flagship's heading.
    const double nearness = Clamp01((OffStationM - apart) / (OffStationM - OnStationM));
    const double want = apart <= OnStationM
                            ? flag.headingDeg
                            : Norm360(bearing + nearness * Signed180(flag.headingDeg - bearing));
    // Positive when the slot lies ahead of her along the flagship's course, negative when she has
    // overrun it.
    const double lagging = Dot(toSlot, Ahead(flag.headingDeg));

    // The skill factor must last for this one step only. Without putting the two figures back, it
    // would compound at each call.
    const ShipState before = ship;
    const double skill = SkillMul(ship);
    ship.maxSpeed *= skill;
    ship.turnRateDegS *= skill;
    // A slot 45 m ahead adds 0.3 of sail. Advance caps the total at 1, so behind a flagship under
    // full sail a laggard gains nothing from this term.
    Advance(ship, want, flagSailFrac + Clamp(lagging / 150, -0.5, 0.4), polar, dt);
    ship.maxSpeed = before.maxSpeed;
    ship.turnRateDegS = before.turnRateDegS;
}

// Runs from 0.92 for no seamanship through 1 at 0.5 to 1.08 at full.
double BattleGeo::SkillMul(const ShipState& ship) {
    return 0.92 + 0.16 * Clamp01(ship.seamanship);
}

// With no enemy in the list the result is the largest double, which lets a flagship leave.
double BattleGeo::NearestEnemy(const ShipState& ship, int enemyTeam) const {
    double nearest = std::numeric_limits<double>::max();
    for (const ShipState* other : ships) {
        if (other->team == enemyTeam) nearest = Min(nearest, Battle::Distance(ship, *other));
    }
    return nearest;
}

// Goes by the first flagship found, and a side without one cannot leave. Exactly 2000 m is still
// too near.
bool BattleGeo::CanLeave(int team, int enemyTeam) const {
    const auto flagship = std::ranges::find_if(
        ships, [&](const ShipState* ship) { return ship->team == team && ship->flagship; });
    return flagship != ships.end() && NearestEnemy(**flagship, enemyTeam) > LeaveDistanceM;
}

// Unlike CanLeave, this goes by the side's last flagship.
LeaveResult BattleGeo::Leave(int team, int enemyTeam) const {
    LeaveResult result;
    const ShipState* flagship = nullptr;
    for (const ShipState* ship : ships) {
        if (ship->team == team && ship->flagship) flagship = ship;
    }
    if (!flagship) return result;
    result.flagshipToEnemyM = NearestEnemy(*flagship, enemyTeam);
    result.allowed = result.flagshipToEnemyM > LeaveDistanceM;
    if (!result.allowed) return result;
    for (const ShipState* ship : ships) {
        if (ship->team != team) continue;
        const bool caught = NearestEnemy(*ship, enemyTeam) < CaptureDistanceM;
        (caught ? result.captured : result.escaped).push_back(ship->id);
    }
    return result;
}

}  // namespace Korvane::Battle
