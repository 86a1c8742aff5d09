#include "core/ordered_map.h"
#include "core/vector.h"
#include "engine/render/texture.h"
#include "map/fleets/fleet_names.h"
#include "model/access.h"

namespace Korvane::FleetLabels {
namespace {

// Large enough for the creation screen; smaller uses read the mipmaps.
constexpr int FlagWidth = 96;
constexpr int FlagHeight = 64;
constexpr int EdgePixels = 4;
constexpr float FlagAspect = static_cast<float>(FlagWidth) / FlagHeight;
// Samples across a pixel, each way, so that round emblems have smooth edges.
constexpr int Samples = 4;
constexpr float EdgeShade = 0.45f;

constexpr Color White{0.95f, 0.95f, 0.95f};
constexpr Color Black{0.08f, 0.08f, 0.08f};
constexpr Color Red{0.78f, 0.10f, 0.12f};
constexpr Color Green{0, 0.50f, 0.20f};
constexpr Color Blue{0.12f, 0.25f, 0.60f};
constexpr Color Gold{0.95f, 0.78f, 0.10f};
constexpr Color Saffron{0.95f, 0.55f, 0.10f};
constexpr Color NorthernBlue{0, 0.42f, 0.70f};

// White between the two.
Color Tricolor(float share, Color first, Color last) {
    if (share < 0.33f) return first;
    return share < 0.66f ? White : last;
}

bool Near(float value, float middle, float halfWidth) {
    return std::abs(value - middle) < halfWidth;
}

// Lengths on the flag in units of its height.
Vec2 Scaled(Vec2 uv, Vec2 center) {
    return (uv - center) * Vec2(FlagAspect, 1);
}

bool InDisc(Vec2 uv, Vec2 center, float radius) {
    return Length(Scaled(uv, center)) < radius;
}

// A five-pointed star of the given outer radius, with one point towards the hoist.
bool InStar(Vec2 uv, Vec2 center, float radius) {
    constexpr float InnerShare = 0.4f;
    const Vec2 p = Scaled(uv, center);
    bool inside = false;
    Vec2 last;
    for (int corner = 0; corner <= 10; ++corner) {
        const float angle = Pi + corner * Pi / 5;
        const float reach = corner % 2 == 0 ? radius : InnerShare * radius;
        const Vec2 next{reach * std::cos(angle), reach * std::sin(angle)};
        // Even-odd rule: count the edges that a ray to the right crosses.
        if (corner > 0 && (last.y > p.y) != (next.y > p.y) &&
            p.x < last.x + (p.y - last.y) * (next.x - last.x) / (next.y - last.y)) {
            inside = !inside;
        }
        last = next;
    }
    return inside;
}

Color StarAndCrescent(Vec2 uv) {
    const bool star = InStar(uv, {0.66f, 0.5f}, 0.16f);
    const bool crescent = InDisc(uv, {0.4f, 0.5f}, 0.26f) && !InDisc(uv, {0.46f, 0.5f}, 0.21f);
    return star || crescent ? White : Red;
}

Color SkullAndBones(Vec2 uv) {
    const bool skull = InDisc(uv, {0.5f, 0.55f}, 0.2f);
    const bool bones = Near(std::abs(uv.x - 0.5f), 1.1f * std::abs(uv.y - 0.5f), 0.07f);
    return Near(uv.y, 0.5f, 0.4f) && (skull || bones) ? White : Black;
}

// clang-format off
constexpr std::pair<std::string_view, Color (*)(Vec2)> Designs[] = {
    {"arab",            [](Vec2 uv) { return Tricolor(uv.y, Black, Green); }},
    {"dutch",           [](Vec2 uv) { return Tricolor(uv.y, Blue, Red); }},
    {"french",          [](Vec2 uv) { return Tricolor(uv.x, Blue, Red); }},
    {"indian",          [](Vec2 uv) { return Tricolor(uv.y, Green, Saffron); }},
    {"italian",         [](Vec2 uv) { return Tricolor(uv.x, Green, Red); }},
    {"portuguese",      [](Vec2 uv) { return uv.x < 0.4f ? Green : Red; }},
    {"spanish",         [](Vec2 uv) { return Near(uv.y, 0.5f, 0.25f) ? Gold : Red; }},
    {"southeast_asian", [](Vec2 uv) { return uv.y > 0.5f ? Red : White; }},
    {"japanese",        [](Vec2 uv) { return InDisc(uv, Vec2(0.5f), 0.3f) ? Red : White; }},
    {"english",         [](Vec2 uv) {
        return Near(uv.x, 0.5f, 0.09f) || Near(uv.y, 0.5f, 0.14f) ? Red : White; }},
    {"swedish",         [](Vec2 uv) {
        return Near(uv.x, 0.36f, 0.07f) || Near(uv.y, 0.5f, 0.11f) ? Gold : NorthernBlue; }},
    {"chinese",         [](Vec2 uv) {
        return Near(uv.x, 0.2f, 0.07f) && Near(uv.y, 0.75f, 0.1f) ? Gold : Red; }},
    {"ottoman",         StarAndCrescent},
    {"pirate",          SkullAndBones},
};
// clang-format on

// The design's mean over one pixel.
Color PixelOf(std::string_view culture, int column, int row) {
    Color sum = Colors::Clear;
    for (int i = 0; i < Samples; ++i) {
        for (int j = 0; j < Samples; ++j) {
            sum = sum + FlagPixel(culture, (column + (i + 0.5f) / Samples) / FlagWidth,
                                  (row + (j + 0.5f) / Samples) / FlagHeight);
        }
    }
    return sum * (1.0f / (Samples * Samples));
}

bool OnEdge(int column, int row) {
    return Min(column, row) < EdgePixels || column >= FlagWidth - EdgePixels ||
           row >= FlagHeight - EdgePixels;
}

TexturePtr PaintFlag(std::string_view culture) {
    Image image(FlagWidth, FlagHeight);
    for (int row = 0; row < FlagHeight; ++row) {
        for (int column = 0; column < FlagWidth; ++column) {
            const Color color = PixelOf(culture, column, row);
            image.Set(column, row, OnEdge(column, row) ? color * EdgeShade : color);
        }
    }
    return Texture::Create(std::move(image), {.filter = Filter::Trilinear, .mipmaps = true});
}

}  // namespace

Color FlagPixel(std::string_view culture, float u, float v) {
    for (const auto& [id, design] : Designs) {
        if (id == culture) return design({u, v});
    }
    return Access::CultureColor(culture);
}

const TexturePtr& FlagTex(std::string_view culture) {
    static TextMap<TexturePtr> flags;
    const auto known = flags.find(culture);
    return (known != flags.end() ? known : flags.emplace(culture, PaintFlag(culture)).first)
        ->second;
}

}  // namespace Korvane::FleetLabels
