// Paints the chart that the minimap and the world map show: seas tinted by depth, land by its
// cover, both in relief, with an inked coast.
#include "bake/picture.h"
#include "bake/world/nav_grid.h"
#include "bake/world/recipes.h"
#include "bake/world/terrain.h"
#include "core/color.h"
#include "model/geo_math.h"

namespace Korvane::Bake {
namespace {

constexpr int Width = 6000;
constexpr int Height = 2834;
constexpr Vec2 Texel{GeoMath::WorldWidth / Width, GeoMath::WorldHeight / Height};

// Colours run from 0 to 255.
struct Tint {
    // Metres of depth for the sea, dryness from 0 to 1 for the land. Ramp needs the stops in
    // rising order.
    float at;
    Vec3 colour;
};

constexpr Tint SeaByDepth[] = {{0, {88, 164, 186}},   {60, {72, 148, 178}},  {250, {52, 122, 164}},
                               {1800, {36, 96, 146}}, {4000, {25, 74, 124}}, {7000, {15, 48, 94}}};
constexpr Tint LandByDryness[] = {{0, {66, 112, 68}},      {0.12f, {98, 138, 78}},
                                  {0.35f, {146, 162, 94}}, {0.6f, {192, 180, 116}},
                                  {0.8f, {214, 190, 134}}, {1, {236, 216, 166}}};
constexpr Vec3 RedEarth{206, 150, 100};
constexpr Vec3 Tundra{146, 150, 124};
constexpr Vec3 Rock{164, 144, 120};
constexpr Vec3 Snow{238, 242, 244};
constexpr Vec3 PackIce{206, 222, 232};
constexpr Vec3 Shoal{132, 196, 202};
constexpr Vec3 Ink{48, 56, 52};

// Walks up the stops, replacing the colour at each one passed and mixing at the last. A depth of
// 155 passes 60 and lies halfway to 250, which gives {62, 135, 171}. Values beyond either end take
// the end's colour.
Vec3 Ramp(std::span<const Tint> tints, float value) {
    Vec3 colour = tints.front().colour;
    for (size_t next = 1; next < tints.size() && value > tints[next - 1].at; ++next) {
        const float share = (value - tints[next - 1].at) / (tints[next].at - tints[next - 1].at);
        colour = glm::mix(colour, tints[next].colour, std::min(share, 1.0f));
    }
    return colour;
}

class Painter {
public:
    Painter(const Job& job, const SourceFolders& folders)
        : terrain(job, folders), ice(WorldMap::GridW, WorldMap::GridH) {
        // Impassable cells become 1 and the others 0, for Blend to soften. The nav grid must have
        // the size and cell order of `ice`, since the samples are copied straight across.
        std::ranges::transform(LoadNavGrid(job).Data(), ice.samples.begin(), [](uint8_t kind) {
            return static_cast<CellClass>(kind) == CellClass::Impassable;
        });
    }

    Vec3 ColourAt(Vec2 point) const {
        const float inland = terrain.coast.Inland(point);
        // The land's share of this texel: half on the coast itself, all or nothing from half a
        // texel away.
        const float land = SmoothEdge(-0.5f * Texel.x, 0.5f * Texel.x, inland);
        // A side without a share is not sampled, which spares most texels one of the two lookups.
        const Vec3 colour = (land > 0 ? land * LandAt(point) : Vec3(0)) +
                            (land < 1 ? (1 - land) * SeaAt(point, -inland) : Vec3(0));
        // On the coast the colour is half ink, and the ink is gone one texel away on either side.
        return glm::mix(Ink, colour, 0.5f + 0.5f * SmoothEdge(0.0f, Texel.x, std::abs(inland)));
    }

private:
    // From -1 to 1: how squarely the ground faces a light in the north-west.
    float Light(Vec2 point, float floor, float steepM) const {
        // The map's y grows northwards, so this steps one texel west and one north.
        const Vec2 towardsLight = Vec2(-1, 1) * Texel;
        // Positive where the ground climbs away from the light and so faces it. Raising both
        // heights to `floor` keeps the sea bed from shading the land beside it.
        const float rise = std::max(terrain.elevation.Metres(point - towardsLight), floor) -
                           std::max(terrain.elevation.Metres(point + towardsLight), floor);
        // A rise of `steepM` gives 0.5 and steeper ones only approach 1, so cliffs cannot burn
        // out. On land a rise of 650 m brightens the colour by 18%. `steepM` must be above zero,
        // or flat ground would divide zero by zero.
        return rise / (std::abs(rise) + steepM);
    }

    Vec3 SeaAt(Vec2 point, float offshore) const {
        // Where the elevation is above zero though the coast says sea, the depth is negative and
        // Ramp gives its shallowest colour.
        Vec3 colour = Ramp(SeaByDepth, -terrain.elevation.Metres(point));
        colour *= 1 + 0.16f * Light(point, -Geo::DeepestSeaM, 1100);
        // Close to the shore up to 55% is Shoal, whatever the depth. From 34 map units out none is
        // left.
        colour = glm::mix(Shoal, colour, 0.45f + 0.55f * SmoothEdge(-12.0f, 34.0f, offshore));
        // Samples stand for the centres of their cells, so the centre of the first cell must come
        // out as 0.
        const Vec2 cell = point / WorldMap::Cell - 0.5f;
        return glm::mix(colour, PackIce, 0.85f * ice.Blend(cell.x, cell.y));
    }

    Vec3 LandAt(Vec2 point) const {
        const Cover cover = terrain.cover.At(point);
        const float metres = terrain.elevation.Metres(point);
        Vec3 colour = Ramp(LandByDryness, cover.dry);
        // Red earth shows only as far as the land is also dry, so wet red soil stays green.
        colour = glm::mix(colour, RedEarth, 0.6f * cover.redness * cover.dry);
        // Takes the cold at sea level, so this tint follows latitude alone. Height shows through
        // the rock, which comes next, and snow goes over them all.
        colour = glm::mix(colour, Tundra, 0.8f * SmoothEdge(0.7f, 0.9f, Coldness(point, 0)));
        colour = glm::mix(colour, Rock, 0.7f * SmoothEdge(900.0f, 4200.0f, metres));
        colour = glm::mix(colour, Snow, cover.snow);
        return colour * (1 + 0.36f * Light(point, 0, 650));
    }

    const Terrain terrain;
    CellSet ice;
};

void MakeChart(const Job& job, const Painter& painter) {
    // The picture has its full size from the start, so each row fills its own slice and the order
    // of rows does not matter.
    Picture chart{Width, Height, 3, std::vector<uint8_t>(Width * Height * 3)};
    job.ForEach(Height, [&](int row) {
        uint8_t* out = &chart.bytes[row * Width * 3];
        for (int column = 0; column < Width; ++column) {
            const Vec3 colour = painter.ColourAt((Vec2(column, row) + 0.5f) * Texel) / 255.0f;
            for (const float channel : {colour.r, colour.g, colour.b}) {
                *out++ = ToByte(channel);
            }
        }
    });
    job.Write("Maps/world_map_bathy.png", EncodePng(chart));
}

}  // namespace

Recipe ChartRecipe(const SourceFolders& folders) {
    // The needs cover both halves of Painter: Terrain wants "coast_field" and the ice wants
    // "nav_grid". The folders are captured by value, to outlive this call.
    return {.name = "chart",
            .version = 3,
            .sources = Terrain::Sources(folders),
            .needs = {"coast_field", "nav_grid"},
            .make = [=](const Job& job) { MakeChart(job, Painter(job, folders)); }};
}

}  // namespace Korvane::Bake
