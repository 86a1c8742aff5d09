/*
 * Works out how widely a volley scatters and how far its aim is off. SpreadOf takes the base
 * figures from Gunnery::Spread, may replace or widen the vertical bias, and multiplies in the
 * rest: a general factor both ways, salvo and masking for the vertical, the ships' speeds for the
 * horizontal. It also counts the volleys fired past a masking ship, which is why it needs a run
 * that it can change.
 */
#include "battle/engine/fire/gun_group.h"

#include "battle/engine/fire/stamina.h"
#include "battle/engine/formulas.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double SpdVRef = 4;
constexpr double SpdSkW = 0.7;  // The weight of the skill that matters more.
constexpr double SpdOwnSoft = 0.6;
constexpr double SpdTgtSoft = 0.5;

constexpr double SkillGunGain = 0.35;
constexpr double WaveRatio = 3.5;  // How much more the roll throws a novice than a master.
constexpr double LookoutMax = 2;
constexpr double LookoutRefM = 1000;
constexpr double LookoutPow = 2;
constexpr double SalvoSpreadMul = 0.75;
constexpr double SalvoSpreadPow = 0.5;
constexpr double BmSpread = 0.9;
constexpr double ChainScatterMul = 1.25;
constexpr double SmokeMinPen = 0.05;
constexpr double SmokeMaxPen = 0.25;
constexpr double OccMin = 1.2;
constexpr double OccMax = 2;

// A small ship rolls more.
double RollOf(const BMShip& ship) {
    // The floor caps the roll of the smallest ships at about 4.3; a hitSize of 1 gives 1.3.
    return 1.3 / Max(static_cast<double>(ship.spec->hitSize), 0.3);
}

// The vertical bias of gunners who wait for the roll as well as their skill allows.
double RollBias(const BMShip& ship, double wind) {
    // From 8 for a gunnery of 0 down to 2.4 for 1.
    const double laying = 8 * (1 - 0.7 * Clamp01(ship.gunnery));
    const double masterly = 1 - 0.5 * (0.3 + 0.5 * SkillGunGain * SkillCurve(MasterSkill));
    // Grows with the square of the wind, so half the wind gives a quarter of the roll. The last
    // factor runs from 3.5 for a novice to 1 for a master.
    const double roll = 12 * Square(Clamp01(wind)) * RollOf(ship) * masterly *
                        std::pow(WaveRatio, 1 - SkillNorm(ship.Gun()));
    // Added as independent errors: the larger one dominates.
    return Gunnery::SpreadGameMul * std::hypot(laying, roll);
}

double RangeJudgingFactor(const BMShip& ship, double distance) {
    // A lookout with a SkillNorm of 0.5 at 500 m gives 1 + 0.5 * 0.25 = 1.125. Beyond 1000 m it
    // grows no further.
    return 1 + (LookoutMax - 1) * (1 - SkillNorm(ship.Look())) *
                   std::pow(Min(distance / LookoutRefM, 1), LookoutPow);
}

double SpeedFactor(const BMShip& ship, const BMShip& target) {
    const auto spoil = [](const BMShip& moving, double weight, double skill) {
        // The effect of speed stops growing at one and a half times SpdVRef, which is 6.
        return 1 + Min(moving.st.speed / SpdVRef, 1.5) * weight * (1 - skill);
    };
    const double gun = SkillNorm(ship.Gun());
    const double look = SkillNorm(ship.Look());
    // Her own speed is mastered mainly by the gunners, the target's mainly by the lookouts. The
    // soft factors leave even the best crew 40% of the first effect and half of the second.
    return spoil(ship, ship.tuning->SpdOwn, std::lerp(look, gun, SpdSkW) * SpdOwnSoft) *
           spoil(target, ship.tuning->SpdTgt, std::lerp(gun, look, SpdSkW) * SpdTgtSoft);
}

// A group may mix kinds of guns whose crews are not equally tired, hence the mean. It needs at
// least one gun.
double MeanEffort(const GunGroup& group) {
    double sum = 0;
    for (const GunMount* gun : group.guns)
        sum += Effort(group.shooter, gun->kind);
    return sum / Count(group.guns);
}

// What widens the volley in every direction.
double GeneralFactor(const BattleRun& run, const GunGroup& group) {
    const BattleTime& tuning = run.tuning;
    const BMShip& ship = group.shooter;
    // Tired crews spread wider: a mean effort of 0.5 with a StamAcc of 0.4 gives 1.2.
    double factor = MorMul(ship) * (1 + (1 - MeanEffort(group)) * tuning.StamAcc);
    if (tuning.LineAI && ship.battleMode) factor *= BmSpread;
    if (tuning.KnbOn) factor *= ship.knbAcc;
    if (ship.spec->oared) factor *= 1 + tuning.OarSeaScatter * SeaExcess(tuning);
    // It is smoke around the target that counts here; it costs 25% with the worst lookouts and 5%
    // with the best.
    if (Smoked(run, group.target))
        factor *= 1 + std::lerp(SmokeMaxPen, SmokeMinPen, SkillNorm(ship.Look()));
    return factor;
}

double VerticalFactor(BattleRun& run, const GunGroup& group) {
    const BMShip& ship = group.shooter;
    const double together =
        group.salvo ? std::pow(SalvoSpreadMul, 1 + SalvoSpreadPow * SkillNorm(ship.Gun())) : 1;
    const double masked = run.tuning.Occlusion ? OcclusionOf(run, ship, group.target) : 0;
    // Leaves before the lerp, which would widen even an unmasked volley by OccMin.
    if (masked <= 0) return together;
    ++run.tuning.OccShots[ship.team];
    return together * std::lerp(OccMin, OccMax, masked);
}

}  // namespace

Gunnery::SpreadOut SpreadOf(BattleRun& run, const GunGroup& group) {
    const BMShip& ship = group.shooter;
    const double wind = run.geo.windStrength;
    Gunnery::SpreadOut spread = Gunnery::Spread(
        ship.gunnery, wind, RollOf(ship), ship.ball.scatterMul, RelSpeed(ship.st, group.target.st));
    // Replaces the bias from Gunnery::Spread, so it has to come before the lookouts' factor is
    // multiplied in.
    if (run.tuning.WaveSkill) spread.biasV = RollBias(ship, wind);
    if (run.tuning.LookoutRange)
        spread.biasV *= RangeJudgingFactor(ship, Distance(ship.st, group.target.st));

    const double general = GeneralFactor(run, group);
    const double vertical = general * VerticalFactor(run, group);
    const double horizontal = general * SpeedFactor(ship, group.target);
    // Chain widens the scatter but leaves the bias as it is.
    const double tumbling = group.chain ? ChainScatterMul : 1;
    return {.scatV = spread.scatV * vertical * tumbling,
            .scatH = spread.scatH * horizontal * tumbling,
            .biasV = spread.biasV * vertical,
            .biasH = spread.biasH * horizontal};
}

}  // namespace Korvane::Battle
