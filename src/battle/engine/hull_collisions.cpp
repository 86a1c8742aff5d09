/*
 * Separates hulls that overlap and charges the ships for the blow, and wears the rigging of
 * friends who sail too close. ResolveCollisions takes each living pair through Touching, PushApart
 * and, unless they are lashed, Ram. Changes apply at once, so later pairs meet ships already moved
 * and damaged.
 */
#include "battle/engine/hull_collisions.h"

#include "battle/engine/maneuver/collisions.h"

namespace Korvane::Battle {
namespace {

// The shares of structure and rigging lost for each metre a second of closing speed.
constexpr double CollDmg = 0.006;
constexpr double CollRigD = 0.012;
constexpr double HarmlessSpeed = 0.5;

constexpr double CollZoneM = 50;
constexpr double CollRigS = 60;  // Lying foul for this long would strip a ship.

void Wear(float& points, double loss) {
    // Points stop at 0, but a value already below 0 is left as it is and not raised.
    points = Max(points - static_cast<float>(loss), Min(points, 0));
}

void TakeBlow(BMShip& ship, const Vec2d& towardsOther, double closing, double share, Hulls hulls) {
    // Only a blow towards her bow costs speed; one from abeam or astern gives 0 here.
    const double headOn = Max(Dot(towardsOther, Ahead(ship.st.headingDeg)), 0);
    ship.st.speed = Max(ship.st.speed - share * closing * headOn, 0);
    if (closing <= HarmlessSpeed) return;
    // The 2 makes an even share of 0.5 cost the full rate: closing at 5 m/s takes 0.006 * 5 = 3%
    // of her structure.
    const double structureLoss = 2 * share * CollDmg * ship.structMax * closing;
    if (hulls == Hulls::Break) {
        // Here structure may fall below zero, unlike in the other branch.
        ship.structure -= static_cast<float>(structureLoss);
    } else {
        Wear(ship.structure, structureLoss);
    }
    Wear(ship.rigging, 2 * share * CollRigD * ship.rigMax * closing);
}

template <class Visit>
void ForEachLivingPair(BattleRun& run, Visit visit) {
    // Starting b after a visits each pair once. The visitor must not add or remove ships, which
    // could invalidate the iterators.
    for (auto a = run.ships.begin(); a != run.ships.end(); ++a) {
        for (auto b = a + 1; b != run.ships.end(); ++b) {
            if (a->Alive() && b->Alive()) visit(*a, *b);
        }
    }
}

}  // namespace

std::optional<double> TimeToContact(const Vec2d& offset, const Vec2d& velocity, double radius) {
    const double outside = LengthSquared(offset) - Square(radius);
    if (outside <= 0) return 0;
    const double speedSquared = LengthSquared(velocity);
    const double opening = Dot(offset, velocity);
    const double discriminant = Square(opening) - speedSquared * outside;
    if (speedSquared < 1e-6 || opening >= 0 || discriminant < 0) return std::nullopt;
    // The smaller root is the first contact: 100 m off, closing at 10 m/s with radius 20, it gives
    // (1000 - 200) / 100 = 8 s.
    return (-opening - std::sqrt(discriminant)) / speedSquared;
}

std::optional<HullContact> Touching(const BMShip& a, const BMShip& b) {
    // This cheap test by circles spares distant pairs the full one; the 4 m allow for corners and
    // hulls off centre.
    if (Distance(a.st, b.st) > a.HullRad() + b.HullRad() + 4) return std::nullopt;
    return ContactOf(a.st, a, b.st, b);
}

void PushApart(BMShip& a, BMShip& b, const HullContact& contact, double shareOfA) {
    // The extra 0.05 leaves a small gap, so the same overlap is not found again at once.
    const Vec2d push = contact.normal * (contact.depth + 0.05);
    a.st.MoveBy(-push * shareOfA);
    b.st.MoveBy(push * (1 - shareOfA));
}

void Ram(BMShip& a, BMShip& b, const Vec2d& normal, double shareOfA, Hulls hulls) {
    // The normal points from a to b, so a positive value means that they are closing. It is taken
    // before either blow changes a speed.
    const double closing = Dot(normal, a.st.Velocity() - b.st.Velocity());
    if (closing <= 0) return;
    TakeBlow(a, normal, closing, shareOfA, hulls);
    TakeBlow(b, -normal, closing, 1 - shareOfA, hulls);
    if (closing <= HarmlessSpeed) return;
    ++a.tuning->CollN;
    a.tuning->CollSum += closing;
}

void ResolveCollisions(BattleRun& run) {
    ForEachLivingPair(run, [](BMShip& a, BMShip& b) {
        const auto contact = Touching(a, b);
        if (!contact) return;
        PushApart(a, b, *contact, 0.5);
        if (!Lashed(a, b)) Ram(a, b, contact->normal, 0.5, Hulls::Break);
    });
}

void FoulAllies(BattleRun& run, double dt) {
    ForEachLivingPair(run, [&](BMShip& a, BMShip& b) {
        if (a.team != b.team || Distance(a.st, b.st) >= CollZoneM) return;
        run.collS[a.team] += dt;
        // Wear adds up by pairs: a ship with two friends inside the zone loses her rigging in 30 s
        // instead of 60.
        for (BMShip* ship : {&a, &b})
            Wear(ship->rigging, dt * ship->rigMax / CollRigS);
    });
}

}  // namespace Korvane::Battle
