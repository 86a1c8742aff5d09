#include "bake/world/elevation.h"

#include "bake/world/netcdf_file.h"
#include "model/geo_math.h"

namespace Korvane::Bake {
namespace {

constexpr int SamplesPerDegree = 12;
constexpr int RuggednessRadius = 2;
constexpr float EverestM = 8850;

// The rows run from pole to pole, and the columns east from Greenwich.
float SampleAt(const Raster<float>& raster, Vec2 point) {
    const float longitude = GeoMath::LonOfX(point.x);
    return raster.Blend((longitude < 0 ? longitude + 360 : longitude) * SamplesPerDegree,
                        (GeoMath::LatOfY(point.y) + 90) * SamplesPerDegree);
}

float LandSpan(const Raster<float>& metres, int column, int row) {
    float lowest = EverestM;
    float highest = 0;
    for (int y = row - RuggednessRadius; y <= row + RuggednessRadius; ++y) {
        for (int x = column - RuggednessRadius; x <= column + RuggednessRadius; ++x) {
            lowest = std::min(lowest, metres.At(x, y));
            highest = std::max(highest, metres.At(x, y));
        }
    }
    return highest - std::max(lowest, 0.0f);
}

// netCDF reads zeros past the end of a file that was cut short, so the last row is the test: the
// North Pole lies on deep sea.
bool IsWhole(const Raster<float>& metres) {
    return std::ssize(metres.samples) == metres.width * metres.height &&
           metres.samples.back() < 0 &&
           std::ranges::all_of(metres.samples, [](float m) { return std::abs(m) < 2 * EverestM; });
}

}  // namespace

Source Elevation::File(const SourceFolders& folders) {
    return {folders.system / "ferret-vis/data/etopo5.cdf", "ferret-datasets"};
}

Elevation::Elevation(const Source& file)
    : metres(360 * SamplesPerDegree, 180 * SamplesPerDegree + 1), ruggedness(metres) {
    metres.samples = NetcdfFile(file).Reals("ROSE");
    if (!IsWhole(metres)) {
        throw SourceError(file, "it does not hold the heights of the whole Earth");
    }
    for (int row = 0; row < metres.height; ++row) {
        for (int column = 0; column < metres.width; ++column) {
            ruggedness(column, row) = LandSpan(metres, column, row);
        }
    }
}

float Elevation::Metres(Vec2 point) const {
    return SampleAt(metres, point);
}

float Elevation::Ruggedness(Vec2 point) const {
    return SampleAt(ruggedness, point);
}

}  // namespace Korvane::Bake
