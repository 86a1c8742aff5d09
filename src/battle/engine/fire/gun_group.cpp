/*
 * Turns a group of guns into one volley. FireGroup starts the reload, lays the guns, has
 * Gunnery::FireBallistic work out the hits, then counts and announces the shots. The result leaves
 * as a Pending that carries the report and the time at which the balls arrive. The ships are held
 * by reference throughout, so they must stay in place while a group is in use.
 */
#include "battle/engine/fire/gun_group.h"

#include "battle/engine/fire/stamina.h"
#include "battle/engine/formulas.h"
#include "battle/engine/morale.h"
#include "battle/engine/ship_condition.h"
#include "battle/engine/strength.h"

#include <utility>

namespace Korvane::Battle {
namespace {

constexpr double SkillReloadGain = 0.07;
constexpr double ChainReloadMul = 1.1;
constexpr double BattleSailHeelMul = 0.6;
constexpr double StandReload = 0.8;
constexpr double BmReload = 0.9;

constexpr double AimHeightShare = 0.68;  // Of the target's deck above the water.
constexpr double AimSternDeg = 50;
constexpr double LeadErrMin = 0.03;
constexpr double LeadErrMax = 0.25;
constexpr double LeadWindowS = 20;

// Nothing with the wind dead ahead or astern, most with it on the beam.
double Heel(const BattleRun& run, const BMShip& ship) {
    const double abeam = std::abs(std::sin(Radians(ship.st.headingDeg - run.geo.windFromDeg)));
    return run.geo.windStrength * abeam * ship.sail *
           (run.tuning.BattleSails ? BattleSailHeelMul : 1);
}

// With fresh crews.
double ReloadSeconds(const BattleRun& run, const GunGroup& group) {
    const BattleTime& tuning = run.tuning;
    const BMShip& ship = group.shooter;
    // Half a crew still does three quarters of the work. With repBusy at 0.2 as well, hands is 0.8
    // * 0.75 = 0.6, and the reload time is divided by that.
    const double hands = (1 - ship.repBusy) * (0.5 + 0.5 * ship.CrewFrac());
    double seconds = BaseReloadS(ship) / (hands * SkillMul(ship.Gun(), SkillReloadGain)) *
                     (1 + tuning.HeelReloadK * Heel(run, ship)) * MorMul(ship);
    if (group.chain) seconds *= ChainReloadMul;
    if (tuning.KnbOn) seconds *= ship.knbRel;
    if (!tuning.LineAI) return seconds;
    // Checked before battleMode, so the two savings never multiply: a ship standing still gets
    // 0.8, not 0.72.
    if (ship.st.speed < BattleTime::StandV) return seconds * StandReload;
    return ship.battleMode ? seconds * BmReload : seconds;
}

void StartReloading(const BattleRun& run, const GunGroup& group) {
    BMShip& ship = group.shooter;
    const bool ranging = ship.fireMode == FireMode::Ranging;
    const bool paced = ranging && run.tuning.RngCycle > 0;
    // Crews that tire battery by battery each load at their own pace; otherwise the whole ship's
    // weariness is in the volley's reload time.
    const bool byBattery = run.tuning.Stamina && run.tuning.StamKind;
    // The first gun can speak for all here, because Effort ignores the kind of gun unless Stamina
    // and StamKind are both on.
    const double seconds = ReloadSeconds(run, group) * (paced ? run.tuning.RngCycle : 1) /
                           (byBattery ? 1 : Effort(ship, group.guns.front()->kind));
    // RangingGap reads this to space her next ranging shots.
    if (paced) ship.rngRt = seconds;
    for (GunMount* gun : group.guns) {
        gun->reload = byBattery ? seconds / Effort(ship, gun->kind) : seconds;
        // StaminaStep takes crews as working for some seconds after lastFire. Ranging shots leave
        // it alone, so they do not by themselves start the drain.
        if (!ranging) ship.wholeShip.lastFire = ship.batteries[gun->kind].lastFire = run.time;
    }
}

Vec3d Muzzle(const GunGroup& group) {
    Vec3d sum;
    for (const GunMount* gun : group.guns)
        sum += gun->position;
    // The mean is taken in the ship's own frame and then placed in the world. An empty group would
    // divide by zero.
    return group.shooter.st.Placed().ToWorld(sum / static_cast<double>(group.guns.size()));
}

// In the target's frame.
Vec3d AimPoint(const BattleTime& tuning, const GunGroup& group) {
    const BMShip& target = group.target;
    const double height = AimHeightShare * target.geo.DeckZ();
    // 0 when the shooter lies right astern: a target heading 90 seen on a bearing of 100 gives 10,
    // well within AimSternDeg.
    const double fromAstern = Diff180(target.st.headingDeg, Bearing(group.shooter.st, target.st));
    // A negative AimSternPos turns this off; 0 aims at the fpY0 end of her, 1 at the fpY1 end.
    if (tuning.AimSternPos >= 0 && fromAstern <= AimSternDeg)
        return {0, std::lerp(target.fpY0, target.fpY1, tuning.AimSternPos), height};
    // A target without a rig aim point is aimed at in the hull, even with chain.
    const auto sails = group.chain && tuning.ChainAimRig ? target.geo.RigAim() : std::nullopt;
    return sails ? Vec3d(0, *sails) : Vec3d(0, 0, height);
}

// The share of the true lead that her gunners give.
double LeadK(const BMShip& ship, const BMShip& target, double time) {
    // At worst a quarter of the lead either way: with an error of 0.25, a hash of 0 gives 0.75 of
    // it and a hash of 1 gives 1.25.
    const double error =
        std::lerp(LeadErrMax, LeadErrMin, SkillNorm(0.6 * ship.Gun() + 0.4 * ship.Look()));
    return 1 + error * (2 * WindowHash(ship.id, target.id, time, LeadWindowS) - 1);
}

// Draws the next seed from the run, so the order in which volleys are laid affects how they fall.
Gunnery::Volley Lay(BattleRun& run, const GunGroup& group, double flightS) {
    const BMShip& ship = group.shooter;
    const BMShip& target = group.target;
    Gunnery::Volley volley;
    volley.target = target.st.Placed();
    volley.muzzle = Muzzle(group);
    // Taken before the lead is added below; from the shifted target it would contain the lead
    // twice.
    volley.aim = volley.target.ToWorld(AimPoint(run.tuning, group));
    volley.shooterVelocity = ship.st.Velocity();
    volley.targetVelocity = target.st.Velocity();
    volley.v0 = ship.ball.v0;
    volley.dragC = ship.ball.dragC;
    volley.spread = SpreadOf(run, group);
    volley.leadErr = BattleGeo::LeadError(ship.gunnery);
    volley.shots = volley.ballsPerAim = Count(group.guns);
    volley.seed = run.seedCtr.Next();
    volley.thickCm = [planking = PlankingOf(*target.spec)](const std::string& part) {
        return PartThickCm(planking, part);
    };
    volley.ball = ship.ball;
    volley.crewZones = !group.chain;

    if (run.tuning.InFlight && run.tuning.LeadAimOn) {
        // The balls are flown at her as she will lie when they arrive.
        const Vec2d lead = volley.targetVelocity * flightS;
        // The target moves by the true lead and the aim by the gunners' guess, so their error
        // stays in the volley: with a lead of 20 m and a LeadK of 1.1, they aim 2 m too far ahead.
        volley.target.x += lead.x;
        volley.target.y += lead.y;
        volley.aim += Vec3d(lead * LeadK(ship, target, run.time), 0);
        // Her motion is already in the shifted position.
        volley.targetVelocity = {};
    }
    return volley;
}

void CountVolley(BMShip& ship, int shots) {
    ++ship.tuning->VolleyCount;
    ship.tuning->ShotCount += shots;
    ship.firedThisTurn = true;
    ship.shots += shots;
    ++ship.volleysThisTurn;
    ship.shotsThisTurn += shots;
}

void Announce(const BattleRun& run, const GunGroup& group, const HitReport& report,
              double flightS) {
    std::vector<int> guns;
    for (const GunMount* gun : group.guns)
        guns.push_back(group.shooter.IndexOf(*gun));
    run.OnVolley({.t = run.time,
                  .shooter = group.shooter.id,
                  .target = group.target.id,
                  .muzzle = Muzzle(group),
                  .guns = std::move(guns),
                  .report = report,
                  .rng = group.shooter.fireMode == FireMode::Ranging,
                  .chain = group.chain,
                  .flightS = run.tuning.InFlight ? flightS : 0});
}

}  // namespace

Pending FireGroup(BattleRun& run, const GunGroup& group) {
    BMShip& ship = group.shooter;
    BMShip& target = group.target;
    const double flightS = FlightS(Distance(ship.st, target.st), run.tuning.BallSlow);
    StartReloading(run, group);
    // The zones have to be there before the balls are flown at this geometry.
    target.geo.EnsureZones(target.crew);
    HitReport report =
        Gunnery::FireBallistic(target.geo, Lay(run, group, flightS), run.tuning.ballistics);
    CountVolley(ship, report.shots);

    double blow = run.tuning.MorOn ? VolleyMorale(ship, target, report, group.salvo) : 0;
    // The exchange empties blow, so the Pending does not carry a loss of morale that has already
    // been taken. With InFlight on, it travels with the balls instead.
    if (blow > 0 && !run.tuning.InFlight) MorAdd(target, -std::exchange(blow, 0));
    // Has to come before the report is moved into the Pending.
    Announce(run, group, report, flightS);
    return {&ship, &target, std::move(report), group.chain, run.time + flightS, blow};
}

}  // namespace Korvane::Battle
