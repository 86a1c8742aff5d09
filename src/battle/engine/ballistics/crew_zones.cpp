/*
 * Spreads a crew over box-shaped zones and works out how many men a shot kills. EnsureZones must
 * run first, since it fills the men and areas that the killing draws on. Splinters kill around the
 * point of entry and the ball kills along its path, both through Kill, so later shots find fewer
 * men. The doses to magazine and steering are worked out apart from this and change no state.
 */
#include "battle/engine/ballistics/crew_zones.h"

#include "battle/engine/ballistics/damage_model.h"
#include "battle/engine/frame.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Korvane::Battle {
namespace {

using Model = DamageModel;

constexpr double SpentEnergy = 0.02;

// A raking shot reaches a zone however far to the side it lies.
std::optional<Passage> PassageThrough(const InnerShot& shot, Vec3 low, Vec3 high, bool raking) {
    // Starts as the shot's whole reach, and each axis clips it to the stretch inside the box.
    Passage passage{0, shot.reachM};
    for (int axis = raking ? 1 : 0; axis < 3; ++axis) {
        if (!passage.Clip(shot.ray.origin[axis], shot.ray.direction[axis], low[axis], high[axis],
                          1e-9)) {
            return std::nullopt;
        }
    }
    return passage;
}

// How fully a shot rakes, 0..1; nothing when it does not.
std::optional<double> RakeWeight(const Vec3d& direction) {
    const double level = Length(Vec2d(direction));
    // A shot that runs nearly straight up or down, or steeply, does not rake.
    if (level <= 1e-6 || std::abs(direction.z) >= 0.6) return std::nullopt;
    const double angle = Degrees(std::atan2(std::abs(direction.x), level));
    if (angle > Model::RakeOuterDeg) return std::nullopt;
    // Reaches 1 at RakeDeg and falls to 0 at RakeOuterDeg. Even a weight of 0 counts as raking for
    // PassageThrough, unlike an empty result. The Max keeps the divisor above zero if the two
    // limits meet.
    return Clamp01((Model::RakeOuterDeg - angle) / Max(1.0, Model::RakeOuterDeg - Model::RakeDeg));
}

double SwathM2(const CrewZoneDef& zone, double runM, double rake) {
    // A short or steep run still sweeps a square of CrewSwathM. `rake` then blends from this to
    // the wide swath, which is no wider than the zone.
    const double plain = Model::CrewSwathM * Max(runM, Model::CrewSwathM);
    return plain + rake * (runM * Min(Model::RakeWidthM, zone.max.x - zone.min.x) - plain);
}

}  // namespace

void CrewZones::EnsureZones(std::span<const CrewZoneDef> definitions, double crew) {
    // Later calls change nothing, so the dead stay dead even if other definitions are passed.
    if (std::exchange(manned, true)) return;
    shapes = definitions;
    double total = 0;
    for (const CrewZoneDef& zone : definitions) {
        // The lower limits on area and density keep a flat zone from dividing by zero in Kill and
        // leave no zone without a share of the crew.
        const double area = Max(0.5, (zone.max.x - zone.min.x) * (zone.max.y - zone.min.y));
        zoneArea.push_back(area);
        zoneMen.push_back(area * Max(0.01, zone.density_per_m2));
        total += zoneMen.back();
    }
    // Scales the weights to add up to the crew: 30 and 10 with a crew of 200 become 150 and 50.
    for (double& men : zoneMen)
        men = total > 0 ? men * crew / total : 0;
}

double CrewZones::Kill(int index, double floorM2, std::span<double> kills) {
    double& men = zoneMen[index];
    // Men thin out over a fixed area. With 10 men on 20 m2, sweeping 4 m2 kills 2 and sweeping it
    // again kills 1.6.
    const double killed = Max(Min(men, floorM2 * men / zoneArea[index]), 0);
    men -= killed;
    kills[index] += killed;
    return killed;
}

double CrewZones::ZoneSplinters(const Ray& ray, double woodCm, double wear,
                                std::span<double> kills) {
    const double radius = Clamp(Model::CrewSplinterPerCm * woodCm, 0.5, 6);
    const double deadliness =
        Model::CrewSplinterK * Min(1.0, woodCm / 30) * (1 + Model::CrewWearK * wear);
    // The cloud's centre lies half a radius along the ray, so it reaches further inboard than
    // back.
    const Vec3d center = ray.At(radius / 2);
    double total = 0;
    for (int index = 0; index < ZoneCount(); ++index) {
        const CrewZoneDef& zone = shapes[index];
        const Vec3d overlap =
            glm::min(Vec3d(zone.max), center + radius) - glm::max(Vec3d(zone.min), center - radius);
        // Height only has to touch, as the kills depend on the floor area alone.
        if (overlap.x <= 0 || overlap.y <= 0 || overlap.z < 0) continue;
        // Pi / 4 trims the rectangle to the ellipse inside it: an overlap of 4 by 4 m counts as
        // 12.6 m2, a circle of radius 2.
        total += Kill(index, deadliness * (overlap.x * overlap.y * PiDouble / 4), kills);
    }
    return total;
}

double CrewZones::ZoneKills(const InnerShot& shot, std::span<double> kills, double& internalM) {
    const std::optional<double> rake = RakeWeight(shot.ray.direction);
    std::vector<std::pair<int, Passage>> crossed;
    for (int index = 0; index < ZoneCount(); ++index) {
        const auto passage =
            PassageThrough(shot, shapes[index].min, shapes[index].max, rake.has_value());
        if (passage && passage->exit - passage->entry > 1e-6) crossed.emplace_back(index, *passage);
    }
    // Energy lost in one zone weakens the shot in the next, so zones must be taken in the order it
    // enters them. Ties keep the order of the definitions.
    std::ranges::stable_sort(crossed, {},
                             [](const auto& crossing) { return crossing.second.entry; });

    double energy = shot.energy;
    double total = 0;
    for (const auto& [index, passage] : crossed) {
        const double pathM = passage.exit - passage.entry;
        energy *= 1 - Model::CrewEntryLoss;
        // Adds to the caller's figure, weighting the path by energy: 4 m at half energy count as
        // 2.
        internalM += energy * pathM;
        const double runM = Length(Vec2d(shot.ray.direction)) * pathM;
        const double killed =
            Kill(index, energy * SwathM2(shapes[index], runM, rake.value_or(0)), kills);
        // A zone with nobody left costs the entry loss but not the losses below.
        if (killed <= 0) continue;
        total += killed;
        // Many kills at once could push the factor below zero, so it stops there.
        energy *= Max(0.0, 1 - killed * Model::CrewEnergyPerKill) *
                  std::exp(-Model::CrewClutterPerM * pathM);
        if (energy < SpentEnergy) break;
    }
    return total;
}

CriticalDose CritDose(std::span<const CritZoneDef> zones, const InnerShot& shot) {
    CriticalDose doses;
    for (const CritZoneDef& zone : zones) {
        // Here the shot must truly pass through the box, raking or not.
        const auto passage = PassageThrough(shot, zone.min, zone.max, false);
        if (!passage) continue;
        // The dose fades with the distance to the zone's near side. Zones do not shield one
        // another, and several of one kind add up.
        const double dose = (1 - Model::CrewEntryLoss) * shot.energy *
                            std::exp(-Model::CrewClutterPerM * passage->entry);
        if (zone.kind == "magazine") doses.magazine += dose;
        if (zone.kind == "steering") doses.steering += dose;
    }
    return doses;
}

}  // namespace Korvane::Battle
