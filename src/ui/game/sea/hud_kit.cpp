/*
 * Paints the HUD's pictures from formulas and keeps them as textures. Each painter maps a pixel to
 * a colour or an alpha, with y running up, and the texture getters run it on first use and hand
 * out a reference to a static. The helpers at the end draw those pictures, or the skin's plates
 * and icons, in GUI space.
 */
#include "ui/game/sea/hud_kit.h"

#include "core/scope.h"
#include "engine/gui/paint.h"
#include "engine/scene/time.h"
#include "model/port_data.h"
#include "ui/game/icons.h"
#include "ui/game/palette.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/canvas.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/shapes.h"

#include <array>

namespace Korvane::GameUI {
namespace {

constexpr int IconSide = 96;
constexpr float IconMiddle = 47.5f;
constexpr Color Steel{0.86f, 0.89f, 0.96f};

// One colour to a pixel: these are drawn small, and their edges are the shapes' own.
TexturePtr PaintIcon(const std::function<Color(Vec2)>& colorAt) {
    return IconTexture(Canvas::Indexed(IconSide).Paint(colorAt, 1));
}

// A soft disc with a hole of `hole` of its radius, none at 0; its edges are a pixel wide.
TexturePtr Disc(int side, float hole) {
    // Working in shares of the radius and multiplying back by it makes each edge fade over one
    // pixel, whatever the texture's size.
    const float radius = side / 2.0f - 1;
    return IconTexture(Canvas::Indexed(side).Alpha([=](Vec2 p) {
        const float reach = Distance(p, Vec2((side - 1) / 2.0f)) / radius;
        const float alpha = Clamp01(radius * (1 - reach));
        return hole > 0 ? alpha * Clamp01(radius * (reach - hole)) : alpha;
    }));
}

Color WheelAt(Vec2 p) {
    constexpr Color Wood{0.62f, 0.40f, 0.18f};
    constexpr Color Dark{0.25f, 0.14f, 0.06f};
    constexpr Color Gilt{0.95f, 0.78f, 0.30f};
    const Vec2 fromHub = p - Vec2(95.5f);
    const float radius = Length(fromHub);
    const float fromSpoke =
        radius * std::abs(std::remainder(std::atan2(fromHub.y, fromHub.x), Pi / 4));
    const auto painted = [&](const Color& color) { return color.WithAlpha(Clamp01(95 - radius)); };

    if (radius < 15) return painted(radius < 11 ? Gilt : Dark);
    if (radius < 56 && fromSpoke < 4.5f) return painted(Wood);
    if (radius > 54 && radius < 70) return painted(radius > 66 || radius < 58 ? Dark : Wood);
    if (radius > 70 && radius < 94 && fromSpoke < 6.5f) return painted(radius > 88 ? Gilt : Wood);
    return Colors::Clear;
}

Color AnchorAt(Vec2 p) {
    const float side = std::abs(p.x - IconMiddle);
    const bool ring = Shapes::Ring(p, {IconMiddle, 83}, 6.1f, 3.8f) < 0;
    const bool shank = side < 3 && p.y > 16.5f && p.y < 76.5f;
    // The cut at y 47 leaves only the lower half of a ring.
    const bool arms = p.y < 47 && Shapes::Ring(p, {IconMiddle, 46}, 28.75f, 5.5f) < 0;
    const bool stock = side <= 18 && p.y > 61.5f && p.y < 67.5f;
    // The flukes sit 28.8 pixels to either side and narrow upwards, from a half-width of 7.8 at y
    // 46 to 0.8 at y 59.
    const bool flukes =
        p.y > 45.5f && p.y < 59.5f && std::abs(side - 28.8f) < (1 - (p.y - 46) / 13) * 7 + 0.8f;
    return ring || shank || arms || stock || flukes ? Steel : Colors::Clear;
}

// The sails are set from the bottom up.
Color RigAt(Vec2 p, int sailsSet) {
    constexpr Color Wood{0.72f, 0.50f, 0.26f};
    constexpr Color SetSail{0.97f, 0.96f, 0.90f};
    constexpr Color Furled{0.80f, 0.78f, 0.70f};
    const float side = std::abs(p.x - IconMiddle);
    for (int yard = 0; yard < 3; ++yard) {
        // The yards lie at y 44.5, 66.5 and 88.5, each shorter than the one below. A set sail
        // hangs 20 pixels under its yard, less than the 22 between yards, so it stops short of the
        // next one. Sails are tested before the mast and so cover it.
        const float below = 44.5f + 22 * yard - p.y;
        const float reach = 30.0f - 6 * yard;
        if (below < 0) continue;
        if (below < 2 && side <= reach + 3) return Wood;
        if (yard < sailsSet && below < 20 && side <= reach) return SetSail;
        if (below < 5 && side <= 0.85f * reach) return Furled;
    }
    // Slopes the hull's ends inwards towards the keel, by 0.3 pixels at its top and 8.7 at its
    // bottom.
    const float taper = 0.6f * (21 - p.y);
    const bool hull = p.y > 6.5f && p.y < 20.5f && p.x >= 12 + taper && p.x <= 84 - taper;
    const bool mast = p.y > 19.5f && p.y < 90.5f && side < 2;
    return hull || mast ? Wood : Colors::Clear;
}

Color OarsAt(Vec2 p) {
    for (const float lean : {-45.0f, 45.0f}) {
        // Turning the point instead of the oar lets one upright shape serve for both crossed oars.
        const Vec2 onOar = Rotated(p - Vec2(IconMiddle), lean);
        const bool blade = std::abs(onOar.x) < (1 - Square((onOar.y - 31) / 11)) * 8.5f;
        const bool shaft = onOar.y > -40 && onOar.y < 36 && std::abs(onOar.x) < 2.6f;
        if (blade || shaft) return Steel;
    }
    return Colors::Clear;
}

// Distance to a segment. Clamping the share makes points past an end measure to that end, which
// rounds the strokes. The two ends must differ, or the division is by zero.
float SegDist(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float share = Clamp01(Dot(p - a, along) / Dot(along, along));
    return Distance(p, a + share * along);
}

// Taking the nearer of two strokes joins them at the apex. Alpha is full up to 5.5 pixels from the
// line and gone at 6.5.
TexturePtr PaintChevron(float apexY, float endsY) {
    return IconTexture(Canvas::Indexed(IconSide).Alpha([=](Vec2 p) {
        const Vec2 apex{IconMiddle, apexY};
        return Clamp01(6.5f -
                       Min(SegDist(p, apex, {16.5f, endsY}), SegDist(p, apex, {78.5f, endsY})));
    }));
}

}  // namespace

const TexturePtr& WheelTex() {
    static const TexturePtr wheel = IconTexture(Canvas::Indexed(192).Paint(WheelAt, 1));
    return wheel;
}

const TexturePtr& OarTex() {
    static const TexturePtr oars = PaintIcon(OarsAt);
    return oars;
}

// Each icon is painted when its step is first asked for. Steps run from 0 to 3; at() throws for
// others.
const TexturePtr& ThrTex(int step) {
    static std::array<TexturePtr, 4> icons;
    TexturePtr& icon = icons.at(step);
    if (!icon) icon = PaintIcon([=](Vec2 p) { return step == 0 ? AnchorAt(p) : RigAt(p, step); });
    return icon;
}

const TexturePtr& RingTex() {
    static const TexturePtr ring = Disc(32, 0.35f);
    return ring;
}

const TexturePtr& WxRing() {
    static const TexturePtr ring = Disc(96, 0.9f);
    return ring;
}

const TexturePtr& ArrowTex() {
    // Its base along the top row, its tip at the foot.
    static const TexturePtr arrow = IconTexture(Canvas::Indexed(32).Alpha(
        [](Vec2 p) { return Clamp01(p.y / 31 * 15 - std::abs(p.x - 15.5f) + 0.5f); }));
    return arrow;
}

const TexturePtr& StepArrowTex(bool up) {
    static const TexturePtr upwards = PaintChevron(70, 36);
    static const TexturePtr downwards = PaintChevron(26, 60);
    return up ? upwards : downwards;
}

const TexturePtr& FleetArrowTex() {
    // The point at y 15.36 lies above the two tail corners at y 3 and so cuts the notch.
    static const TexturePtr dart = IconTexture(Canvas::BottomUp(64).Shape([](Vec2 p) {
        return Shapes::Polygon(p, {{32, 61}, {8.96f, 3}, {32, 15.36f}, {55.04f, 3}});
    }));
    return dart;
}

// Keeps a single texture, so callers alternating between sizes repaint it each time, and a
// reference held from an earlier call then shows the new ring. Sizes are compared in quarter
// pixels: 30 outer and 2 thick give 8 + 64 * 120 = 7688. Thicknesses under about 16 pixels cannot
// run into the part of the key for the radius.
const TexturePtr& RingThin(float outerPx, float thicknessPx) {
    static TexturePtr rimTx;
    static int rimKey = 0;
    const int key = RoundToInt(4 * thicknessPx) + 64 * RoundToInt(4 * outerPx);
    if (!rimTx || key != rimKey) {
        rimKey = key;
        rimTx = Disc(Clamp(RoundToInt(2 * outerPx), 64, 512), 1 - thicknessPx / Max(outerPx, 4));
    }
    return rimTx;
}

void Icon(const TexturePtr& texture, Vec2 centre, float size, const Color& tint) {
    Gui::Picture(Rect::Centered(centre, size, size), texture, tint);
}

const TexturePtr& DotTex() {
    static const TexturePtr dot = Disc(32, 0);
    return dot;
}

void DrawDot(Vec2 centre, float size, const Color& color) {
    Icon(DotTex(), centre, size, color);
}

void ChipPlate(const Rect& area, float alpha, std::optional<Color> edge, const PlainPlate& plain) {
    if (StyledHud) return HudStyle::Plate(area, alpha, edge);
    Fill(area, plain.fill);
    Frame(area, plain.frame, Max(U(), 1));
}

float ChipIcon(const Rect& plate, HudStyle::IconKind kind, float margin, float side,
               const Color& color) {
    const Rect icon{plate.x + margin, plate.Center().y - side / 2, side, side};
    // The shadow goes first, so that the icon covers it.
    HudStyle::DrawIcon(icon.Moved(1, 1.5f), kind, Colors::Black.WithAlpha(0.55f));
    HudStyle::DrawIcon(icon, kind, color);
    return icon.Right();
}

void ChipText(const Rect& area, std::string_view text, float dp, const Color& color) {
    const ScopedValue oneLine(wordWrap, false);
    Text(area, text, dp, color, Anchor::MiddleLeft, true);
}

// The phase comes from the id's length and first byte: five characters starting with "A" give 185
// + 65 = 250, so 50, or about 3.3 radians. Ports alike in both pulse together.
float Blink(const PortData& port, float speed) {
    const int phase = (Count(port.id) * 37 + static_cast<unsigned char>(port.id[0])) % 100;
    const double wave = std::sin(Time::UnscaledNow() * speed + phase / 15.0);
    return static_cast<float>(wave * 0.5 + 0.5) * 0.55f + 0.45f;
}

}  // namespace Korvane::GameUI
