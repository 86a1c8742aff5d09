#include "battle/engine/damage/side_armour.h"

#include "battle/engine/battle_time.h"

namespace Korvane::Battle {
namespace {

constexpr BySector<double> ShareOfStructure{0.25, 0.5, 0.5, 0.125};
constexpr double SectK = 0.03;   // The share absorbed for each centimetre of planking,
constexpr double SectCap = 0.9;  // up to this.
constexpr int SectMem = 20;

// Metres from an old hole within which planking is gone, and within which it is weakened: from the
// lightest ball to the heaviest.
constexpr double SectCritR = 0.5;
constexpr double SectR2Min = 1;
constexpr double SectR2Max = 2;
constexpr double SectLbMin = 1.25;
constexpr double SectLbMax = 48;

double WeakenedWithinM(double shotLb) {
    const double lightest = std::cbrt(SectLbMin);
    const double calibre = (std::cbrt(shotLb) - lightest) / (std::cbrt(SectLbMax) - lightest);
    return std::lerp(SectR2Min, SectR2Max, Clamp01(calibre));
}

// What is left of the planking's strength where a new hole is made.
double Hole(BMShip& ship, HullSection& section, const Vec3d& point, double shotLb) {
    double nearest = Infinity;
    for (const Vec3d& hole : section.sectPts)
        nearest = Min(nearest, Length(hole - point));
    section.sectPts.push_back(point);
    if (Count(section.sectPts) > SectMem) section.sectPts.pop_front();

    const double weakened = WeakenedWithinM(shotLb);
    if (nearest > weakened) return 1;
    const bool gone = nearest <= (ship.tuning->SectCritCal ? weakened / 3 : SectCritR);
    ++(gone ? ship.sectCrit : ship.sectDouble);
    return gone ? 0 : 0.5;
}

}  // namespace

void EnsureSect(BMShip& ship) {
    if (ship.sections) return;
    const BySector<float> planking = PlankingOf(*ship.spec);
    const double sound = ship.structMax > 0 ? Clamp01(ship.structure / ship.structMax) : 1;
    ship.sections = BySector<HullSection>{};
    for (const Sector sector : Sectors) {
        HullSection& section = (*ship.sections)[sector];
        section.sectMax = ShareOfStructure[sector] * ship.structMax;
        section.sectHp = sound * section.sectMax;
        section.sectA = Min(SectCap, SectK * planking[sector]);
    }
}

double Absorb(BMShip& ship, Sector sector, const Piercings& balls) {
    EnsureSect(ship);
    HullSection& section = (*ship.sections)[sector];
    double sound = balls.count;  // In balls: one through weakened planking counts for less.
    for (const BallRecord& record : balls.report.hitLog) {
        const auto* hit = std::get_if<HitRecord>(&record);
        if (hit && hit->strike.part == balls.part &&
            hit->strike.impact.Result() == Gunnery::Outcome::Pierced)
            sound -= 1 - Hole(ship, section, hit->strike.point, balls.shotLb);
    }
    const double absorbed = Min(sound * balls.damageEach * section.sectA, section.sectHp);
    section.sectHp -= absorbed;
    if (absorbed > 0 && section.sectHp <= 0) ++ship.sectBreak;
    return absorbed;
}

}  // namespace Korvane::Battle
