/*
 * Carries boarding from the first grapple to its end. Ships closing to board throw grapples; once
 * one holds, both ships are lashed, and each step drifts them as a pair and then lets their crews
 * fight. It ends when one strikes, cuts loose or is no longer alive. Each ship's record names her
 * partner, and both records must agree, so lashing and release are done to the two together.
 */
#include "battle/engine/maneuver/melee.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/boarding.h"
#include "battle/engine/maneuver/evasion.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/wind.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double FullMorale = 100;
constexpr double RearRankShare = 0.25;  // What a man counts for who cannot get at the enemy.

// How long a ship waits before she boards again.
constexpr double AfterFailedThrowsS = 60;
constexpr double AfterCuttingLooseS = 25;
constexpr double AfterVictoryS = 20;

constexpr double CutTryS = 10;
constexpr double DragPerS = 0.12;
constexpr double HaulV = 1.2;
constexpr double SwingDegS = 2;

// From 0.5 to 1 by morale, or 0.4 in panic. A negative deck morale means that none has been set,
// and the ship's own is used; without that either, 80 gives 0.9.
double Spirit(const BMShip& ship) {
    if (ship.panic) return 0.4;
    const double beforeBoarding = MorHas(ship) ? ship.mor : 80;
    return 0.5 +
           0.5 * Clamp01((ship.v2.deckMor >= 0 ? ship.v2.deckMor : beforeBoarding) / FullMorale);
}

void Lash(const ManeuverV2& v2, BMShip& ship, const BMShip& other, double shock) {
    MV2Ship& record = ship.v2;
    record.mode = ShipMode::MGrappled;
    record.boardPhase = BoardPhase::Grappled;
    record.grapId = other.id;
    record.noAvoidId = other.id;
    record.capturedBy = NoShip;
    // Counts as an attempt, so the first real one comes only after the full wait.
    record.cutTryT = v2.Now();
    record.turnKind = TurnKind::None;
    record.grapVelocity = glm::mix(other.st.Velocity(), ship.st.Velocity(), MassShare(ship, other));
    const double morale = MorHas(ship) ? ship.mor : 60 + 40 * SkillNorm(ship.skLead);
    // A morale of 70 with a shock of 0.5 leaves 50. The floor of 5 keeps her from being broken
    // before a blow is struck.
    record.deckMor = Clamp(morale - 40 * shock, 5, FullMorale);
}

void Grapple(ManeuverV2& v2, BMShip& boarder, BMShip& defender) {
    // The defender's own boarding and evasion are ended first, since lashing overwrites the mode
    // and phase they use.
    if (ClosingToBoard(defender)) DropBoard(v2, defender, 0);
    EndEvade(v2, defender);
    Lash(v2, boarder, defender, boarder.v2.shock);
    Lash(v2, defender, boarder, 0);
}

void CastOff(ManeuverV2& v2, BMShip& ship) {
    MV2Ship& record = ship.v2;
    record.mode = RestingMode(v2, v2.FleetOf(ship));
    record.boardPhase = BoardPhase::None;
    record.boardTgt = NoShip;
    record.grapId = NoShip;
    record.noAvoidId = NoShip;
    record.grapKind.reset();
    record.omega = 0;
    if (v2.maneuver) SetOarDash(ship, false);
}

void Release(ManeuverV2& v2, BMShip& a, BMShip& b) {
    CastOff(v2, a);
    CastOff(v2, b);
}

void ThrowGrapples(ManeuverV2& v2, BMShip& ship) {
    BMShip* prize = v2.ShipOf(ship.v2.boardTgt);
    if (!prize || !prize->Alive() || Grappled(*prize) ||
        v2.Now() - ship.v2.grapTryT < v2.GrapRetryS)
        return;
    const double relativeSpeed = RelSpeed(ship.st, prize->st);
    const bool alongside = Dist(ship, *prize) < v2.GrapGapM + ship.HullRad() + prize->HullRad();
    // Being too far off or too fast is not a failed throw: it starts no wait and costs no morale.
    if (!alongside || relativeSpeed >= v2.GrapRelV) return;

    ship.v2.grapTryT = v2.Now();
    // The chance is the defender's, of getting clear. If it is 0.3, a draw of 0.3 or more makes
    // the grapple hold.
    if (v2.Rnd() >= CutChance(v2, ship, *prize, relativeSpeed)) {
        Grapple(v2, ship, *prize);
        return;
    }
    MorAdd(ship, -3);
    if (++ship.v2.grapFails >= v2.GrapMaxFails) DropBoard(v2, ship, AfterFailedThrowsS);
}

