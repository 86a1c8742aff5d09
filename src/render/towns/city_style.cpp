/*
 * Builds a port's palette from its city template and then adjusts it for wealth. For starts with
 * default colours, takes wall and roof from the template if there is one, and lets the culture's
 * row in Rules set the roof and tower kinds, shutters and height. Prosper rewrites the finished
 * palette in place, so it must follow For and run once per palette.
 */
#include "render/towns/city_style.h"

#include "core/maths.h"
#include "render/harbour/city_template.h"

#include <string_view>

namespace Korvane {
namespace {

constexpr Color Weathered{0.62f, 0.58f, 0.5f, 1};

Color Toward(Color from, Color to, float share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
            from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

struct CultureRule {
    std::string_view culture;
    int roofKind;
    int towerKind;
    Color shutter;
    float tall;
};

// clang-format off
constexpr CultureRule Rules[] = {
    {"arab", 2, 2, {0.3f, 0.2f, 0.12f}, 1},
    {"dutch", 0, 5, {0.15f, 0.3f, 0.2f}, 1.25f},
    {"english", 0, 1, {0.2f, 0.3f, 0.25f}, 1.1f},
    {"french", 1, 1, {0.45f, 0.5f, 0.6f}, 1.2f},
    {"indian", 3, 4, {0.6f, 0.2f, 0.15f}, 1},
    {"italian", 1, 5, {0.3f, 0.45f, 0.3f}, 1},
    {"japanese", 5, 3, {0.25f, 0.18f, 0.12f}, 1},
    {"ottoman", 3, 2, {0.25f, 0.45f, 0.5f}, 1},
    {"portuguese", 0, 0, {0.2f, 0.42f, 0.55f}, 1},
    {"southeast_asian", 4, 3, {0.4f, 0.28f, 0.15f}, 1},
    {"spanish", 0, 0, {0.45f, 0.25f, 0.15f}, 1},
    {"swedish", 0, 1, {0.9f, 0.9f, 0.85f}, 1},
};
// clang-format on

}  // namespace

CityStyle CityStyle::For(const CityTemplate* style) {
    CityStyle palette;
    const Color wall = style ? style->wall.WithAlpha(1) : C(0.9f, 0.85f, 0.72f);
    const Color roof = style ? style->roof.WithAlpha(1) : C(0.75f, 0.35f, 0.2f);
    if (style && !style->culture.empty()) palette.culture = style->culture;
    palette.trim = C(0.96f, 0.94f, 0.88f);
    palette.stone = C(0.78f, 0.74f, 0.66f);
    palette.door = C(0.3f, 0.2f, 0.12f);
    palette.shutter = C(0.2f, 0.42f, 0.55f);
    palette.accent = C(0.2f, 0.36f, 0.72f);
    palette.roof = roof;
    palette.roof2 = roof.Shaded(0.86f).WithAlpha(1);
    // Entry 0 is the plain wall colour, and the other four are that colour drawn part of the way
    // to a fixed tint, so a town's houses vary but stay related.
    palette.walls = {wall, Toward(wall, C(0.93f, 0.78f, 0.45f), 0.45f),
                     Toward(wall, C(0.86f, 0.55f, 0.48f), 0.4f),
                     Toward(wall, C(0.95f, 0.95f, 0.9f), 0.5f),
                     Toward(wall, C(0.55f, 0.72f, 0.75f), 0.3f)};
    // A culture without a row keeps the values set so far: roof and tower kind 0, the default
    // shutter and a height of 1.
    for (const CultureRule& rule : Rules) {
        if (rule.culture != palette.culture) continue;
        palette.roofKind = rule.roofKind;
        palette.towerKind = rule.towerKind;
        palette.shutter = rule.shutter.WithAlpha(1);
        palette.tall = rule.tall;
    }
    // This comes after the template's colours and replaces its roof, while the walls remain the
    // template's.
    if (palette.culture == "portuguese") {
        palette.azulejo = true;
        palette.roof = C(0.76f, 0.3f, 0.17f);
        palette.roof2 = C(0.68f, 0.25f, 0.14f);
    }
    return palette;
}

const Color& CityStyle::Wall(int index) const {
    const int n = static_cast<int>(walls.size());
    // FloorMod wraps negative indices too: with five walls, -1 gives 4 and 7 gives 2.
    return walls[FloorMod(index, n)];
}

void CityStyle::Prosper(float prosperity, int grade) {
    // Wealth rises from 0 at 0.4 to 1 at full prosperity, and poverty from 0 at 0.35 to 1 at none;
    // between the two neither acts. Prosperity 1 at grade 3 gives a bright of 0.28, and prosperity
    // 0 gives a weather of 0.22.
    const float wealth = Clamp01((prosperity - 0.4f) / 0.6f);
    const float poverty = Clamp01((0.35f - prosperity) / 0.35f);
    const float bright = (grade - 1) * 0.05f + wealth * 0.18f;
    const float weather = poverty * 0.22f;
    for (Color& wall : walls) {
        wall = Toward(Toward(wall, C(0.97f, 0.96f, 0.92f), Clamp01(bright)), Weathered,
                      Clamp01(weather));
    }
    const float lift = 1 + 0.08f * Clamp01(2 * bright);
    const float grey = Clamp01(0.6f * weather);
    roof = {roof.r * lift, roof.g * lift, roof.b * lift, 1};
    roof = {roof.r + (0.62f - roof.r) * grey, roof.g + (0.58f - roof.g) * grey,
            roof.b + (0.5f - roof.b) * grey, 1};
    // The second roof colour only weathers and is not lifted, so rich ports show more contrast
    // between the rows.
    roof2 = Toward(roof2, Weathered, grey);
    trim = Toward(trim, Weathered, Clamp01(0.5f * weather));
}

}  // namespace Korvane
