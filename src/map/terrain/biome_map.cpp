/*
 * Paints deserts and mountain ranges into an image with one pixel to a geo cell. PaintBiomes
 * starts from black and goes through both tables. PaintDesert and PaintRange turn an entry into a
 * bounding area and a weight function, and Paint applies that function to the land cells inside.
 * Weights are only ever raised, so the order of the entries does not matter.
 */
#include "map/terrain/biome_map.h"

#include "core/noise.h"
#include "geo/geo_grid.h"
#include "navigation/world_map.h"

namespace Korvane {
namespace {

// The values are byte positions in a pixel: red and green, as Biome::Desert and Biome::Mountain
// read them.
enum Channel { DesertChannel, MountainChannel };

// In degrees. The desert dies away over the margin.
struct DesertBox {
    float south;
    float north;
    float west;
    float east;
    float margin;
};

// Boxes may overlap, as Namib and Kalahari do between 20 and 24 east; the stronger weight stays.
constexpr DesertBox Deserts[] = {
    {15, 31, -16, 35, 3},      // Sahara
    {16, 30, 36, 58, 2.5f},    // Arabia
    {25, 34, 52, 62, 2},       // Persia
    {24, 29, 69, 74, 1.5f},    // Thar
    {38, 46, 85, 110, 3},      // Gobi
    {-32, -20, 120, 142, 3},   // Australia
    {-28, -17, 12, 24, 1.5f},  // Namib
    {-27, -20, 20, 26, 1.5f},  // Kalahari
    {29, 36, -118, -106, 2},   // Sonora
    {-27, -18, -71, -68, 1},   // Atacama
};

// Latitude comes first in the tables, while the map's x comes from the longitude.
struct Place {
    float lat;
    float lon;

    Vec2 OnMap() const { return {GeoMath::XOfLon(lon), GeoMath::YOfLat(lat)}; }
};

struct MountainRange {
    // From the spine to either side, where the weight reaches 0.
    float halfWidth;  // map units
    // May exceed 1, which widens the full-weight core. At 1.6 and a noise factor of 1, Himalaya is
    // full over the inner 62 of its 140 units.
    float strength;
    std::vector<Place> spine;
};

std::vector<MountainRange> Ranges() {
    return {
        // Pyrenees
        {60, 1, {{43, -1.8f}, {42.6f, 3}}},
        // Alps
        {80, 1.25f, {{44.2f, 6.8f}, {46.4f, 8.5f}, {46.9f, 11.5f}, {47.3f, 13.5f}, {46.6f, 15.5f}}},
        // Apennines
        {50, 0.9f, {{44.3f, 8.8f}, {43, 12.5f}, {41.5f, 14.5f}, {39.7f, 16.2f}}},
        // Carpathians
        {90, 1, {{49, 19}, {48.2f, 23.5f}, {46, 25}, {45.2f, 26}}},
        // Dinaric Alps
        {70, 1, {{46, 14}, {43.5f, 17.5f}, {41.5f, 20.5f}, {40, 21}}},
        // Caucasus
        {90, 1.3f, {{43.9f, 40}, {42.5f, 45}, {41.2f, 48.5f}}},
        // Atlas
        {80, 1.1f, {{35, -5.5f}, {33, -2}, {31.5f, -7}, {30.5f, -9}}},
        // Tell Atlas
        {60, 0.9f, {{36.2f, 3}, {35.3f, 8}}},
        // Taurus
        {80, 1.1f, {{37, 30}, {37.2f, 35}, {38, 38.5f}, {38.5f, 42}}},
        // Zagros
        {90, 1.1f, {{37, 45}, {33.5f, 48.5f}, {30, 52}}},
        // Alborz
        {70, 1.2f, {{37, 49}, {36.2f, 54}, {36.8f, 59}}},
        // Hindu Kush
        {110, 1.5f, {{36.5f, 66}, {37, 72}}},
        // Himalaya
        {140, 1.6f, {{34, 74}, {31, 80}, {28.2f, 85}, {27.5f, 92}}},
        // Western Ghats
        {50, 0.8f, {{21, 73.2f}, {8.5f, 77}}},
        // Urals
        {60, 0.9f, {{68, 60}, {51, 58}}},
        // Scandinavia
        {80, 1, {{70, 20}, {65, 14}, {60, 7.5f}, {59, 6.5f}}},
        // Rockies
        {140, 1.2f, {{60, -125}, {49, -114}, {40, -106}, {35, -106}}},
        // Appalachians
        {70, 0.9f, {{46, -70}, {38, -80}, {34, -84}}},
        // Sierra Madre
        {90, 1.1f, {{30, -109}, {18, -100}}},
        // Andes
        {100, 1.5f, {{10, -72}, {-5, -78}, {-18, -69}, {-33, -70}, {-52, -72}}},
        // Cantabria
        {40, 0.9f, {{43.1f, -8}, {42.9f, -3}}},
        // Sierra Nevada
        {40, 1, {{37, -3.5f}, {37.1f, -2.5f}}},
        // Central Spain
        {40, 0.9f, {{40.8f, -6}, {40.7f, -3.7f}}},
        // Ethiopia
        {90, 1.1f, {{14, 36.5f}, {8, 40}}},
        // Drakensberg
        {70, 1.1f, {{-25, 30}, {-31, 28}}},
        // Japan
        {40, 1, {{41, 141}, {36, 137.5f}, {33, 131}}},
        // Burma
        {70, 1, {{22, 100}, {16, 98}}},
        // Sumatra
        {50, 1, {{5.5f, 95.5f}, {-5, 104}}},
        // New Guinea
        {80, 1.2f, {{-4, 138}, {-6, 148}}},
        // New Zealand
        {50, 1, {{-41, 172}, {-46, 167}}},
    };
}

// Raises a channel to `weightAt(centre)` in each land cell between two corners.
template <class Weight>
void Paint(Image& map, const WorldMap& grid, Channel channel, Vec2 low, Vec2 high,
           Weight weightAt) {
    // Both ends are inclusive and cut to the image. An area that passes the map's edge is clipped
    // there, not carried round to the other side. `low` must be the smaller corner on both axes.
    const Vec2i first = glm::max(Vec2i(low / Geo::Cell), Vec2i(0));
    const Vec2i last = glm::min(Vec2i(high / Geo::Cell), Vec2i(map.width - 1, map.height - 1));
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x; ++column) {
            // The cell's middle decides, for the land test as well as for the weight.
            const Vec2 centre = (Vec2(column, row) + 0.5f) * Geo::Cell;
            if (grid.ClassAt(centre.x, centre.y) != CellClass::Land) continue;
            std::uint8_t& weight = map.Pixel(column, row)[channel];
            // Clamped before the cast, as a negative weight or one over 1 does not fit a byte. The
            // fraction is dropped: 0.5 gives 127.
            weight = Max(weight, static_cast<std::uint8_t>(Clamp01(weightAt(centre)) * 255));
        }
    }
}

