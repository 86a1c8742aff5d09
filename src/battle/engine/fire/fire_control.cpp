/*
 * Runs one step of gunfire and returns the volleys fired in it. Each ship reloads, then fires
 * either by batteries that choose their own targets or, without SectorFire, as one whole ship.
 * Both ways measure the closing rate, wait for the guns to be laid and end in FireTail. Smoke is
 * set only after the last ship has fired, so the order of ships does not decide whom this step's
 * smoke hides.
 */
#include "battle/engine/fire/fire_control.h"

#include "battle/engine/fire/fire_discipline.h"
#include "battle/engine/fire/gun_group.h"
#include "battle/engine/fire/shot_choice.h"
#include "battle/engine/fire/stamina.h"
#include "battle/engine/fire/target_choice.h"
#include "battle/engine/formulas.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double SmokeS = 10;  // In a calm.

// Laying the guns anew: seconds to begin, and degrees a second to train and to elevate.
constexpr double AimBase = 2;
constexpr double AimH = 4;
constexpr double AimV = 1.5;
constexpr double AimSkill = 1;

// The three times add up: training through 40 degrees takes 10 s and elevating by 3 takes 2 s,
// which with the base of 2 makes 14. A SkillNorm of 1 halves that to 7.
double LayingSeconds(const BMShip& ship, const Battery& battery, double bearing, double distance) {
    const double training = Diff180(bearing, battery.aimRel) / AimH;
    const double elevating = std::abs(ElevDeg(distance) - ElevDeg(battery.aimDist)) / AimV;
    return (AimBase + training + elevating) / (AimSkill * SkillNorm(ship.Gun()) + 1);
}

void Follow(const BMShip& ship, Battery& battery, const BMShip& target) {
    battery.aimRel = RelativeBearing(ship.st, target.st);
    battery.aimDist = Distance(ship.st, target.st);
}

// The pointers lead into ship.mounts, so they hold only while that list is not resized.
Guns ReadyGuns(BMShip& ship, GunKind kind) {
    Guns ready;
    for (GunMount& mount : ship.mounts) {
        if (mount.kind == kind && mount.Ready()) ready.push_back(&mount);
    }
    return ready;
}

// Serves a single step: Run moves the volleys out, so it is called once.
class FiringPass {
public:
    FiringPass(BattleRun& battle, double seconds) : run(battle), dt(seconds) {}

    std::vector<Pending> Run() {
        for (BMShip* ship : FiringOrder())
            FireShip(*ship);
        // A wind strength of 1 or more halves the time, to 5 s.
        const double smokeS = SmokeS * (1 - 0.5 * Min(run.geo.windStrength, 1));
        for (BMShip* ship : smoking)
            ship->smokeUntil = run.time + smokeS;
        return std::move(volleys);
    }

private:
    std::vector<BMShip*> FiringOrder() {
        std::vector<BMShip*> order;
        for (BMShip& ship : run.ships)
            order.push_back(&ship);
        // Swaps each place from the last down with one at or before it, which makes every order
        // equally likely if the draws are even. With ShuffleOrder off nothing is drawn and the
        // ships keep their order in run.ships.
        for (int last = Count(order) - 1; tuning.ShuffleOrder && last > 0; --last)
            std::swap(order[last], order[run.seedCtr.Below(last + 1)]);
        return order;
    }

    void FireShip(BMShip& ship) {
        // Comes before the tests below, so guns go on loading while she is out of the battle or
        // under a cease-fire.
        for (GunMount& mount : ship.mounts) {
            if (!mount.Ready()) mount.reload -= dt;
        }
        if (!ship.InBattle()) return;
        if (tuning.Stamina) StaminaStep(ship, run.time, dt);
        if (run.ceaseFire) return;

        // An order against a ship that has left the battle counts as none. Batteries may still
        // fire without one under TgtV2, or under DeadPriFallback if a target had been given.
        BMShip* ordered = run.Ship(ship.target);
        if (ordered && !ordered->InBattle()) ordered = nullptr;
        if (!tuning.SectorFire) {
            if (ordered) FireShip0(ship, *ordered);
        } else if (ordered || tuning.TgtV2 || (tuning.DeadPriFallback && ship.target >= 0)) {
            FireByBatteries(ship, MainTarget(ship, ordered));
        }
    }

