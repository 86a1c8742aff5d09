/*
 * Turns a wanted course into a heading that a sailing ship can hold, one second at a time. A
 * Helmsman is built afresh for each call, while the turn in progress, the beating side and the
 * last missed tack live in the ship's record. A turn once begun runs until it is over, whatever
 * new course is asked for; only then may beating and a new turn be considered.
 */
#include "battle/engine/maneuver/tacking.h"

#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/wind.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double SlowRetryS = 90;  // In place of MissedStaysS, without TackFixV2.
constexpr double TurnMadeDeg = 8;
constexpr double StalledAfterS = 6;

// Degrees off the wind.
constexpr double ReachingDeg = 100;
constexpr double BearAwayDeg = 120;
constexpr double GybeDeg = 170;
constexpr double FallOffDeg = 15;  // Beyond close-hauled.

class Helmsman {
public:
    Helmsman(const ManeuverV2& model, BMShip& steered, double planNoGo)
        : v2(model), ship(steered), record(steered.v2), noGo(Max(NoGo(steered), planNoGo)) {}

    double Steer(double course) {
        if (TurnIsOver(course)) EndTurn();
        if (record.turnKind == TurnKind::Wear) return KeepWearing();
        if (record.turnKind == TurnKind::Tack) return KeepTacking();

        course = Beat(course);
        if (NeedsTack(v2, ship.st.headingDeg, course)) return GoAbout(course);
        // A stalled ship bears off on her present tack to regain way. With a no-go angle of 60 and
        // the default 3 degrees of clearance, she steers at least 78 off the wind.
        return Stalled() ? OnThisTack(Max(hauled + FallOffDeg, OffWind(course))) : course;
    }

private:
    double OffWind(double heading) const { return Diff180(heading, v2.WindFrom()); }
    double OnThisTack(double offWind) const { return Norm360(v2.WindFrom() + offWind * tack); }
    bool IsAcross(double course) const { return SideOf(course, v2.WindFrom()) != tack; }
    bool Pinching() const { return OffWind(ship.st.headingDeg) < noGo; }
    bool Stalled() const { return Pinching() && ship.st.speed < v2.StallV; }
    bool OnTheWind() const { return OffWind(ship.st.headingDeg) < ReachingDeg; }

    bool TurnIsOver(double course) const {
        if (record.turnKind == TurnKind::None) return false;
        // A wear is dropped when the new course lies on her present side and can be sailed.
        const bool needless = v2.TackFixV2 && record.turnKind == TurnKind::Wear &&
                              !IsAcross(course) && OffWind(course) >= noGo;
        return needless || Diff180(ship.st.headingDeg, record.turnTo) < TurnMadeDeg ||
               v2.Now() - record.turnT0 > v2.TurnMaxS;
    }

    void EndTurn() {
        record.turnKind = TurnKind::None;
        // Wears count too: Beat holds her side for a while after either kind of turn.
        record.lastTackT = v2.Now();
    }

    // In two legs, so that the shorter turn is always the one away from the wind.
    double KeepWearing() const {
        // With the wind from 0 and a turn from 90 to 300, she steers 120, then 190 once she is 100
        // off the wind. Past 180 her side has changed, and she steers 300.
        if (!IsAcross(record.turnTo)) return record.turnTo;
        return OnThisTack(OnTheWind() ? BearAwayDeg : -GybeDeg);
    }

    double KeepTacking() {
        // No way on, and still on the old side after six seconds. She falls off there, and the
        // time noted makes GoAbout wear until the wait is over.
        const bool missedStays =
            Stalled() && IsAcross(record.turnTo) && v2.Now() - record.turnT0 > StalledAfterS;
        if (!missedStays) return record.turnTo;
        EndTurn();
        record.missStaysT = v2.Now();
        return OnThisTack(hauled + FallOffDeg);
    }

    double Beat(double course) {
        if (OffWind(course) >= hauled) {
            record.beatSide = 0;
            return course;
        }
        const int better = SideOf(course, v2.WindFrom());
        if (record.beatSide == 0) record.beatSide = OnTheWind() ? tack : better;
        // Changing sides takes a goal well over and some time since the last turn, or she would
        // flip whenever the goal crossed the wind's eye. By default, a goal 10 degrees over
        // changes nothing; 20 may.
        if (OffWind(course) >= v2.BeatHystDeg && v2.Now() - record.lastTackT >= v2.BeatMinS)
            record.beatSide = better;
        return Norm360(v2.WindFrom() + hauled * record.beatSide);
    }

    double GoAbout(double course) {
        // With the default share, a close-hauled speed of 4 asks for 1.8 to tack. Under TackFixV2,
        // 1.26 while clear of the no-go angle already ends the wait after a missed tack.
        const double neededV = v2.TackMinV * VCap(v2, ship, OnThisTack(hauled));
        if (v2.TackFixV2 && !Pinching() && ship.st.speed >= 0.7 * neededV)
            record.missStaysT = LongAgo;
        const bool daresAgain =
            v2.Now() - record.missStaysT > (v2.TackFixV2 ? MissedStaysS : SlowRetryS);
        const bool canTack = daresAgain && OnTheWind() && ship.st.speed >= neededV &&
                             ship.RigRatio() >= v2.TackMinRig;

        record.turnKind = canTack ? TurnKind::Tack : TurnKind::Wear;
        record.turnTo = course;
        record.turnT0 = v2.Now();
        return canTack ? course : OnThisTack(BearAwayDeg);
    }

    const ManeuverV2& v2;
    const BMShip& ship;
    MV2Ship& record;
    const double noGo;
    // The order of these fields matters: hauled reads noGo, and both it and tack read the
    // references above.
    const double hauled = noGo + v2.CloseHauledDeg;
    const int tack = SideOf(ship.st.headingDeg, v2.WindFrom());
};

}  // namespace

double TackPlan(const ManeuverV2& v2, BMShip& ship, double course, double planNoGo) {
    return ship.spec->oared ? course : Helmsman(v2, ship, planNoGo).Steer(course);
}

}  // namespace Korvane::Battle
