#include "render/harbour/building_art/painters.h"

#include <array>

namespace Korvane::BuildingArt {
namespace {

constexpr float FloorLine = 0.24f;

// 0 at the wall, 1 at the bottom of the picture.
float Nearness(float v, float line) {
    return Clamp01((line - v) / line);
}

// A point of the floor as seen from above.
Vec2 OnFloor(float u, float nearness) {
    return Vec2((u - 0.5f) * 6, 1) / (nearness + 0.12f);
}

// Small within the diamonds of a lattice.
float Diamond(float x, float y) {
    return OffMiddle(x) + OffMiddle(y);
}

Color Wallpaper(const Sty& style, float u, float v) {
    const Color base = Lerp(style.wall2, style.wall, 1.3f * v);
    switch (style.family) {
        case Family::Islamic: {
            const float tile = Diamond(26 * u, 14.6f * v);
            return tile < 0.3f ? Lerp(base, style.trim, 0.55f)
                               : base.Shaded(tile < 0.36f ? 0.8f : 1);
        }
        case Family::Indian:
            if (Square(OffMiddle(30 * u)) + Square(OffMiddle(16 * v)) < 0.02f)
                return Lerp(base, style.trim, 0.8f);
            return base.Shaded(0.9f + 0.15f * std::sin(90 * u) * std::sin(50 * v));
        case Family::EastAsian:
            return base.Shaded(Fraction(8 * u) < 0.03f || Fraction(3 * v) < 0.04f ? 0.6f : 1);
        case Family::SoutheastAsian: {
            const float weave = Diamond(20 * u, 11 * v);
            if (weave < 0.22f) return Lerp(base, style.accent, 0.4f);
            return weave < 0.3f ? Lerp(base, style.trim, 0.35f) : base;
        }
        default: {
            const float course = 14 * v;
            const float block = 18 * u + 0.5f * (FloorToInt(course) % 2);
            const bool joint = Fraction(course) < 0.06f || Fraction(block) < 0.04f;
            return base.Shaded((joint ? 0.82f : 1) * (0.94f + 0.1f * CellHash(block, course)));
        }
    }
}

// A row of arched openings, one to each bay.
struct Arcade {
    int bays;
    float halfWidth;           // As a share of a bay.
    float spring;              // Where the arch begins.
    float bottom = FloorLine;  // Where the wall stands on the floor.
};

// Pixels to the edge of an opening, positive inside it.
float ArchEdge(const Sty& style, const Arcade& arcade, float u, float v) {
    if (v < arcade.bottom) return -1;
    const float bayPixels = static_cast<float>(TW) / arcade.bays;
    const float offCenter = bayPixels * OffMiddle(arcade.bays * u);
    const float half = bayPixels * arcade.halfWidth;
    if (v <= arcade.spring) return half - offCenter;

    const float out = Clamp01(offCenter / half);
    float rise = std::sqrt(1 - out * out);
    if (style.arch == Arch::Lintel) rise = 0.55f;
    if (style.arch == Arch::Pointed) rise = 1.35f * (1 - std::pow(out, 1.6f));
    if (style.arch == Arch::Scalloped) rise *= 0.9f + 0.1f * std::abs(std::cos(9 * out));
    return Min(half - offCenter, half * rise - TH * (v - arcade.spring));
}

Color Opening(const Sty& style, int bays, float u, float v) {
    if (style.shoji) {
        const bool bar = Fraction(9 * v) < 0.08f || Fraction(4 * bays * u) < 0.06f;
        return (bar ? style.wall2.Shaded(1.2f) : style.paper).Shaded(0.7f);
    }
    if (style.family == Family::EastAsian) {
        const bool bar = Near(Diamond(28 * u, 16 * v), 0.5f, 0.09f);
        return Lerp(style.wall2.Shaded(0.7f), style.trim, bar ? 0.8f : 0);
    }
    return Lerp(style.wall2, style.wall, 0.3f).Shaded(0.45f);
}

// A hall: its floor, and its wall pierced by an arcade.
Color Hall(const Sty& style, const Arcade& arcade, bool planks, bool carpet, float u, float v) {
    if (v < arcade.bottom) return Floor(style, planks, carpet, u, v, arcade.bottom);
    const float edge = ArchEdge(style, arcade, u, v);
    const float offCenter = OffMiddle(arcade.bays * u);
    Color color;
    if (edge > 0) {
        color = Add(Opening(style, arcade.bays, u, v), style.glow,
                    (1 - 1.4f * offCenter) * 0.25f * Clamp01(1.6f * v));
        color = Lerp(color, style.trim, edge < 2.2f ? 0.9f : 0);
    } else {
        color = Lerp(Wallpaper(style, u, v), style.trim, edge > -2.4f ? 0.7f : 0);
    }
    if (offCenter > 0.42f) color = color.Shaded(0.84f + (0.5f - offCenter) / 2);  // A pilaster.
    if (v <= 0.93f) return color;
    const Color cornice = Lerp(color, style.trim, 0.6f * SmoothEdge(0.93f, 0.97f, v));
    return style.family == Family::EastAsian ? Lerp(cornice, style.accent, 0.5f) : cornice;
}

// `board` counts the boards from the left.
Color Boards(const Sty& style, float board, float shade) {
    return Lerp(style.wall2, style.wall, 0.35f)
        .Shaded(shade * (Fraction(board) < 0.07f ? 0.7f : 1));
}

Color Shelves(const Sty& style, float u, float v) {
    constexpr std::array heights = {0.4f, 0.58f, 0.76f};
    const std::array wares = {style.accent,    style.trim,     C(230, 220, 196),
                              C(64, 120, 110), C(150, 70, 50), C(190, 150, 70)};
    for (int shelf = 0; shelf < Count(heights); ++shelf) {
        const float above = v - heights[shelf];
        if (Between(above, -0.012f, 0)) return style.wall2.Shaded(0.45f);
        const float slot = 26 * u + 3 * shelf;
        const float tall = 0.03f + 0.065f * CellHash(slot, shelf + 9);
        if (Between(above, 0, tall) && CellHash(slot, shelf + 1) > 0.25f &&
            OffMiddle(slot) < 0.38f) {
            const Color ware = wares[FloorToInt(5.99f * CellHash(slot, shelf + 4))];
            return ware.Shaded(0.85f * (above > tall - 0.012f ? 1.15f : 1));
        }
    }
    return Boards(style, 36 * u, 0.8f + 0.22f * CellHash(36 * u, 2));
}

Color Hearth(Color wall, float u, float v) {
    if (Near(u, 0.5f, 0.07f) && v < 0.46f) {
        wall = Lerp(C(255, 190, 60), C(130, 28, 10), SmoothEdge(FloorLine, 0.46f, v));
    } else if (Near(u, 0.5f, 0.1f) && v < 0.56f) {
        wall = C(110, 104, 98).Shaded(0.8f + 0.3f * CellHash(30 * u, 20 * v));
    }
    return Add(wall, C(255, 150, 60), 0.5f * Square(Glow(u, v, {0.5f, 0.32f}, 0.5f)));
}

Color NightWindow(const Sty& style, Color wall, float u, float v) {
    constexpr Arcade windows{.bays = 3, .halfWidth = 0.2f, .spring = 0.58f, .bottom = 0.4f};
    const float edge = ArchEdge(style, windows, u, v);
    if (v < windows.bottom || edge < -2.2f) return wall;
    if (edge <= 0) return style.trim.Shaded(0.85f);
    const bool mullion = OffMiddle(windows.bays * u) / windows.bays < 0.012f;
    if (edge < 2.4f || mullion) return style.trim.Shaded(0.8f);
    return Add(Add(C(18, 26, 52), C(30, 44, 60), SmoothEdge(0.4f, 0.8f, v)), style.glow, 0.1f);
}

Color TavernWall(const Sty& style, float u, float v) {
    // The posts of the frame, one of them before the hearth.
    if (OffMiddle(4 * u) > 0.485f) return style.wall2.Shaded(0.5f);
    if (Between(v, 0.86f, 0.96f)) return style.wall2.Shaded(0.45f);
    const Color wall = Boards(style, 40 * u, 0.82f + 0.2f * CellHash(40 * u, 1));
    return FloorToInt(3 * u) == 1 ? Hearth(wall, u, v) : NightWindow(style, wall, u, v);
}

Color Tavern(const Sty& style, float u, float v) {
    for (const auto& [place, top] : {std::pair{0.07f, 0.26f}, {0.17f, 0.23f}, {0.93f, 0.26f}}) {
        const float out = std::abs(u - place) / 0.045f;
        if (out >= 1 || v >= top) continue;
        const bool hoop = Fraction(20 * v) < 0.14f;
        const Color cask =
            hoop ? C(54, 47, 43) : Lerp(style.wall, style.wall2, 0.5f).Shaded(0.9f - 0.25f * out);
        return cask.Shaded(out > 0.96f * (1 - 0.12f * (1 - out)) ? 0.5f : 1);
    }
    Color color =
        v < FloorLine ? Floor(style, true, false, u, v, FloorLine) : TavernWall(style, u, v);
    for (const float lamp : {0.2f, 0.8f})
        color = Add(color, style.glow, 0.8f * Square(Glow(u, v, {lamp, 0.74f}, 0.17f)));
    return Add(color, C(255, 160, 70), 0.08f * Glow(u, v, {0.5f, 0.4f}, 0.6f));
}

// A rug on `floor`, widening towards the viewer.
Color Rug(const Sty& style, Color floor, float u, float v) {
    const float nearness = Nearness(v, FloorLine);
    if (v >= FloorLine || !Near(u, 0.5f, 0.04f + 0.18f * nearness)) return floor;
    const bool motif = Diamond(14 * u, 40 * (FloorLine - v)) < 0.4f;
    return Lerp(style.accent, style.trim, motif ? 0.7f : 0.2f).Shaded(0.6f + 0.5f * nearness);
}

Color CoffeeHouse(const Sty& style, float u, float v) {
    constexpr Arcade arcade{.bays = 4, .halfWidth = 0.3f, .spring = 0.52f};
    constexpr int lamps = 5;
    Color color = Hall(style, arcade, false, false, u, v);
    for (int index = 0; index < lamps; ++index) {
        const Vec2 lamp(0.1f + 0.2f * index, index % 2 == 0 ? 0.8f : 0.76f);
        if (v > lamp.y && Near(u, lamp.x, 0.0025f)) return style.trim.Shaded(0.6f);  // Its cord.
        color = Add(color, style.glow, 0.9f * Square(Glow(u, v, lamp, 0.16f)));
    }
    if (Between(v, FloorLine, 0.33f) && !Near(u, 0.5f, 0.16f)) {
        const Color cushion = Lerp(color, style.accent, 0.8f);
        return v > 0.3f ? Lerp(cushion, style.trim, 0.5f) : cushion;
    }
    return Rug(style, color, u, v);
}

}  // namespace

Color Floor(const Sty& style, bool planks, bool carpet, float u, float v, float line) {
    const float nearness = Nearness(v, line);
    const float withinRunner = 0.06f + 0.11f * nearness - std::abs(u - 0.5f);
    if (carpet && withinRunner > 0) {
        const bool border = withinRunner < 0.012f + 0.008f * nearness;
        return border ? style.trim.Shaded(0.9f) : style.accent.Shaded(0.7f + 0.3f * nearness);
    }
    const Vec2 point = OnFloor(u, nearness);
    float shade = 0.55f + 0.5f * nearness;
    if (planks) {
        const float board = 1.6f * point.x;
        if (Fraction(board) < 0.05f) shade *= 0.6f;  // A seam.
        return Lerp(style.floorA, style.floorB, 0.35f + 0.5f * CellHash(board, 3)).Shaded(shade);
    }
    const bool light = (FloorToInt(1.2f * point.y) + FloorToInt(point.x)) % 2 == 0;
    return (light ? style.floorA : style.floorB).Shaded(shade);
}

Color Shop(const Sty& style, float u, float v) {
    if (v < 0.15f) return Floor(style, true, false, u, v, FloorLine);
    if (v < 0.225f) return Lerp(style.wall2, style.wall, 0.4f).Shaded(0.75f);  // The counter.
    if (v < FloorLine) return style.trim.Shaded(0.85f);
    if (OffMiddle(3 * u) > 0.488f) return style.wall2.Shaded(0.5f);  // A post.
    float light = 0;
    for (const float lamp : {0.2f, 0.5f, 0.8f, 1.1f})
        light += 0.7f * Square(Glow(u, v, {lamp, 0.9f}, 0.2f));
    return Add(Shelves(style, u, v), style.glow, light);
}

Color Inn(const Sty& style, bool coffee, float u, float v) {
    return coffee || style.family == Family::Islamic ? CoffeeHouse(style, u, v)
                                                     : Tavern(style, u, v);
}

Color Palace(const Sty& style, float u, float v) {
    const Arcade arcade{
        .bays = style.family == Family::EastAsian ? 3 : 4, .halfWidth = 0.34f, .spring = 0.5f};
    Color color = Hall(style, arcade, false, true, u, v);
    const float offColumn = (0.5f - OffMiddle(arcade.bays * u)) / arcade.bays;
    if (offColumn < 0.02f && Between(v, 0.52f + 3 * offColumn, 0.92f)) {
        color = offColumn > 0.017f ? style.trim : style.accent.Shaded(0.95f);
    }
    color = Add(color, style.glow, 0.28f * Square(Glow(u, v, {0.5f, 0.5f}, 0.45f)));
    const bool dais = Between(v, FloorLine, 0.3f) && Near(u, 0.5f, 0.12f);
    return dais ? Lerp(color, style.trim, 0.6f) : color;
}

}  // namespace Korvane::BuildingArt
