/*
 * Turns a ship's damage, crew and skill into how she sails, and applies the events that change
 * them: falling masts, shaken morale and fire. UpdateKinematics rebuilds her speed, turn rate and
 * acceleration from her present state rather than adjusting the old figures, so it can be called
 * again at will and must be after a change that should show in them. MastInit has to run before
 * the mast functions, which rely on the shares it sets. Morale works on handling through MorMul,
 * and MorAdd is where it is changed and panic begins.
 */
#include "battle/engine/ship_condition.h"

#include "battle/engine/battle_time.h"
#include "battle/engine/formulas.h"

namespace Korvane::Battle {
namespace {

constexpr double SpeedScale = 5;  // Metres a second for each unit of a class's base speed.
constexpr double BaseTurnDegS = 4;
constexpr double TurnRateMul = 3;
constexpr double BaseAccel = 0.4;
constexpr double AccelMul = 3;
constexpr double OarCruiseK = 0.65;
constexpr double OarDashK = 0.85;
constexpr float StructSpeedMin = 0.45f;
constexpr float StructTurnMin = 0.45f;
constexpr double RudderLossK = 0.8;
constexpr double NoGoDeg = 42;
constexpr double NoGoLateenDeg = 32;

// What seamanship gives, at its best.
constexpr double SkillTurnGain = 0.07;
constexpr double SeaSpeedBonus = 0.18;
constexpr double SeaAccelBonus = 0.35;
constexpr double SeaTurnLossHi = 1;
constexpr double SeaTurnLossLo = 0.7;
constexpr double SeaNoGoDeg = 6.5;

constexpr int Foremast = 0;
constexpr int Mizzenmast = 2;
constexpr std::array<double, MastCount> MastShare{0.3, 0.4, 0.22, 0.15};
constexpr double MastHpK = 1;
constexpr double MastRigCap = 0.3;   // Of her rigging, once any mast is down.
constexpr double MastRigLoss = 0.5;  // Of a mast's rigging, when it falls.
constexpr double MastForeTurn = 0.08;
constexpr double MastMizzenTurn = 0.15;

constexpr double SteadyMorale = 50;  // Below this a crew slows,
constexpr double MorK = 2;           // to this many times its time.
constexpr double MorLead = 0.5;
constexpr double MorStateMin = 0.2;
constexpr int MorPanicTurns = 1;

constexpr double FireFightPerS = 0.04;
constexpr double FireDeadlineS = 30;
constexpr double FireMaxLevel = 3;
constexpr double MerchMagMaxLb = 48;
constexpr float MerchMagStructFrac = 0.25f;
constexpr float MerchMagMinStructFrac = 0.15f;
constexpr float MerchMagCrewFrac = 0.09f;

double Seamanship(const BMShip& ship) {
    return ship.tuning->SeaSkill ? SkillNorm(ship.Sea()) : 0;
}

double Flooding(const BMShip& ship, float least) {
    return ship.tuning->FloodSlowOn ? FloodFactor(ship.structure, ship.structMax, least) : 1;
}

double RowingFactor(const BMShip& ship) {
    if (!ship.spec->oared) return 1;
    return ship.oarDash ? OarDashK : OarCruiseK;
}

// A ruined rudder leaves a fifth of her turning. With the foremast and mizzen gone as well, 0.2 *
// 0.85 * 0.92 leaves about 0.16.
double Steerage(const BMShip& ship) {
    return (1 - RudderLossK * Min(ship.rudderDmg, 1)) *
           (ship.MastIsDown(Mizzenmast) ? 1 - MastMizzenTurn : 1) *
           (ship.MastIsDown(Foremast) ? 1 - MastForeTurn : 1);
}

double MoraleGainFactor(const BMShip& ship) {
    const double leadership = 1 + SkillNorm(ship.skLead) * MorLead;
    const double exponent = ship.tuning->MorStateP;
    if (exponent <= 0) return leadership;
    // The worse of hull and crew decides. With an exponent of 1 and half her crew left, gains are
    // cut to 0.2 + 0.8 * 0.5 = 0.6 before leadership; losses are not scaled.
    const double state = Clamp01(Min(ship.HullFrac(), ship.CrewFrac()));
    return leadership * (MorStateMin + (1 - MorStateMin) * std::pow(state, exponent));
}

void Explode(BMShip& ship) {
    ship.exploded = true;
    if (!ship.tuning->MerchMagSurrenderOn || !SmallPowderRoom(ship)) {
        ship.structure = 0;
        return;
    }
    // Takes a quarter of her full structure but stops at 15 percent: of 100, 80 becomes 55 and 30
    // becomes 15. The second Min keeps a ship already below that, say at 10, from being mended by
    // the blast.
    const float left = Max(MerchMagMinStructFrac * ship.structMax,
                           ship.structure - MerchMagStructFrac * ship.structMax);
    ship.structure = Min(ship.structure, left);
    ship.crew = Min(ship.crew, MerchMagCrewFrac * ship.crewMax);
    ship.mor = 0;
}

}  // namespace

// Strained morale divides the turn rate and acceleration but leaves top speed alone. Rigging shot
// away entirely still leaves 0.4 of the speed, and heavy sea costs oared ships only half as much
// in turning as in speed.
void UpdateKinematics(BMShip& ship) {
    const BattleTime& tuning = *ship.tuning;
    const double seamanship = Seamanship(ship);
    const double handling = SkillMul(ship.Sea(), SkillTurnGain);
    const double sea = ship.spec->oared ? 1 - tuning.OarSeaPenalty * SeaExcess(tuning) : 1;
    const double rig = 0.4 + 0.6 * ship.RigRatio();
    const double handicap = tuning.KnbOn ? ship.knbSpd : 1;

    ShipState& st = ship.st;
    st.turnLossMul = std::lerp(SeaTurnLossHi, SeaTurnLossLo, seamanship);
    st.maxSpeed = sea * rig * SpeedScale * ship.spec->baseSpeed * RowingFactor(ship) *
                  (1 + seamanship * SeaSpeedBonus) * Flooding(ship, StructSpeedMin) * handicap;
    st.turnRateDegS = (0.5 + 0.5 * sea) * (0.6 + 0.4 * rig) * TurnRateMul * BaseTurnDegS *
                      ship.spec->maneuver * handling * Steerage(ship) *
                      Flooding(ship, StructTurnMin) * handicap / MorMul(ship);
    st.accel = BaseAccel * AccelMul *
               (tuning.SeaSkill ? 1 + seamanship * SeaAccelBonus : handling) / MorMul(ship);
}

double NoGo(const BMShip& ship) {
    if (ship.spec->oared) return 0;
    // Full seamanship brings a square rig's 42 degrees down to 35.5. With SeaSkill off, the base
    // angle stands.
    return (ship.spec->lateen ? NoGoLateenDeg : NoGoDeg) - SeaNoGoDeg * Seamanship(ship);
}

double ClampNoGo(const BMShip& ship, double courseDeg, double windFromDeg) {
    // The wider of her own angle and her fleet's applies. With the wind from 0 and a no-go of 42,
    // a course of 20 becomes 42 and 350 becomes 318; dead into the wind goes to the clockwise
    // side.
    const double noGo = Max(NoGo(ship), ship.fleetNoGo);
    if (ship.spec->oared || Diff180(courseDeg, windFromDeg) >= noGo) return courseDeg;
    return Norm360(windFromDeg + (Signed180(courseDeg - windFromDeg) < 0 ? -noGo : noGo));
}

void MastInit(BMShip& ship) {
    double carried = 0;
    for (int mast = 0; mast < MastCount; ++mast) {
        if (ship.geo.HasMast(mast)) carried += MastShare[mast];
    }
    for (int mast = 0; mast < MastCount; ++mast) {
        if (!ship.geo.HasMast(mast)) continue;
        // Shares are scaled to add up to 1 over the masts she has: with the first three, 0.4
        // becomes 0.4 / 0.92, about 0.43. The mast's own strength uses the unscaled share.
        ship.masts[mast].mastShareN = MastShare[mast] / carried;
        ship.masts[mast].mastMax = MastHpK * MastShare[mast] * ship.rigMax;
    }
}

double RigCapMasts(const BMShip& ship) {
    if (ship.geo.MastMask() == 0) return ship.rigMax;
    double down = 0;
    double standing = 0;
    for (int mast = 0; mast < MastCount; ++mast)
        (ship.MastIsDown(mast) ? down : standing) += ship.masts[mast].mastShareN;
    const double share = Max(1 - down, 0);
    if (!ship.tuning->MastRigCapOn) return share * ship.rigMax;
    // For a three-master who loses only her mizzen, 0.76 of the rigging would remain by share, but
    // the cap holds her to 0.3.
    return standing > 0 ? Min(share, MastRigCap) * ship.rigMax : 0;
}

void MastBreak(BMShip& ship, int mast) {
    if (!HasIndex(ship.masts, mast) || ship.MastIsDown(mast)) return;
    // Marked down first, so that RigCapMasts below already counts this mast as lost. The check
    // above keeps one mast from being charged twice.
    ship.geo.SetMastDown(mast, true);
    const double lost = ship.masts[mast].mastShareN * ship.rigMax * MastRigLoss;
    ship.rigging = static_cast<float>(Clamp(ship.rigging - lost, 0, RigCapMasts(ship)));
    UpdateKinematics(ship);
}

bool MorHas(const BMShip& ship) {
    const BattleTime& tuning = *ship.tuning;
    return tuning.MorOn && (tuning.MorTeam < 0 || tuning.MorTeam == ship.team);
}

double MorMul(const BMShip& ship) {
    if (!MorHas(ship)) return 1;
    // A morale of 25 gives 1.5, and panic gives the full 2 whatever the morale.
    return ship.panic ? MorK : 1 + Max(1 - ship.mor / SteadyMorale, 0) * (MorK - 1);
}

void MorAdd(BMShip& ship, double change) {
    // Morale stands still during a panic; RallyCrews ends it and sets the new level.
    if (!MorHas(ship) || ship.panic || !ship.Alive()) return;
    if (change > 0) change *= MoraleGainFactor(ship);
    const double before = ship.mor;
    ship.mor = Clamp(before + change, 0, ship.morMax);

    // The tallies take the change after clamping, so a gain of 10 at 95 of 100 counts as 5.
    BattleTime& tuning = *ship.tuning;
    (ship.mor < before ? tuning.MorLoss : tuning.MorGain)[ship.team] += std::abs(ship.mor - before);
    tuning.MorLow[ship.team] = Min(tuning.MorLow[ship.team], ship.mor);
    if (ship.mor > 0) return;
    ship.panic = true;
    // RallyCrews ends the panic only when the turn number has passed this one.
    ship.panicEnd = tuning.MorTurn + MorPanicTurns;
    ++ship.panicN;
    ++tuning.MorPanics[ship.team];
}

void FireStep(BMShip& ship, double dt) {
    if (ship.fireLevel <= 0 || ship.exploded || !ship.Alive()) return;
    // A full crew with a Rep of 0.5 beats the fire down by 0.04 a second, so a level of 1 is out
    // in 25 seconds, just inside the deadline of 30.
    ship.fireLevel -= Clamp01(ship.CrewFrac()) * FireFightPerS * (0.6 + 0.8 * ship.Rep()) * dt;
    ship.fireT += dt;
    // Tested before the deadline, so a fire put out in the very last step does no harm.
    if (ship.fireLevel <= 0) {
        ship.fireLevel = 0;
        ship.fireT = 0;
        ship.fireHits = 0;
    } else if (ship.fireT >= FireDeadlineS || ship.fireLevel >= FireMaxLevel) {
        Explode(ship);
    }
}

bool SmallPowderRoom(const BMShip& ship) {
    // Eight mounts of 6 pounds make 48 and still pass; eight of 8 pounds make 64 and do not.
    // Without a gun type, each mount counts as one pound.
    return Count(ship.mounts) * (ship.gun ? Max(ship.gun->shotLb, 1) : 1) <= MerchMagMaxLb;
}

}  // namespace Korvane::Battle