    // May return null, and FireByBatteries then leaves the choice to each battery.
    BMShip* MainTarget(const BMShip& ship, BMShip* ordered) const {
        if (ordered && !tuning.TgtV2) return &choice.PickPri(ship, *ordered);
        BMShip* gunTarget = run.Ship(ship.gunTarget);
        return IsEnemyOf(ship, gunTarget) ? gunTarget : ordered;
    }

    // Positive while the range falls. From 500 m to 490 m in 2 s is 5 m/s, and with an old rate of
    // 2.5 the result is 0.4 * 5 + 0.6 * 2.5 = 3.5. A new target, or a gap of more than about one
    // and a half steps, starts again from 0. It divides by dt, which must be above zero.
    double MeasureClosing(Closing& closing, const BMShip& ship, const BMShip& target) const {
        const double distance = Distance(ship.st, target.st);
        const bool followed =
            closing.lastDistTarget == target.id && run.time - closing.lastDistT <= 1.5 * dt + 1e-6;
        const double rate = 0.4 * (closing.lastDist - distance) / dt + 0.6 * closing.closeRate;
        closing = {followed ? rate : 0, distance, target.id, run.time};
        return closing.closeRate;
    }

    void FireByBatteries(BMShip& ship, BMShip* primary) {
        // Measured once here and shared by the batteries that fire on her. A second measure in the
        // same step would find the range unchanged and drag the rate down, from 3.5 to 2.1.
        if (primary) MeasureClosing(ship.wholeShip.closing, ship, *primary);
        for (const GunKind kind : GunKinds)
            FireBattery(ship, kind, primary);
    }

    void FireBattery(BMShip& ship, GunKind kind, BMShip* primary) {
        Battery& battery = ship.batteries[kind];
        const Guns ready = ReadyGuns(ship, kind);
        if (ready.empty()) {
            battery.salvoWait = 0;
            return;
        }
        BMShip* target = tuning.TgtV2 ? choice.PickSectorV2(ship, battery, ready)
                                      : choice.PickSector(ship, battery, ready, primary);
        // The wait is asked about even when no target was picked, because it also keeps the clock
        // of how long the old one has been hidden.
        if (WaitsForHiddenTarget(ship, battery, ready, target) || !target) return;
        const double closeRate = target == primary ? ship.wholeShip.closing.closeRate
                                                   : MeasureClosing(battery.closing, ship, *target);
        if (IsLaid(ship, battery, *target, SecCenter[kind]))
            FireTail(ship, battery, *target, GunsBearingOn(ship, *target, kind), closeRate);
    }

    // Laying anew is slow, so guns stay a while on a target that is only hidden.
    bool WaitsForHiddenTarget(const BMShip& ship, Battery& battery, const Guns& ready,
                              const BMShip* picked) const {
        const BMShip* laidOn = run.Ship(battery.aimId);
        // With TargetManeuverOnly, turning to another target does not count as leaving, and only
        // having none does.
        const bool leaving = !picked || (!tuning.TargetManeuverOnly && picked != laidOn);
        const bool hidden = tuning.AimOn && tuning.AimHoldS > 0 && leaving &&
                            IsEnemyOf(ship, laidOn) && SecReach(ship, ready, *laidOn) &&
                            (Smoked(run, *laidOn) || !SecClear(run, ship, *laidOn));
        if (!hidden) {
            battery.occSince.reset();
            return false;
        }
        // Keeps the first moment of hiding. With a hold of 5 s, a target hidden at 100 is waited
        // for until 105. The clock is not restarted then, so the battery stays free to leave while
        // she is still hidden.
        battery.occSince = battery.occSince.value_or(run.time);
        if (run.time - *battery.occSince >= tuning.AimHoldS) return false;
        // The guns keep following her, so they need no new laying if she comes into view again.
        Follow(ship, battery, *laidOn);
        return true;
    }