void PaintDesert(Image& map, const WorldMap& grid, const DesertBox& box) {
    const Vec2 low = Place{box.south, box.west}.OnMap();
    const Vec2 high = Place{box.north, box.east}.OnMap();
    // Margins count degrees of 111.1 map units, a little short of the map's own.
    constexpr float MarginUnitsPerDegree = 111.1f;
    // Sahara's 3 degrees become 333.3 map units.
    const float margin = box.margin * MarginUnitsPerDegree;
    Paint(map, grid, DesertChannel, low - margin, high + margin, [&](Vec2 point) {
        // Noise above 0.5 eats into the desert and noise below it adds to it, in patches some 80
        // map units across. A value of 0.8 takes off 0.27.
        const float ragged = 0.9f * (PerlinNoise(point.x * 0.012f, point.y * 0.012f) - 0.5f);
        // The clamp finds the nearest point of the box, so the distance is 0 inside. Half a margin
        // outside, with noise at 0.5, the weight is 0.5; inside, with noise at 0.8, it is 0.73,
        // stored as 186.
        return 1 - Distance(point, glm::clamp(point, low, high)) / margin - ragged;
    });
}

void PaintRange(Image& map, const WorldMap& grid, const MountainRange& range) {
    // Each pair of neighbouring places makes a segment, so a spine of fewer than two paints
    // nothing. Where segments meet, the larger weight wins and no seam shows.
    for (std::size_t i = 1; i < range.spine.size(); ++i) {
        const Vec2 from = range.spine[i - 1].OnMap();
        const Vec2 to = range.spine[i].OnMap();
        const auto weightAt = [&](Vec2 point) {
            // Measured to the segment and not to its endless line, which rounds off the ends of
            // the range.
            const float aside = Distance(point, ClosestOnSegment(point, from, to));
            const float ragged = 0.55f + 0.9f * PerlinNoise(point.x * 0.02f, point.y * 0.02f);
            // The clamp comes first because a fractional power of a negative number is not a
            // number. The power fills out the flanks: halfway out it gives 0.57 instead of 0.5.
            // With noise at 0.5 the factor is 1, so at strength 1 the stored byte is 146.
            return std::pow(Clamp01(1 - aside / range.halfWidth), 0.8f) * ragged * range.strength;
        };
        // Spines run in any direction, so the corners are sorted on each axis. Beyond the half
        // width the weight is 0, and the wider area misses nothing.
        Paint(map, grid, MountainChannel, glm::min(from, to) - range.halfWidth,
              glm::max(from, to) + range.halfWidth, weightAt);
    }
}

}  // namespace

Image PaintBiomes(const WorldMap& grid) {
    Image map(Geo::W, Geo::H);
    // Paint keeps the larger value, so the channels have to start at zero.
    map.Fill(Colors::Black);
    for (const DesertBox& box : Deserts)
        PaintDesert(map, grid, box);
    for (const MountainRange& range : Ranges())
        PaintRange(map, grid, range);
    return map;
}

}  // namespace Korvane
