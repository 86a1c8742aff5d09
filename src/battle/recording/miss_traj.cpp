/*
 * Computes a missed ball's flight down to the water and resamples it to a fixed number of points,
 * spaced evenly by their place in the computed path.
 */
#include "battle/recording/miss_traj.h"

#include "battle/engine/ballistics/flight.h"

namespace Korvane::Battle::Director {

std::optional<MissTraj> MissTraj::Build(const Vec3d& muzzle, const Vec3d& velocity, double drag) {
    if (!(muzzle.z > 0 && drag > 0) || !IsFinite(muzzle + velocity)) return std::nullopt;
    std::vector<Vec3d> path;
    const auto splash = Gunnery::WaterPoint({muzzle, velocity, drag}, &path);
    if (!splash || splash->flightT <= 0) return std::nullopt;

    MissTraj flight{.flightT = splash->flightT};
    for (int sample = 0; sample < Samples; ++sample) {
        // With 95 points in the path, sample 1 falls on point 2 and sample 47 on point 94, the
        // last; `before` stops at 93 so that `before + 1` exists.
        const double place = static_cast<double>((Count(path) - 1) * sample) / (Samples - 1);
        const int before = Min(TruncToInt(place), Count(path) - 2);
        flight.points[sample] = path[before] + (path[before + 1] - path[before]) * (place - before);
    }
    flight.points.back().z = 0;
    return flight;
}

}  // namespace Korvane::Battle::Director
