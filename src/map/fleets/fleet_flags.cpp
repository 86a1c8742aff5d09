/*
 * Paints small flags from formulas instead of loading pictures. FlagPixel finds the design for an
 * id and gives the colour at one point, PaintFlag samples it for every pixel and darkens the rim,
 * and FlagTex keeps the finished texture for the rest of the run. An id without a design gets a
 * plain flag in its culture's colour.
 */
#include "core/ordered_map.h"
#include "core/vector.h"
#include "engine/render/texture.h"
#include "map/fleets/fleet_names.h"
#include "model/access.h"

namespace Korvane::FleetLabels {
namespace {

constexpr int FlagWidth = 24;
constexpr int FlagHeight = 16;
// The outermost ring of pixels is darkened and made see-through by this much.
constexpr float EdgeShade = 0.45f;
// Round emblems are squeezed by this along the flag's height.
constexpr float Squeeze = 0.67f;

constexpr Color White{0.95f, 0.95f, 0.95f};
constexpr Color Black{0.08f, 0.08f, 0.08f};
constexpr Color Red{0.78f, 0.10f, 0.12f};
constexpr Color Green{0, 0.50f, 0.20f};
constexpr Color Blue{0.12f, 0.25f, 0.60f};
constexpr Color Gold{0.95f, 0.78f, 0.10f};
constexpr Color Saffron{0.95f, 0.55f, 0.10f};
constexpr Color NorthernBlue{0, 0.42f, 0.70f};

// Three bands along `share`, white between the first (from 0) and the last.
Color Tricolor(float share, Color first, Color last) {
    // Over 24 columns sampled at their centres this gives three bands of 8: column 7 lies at 0.31,
    // column 8 at 0.35, column 15 at 0.65 and column 16 at 0.69.
    if (share < 0.33f) return first;
    return share < 0.66f ? White : last;
}

// Three bands from the top down, white in the middle.
Color Stripes(float v, Color top, Color bottom) {
    // v counts from the bottom, so the top band has the high values. Sixteen rows don't divide by
    // three: the outer bands get 5 rows each and the white one 6.
    if (v > 0.66f) return top;
    return v > 0.33f ? White : bottom;
}

bool Near(float value, float middle, float halfWidth) {
    return std::abs(value - middle) < halfWidth;
}

// Distance in shares of the flag's width. The squeeze is about 16/24, the flag's height over its
// width, so that a circle comes out round in pixels: a radius of 0.22 is some 5.3 pixels both
// ways.
float Reach(Vec2 uv, Vec2 center) {
    return Length(Vec2(uv.x - center.x, Squeeze * (uv.y - center.y)));
}

Color StarAndCrescent(Vec2 uv) {
    const bool star = Near(uv.y, 0.5f, 0.1f) && Near(uv.x, 0.68f, 0.06f);
    // A disc with a smaller one, set further right, cut out of it. On the middle line the disc
    // spans 0.2 to 0.6 and the cut begins at 0.32, so the horns open towards the star at 0.68.
    const bool crescent = Reach(uv, {0.48f, 0.5f}) >= 0.16f && Reach(uv, {0.4f, 0.5f}) < 0.2f;
    return star || crescent ? White : Red;
}

Color SkullAndBones(Vec2 uv) {
    // Black strips at the top and bottom stop the bones short of the edge.
    if (uv.y <= 0.1f || uv.y >= 0.9f) return Black;
    const bool skull = Reach(uv, {0.5f, 0.55f}) < 0.2f;
    // The two absolute values fold the flag into one quarter, so a single slanting line there
    // draws both crossed bones.
    const bool bones = Near(std::abs(uv.x - 0.5f), 1.1f * std::abs(uv.y - 0.5f), 0.07f);
    return skull || bones ? White : Black;
}

// clang-format off
constexpr std::pair<std::string_view, Color (*)(Vec2)> Designs[] = {
    {"arab",            [](Vec2 uv) { return Stripes(uv.y, Green, Black); }},
    {"dutch",           [](Vec2 uv) { return Stripes(uv.y, Red, Blue); }},
    {"french",          [](Vec2 uv) { return Tricolor(uv.x, Blue, Red); }},
    {"indian",          [](Vec2 uv) { return Stripes(uv.y, Saffron, Green); }},
    {"italian",         [](Vec2 uv) { return Tricolor(uv.x, Green, Red); }},
    {"portuguese",      [](Vec2 uv) { return uv.x < 0.4f ? Green : Red; }},
    {"spanish",         [](Vec2 uv) { return Near(uv.y, 0.5f, 0.25f) ? Gold : Red; }},
    {"southeast_asian", [](Vec2 uv) { return uv.y > 0.5f ? Red : White; }},
    {"japanese",        [](Vec2 uv) { return Reach(uv, Vec2(0.5f)) < 0.22f ? Red : White; }},
    {"english",         [](Vec2 uv) {
        // The half widths differ because u and v have different lengths in pixels: 0.09 of 24 and
        // 0.14 of 16 both make arms a little over 4 pixels wide.
        return Near(uv.x, 0.5f, 0.09f) || Near(uv.y, 0.5f, 0.14f) ? Red : White; }},
    {"swedish",         [](Vec2 uv) {
        // As above, with arms of about 3.4 pixels, and the upright moved towards the hoist.
        return Near(uv.x, 0.36f, 0.07f) || Near(uv.y, 0.5f, 0.11f) ? Gold : NorthernBlue; }},
    {"chinese",         [](Vec2 uv) {
        return Near(uv.x, 0.2f, 0.07f) && Near(uv.y, 0.75f, 0.1f) ? Gold : Red; }},
    {"ottoman",         StarAndCrescent},
    {"pirate",          SkullAndBones},
};
// clang-format on

bool OnEdge(int column, int row) {
    return column == 0 || row == 0 || column == FlagWidth - 1 || row == FlagHeight - 1;
}

// Each pixel takes the design at its centre.
TexturePtr PaintFlag(std::string_view culture) {
    Image image(FlagWidth, FlagHeight);
    for (int row = 0; row < FlagHeight; ++row) {
        for (int column = 0; column < FlagWidth; ++column) {
            const Color color =
                FlagPixel(culture, (column + 0.5f) / FlagWidth, (row + 0.5f) / FlagHeight);
            image.Set(column, row, OnEdge(column, row) ? color * EdgeShade : color);
        }
    }
    // Nearest filtering keeps the pixels sharp when the flag is drawn larger.
    return Texture::Create(std::move(image), {.filter = Filter::Nearest});
}

}  // namespace

Color FlagPixel(std::string_view culture, float u, float v) {
    // Ids must match exactly.
    for (const auto& [id, design] : Designs) {
        if (id == culture) return design({u, v});
    }
    return Access::CultureColor(culture);
}

const TexturePtr& FlagTex(std::string_view culture) {
    static TextMap<TexturePtr> flags;
    const auto known = flags.find(culture);
    // PaintFlag runs only when the id isn't in the map yet, so drawing a known flag costs one
    // lookup.
    return (known != flags.end() ? known : flags.emplace(culture, PaintFlag(culture)).first)
        ->second;
}

}  // namespace Korvane::FleetLabels
