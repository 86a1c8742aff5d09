/*
 * Tells how thick a ship's planking is at a struck point and remembers how hits have thinned it.
 * The surface's normal picks the sector whose base thickness applies, and the height, the
 * multiplier and, if asked for, the wear then scale it. Reading and adding wear go through the
 * same panel key, so a hit weakens just the panel it struck.
 */
#include "battle/engine/ballistics/armour.h"

#include "battle/engine/ballistics/damage_model.h"

namespace Korvane::Battle {
namespace {

// The bottom is planked like the port side.
Sector FaceOf(const Vec3d& normal) {
    if (normal.z < -0.75) return Sector::Port;
    // The bow lies towards +y and starboard towards +x. A normal midway between counts as a side.
    if (std::abs(normal.x) >= std::abs(normal.y))
        return normal.x > 0 ? Sector::Starboard : Sector::Port;
    return normal.y > 0 ? Sector::Bow : Sector::Stern;
}

std::int64_t PanelKey(const Vec3d& point, const Vec3d& normal) {
    const std::int64_t face = normal.x > 0.5    ? 5001001
                              : normal.x < -0.5 ? 5001002
                              : normal.y > 0    ? 5001003
                                                : 5001004;
    const std::int64_t along = RoundToInt(point.y / DamageModel::ArmorPanelM);
    const std::int64_t up = RoundToInt(point.z / DamageModel::ArmorPanelM);
    // Three panels along and two up on the +x face give 30000 + 20 + 5001001 = 5031021. Keys stay
    // distinct while the heights span no more than a thousand panels.
    return along * 10000 + up * 10 + face;
}

}  // namespace

void Armour::SetHull(const BySector<float>& thickCm, double multiplier) {
    hullBase = thickCm;
    hullMul = multiplier;
}

double Armour::HullThickCm(const Vec3d& point, const Vec3d& normal, bool worn) const {
    double thickness = hullBase[FaceOf(normal)];
    if (point.z > deckZ - 0.1) thickness *= bulwarkFrac;
    thickness *= hullMul;
    return worn ? thickness * (1 - PanelWear(point, normal)) : thickness;
}

double Armour::SideThickCm() const {
    // The mean of both sides, without wear or bulwark: 10 and 14 cm at a multiplier of 1.5 give
    // 18.
    return hullMul * (double{hullBase[Sector::Port]} + hullBase[Sector::Starboard]) / 2;
}

double Armour::PanelWear(const Vec3d& point, const Vec3d& normal) const {
    // Looks without inserting, so asking about an unhit panel adds no entry.
    const auto found = panelWear.find(PanelKey(point, normal));
    return found == panelWear.end() ? 0 : found->second;
}

void Armour::WearPanel(const Vec3d& point, const Vec3d& normal, double amount) {
    // A panel's first hit creates its entry at zero.
    double& wear = panelWear[PanelKey(point, normal)];
    wear = Min(DamageModel::ArmorWearMax, wear + amount);
}

}  // namespace Korvane::Battle