void HaulTogether(BMShip& a, BMShip& b, double dt) {
    // With `hullX` of 15 and 12 they should lie 30 m apart. At 40 m the slack is 10, and one
    // second hauls in 1.2 m, shared between them by mass. Under 2 m they are left alone.
    const double slackM = Dist(a, b) - (a.hullX + b.hullX + 3);
    if (slackM <= 2) return;
    const Vec2d pull = Normalized(b.st.Position() - a.st.Position()) * Min(HaulV * dt, slackM / 2);
    a.st.MoveBy(pull * MassShare(b, a));
    b.st.MoveBy(-pull * MassShare(a, b));
}

// Bow to bow or bow to stern, whichever is nearer.
void SwingAlongside(ShipState& lighter, const ShipState& heavier, double dt) {
    const double turn = Signed180(heavier.headingDeg - lighter.headingDeg);
    // For a difference of 150 degrees she turns 30 the other way, and lies bow to stern.
    const double shorter = std::abs(turn) > 90 ? Signed180(turn + 180) : turn;
    lighter.headingDeg =
        Norm360(lighter.headingDeg + Clamp(shorter, -SwingDegS * dt, SwingDegS * dt));
}

void Drift(BMShip& ship, double dt) {
    MV2Ship& record = ship.v2;
    record.omega = 0;
    ship.st.MoveBy(record.grapVelocity * dt);
    // Only the forward part of the drift counts as speed; sideways or astern it is 0.
    ship.st.speed = Max(Dot(record.grapVelocity, Ahead(ship.st.headingDeg)), 0);
    record.wake.Push({ship.st.Position(), ship.st.headingDeg});
}

void PairDrift(BMShip& a, BMShip& b, double dt) {
    // The bound keeps a long step from reversing the drift.
    a.v2.grapVelocity *= Max(1 - DragPerS * dt, 0);
    b.v2.grapVelocity = a.v2.grapVelocity;
    HaulTogether(a, b, dt);
    if (Mass(a) <= Mass(b)) {
        SwingAlongside(a.st, b.st, dt);
    } else {
        SwingAlongside(b.st, a.st, dt);
    }
    Drift(a, dt);
    Drift(b, dt);
    a.v2.grapKind = SideFacing(a, b);
    b.v2.grapKind = SideFacing(b, a);
}

// Returns the share of her men that fell.
double LoseMen(BMShip& ship, double men) {
    const double fallen = Min(men, Max(ship.crew, 0));
    // Divided by at least 1, so an empty ship gives a share of 0.
    const double share = fallen / Max(ship.crew, 1);
    ship.crew -= static_cast<float>(fallen);
    return share;
}

void ShiftDeckMorale(const ManeuverV2& v2, BMShip& ship, double ownLoss, double foeLoss) {
    const double change = FullMorale * (v2.MorFoeK * foeLoss - v2.MorOwnK * ownLoss);
    // Gains count half and losses in full: a change of +4 raises deck morale by 2, while -4 lowers
    // it by 4.
    ship.v2.deckMor = Clamp(ship.v2.deckMor + (change > 0 ? change / 2 : change), 0, FullMorale);
}

bool Broken(const BMShip& ship) {
    return !ship.Alive() || ship.v2.deckMor <= 0;
}

void StrikeColours(ManeuverV2& v2, BMShip& loser, BMShip& winner) {
    loser.crew = Min(loser.crew, BMShip::StrikingCrew * loser.crewMax);
    loser.v2.struck = true;
    // Survives the release below, which does not touch it; only a new lashing clears it here.
    loser.v2.capturedBy = winner.id;
    loser.st.speed = Min(loser.st.speed, 0.5);
    Release(v2, loser, winner);
    winner.v2.boardCoolT = v2.Now() + AfterVictoryS;
    winner.v2.deckMor = Min(winner.v2.deckMor + 20, FullMorale);
    MorAdd(winner, 15);
}

void TryToCutLoose(ManeuverV2& v2, BMShip& weaker, BMShip& stronger) {
    if (weaker.v2.deckMor <= 30) return;
    const double canSail = weaker.spec->oared ? 1 : weaker.RigRatio();
    // With a seamanship share of 0.5 and 0.8 of her rig, the chance is 0.05 + 0.25 * 0.4 = 0.15.
    // Oared ships do not depend on their rig.
    if (v2.Rnd() >= 0.05 + 0.25 * SkillNorm(weaker.Sea()) * canSail) return;
    Release(v2, weaker, stronger);
    weaker.v2.boardCoolT = stronger.v2.boardCoolT = v2.Now() + AfterCuttingLooseS;
}

