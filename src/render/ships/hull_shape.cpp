/*
 * Gathers the points where the hull meets the water, sorts them by length into bins and keeps the
 * widest |x| of each as the outline. WaterlinePoints feeds Fit, which fills gaps, smooths and
 * scales to the half beam; HullU then reads the profile, or the exponents when there is none.
 * StemProfile works apart from this, on vertices alone, and its At reads between the levels. Both
 * Measure methods return nothing when they find too little.
 */
#include "render/ships/hull_shape.h"

#include "engine/assets/mesh_data.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr float WiderBand = 1.2f;  // the half-height tried second
constexpr float FittedAt = 0.8f;   // of the way to each end
constexpr int Stations = HullShape::Stations;

// The vertices within the band, and the points at which edges cross its middle.
std::vector<Vec3> WaterlinePoints(std::span<const MeshData* const> hull, float cut, float band) {
    std::vector<Vec3> points;
    for (const MeshData* mesh : hull) {
        for (const Vec3& vertex : mesh->positions) {
            if (std::abs(vertex.z - cut) <= band) points.push_back(vertex);
        }
        for (size_t corner = 0; corner < mesh->indices.size(); ++corner) {
            const size_t next = corner % 3 == 2 ? corner - 2 : corner + 1;
            const Vec3 from = mesh->positions[mesh->indices[corner]];
            const Vec3 to = mesh->positions[mesh->indices[next]];
            // An edge with an end exactly at the cut is skipped, as that vertex already lies in
            // the band; level edges, which have no single crossing, drop out too.
            if ((from.z - cut) * (to.z - cut) >= 0) continue;
            points.push_back(Lerp(from, to, InverseLerp(from.z, to.z, cut)));
        }
    }
    return points;
}

// Runs from stern to bow and builds on bins just filled: 4, 0, 0, 2 becomes 4, 3, 2.5, 2. At least
// one bin must hold a width, or bin[-1] would reach before the first; Fit's check of the half beam
// ensures it.
void FillEmptyBins(std::vector<float>& bins) {
    for (auto bin = bins.begin(); bin != bins.end(); ++bin) {
        if (*bin > 0) continue;
        const auto next = std::find_if(bin, bins.end(), [](float width) { return width > 0; });
        if (next == bins.end()) {
            *bin = 0.999f * bin[-1];
        } else {
            *bin = bin == bins.begin() ? 0.999f * *next : (bin[-1] + *next) / 2;
        }
    }
}

std::array<float, Stations> Smoothed(const std::vector<float>& bins) {
    const auto station = [&](int index) {
        return Count(bins) == Stations ? bins[index]
                                       : (bins[4 * index + 1] + bins[4 * index + 2]) / 2;
    };
    std::array<float, Stations> widths;
    for (int index = 0; index < Stations; ++index) {
        const bool atEnd = index == 0 || index == Stations - 1;
        widths[index] = atEnd ? station(index)
                              : (station(index - 1) + 2 * station(index) + station(index + 1)) / 4;
    }
    return widths;
}

float Fullness(const std::array<float, Stations>& profile, float u) {
    const float share = Clamp(profile[FloorToInt((u / 2 + 0.5f) * Stations)], 0.05f, 0.97f);
    // Solves width = sqrt(1 - u^n) for n, the curve HullU draws without a profile: a share of 0.6
    // gives log(0.64) / log(0.8) = 2. Clamping the share below 1 keeps the logarithm finite.
    return Clamp(std::log(1 - Square(share)) / std::log(FittedAt), 1.2f, 8);
}

std::optional<HullShape> Fit(const std::vector<Vec3>& points) {
    if (points.size() < 8) return std::nullopt;
    const Bounds box = Bounds::Of(points);
    const float halfBeam = Max(box.max.x, -box.min.x);
    if (box.Size().y <= 1 || halfBeam <= 0.1f) return std::nullopt;

    std::vector<float> bins(HullShape::HullFineBins ? 4 * Stations : Stations);
    for (const Vec3& point : points) {
        const int bin = FloorToInt(InverseLerp(box.min.y, box.max.y, point.y) * Count(bins));
        // The foremost point comes out at Count(bins), one past the end, so it goes into the last
        // bin.
        float& width = bins[Min(bin, Count(bins) - 1)];
        width = Max(width, std::abs(point.x));
    }
    FillEmptyBins(bins);
    std::array profile = Smoothed(bins);
    for (float& width : profile)
        width = Clamp01(width / halfBeam);
    return HullShape{
        box.max.y, box.min.y, halfBeam, Fullness(profile, FittedAt), Fullness(profile, -FittedAt),
        profile};
}

}  // namespace

std::optional<HullShape> HullShape::Measure(std::span<const MeshData* const> hull, float cut) {
    for (const float band : {HullWlBandM, WiderBand}) {
        if (const auto shape = Fit(WaterlinePoints(hull, cut, band))) return shape;
    }
    return std::nullopt;
}

float HullShape::HullU(float u) const {
    if (std::abs(u) >= 1) return 0;
    if (!profile) {
        return std::sqrt(Max(1 - std::pow(std::abs(u), u > 0 ? bowFullness : sternFullness), 0));
    }
    // Widths belong to the middles of stations, hence the half: u = 0 gives 11.5, midway between
    // stations 11 and 12. The half station beyond either end tapers straight to zero.
    const float at = (u / 2 + 0.5f) * Stations - 0.5f;
    if (at <= 0) return profile->front() * 2 * (at + 0.5f);
    if (at >= Stations - 1) return profile->back() * 2 * (Stations - 0.5f - at);
    const int station = static_cast<int>(at);
    return Lerp((*profile)[station], (*profile)[station + 1], at - station);
}

std::optional<StemProfile> StemProfile::Measure(std::span<const MeshData* const> hull, float cut,
                                                float keel) {
    constexpr float TopAboveWater = 3.5f;
    StemProfile stem{.stemZ0 = cut - TopAboveWater};
    // With the cut at 0 and the keel at 1.5, the levels lie 1 m apart from -3.5 to 1.5.
    stem.stemDz = (keel - stem.stemZ0) / (Levels - 1);

    std::array<std::optional<float>, Levels> foremost;
    for (const MeshData* mesh : hull) {
        for (const Vec3& vertex : mesh->positions) {
            const int level = RoundToInt((vertex.z - stem.stemZ0) / stem.stemDz);
            if (!HasIndex(foremost, level)) continue;
            foremost[level] = Max(foremost[level].value_or(vertex.y), vertex.y);
        }
    }
    for (int level = 0; level < Levels; ++level) {
        // An empty level borrows from the nearest measured one, the deeper on a tie. The result
        // goes to stemY and not to foremost, so borrowed values are not passed on.
        std::optional<float> nearest;
        for (int away = 0; away < Levels && !nearest; ++away) {
            for (const int other : {level + away, level - away}) {
                if (!nearest && HasIndex(foremost, other)) nearest = foremost[other];
            }
        }
        if (!nearest) return std::nullopt;
        stem.stemY[level] = *nearest;
    }
    return stem;
}

float StemProfile::At(float depth) const {
    const float at = Clamp((depth - stemZ0) / stemDz, 0, Levels - 1);
    // Stopping at the last level but one keeps level + 1 in range; at the keel the fraction
    // becomes 1.
    const int level = Min(TruncToInt(at), Levels - 2);
    return Lerp(stemY[level], stemY[level + 1], at - level);
}

}  // namespace Korvane
