/*
 * Goes through the cells of a fixed grid and decides for each whether a tree stands there, and
 * which. PlantChunk picks the cells of a square; TreeInCell shifts the spot within its cell,
 * rejects unfit ground and compares a chance with the density from GroveMask. Every chance comes
 * from the cell's column and row and a salt, with no generator running on between cells, so
 * squares can be planted in any order.
 */
#include "map/terrain/groves.h"

#include "core/value_noise.h"
#include "map/geo/geo_grids.h"
#include "map/geo/relief_height.h"
#include "map/map_plane.h"
#include "map/terrain/biome.h"
#include "map/terrain/cell_random.h"
#include "model/geo_math.h"

namespace Korvane {
namespace {

using Geo::ZoneClass;

constexpr float TreeSpacing = 2.2f;
constexpr float TreeSlope = 0.55f;
constexpr float ShoreMargin = 0.012f;  // of the coast field
constexpr float PalmShore = 0.56f;     // palms grow where the field is below this
constexpr float LeastPortK = 0.35f;
constexpr float LeastForest = 0.12f;
constexpr float LowestGround = 0.05f;
constexpr float StuntedSize = 0.7f;

// One salt for each decision keeps a cell's chances apart; with a shared one, size would go with
// place, for instance. New values would move or change the trees.
enum Salt { EastSalt = 1, NorthSalt, KeepSalt, KindSalt, SizeSalt, TurnSalt };

// The same as GroveHash in assets/shaders/Game/Terrain.shader, which paints the woods under the
// trees.
float GlHash(int x, int y) {
    const Vec3 p = glm::fract(Vec3(x, y, x) * 0.1031f);
    const Vec3 mixed = p + Dot(p, Vec3(p.y, p.z, p.x) + 33.33f);
    return Fraction((mixed.x + mixed.y) * mixed.z);
}

// How thickly trees stand, 0..1: in groves, thicker where the climate favours them, thinning out
// below the tree line and on steep ground.
float GroveMask(Vec2 point, float height, float slope, const Geo::Climate& climate) {
    if (climate.forest < LeastForest || climate.cold > Geo::TreeCold) return 0;
    const Vec2 scaled = point / Geo::GroveScale;
    const float noise =
        0.65f * ValueNoise(scaled, GlHash) + 0.35f * ValueNoise(scaled * 2.7f + 13.1f, GlHash);
    // Falls from 0.78 to 0.22 as the climate's forest value rises from 0 to 1. At 0.5 it is 0.5,
    // and a grove thickens as the noise goes from 0.45 to 0.55.
    const float threshold = 0.78f + (0.22f - 0.78f) * Clamp01(climate.forest);
    const float grove = Smooth01((noise - (threshold - 0.05f)) / 0.1f);
    const float treeLine = Geo::TreeLine(climate.cold);
    // The thinning takes up the last two units of height below the tree line.
    const float alpine = Smooth01((height - (treeLine - 2)) / 2);
    // Runs from a slope of 0.44 to 0.55, beyond which nothing stands.
    const float steep = Smooth01((slope - 0.8f * TreeSlope) / (0.2f * TreeSlope));
    return grove * (1 - alpine) * (1 - steep);
}

bool BearsTrees(const Geo::Climate& climate) {
    const bool barren = climate.zone == ZoneClass::Sea || climate.zone == ZoneClass::Desert ||
                        climate.zone == ZoneClass::Tundra || climate.zone == ZoneClass::Ice;
    return !barren && climate.forest >= LeastForest && climate.cold <= Geo::TreeCold;
}

// `chance` splits mixed woods: below 0.18 a temperate tree is a conifer, unless the cold makes all
// of them so.
TreeKind KindOf(Vec2 point, const Geo::Climate& climate, float chance) {
    using enum TreeKind;
    switch (climate.zone) {
        case ZoneClass::Rainforest: return Biome::Sdf(point) < PalmShore ? Palm : Broad;
        case ZoneClass::Temperate: return climate.cold > 0.62f || chance < 0.18f ? Conifer : Broad;
        case ZoneClass::Boreal: return Conifer;
        case ZoneClass::Savanna: return chance < 0.7f ? Acacia : Broad;
        default: return chance < 0.3f ? Conifer : Broad;
    }
}

std::optional<Tree> TreeInCell(int column, int row) {
    const auto chance = [=](Salt salt) { return CellChance(column, row, salt); };
    // The shift stays between 0.15 and 0.85 of a cell, so trees in neighbouring cells are at least
    // 0.3 cells, or 0.66 units, apart.
    const Vec2 spot =
        (Vec2(column, row) + 0.15f + 0.7f * Vec2(chance(EastSalt), chance(NorthSalt))) *
        TreeSpacing;
    if (spot.y <= 0 || spot.y >= GeoMath::WorldHeight) return std::nullopt;
    // The land is asked at the wrapped point, while the tree keeps its unwrapped spot and so
    // stands beside its square beyond the date line.
    const Vec2 wrapped(GeoMath::WrapX(spot.x), spot.y);
    if (!Biome::Land(wrapped, ShoreMargin) || Geo::PortK(wrapped) < LeastPortK) {
        return std::nullopt;
    }
    const Geo::Climate climate = Geo::ClimateAt(wrapped);
    const float height = Geo::Height(wrapped);
    if (!BearsTrees(climate) || height <= LowestGround) return std::nullopt;
    const float slope = Max(std::abs(Geo::Height(wrapped + Vec2(1, 0)) - height),
                            std::abs(Geo::Height(wrapped + Vec2(0, 1)) - height));
    const float density = GroveMask(spot, height, slope, climate);
    // The density serves as a probability: at 0.3 about three cells in ten keep their tree.
    if (density <= 0 || chance(KeepSalt) > density) return std::nullopt;

    const bool stunted = climate.zone == ZoneClass::Scrub || climate.zone == ZoneClass::Steppe;
    // At full density from 0.75 up to 1.3, and 0.7 of that on scrub and steppe; sparse trees are
    // smaller as well.
    const float size = (0.75f + 0.25f * density) * (0.75f + 0.55f * chance(SizeSalt)) *
                       (stunted ? StuntedSize : 1);
    const Quat turn = AngleAxis(chance(TurnSalt) * 360, {0, 0, 1});
    return Tree{KindOf(wrapped, climate, chance(KindSalt)),
                Compose({spot, SeaLevelZ - height}, turn, Vec3(size))};
}

}  // namespace

std::vector<Tree> PlantChunk(Vec2i chunk) {
    // One square's end is computed just as the next one's beginning, so no cell is missed or
    // planted twice: square 0 takes columns 0 to 6, square 1 takes 7 to 13. Rounding down, not
    // towards zero, keeps this true for negative squares.
    const Vec2i first(glm::floor(Vec2(chunk) * ForestChunk / TreeSpacing));
    const Vec2i end(glm::floor(Vec2(chunk + 1) * ForestChunk / TreeSpacing));
    std::vector<Tree> trees;
    for (int row = first.y; row < end.y; ++row) {
        for (int column = first.x; column < end.x; ++column) {
            if (const std::optional<Tree> tree = TreeInCell(column, row)) trees.push_back(*tree);
        }
    }
    return trees;
}

}  // namespace Korvane