    // Guns that have never been laid point to `restDeg`.
    bool IsLaid(BMShip& ship, Battery& battery, const BMShip& target, double restDeg) const {
        if (!tuning.AimOn) return true;
        const bool first = battery.aimId == NoShip;
        if (first) battery.aimRel = restDeg;
        // The delay must be worked out before the old aim is overwritten below. A first laying
        // costs nothing unless AimFirst is on.
        if (battery.aimId != target.id && (!first || tuning.AimFirst)) {
            const double delay = LayingSeconds(ship, battery, RelativeBearing(ship.st, target.st),
                                               Distance(ship.st, target.st));
            battery.aimUntil = run.time + delay;
            ++ship.aimSw;
            ship.aimDelaySum += delay;
        }
        // Taking the new target at once means that the delay is charged a single time. Later calls
        // only follow her and wait for aimUntil.
        battery.aimId = target.id;
        Follow(ship, battery, target);
        return run.time >= battery.aimUntil;
    }

    // The whole ship as one battery, on the ordered target or one that smoke does not hide.
    void FireShip0(BMShip& ship, BMShip& ordered) {
        BMShip* target = &choice.PickPri(ship, ordered);
        if (MindsSmoke(ship) && Smoked(run, *target)) {
            // If no other ship is in reach and in sight, she keeps the hidden one.
            if (BMShip* seen = choice.NearestInReach(ship, true)) target = seen;
        }
        Battery& battery = ship.wholeShip;
        // Measured before the test of range, so the rate is already steady when the target comes
        // within reach.
        const double closeRate = MeasureClosing(battery.closing, ship, *target);
        if (Distance(ship.st, target->st) > ship.gunRangeM) return;
        const bool starboard = RelativeBearing(ship.st, target->st) < 180;
        if (!IsLaid(ship, battery, *target,
                    SecCenter[starboard ? GunKind::Starboard : GunKind::Port]))
            return;
        if (SecClear(run, ship, *target)) {
            FireTail(ship, battery, *target, GunsBearingOn(ship, *target, std::nullopt), closeRate);
        } else if (std::ranges::any_of(ship.mounts, &GunMount::Ready)) {
            // Counted only when some gun was ready, for otherwise the blocked line of fire cost
            // her no shot.
            ++tuning.BlockedSeconds;
        }
    }

    void FireTail(BMShip& ship, Battery& battery, BMShip& target, BearingGuns guns,
                  double closeRate) {
        const Word word = GiveTheWord(run, ship, battery, target, guns, dt);
        // Must come before LoadShot, so that guns told to hold are not given their shot yet.
        if (word == Word::Hold) return;
        const bool wantChain = UseChain(ship, target, closeRate, run.time);
        const LoadedGuns loaded = LoadShot(ship, battery, guns.ready, wantChain, run.time);
        // A volley is wholly chain or wholly round, since its damage is worked out by that one
        // flag. A battery with both sends two.
        for (const bool chain : {true, false}) {
            const GunGroup group{ship, target, chain ? loaded.chain : loaded.round, chain,
                                 word == Word::Salvo};
            if (!group.guns.empty()) volleys.push_back(FireGroup(run, group));
        }
        // Several batteries may add the same ship, which does no harm as each entry sets the same
        // time.
        if (Count(guns.ready) >= SalvoMinGuns) smoking.push_back(&ship);
    }

    BattleRun& run;
    const double dt;
    BattleTime& tuning = run.tuning;
    TargetChoice choice{run};
    std::vector<Pending> volleys;
    std::vector<BMShip*> smoking;
};

}  // namespace

std::vector<Pending> FireShips(BattleRun& run, double dt) {
    return FiringPass(run, dt).Run();
}

}  // namespace Korvane::Battle
