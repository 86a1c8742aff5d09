/*
 * Paints the buttons, cards, dialogs and bars of the skin, and looks at Glass on every call to
 * choose between GlassUi::Panel and the brass Draw. A button's colour is not painted as given:
 * KindOf sorts it by hue into one of five fixed palettes, and Tint or GlassTint turns that palette
 * into a body and a rim. GlassAlpha and Accent are read at the moment of drawing, so a window has
 * to set them before its calls and put them back after.
 */
#include "ui/kit/hud_style.h"

#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/glass.h"

#include <algorithm>

namespace Korvane::HudStyle {
namespace {

using GlassUi::Dp;

struct ButtonKind {
    Color brass;
    Color glass;
    bool bright = false;  // its rim is highlighted
};

constexpr ButtonKind GreyButton{{0.23f, 0.1725f, 0.1265f}, {0.07f, 0.12f, 0.2f}};
constexpr ButtonKind RedButton{{0.529f, 0.1265f, 0.161f}, {0.4f, 0.08f, 0.1f}};
constexpr ButtonKind GoldButton{{0.644f, 0.4485f, 0.1265f}, {0.52f, 0.38f, 0.12f}, true};
constexpr ButtonKind GreenButton{{0.092f, 0.3795f, 0.276f}, {0.05f, 0.3f, 0.2f}};
constexpr ButtonKind BlueButton{{0.207f, 0.1495f, 0.1035f}, {0.06f, 0.13f, 0.22f}};

constexpr float GlassFillAlpha = 0.85f;

// In turns. `range` is the strongest channel less the weakest.
float HueOf(const Color& color, float range) {
    // The range must not be zero; KindOf turns greys away before it calls this.
    const float strongest = std::max({color.r, color.g, color.b});
    // Only this branch can fall below zero, when blue exceeds green: (1, 0, 0.2) gives -0.033,
    // which wraps to 0.967. The test for hues above 0.92 in KindOf catches these crimsons.
    if (strongest == color.r) return Fraction((color.g - color.b) / range / 6);
    if (strongest == color.g) return (2 + (color.b - color.r) / range) / 6;
    return (4 + (color.r - color.g) / range) / 6;
}

const ButtonKind& KindOf(const Color& color) {
    const auto [weakest, strongest] = std::minmax({color.r, color.g, color.b});
    // The test for black comes first because the next one divides by the strongest channel. The
    // edge colour (0.4, 0.45, 0.6) has a saturation of 0.2 / 0.6 = 0.33, so it passes on, gets a
    // hue of 0.625 and ends as blue.
    if (strongest <= 0 || (strongest - weakest) / strongest < 0.2f) return GreyButton;
    const float hue = HueOf(color, strongest - weakest);
    if (hue < 0.04f || hue > 0.92f) return RedButton;
    if (hue < 0.19f) return GoldButton;
    return hue < 0.47f ? GreenButton : BlueButton;
}

Color Lit(const Color& color, float gain, float alpha) {
    // The added 0.04 lifts even a black channel, which a gain alone would leave black.
    const auto lift = [gain](float channel) { return Min(channel * gain + 0.04f, 1); };
    return {lift(color.r), lift(color.g), lift(color.b), alpha};
}

bool IsStandardEdge(const Color& edge) {
    // Each channel may be off by just under 0.04, and alpha is not compared.
    const Color off = edge - Color(0.4f, 0.45f, 0.6f);
    return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}) < 0.04f;
}

void BrassButton(const Rect& area, const Color& color, bool enabled, bool hover) {
    ButtonColors colors = Tint(color, enabled);
    if (enabled && hover) colors = {Lit(colors.body, 1.32f, 1), BrassHi};
    Draw(area, colors.body, colors.rim, enabled ? 0.65f : 0.2f);
}

void GlassButton(const Rect& area, const Color& color, bool enabled, bool hover) {
    ButtonColors colors = GlassTint(color, enabled);
    if (enabled && hover) colors = {Lit(colors.body, 1.35f, 0.92f), {1, 0.88f, 0.55f}};
    // From 1.4 times as wide as high the ends are full half circles; a squarer button gets corners
    // of at most 30% of its height.
    const bool pill = area.width >= 1.4f * area.height;
    const float radius = pill ? area.height / 2 : Min(10 * Dp(), 0.3f * area.height);
    // A window that lowers GlassAlpha to 0.3 still passes 0.85 here, so its buttons fade less than
    // the window asks.
    GlassUi::Panel(area, colors.body.Faded(Max(GlassAlpha, GlassFillAlpha)), colors.rim, radius,
                   enabled && area.height > 24 * Dp());
}

const TexturePtr& SoftPatch() {
    static const TexturePtr patch = Texture::Create(Canvas::BottomUp(16).Alpha([](Vec2 p) {
        // The half pixel taken off x makes columns 7 and 8 alike. They are what a border of 7
        // leaves in the middle of 16, so TextBack can stretch them without a visible ramp.
        const Vec2 out(Max(std::abs(p.x - 8) - 0.5f, 0), p.y - 8);
        return Smooth01((8 - Length(out)) / 5);
    }));
    return patch;
}

}  // namespace