void Melee(ManeuverV2& v2, BMShip& a, BMShip& b, double dt) {
    // Both strengths are taken before either side loses men, so the order of the pair gives no
    // advantage.
    const double strengthA = MeleeStrength(v2, a, b);
    const double strengthB = MeleeStrength(v2, b, a);
    const double lossA = LoseMen(a, strengthB * v2.MeleeRate * dt);
    const double lossB = LoseMen(b, strengthA * v2.MeleeRate * dt);
    ShiftDeckMorale(v2, a, lossA, lossB);
    ShiftDeckMorale(v2, b, lossB, lossA);

    BMShip& stronger = strengthA >= strengthB ? a : b;
    BMShip& weaker = strengthA >= strengthB ? b : a;
    // The weaker is tested first, so if both break in the same step it is she who strikes.
    if (Broken(weaker)) {
        StrikeColours(v2, weaker, stronger);
    } else if (Broken(stronger)) {
        StrikeColours(v2, stronger, weaker);
    } else if (v2.Now() - a.v2.cutTryT >= CutTryS) {
        // The wait starts again for both, even if the fight proves too even for an attempt. At 70
        // against 100 the weaker may try; at 85 she fights on.
        a.v2.cutTryT = b.v2.cutTryT = v2.Now();
        if (Min(strengthA, strengthB) < 0.8 * Max(strengthA, strengthB))
            TryToCutLoose(v2, weaker, stronger);
    }
}

// Her partner has gone, or is lashed to another. What else she was doing is left to its own checks.
void LetGo(BMShip& ship) {
    MV2Ship& record = ship.v2;
    record.grapId = NoShip;
    record.boardPhase = BoardPhase::None;
    if (record.mode == ShipMode::MGrappled) record.mode = ShipMode::MFree;
}

void StepPair(ManeuverV2& v2, BMShip& ship, double dt) {
    BMShip* partner = v2.ShipOf(ship.v2.grapId);
    // The lashing must be mutual; a partner now tied to another ship is not released on this one's
    // account.
    if (!partner || partner->v2.grapId != ship.id) {
        LetGo(ship);
    } else if (!ship.Alive() || !partner->Alive()) {
        Release(v2, ship, *partner);
    } else {
        PairDrift(ship, *partner, dt);
        Melee(v2, ship, *partner, dt);
    }
}

}  // namespace

double Sword(const BMShip& ship) {
    return ship.v2.skSword >= 0 ? ship.v2.skSword : ship.skLead;
}

double MeleeStrength(const ManeuverV2& v2, const BMShip& ship, const BMShip& foe) {
    const double men = Max(ship.crew, 0);
    // Only so many men fit along the shorter contact, twice the smaller hull radius. Of 200 men
    // with room for 80, the other 120 count a quarter each, which makes 110.
    const double front = Min(men, v2.FrontMenPerM * 2 * Min(ship.HullRad(), foe.HullRad()));
    const double skill = 0.6 + 0.5 * SkillNorm(Sword(ship)) + 0.3 * SkillNorm(ship.skLead);
    const double stamina = 0.6 + 0.4 * Clamp01(ship.stam);
    // The higher deck gains and the lower loses, up to a difference of 2 in deck height.
    const double freeboard =
        1 + v2.FreeboardK * Clamp((ship.geo.DeckZ() - foe.geo.DeckZ()) / 2, -1, 1);
    return (front + RearRankShare * (men - front)) * skill * stamina * freeboard * Spirit(ship) *
           (1 - Clamp(ship.v2.shock, 0, MostShock));
}

double CutChance(const ManeuverV2& v2, const BMShip& boarder, const BMShip& defender,
                 double relativeSpeed) {
    const double defence =
        (SkillNorm(defender.Sea()) + SkillNorm(defender.skLead)) / 2 * defender.CrewFrac();
    const double attack = (SkillNorm(boarder.Sea()) + SkillNorm(Sword(boarder))) / 2;
    const bool workable = HullOf(defender) > 0.4 && defender.CrewFrac() > 0.3 &&
                          (defender.spec->oared || defender.RigRatio() > 0.25);

    // With no relative speed, skills of 0.5 all round and a full crew, this gives 0.25 + 0.225 -
    // 0.125 = 0.35.
    double chance = 0.25 + 0.5 * Clamp01(relativeSpeed / Max(v2.GrapRelV, 0.1)) + 0.45 * defence -
                    0.25 * attack;
    if (workable && defender.st.speed > 2) chance += 0.15;
    if (UpwindDot(v2, boarder.st.Position(), defender) > 0.3) chance -= 0.1;
    // A defender that is crippled or nearly stopped keeps under a third of her chance: 0.35
    // becomes 0.105. The limits below still leave either side some hope.
    if (!workable || defender.st.speed < 0.5) chance *= 0.3;
    return Clamp(chance, 0.03, 0.92);
}

void BoardStep(ManeuverV2& v2, double dt) {
    // Throwing comes before the pairs are stepped, so ships lashed in this pass already drift and
    // fight in the same call.
    for (BMShip& ship : v2.Run().ships) {
        if (ClosingToBoard(ship) && ship.Alive()) ThrowGrapples(v2, ship);
    }
    // Each pair once, by its lower id.
    for (BMShip& ship : v2.Run().ships) {
        if (Grappled(ship) && ship.v2.grapId >= ship.id) StepPair(v2, ship, dt);
    }
}

}  // namespace Korvane::Battle
