/*
 * Turns the coast, the elevation and the land cover at a map point into the bytes of one relief
 * cell and one zones cell. Coarse and Detailed share Sample, which writes the sea's depth, stops
 * early far offshore, and otherwise gathers a Ground for PutGround to encode. Detailed also lets
 * Roughen reshape that Ground first, so the added ridges reach the height, climate and forest
 * bytes alike.
 */
#include "bake/world/terrain.h"

#include "core/color.h"
#include "core/noise.h"
#include "model/geo_math.h"

namespace Korvane::Bake {
namespace {

constexpr float OpenSeaOffshore = 30;  // map units; further out the land's channels are blank
constexpr float LowlandM = 12;
constexpr float SheerRuggednessM = 2500;
constexpr float PeakShare = 0.55f;  // of the ruggedness, that peaks rise above the base

struct Ground {
    float metres = 0;
    float ruggedness = 0;
    Cover cover;
};

uint8_t HeightByte(float metres) {
    // The root gives low ground more of the byte's steps: a quarter of 8850 m is stored as half
    // its value. Metres must not be negative.
    return ToByte(45 * std::sqrt(metres / 8850) / Geo::HMax);
}

Geo::ZoneClass Classify(const Cover& cover, float cold) {
    using enum Geo::ZoneClass;
    // The first match wins, so the order matters: cold 0.9 with dryness 0.8 is Tundra, not Desert.
    if (cover.snow > 0.5f) {
        return Ice;
    }
    if (cold > 0.86f) {
        return Tundra;
    }
    if (cover.dry > 0.7f) {
        return Desert;
    }
    if (cold > 0.68f) {
        return Boreal;
    }
    if (cold < 0.24f) {
        return cover.dry > 0.26f ? Savanna : Rainforest;
    }
    if (cover.dry > 0.38f) {
        return cold < 0.55f ? Scrub : Steppe;
    }
    return Temperate;
}

void PutGround(TerrainCell& cell, const Ground& ground, Vec2 point) {
    cell.relief[Geo::BaseChannel] = HeightByte(ground.metres);
    cell.relief[Geo::PeakChannel] = HeightByte(ground.metres + PeakShare * ground.ruggedness);
    cell.relief[Geo::RuggednessChannel] = ToByte(ground.ruggedness / SheerRuggednessM);

    const Cover& cover = ground.cover;
    // Snow sets a floor under the cold, so a snowfield near the equator still counts as cold and
    // loses its forest below.
    const float cold = std::max(Coldness(point, ground.metres), cover.snow);
    const int zone = static_cast<int>(Classify(cover, cold));
    cell.zones[Geo::DryChannel] = ToByte(cover.dry);
    cell.zones[Geo::ColdChannel] = ToByte(cold);
    // The class takes the high four bits and the top of the redness the low four: zone 3 with a
    // redness byte of 200 gives 48 + 12 = 60. A class must stay below 16.
    cell.zones[Geo::ClassChannel] = static_cast<uint8_t>(zone << 4 | ToByte(cover.redness) >> 4);
    cell.zones[Geo::ForestChannel] = ToByte(cover.forest * SmoothEdge(0.92f, 0.8f, cold));
}

// From -1 to 1, in features of about `size` map units that join up across the date line.
float Swell(Vec2 point, float size) {
    const float fromDateLine = std::abs(GeoMath::WrapDx(point.x));
    return 2 * PerlinNoise(fromDateLine / size, point.y / size) - 1;
}

void Roughen(Ground& ground, Vec2 point) {
    const float broad = Swell(point, 23);
    const float fine = Swell(point, 8.7f);
    // Highest, at 0.4, where both swells cross zero, so ridges follow those lines. It falls to
    // -1.25 where both are at an extreme.
    const float ridges = 0.4f - 1.1f * std::abs(broad) - 0.55f * std::abs(fine);
    const float rise = ridges * (0.45f * ground.ruggedness + 2 * LowlandM);
    // Valleys keep at least 40% of the old height, so the height stays above zero for HeightByte's
    // root.
    ground.metres = std::max(ground.metres + rise, 0.4f * ground.metres);
    Cover& cover = ground.cover;
    // Bare ground stays bare, while the 1.1 still lets glades into full forest. Dryness moves the
    // other way and holds still at 0 and 1.
    cover.forest += (broad + fine) * cover.forest * (1.1f - cover.forest);
    cover.dry -= 0.3f * (broad + fine) * cover.dry * (1 - cover.dry);
}

TerrainCell Sample(const Terrain& terrain, Vec2 point, bool detailed) {
    TerrainCell cell;
    const float metres = terrain.elevation.Metres(point);
    const float inland = terrain.coast.Inland(point);
    // Both sources must agree on sea, so land that lies below sea level gets no depth.
    if (metres < 0 && inland < 0) {
        cell.relief[Geo::DepthChannel] = ToByte(std::sqrt(-metres / Geo::DeepestSeaM));
    }
    if (inland < -OpenSeaOffshore) {
        cell.zones[Geo::ColdChannel] = ToByte(Coldness(point, 0));
        return cell;
    }
    // The coast decides what is land, so anything lower than LowlandM, the sea bed near the shore
    // included, is raised to it.
    Ground ground{std::max(metres, LowlandM), terrain.elevation.Ruggedness(point),
                  terrain.cover.At(point)};
    if (detailed && inland > -Geo::Cell / 2) {
        Roughen(ground, point);
    }
    PutGround(cell, ground, point);
    return cell;
}

}  // namespace

float Coldness(Vec2 point, float metres) {
    const float latitude = std::abs(GeoMath::LatOfY(point.y));
    // At latitude 45 and 2000 m this is 35 / 70 + 0.25 = 0.75.
    return std::clamp(std::max(latitude - 10, 0.0f) / 70 + metres / 8000, 0.0f, 1.0f);
}

std::vector<Source> Terrain::Sources(const SourceFolders& folders) {
    return {Elevation::File(folders), LandCover::File(folders)};
}

// The members are built in the order the struct declares them, and `cover` needs a finished
// `coast`.
Terrain::Terrain(const Job& job, const SourceFolders& folders)
    : coast(job), elevation(Elevation::File(folders)), cover(LandCover::File(folders), coast) {}

TerrainCell Terrain::Coarse(Vec2 point) const {
    return Sample(*this, point, false);
}

TerrainCell Terrain::Detailed(Vec2 point) const {
    return Sample(*this, point, true);
}

}  // namespace Korvane::Bake
