#include "render/harbour/building_art/painters.h"

#include <array>

namespace Korvane::BuildingArt {
namespace {

constexpr Color Sun = C(255, 244, 214);
constexpr Color Foam = C(200, 230, 240);

Color SkyGrad(const Sty& style, float v) {
    return Lerp(style.sky1, style.sky0, SmoothEdge(0.45f, 1, v));
}

// The height of a town's roofs.
float Skyline(const Sty& style, float u) {
    constexpr int blocks = 13;
    const float chance = CellHash(blocks * u, 7);
    const float offCenter = 2 * OffMiddle(blocks * u);
    const float eaves = 0.36f + 0.1f * chance;
    const float dome = std::sqrt(Max(1 - Square(offCenter), 0));
    const float ridge = 1 - offCenter;
    switch (style.family) {
        case Family::Islamic:
            if (chance > 0.82f) return offCenter < 0.14f ? 0.74f : eaves;  // A minaret.
            return eaves + 0.1f * dome;
        case Family::Indian:
            return eaves + (1 + 0.3f * offCenter) * 0.12f * dome + (offCenter < 0.06f ? 0.07f : 0);
        case Family::EastAsian: return eaves + 0.032f * std::floor(4.5f * ridge);
        case Family::SoutheastAsian:
            if (chance <= 0.8f) return eaves - 0.04f + 0.07f * ridge;
            if (offCenter < 0.07f) return 0.7f;  // A stupa.
            return offCenter < 0.4f ? 0.62f - 0.08f * offCenter : eaves;
        default: return eaves + 0.09f * ridge;
    }
}

Color PierDeck(const Sty& style, float u, float v) {
    const float nearness = (0.28f - v) / 0.28f;
    const float along = 2 / (nearness + 0.1f);
    const float across = (u - 0.5f) * 0.84f * along;
    const bool seam = Fraction(along) < 0.07f || Fraction(across) < 0.03f;
    return Lerp(style.floorA, style.floorB, 0.8f * CellHash(across, along))
        .Shaded((0.5f + 0.55f * nearness) * (seam ? 0.55f : 1));
}

Color PierWater(const Sty& style, float u, float v) {
    const float far = SmoothEdge(0.28f, 0.5f, v);
    const float ripple = 0.5f + 0.5f * std::sin(110 * u + 260 * v + 6 * CellHash(70 * v, 1));
    const Color water =
        Add(Add(C(18, 70, 96), C(52, 60, 54), far), Foam, (1 - far) * 0.06f * ripple);
    return Add(water, style.glow,
               (0.6f + 0.4f * std::sin(160 * u)) * 0.5f * Glow(u, v, {0.7f, 0.5f}, 0.22f));
}

// A ship on the horizon over `sky`; the point is measured from the middle of her waterline.
Color FarShip(Color sky, Vec2 point, float size) {
    if (Between(point.y, 0, 0.11f * size) && Near(point.x, 0, 0.0018f)) return C(50, 42, 36);
    const Vec2 at = point / size;
    if (Between(at.y, 0, 0.015f) && Near(at.x, 0, 0.03f)) return C(40, 34, 30);
    const float overBoom = at.y - 0.018f;
    if (overBoom <= 0 || Near(point.x, 0, 0.002f)) return sky;
    if (Between(at.x, 0, 0.026f * (1 - overBoom / 0.082f))) return C(238, 230, 210);
    return Between(at.x, -0.02f * (1 - overBoom / 0.072f), 0) ? C(224, 214, 192) : sky;
}

Color PierSky(const Sty& style, float u, float v) {
    Color sky = Add(SkyGrad(style, v), style.glow, 0.5f * Square(Glow(u, v, {0.7f, 0.53f}, 0.55f)));
    if (Glow(u, v, {0.7f, 0.56f}, 0.025f) > 0) sky = Sun;
    for (const auto& [place, size] : {std::pair{0.28f, 1.0f}, {0.45f, 0.7f}, {0.86f, 0.85f}}) {
        sky = FarShip(sky, {u - place, v - 0.5f}, size);
    }
    return sky;
}

Color HarbourWater(const Sty& style, float u, float v) {
    const float ripple = 0.5f + 0.5f * std::sin(90 * u + 220 * v + 6 * CellHash(60 * v, 2));
    const Color water =
        Add(Add(C(14, 52, 78), C(46, 66, 62), SmoothEdge(0, 0.3f, v)), Foam, 0.05f * ripple);
    return Add(water, style.glow,
               (0.5f + 0.5f * std::sin(150 * u)) * 0.35f * Glow(u, v, {0.72f, 0.3f}, 0.3f));
}

Color ShedFloor(const Sty& style, float u, float v) {
    if (CellHash(90 * u, 40 * v) > 0.96f) return C(176, 160, 120);  // Chips.
    const bool seam = Fraction(3 * (u - 0.5f) / ((0.3f - v) / 0.3f + 0.2f)) < 0.03f;
    return Lerp(style.floorA, style.floorB, 0.5f).Shaded((0.6f + 0.5f * v) * (seam ? 0.7f : 1));
}

Color ShipInFrame(const Sty& style, float u, float v) {
    const float offCenter = std::abs(u - 0.5f);
    const bool stemPost = Between(v, 0.4f, 0.9f) && offCenter < 0.006f;
    const bool stay = Between(v, 0.5f, 0.9f) && Near(offCenter, 0.18f * (0.9f - v), 0.0035f);
    if (stemPost || stay) return style.wall2.Shaded(0.5f);
    if (v < 0.33f && offCenter < 0.306f) return style.wall2.Shaded(0.55f);  // The keel.

    const float hull = Square(offCenter / 0.34f) + Square((v - 0.46f) / 0.17f);
    if (v < 0.46f && hull < 1) {
        if (hull > 0.88f) return style.floorA.Shaded(0.7f);
        const bool rib = Fraction(15 * (u - 0.5f)) < 0.14f;
        return rib ? style.floorA.Shaded(0.8f) : Lerp(style.sky1, style.wall2, 0.55f).Shaded(0.7f);
    }
    const bool town = v < Skyline(style, 0.7f * u + 0.15f) - 0.08f;
    return town ? Lerp(style.wall2, style.sky1, 0.5f).Shaded(0.8f) : SkyGrad(style, v);
}

Color StallCounter(const Sty& style, float u, float v) {
    const std::array goods = {C(200, 60, 40), C(230, 170, 50), C(90, 140, 60), C(210, 120, 40),
                              style.accent};
    const float chance = CellHash(70 * u, 5);
    if (v > 0.3f - 0.03f * chance) return goods[FloorToInt(4.99f * chance)].Shaded(0.9f);
    return style.wall2.Shaded(v < 0.245f ? 0.6f : 0.85f);
}

Color MarketUnlit(const Sty& style, float u, float v) {
    constexpr float ground = 0.22f;
    if (v < ground)
        return Lerp(Floor(style, false, false, u, v, ground), style.wall2.Shaded(0.7f), 0.5f);
    if (v < 0.33f) return StallCounter(style, u, v);
    // The shade under the awnings hides the stalls' posts; above it they stand before the cloth.
    const float stripe = 20 * u;
    if (v <= 0.52f - 0.056f * OffMiddle(stripe))
        return Lerp(style.wall2, C(40, 30, 24), 0.5f).Shaded(0.9f);
    if (v < 0.54f && OffMiddle(5 * u) > 0.488f) return style.wall2.Shaded(0.45f);  // A post.
    if (v < 0.68f) {
        const Color awning = Fraction(stripe) < 0.5f ? style.accent : C(236, 226, 200);
        return awning.Shaded(0.75f + 0.25f * SmoothEdge(0.52f, 0.68f, v));
    }
    if (v >= Skyline(style, u)) return SkyGrad(style, v);
    const Color house =
        Lerp(style.wall2, style.wall, 0.35f).Shaded(0.7f + 0.2f * CellHash(60 * u, 30 * v));
    return Add(house, style.glow, CellHash(52 * u, 22 * v) > 0.93f ? 0.5f : 0);
}

}  // namespace

Color Pier(const Sty& style, float u, float v) {
    if (Between(u, 0.1f, 0.9f) &&
        Near(v, 0.43f - 0.06f * std::sin(Pi * (u - 0.1f) / 0.8f), 0.007f)) {
        return C(170, 140, 90);  // The rope between the posts.
    }
    const float offPost = std::abs(std::abs(u - 0.5f) - 0.4f);
    if (v < 0.58f && offPost < 0.014f) {
        return Lerp(style.wall2, C(60, 44, 32), 0.5f)
            .Shaded((0.9f - 6 * offPost) * (v > 0.55f ? 1.2f : 1));
    }
    if (v < 0.28f) return PierDeck(style, u, v);
    return v < 0.5f ? PierWater(style, u, v) : PierSky(style, u, v);
}

Color View(const Sty& style, float u, float v) {
    if (v < 0.3f) return HarbourWater(style, u, v);
    const float roofs = Skyline(style, u);
    if (v < 0.36f && v > roofs - 0.07f) return style.wall2.Shaded(0.5f);  // The quay.
    if (v < roofs) {
        const Color house =
            Lerp(style.wall2, style.wall, 0.3f).Shaded(0.55f + 0.1f * CellHash(70 * u, 40 * v));
        return Add(house, style.glow, CellHash(64 * u, 28 * v) > 0.95f ? 0.7f : 0);
    }
    Color sky = Add(SkyGrad(style, v), style.glow, 0.45f * Square(Glow(u, v, {0.72f, 0.5f}, 0.6f)));
    if (Glow(u, v, {0.72f, 0.52f}, 0.0275f) > 0) sky = Sun;
    const bool farTown = v < Skyline(style, 1.3f * u + 0.37f) - 0.08f;
    return farTown ? Lerp(sky, style.wall2.Shaded(0.8f), 0.7f) : sky;
}

Color Yard(const Sty& style, float u, float v) {
    Color color = v < 0.3f ? ShedFloor(style, u, v) : ShipInFrame(style, u, v);
    if (v > 0.93f || Near(std::abs(u - 0.5f), 0.46f, 0.022f)) {
        color = Lerp(style.wall2, style.floorB, 0.4f).Shaded(0.6f);  // The shed's roof and posts.
    }
    return Add(color, C(255, 226, 170), 0.1f * Glow(u, v, {0.5f, 0.7f}, 0.6f));
}

Color Market(const Sty& style, float u, float v) {
    return Add(MarketUnlit(style, u, v), C(255, 230, 170), 0.12f * Glow(u, v, {0.7f, 0.85f}, 0.6f));
}

}  // namespace Korvane::BuildingArt
