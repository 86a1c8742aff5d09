/*
 * Builds the land mask and loads it again for other recipes. It starts from the shoreline file,
 * cuts the straits into it as sea, then paints the fills as land, so a fill wins where the two
 * overlap. Both kinds of stroke get a ragged edge from noise. The bits are stored deflated.
 */
#include "bake/world/land.h"

#include "bake/world/places.h"
#include "bake/world/recipes.h"
#include "bake/world/shoreline.h"
#include "core/bytes.h"
#include "core/deflate.h"
#include "core/files.h"
#include "core/noise.h"

#include <algorithm>

namespace Korvane::Bake {
namespace {

constexpr std::string_view MaskFile = "land_mask.deflate";

// A stroke's edge wanders outwards by up to this share of its width, to pass for a real shore.
constexpr float Raggedness = 0.2f;

// Noise near 0 gives about -0.6, which is clamped to 0, so the edge swells out just where the
// noise is high: bays of 0.6 and coves of 0.5 give 0.84 + 0.3 - 0.6 = 0.54.
float Wander(Vec2 point) {
    const float bays = PerlinNoise(point.x / 13, point.y / 13);
    const float coves = PerlinNoise(point.x / 4.3f, point.y / 4.3f);
    return std::clamp(1.4f * bays + 0.6f * coves - 0.6f, 0.0f, 1.0f);
}

void Paint(LandMask& mask, const Stroke& stroke, bool land) {
    // The farthest that the edge can wander, with a square to spare: a width of 6 gives 4.2, cut
    // to 4, plus 1.
    const int extent = static_cast<int>(stroke.width * (0.5f + Raggedness)) + 1;
    for (const Vec2& centre : PointsAlong(stroke.line, 1)) {
        const glm::ivec2 middle(centre);
        for (int y = middle.y - extent; y <= middle.y + extent; ++y) {
            for (int x = middle.x - extent; x <= middle.x + extent; ++x) {
                const Vec2 square = Vec2(x, y) + 0.5f;
                if (mask.IsLand(x, y) != land &&
                    glm::distance(square, centre) <=
                        stroke.width * (0.5f + Raggedness * Wander(square))) {
                    mask.Set(x, y, land);
                }
            }
        }
    }
}

}  // namespace

Source StraitsTable(const SourceFolders& folders) {
    return {folders.Table("straits.txt")};
}

Recipe LandRecipe(const SourceFolders& folders) {
    const Source shoreline = ShorelineFile(folders);
    const Source straits = StraitsTable(folders);
    const Source fills{folders.Table("fills.txt")};
    // Captures the sources by value, since it runs after this function has returned.
    const auto make = [=](const Job& job) {
        LandMask mask = ReadShoreline(shoreline);
        for (const Stroke& strait : ReadStrokes(straits)) {
            Paint(mask, strait, false);
        }
        for (const Stroke& fill : ReadStrokes(fills)) {
            Paint(mask, fill, true);
        }
        job.Write(MaskFile, Deflate(AsBytes(mask.Bits()), 1));
    };
    return {.name = "land",
            .version = 1,
            .sources = {shoreline, straits, fills},
            .shipped = false,
            .make = make};
}

LandMask LoadLand(const Job& job) {
    LandMask mask;
    const auto bits = Inflate(ReadFile(job.Input("land", MaskFile)), mask.Bits().size());
    std::ranges::copy(bits, mask.Bits().begin());
    return mask;
}

}  // namespace Korvane::Bake
