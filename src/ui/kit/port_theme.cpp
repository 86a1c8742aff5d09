/*
 * Gives port windows their colours and patterns by culture and building. ThemeFor finds the
 * culture's group, takes its row of Looks and mixes in the building's tint; the Themed functions
 * then lay plain fills and tinted pattern tiles over each other. Pattern paints a group's texture
 * on first use and keeps it. The value of Group indexes both the looks and the textures, so the
 * enum and the table must change together.
 */
#include "ui/kit/port_theme.h"

#include "core/noise.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"

#include <algorithm>
#include <array>

namespace Korvane::HudStyle {
namespace {

// Each pattern gives its opacity within one tile of 0 to 1.

float DiamondAndGrid(Vec2 p) {
    // Adding the two distances from the centre gives diamonds: a solid one up to 0.08 and a ring
    // around 0.32. The grid line is drawn on two edges only, since the neighbouring tiles supply
    // the other two.
    const Vec2 out = glm::abs(p - 0.5f);
    const float diamond = out.x + out.y;
    const bool cross = Min(out.x, out.y) < 0.02f && Max(out.x, out.y) < 0.45f;
    return diamond < 0.08f || std::abs(diamond - 0.32f) < 0.035f || cross || Min(p.x, p.y) < 0.02f;
}

float PlanksAndNails(Vec2 p) {
    // Four planks to a tile, each with four nails. Elsewhere a faint grain shows, with noise ten
    // times finer across the planks than along them.
    const bool seam = std::fmod(p.y, 0.25f) < 0.02f;
    const bool nail =
        std::abs(Fraction(4 * p.y) - 0.6f) < 0.07f && std::abs(Fraction(4 * p.x) - 0.5f) < 0.07f;
    return seam || nail ? 1 : 0.25f * PerlinNoise(3 * p.x, 30 * p.y);
}

float Rosette(Vec2 p) {
    const Vec2 out = p - 0.5f;
    const float radius = Length(out);
    // Eight petals, as the radius swings between 0.22 and 0.38 eight times in a turn. The outer
    // circle at 0.45 stays inside the tile.
    const float petals = 0.3f + 0.08f * std::cos(8 * std::atan2(out.y, out.x));
    return radius < 0.05f || std::abs(radius - petals) < 0.03f || std::abs(radius - 0.45f) < 0.015f;
}

float Lattice(Vec2 p) {
    // One tile up shifts the diagonals by 2 periods and one tile across by 4; whole numbers are
    // needed for the lines to meet at the seams.
    return std::abs(p.y - 0.5f) < 0.015f || std::abs(Fraction(4 * (p.y / 2 + p.x)) - 0.5f) < 0.04f;
}

struct GroupLook {
    std::array<std::string_view, 7> cultures;
    Color rim;
    Color band;
    Color back;
    float (*pattern)(Vec2);
};

// In the order of Group.
constexpr std::array<GroupLook, 4> Looks{{
    {{}, {0.96f, 0.8f, 0.36f}, {0.16f, 0.36f, 0.72f}, {0.05f, 0.11f, 0.24f}, DiamondAndGrid},
    {{"dutch", "hanse", "danish", "french", "german", "english", "swedish"},
     {0.86f, 0.68f, 0.34f},
     {0.42f, 0.28f, 0.15f},
     {0.2f, 0.13f, 0.07f},
     PlanksAndNails},
    {{"arab", "indian", "african", "ottoman", "persian"},
     {0.98f, 0.8f, 0.32f},
     {0.1f, 0.55f, 0.58f},
     {0.04f, 0.2f, 0.22f},
     Rosette},
    {{"korean", "chinese", "japanese", "southeast_asian"},
     {0.96f, 0.78f, 0.3f},
     {0.08f, 0.05f, 0.05f},
     {0.22f, 0.03f, 0.03f},
     Lattice},
}};

constexpr std::pair<std::string_view, Color> BuildingTints[] = {
    {"market", {0.36f, 0.28f, 0.16f}}, {"tavern", {0.36f, 0.2f, 0.05f}},
    {"coffee", {0.36f, 0.2f, 0.05f}},  {"yard", {0.1f, 0.2f, 0.3f}},
    {"pier", {0.03f, 0.09f, 0.22f}},   {"palace", {0.3f, 0.04f, 0.07f}},
};
constexpr Color PalaceRim{1, 0.84f, 0.36f};

void Tile(const Rect& area, Group group, float tileSize, const Color& tint) {
    // The texture coordinates run past 1 and rely on the Repeat wrap set in Pattern: 320 by 180
    // pixels with tiles of 20 shows 16 by 9 of them.
    Gui::PicturePart(area, Pattern(group), {0, 0, area.width / tileSize, area.height / tileSize},
                     tint);
}

Rect BottomStrip(const Rect& area, float height) {
    return {area.x, area.Bottom() - height, area.width, height};
}

// The pattern's tile behind a window.
float BackdropTile(const Rect& full) {
    // A ninth of the short side: 120 pixels for 1080, which makes the frieze 60 high.
    return Max(Min(full.width, full.height) / 9, 32);
}

}  // namespace

Group CultureGroup(std::string_view culture) {
    // The unused places of each list are empty, so the first group takes an empty name.
    for (size_t group = 0; group < Looks.size(); ++group) {
        if (std::ranges::count(Looks[group].cultures, culture) > 0) return Group(group);
    }
    // A name that is in no list gets the southern look.
    return Group::Southern;
}

PortTheme ThemeFor(std::string_view culture, std::string_view building) {
    const Group group = CultureGroup(culture);
    const GroupLook& look = Looks[static_cast<size_t>(group)];
    Color back = look.back;
    for (const auto& [name, tint] : BuildingTints) {
        // Only the background moves, 55% of the way to the building's tint; an unlisted building
        // keeps the culture's own colour.
        if (name == building) back = Lerp(back, tint, 0.55f);
    }
    const Color rim = building == "palace" ? PalaceRim : look.rim;
    return {group, back, rim, look.band, Lerp(rim, Colors::White, 0.25f)};
}

const TexturePtr& Pattern(Group group) {
    static std::array<TexturePtr, Looks.size()> patterns;
    const auto index = static_cast<size_t>(group);
    if (!patterns[index]) {
        const auto colorAt = [&](Vec2 p) {
            // White with the pattern as its alpha, so one texture serves any tint that Tile is
            // given.
            return Colors::White.WithAlpha(Looks[index].pattern(p));
        };
        patterns[index] = Texture::Create(Canvas::Unit(64, 64).Paint(colorAt),
                                          {.wrapU = Wrap::Repeat, .wrapV = Wrap::Repeat});
    }
    return patterns[index];
}

float FriezeHeight(const Rect& full) {
    // ThemedBackdrop takes its strip's height from here too, so a caller that lays out around the
    // frieze agrees with what is drawn.
    return Round(BackdropTile(full) / 2);
}

void ThemedBackdrop(const Rect& full, const PortTheme& theme, float alpha) {
    const float tileSize = BackdropTile(full);
    // The order matters, as each layer covers the one before. Only the two fills follow `alpha`;
    // the patterns have fixed opacities.
    Gui::Fill(full, theme.back.WithAlpha(alpha));
    Tile(full, theme.culture, tileSize, theme.band.WithAlpha(0.1f));

    const Rect frieze = BottomStrip(full, FriezeHeight(full));
    Gui::Fill(frieze, theme.band.WithAlpha(alpha * 0.55f));
    // A tile as large as the strip is high gives exactly one row of the pattern.
    Tile(frieze, theme.culture, frieze.height, theme.rim.WithAlpha(0.65f));
}

void ThemedHeader(const Rect& bar, const PortTheme& theme) {
    Gui::Fill(bar, theme.back.Shaded(0.75f).WithAlpha(0.92f));
    Tile(bar, theme.culture, Max(0.9f * bar.height, 16), theme.band.WithAlpha(0.35f));
    // The rim line comes last, over the pattern. It is 3.5% of the bar's height, so 2 pixels for
    // 60, and at least 1 so that a low bar keeps it.
    Gui::Fill(BottomStrip(bar, Max(Round(0.035f * bar.height), 1)), theme.rim.WithAlpha(0.95f));
}

}  // namespace Korvane::HudStyle