Color RimC() {
    // The accent's own alpha only switches it on; the rim gets 0.92 in either case where an accent
    // is set.
    return Accent.a > 0.01f ? Accent.WithAlpha(0.92f) : GlassUi::Gold;
}

ButtonColors Tint(const Color& color, bool enabled) {
    if (!enabled) return {{0.18f, 0.16f, 0.14f, 0.92f}, BrassDim};
    const ButtonKind& kind = KindOf(color);
    return {kind.brass.WithAlpha(Clamp(color.a, 0.92f, 0.98f)), kind.bright ? BrassHi : Brass};
}

ButtonColors GlassTint(const Color& color, bool enabled) {
    if (!enabled) return {{0.1f, 0.12f, 0.16f, 0.62f}, {0.6f, 0.55f, 0.45f, 0.4f}};
    const ButtonKind& kind = KindOf(color);
    // The caller's alpha is not used here, unlike in Tint. An accent reaches the rim through RimC,
    // except on the gold kind.
    return {kind.glass.WithAlpha(GlassFillAlpha), kind.bright ? GlassUi::SelRim : RimC()};
}

void Button(const Rect& area, const Color& color, bool enabled, bool hover) {
    (Glass ? GlassButton : BrassButton)(area, color, enabled, hover);
}

void Plate(const Rect& area, float alpha, std::optional<Color> frame) {
    if (Glass) {
        GlassUi::Panel(area, GlassUi::Navy.WithAlpha(Min(alpha, GlassUi::CardA)),
                       frame.value_or(GlassUi::Gold).WithAlpha(0.85f),
                       Min(9 * Dp(), area.height / 2), false);
    } else {
        Draw(area, {0.11f, 0.08f, 0.06f, alpha}, frame.value_or(Bronze), 0.45f);
    }
}

void Card(const Rect& area, const Color& body, const Color& edge) {
    if (Glass) {
        // With GlassAlpha at 0.5 the glass card still uses 0.85, while the brass one below has no
        // such floor and drops to 0.45 for a body alpha of 0.9.
        const float alpha = Clamp(GlassAlpha, GlassFillAlpha, 1) * GlassUi::CardA;
        GlassUi::Panel(area, Lerp(GlassUi::Navy, body, 0.3f).WithAlpha(alpha),
                       IsStandardEdge(edge) ? RimC().WithAlpha(0.8f) : edge,
                       Min(10 * Dp(), Min(area.width, area.height) / 4));
    } else {
        Draw(area, body.Shaded(1.16f).WithAlpha(Max(body.a, 0.9f) * GlassAlpha),
             IsStandardEdge(edge) ? Color(0.62f, 0.5f, 0.28f, 0.72f) : edge, 0.3f);
    }
}

void Dialog(const Rect& area) {
    if (Glass) {
        GlassUi::Panel(area, GlassUi::Navy.WithAlpha(0.92f), RimC(), 12 * Dp());
    } else {
        Draw(area, {0.08f, 0.13f, 0.22f, 0.99f}, BrassHi, 0.35f);
    }
}

void Header(const Rect& bar, bool divider) {
    Gui::Fill(bar, Glass ? Color(0.04f, 0.08f, 0.15f, 0.72f) : Color(0.08f, 0.12f, 0.2f));
    Overlay(bar, 0, Glass ? 0.25f : 0.5f);
    if (divider) Divider(bar.Bottom(), bar.width, bar.x);
}

void Divider(float yBottom, float width, float x) {
    // The line ends at yBottom and grows upwards, with a dark row of one pixel above it, so it
    // takes thickness + 1 pixels in all.
    const float thickness = Glass ? Max(Round(0.9f * Dp()), 1) : Max(1.2f * GameUI::U(), 2);
    const float top = yBottom - thickness;
    Gui::Fill({x, top - 1, width, 1}, Colors::Black.WithAlpha(Glass ? 0.35f : 0.55f));
    Gui::Fill({x, top, width, thickness}, Glass ? RimC().WithAlpha(0.85f) : Brass);
    // This must follow the brass fill, whose top row it brightens; brass is at least 2 thick, so
    // plain metal remains below.
    if (!Glass) Gui::Fill({x, top, width, 1}, {1, 0.9f, 0.6f, 0.35f});
}

void Backdrop(const Rect& area, const Color& flat) {
    // Only a nearly opaque colour is thinned to let the world through; one that is already
    // translucent keeps its alpha.
    Gui::Fill(area, Glass && flat.a > 0.9f ? flat.WithAlpha(GlassUi::BackdropA) : flat);
    Overlay(area, 0, Glass ? 0.18f : 0.28f);
}

void TextBack(const Rect& area, float alpha) {
    Gui::NineSlice(area, SoftPatch(), 7, {0.02f, 0.04f, 0.08f, alpha});
}

}  // namespace Korvane::HudStyle
