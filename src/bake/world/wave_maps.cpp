// Makes the twelve maps of how high the sea typically gets, by running the game's own sea model.
#include "bake/world/nav_grid.h"
#include "bake/world/recipes.h"
#include "geo/wave_zones.h"
#include "model/geo_math.h"
#include "navigation/sea.h"

#include <array>

namespace Korvane::Bake {
namespace {

constexpr int Months = 12;
constexpr int DaysInYear = 365;
constexpr int MapWidth = 1000;
constexpr int MapHeight = 472;

// Open water changes slowly from place to place, so it is sampled on a coarser grid.
constexpr int CoarseWidth = 180;
constexpr int CoarseHeight = 85;

// The "typical max" is the height that one day in twenty exceeds, over this many years.
constexpr int Years = 120;

// About what a fusta can take, and a galleass.
constexpr WaveLimits Limits;

Vec2 CentreOf(int column, int row, int width, int height) {
    return (Vec2(column, row) + 0.5f) / Vec2(width, height) *
           Vec2(GeoMath::WorldWidth, GeoMath::WorldHeight);
}

float TypicalMax(int month, Vec2 point) {
    constexpr int DaysInMonth = DaysInYear / Months;
    std::array<float, Years> heights;
    for (int year = 0; year < Years; ++year) {
        const int dayOfYear = 1 + (month - 1) * DaysInYear / Months + year % DaysInMonth;
        heights[year] = Sea::At(dayOfYear, GeoMath::LatOfY(point.y), GeoMath::LonOfX(point.x),
                                year * DaysInYear + dayOfYear)
                            .height;
    }
    const auto typicalMax = heights.end() - Years / 20;
    std::ranges::nth_element(heights, typicalMax);
    return *typicalMax;
}

// The model's noise varies most at its lattice points, which would show as rows of spots.
Raster<float> Blurred(const Raster<float>& heights) {
    constexpr int Across = 2;
    constexpr int Up = 1;
    Raster<float> blurred(heights.width, heights.height);
    for (int row = 0; row < heights.height; ++row) {
        for (int column = 0; column < heights.width; ++column) {
            for (int y = row - Up; y <= row + Up; ++y) {
                for (int x = column - Across; x <= column + Across; ++x) {
                    blurred(column, row) += heights.At(x, y) / ((2 * Across + 1) * (2 * Up + 1));
                }
            }
        }
    }
    return blurred;
}

Raster<float> OpenWater(int month) {
    Raster<float> heights(CoarseWidth, CoarseHeight);
    for (int row = 0; row < CoarseHeight; ++row) {
        for (int column = 0; column < CoarseWidth; ++column) {
            heights(column, row) =
                TypicalMax(month, CentreOf(column, row, CoarseWidth, CoarseHeight));
        }
    }
    return Blurred(Blurred(heights));
}

// The share of the open-water height left when the wind is in the worst quarter; 0 on land.
Raster<float> Exposure(const WorldMap& grid) {
    Raster<float> exposure(MapWidth, MapHeight);
    for (int row = 0; row < MapHeight; ++row) {
        for (int column = 0; column < MapWidth; ++column) {
            const Vec2 point = CentreOf(column, row, MapWidth, MapHeight);
            if (!grid.IsBlocked(point)) {
                exposure(column, row) =
                    std::max(Sea::Shelter(grid, point, 0), Sea::Shelter(grid, point, 180));
            }
        }
    }
    return exposure;
}

WaveClass ClassOf(float height) {
    if (height < Limits.waveLow) {
        return WaveClass::Low;
    }
    return height <= Limits.waveMid ? WaveClass::Middle : WaveClass::High;
}

WaveZones MapOf(int month, const Raster<float>& exposure) {
    const Raster<float> open = OpenWater(month);
    const Vec2 scale = Vec2(CoarseWidth, CoarseHeight) / Vec2(MapWidth, MapHeight);
    WaveZones zones{MapWidth, MapHeight, {}};
    for (int row = 0; row < MapHeight; ++row) {
        for (int column = 0; column < MapWidth; ++column) {
            const Vec2 coarse = (Vec2(column, row) + 0.5f) * scale - 0.5f;
            zones.cells.push_back(ClassOf(open.Blend(coarse.x, coarse.y) * exposure(column, row)));
        }
    }
    return zones;
}

void MakeWaveMaps(const Job& job) {
    const Raster<float> exposure = Exposure(LoadNavGrid(job));
    job.ForEach(Months, [&](int index) {
        const int month = index + 1;
        job.Write(WaveZonesResource(month) + ".bin",
                  WriteWaveZones(MapOf(month, exposure), Limits));
    });
}

}  // namespace

Recipe WaveMapsRecipe() {
    return {.name = "wave_maps", .version = 2, .needs = {"nav_grid"}, .make = MakeWaveMaps};
}

}  // namespace Korvane::Bake
