// A ship's condition over the film, in the three overlay modes: a box of bars above her, a box of
// coloured figures, or bars laid on the ship herself in perspective, round the hull and up the
// mast, dimmed on the side turned away from the camera.
#include "battle/film/battle_film.h"
#include "battle/live/battle_overlay.h"
#include "battle/live/overlay_icons.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr Color CrewBlue{0.45f, 0.75f, 1, 1};
constexpr Color Canvas{0.92f, 0.86f, 0.66f, 1};
constexpr Color Track{0.12f, 0.12f, 0.12f, 0.9f};

// Towards white by 40 %.
Color Paler(const Color& c) {
    return {1 - 0.6f * (1 - c.r), 1 - 0.6f * (1 - c.g), 1 - 0.6f * (1 - c.b), c.a};
}

// A bar seen end on projects to almost a point. Below a length of 1 the direction is unreliable,
// and at 0 the division would fail, so the caller's fallback is used.
Vec2 Unit(Vec2 d, Vec2 fallback) {
    const float len = Length(d);
    return len < 1 ? fallback : d / len;
}

}  // namespace

void BattleOverlay::DrawBars(Vec2 anchor, float s, const RecShip& ship, const RecPose& pose) {
    const bool surrendered = IsSurrendered(&ship, pose);
    // The box stands on the anchor with a gap of 2s. Its width of 56s is used up by 2s margin, 34s
    // bars, 3s gap, 15s side glyph and 2s margin, so a change to one part means changing the box.
    const Rect box{anchor.x - 28 * s, anchor.y - 2 * s - 21.5f * s, 56 * s, 21.5f * s};
    if (UnderControls(box)) return;
    Gui::Fill(box, {0, 0, 0, surrendered ? 0.35f : 0.5f});
    Gui::Fill({box.x, box.y, box.width, 1.5f * s}, surrendered ? SurrGrey : TeamCol(ship.team));
    if (surrendered) DrawSurrenderedTag({anchor.x, box.y - 2 * s}, s);

    const float x = box.x + 2 * s;
    const float top = box.y + 3.5f * s;
    // Top to bottom: crew, rigging, hull. Only the hull bar changes colour with its value; the
    // other two keep theirs and show loss by length alone.
    const std::array<std::pair<double, Color>, 3> bars{
        std::pair{CrewFrac(ship, pose), CrewBlue},
        {RigFrac(ship, pose), Canvas},
        {HullFrac(ship, pose), Heat(HullFrac(ship, pose))}};
    for (int i = 0; i < 3; ++i) {
        const Rect track{x, top + static_cast<float>(i) * 6 * s, 34 * s, 4 * s};
        Gui::Fill(track, Track);
        const double f = bars[i].first;
        // At zero or below only the dark track remains. Values above 1 are cut so that the fill
        // can't run into the side glyph.
        if (f > 0)
            Gui::Fill({track.x, track.y, static_cast<float>(std::min(f, 1.0)) * track.width,
                       track.height},
                      bars[i].second);
    }

    // The four sides: port left, starboard right, bow on top, stern below.
    const Rect glyph{x + 34 * s + 3 * s, top, 15 * s, 16 * s};
    // Thickness of the four side strips. Each stops this far short of the corners, so neighbours
    // never overlap and their colours stay distinct.
    const float e = 3.5f * s;
    Gui::Fill(glyph.Inset(e + 0.5f * s), {0.25f, 0.25f, 0.25f, 0.8f});
    Gui::Fill({glyph.x, glyph.y + e, e, glyph.height - 2 * e}, Heat(SideFrac(ship, pose, 0)));
    Gui::Fill({glyph.Right() - e, glyph.y + e, e, glyph.height - 2 * e},
              Heat(SideFrac(ship, pose, 1)));
    Gui::Fill({glyph.x + e, glyph.y, glyph.width - 2 * e, e}, Heat(SideFrac(ship, pose, 2)));
    Gui::Fill({glyph.x + e, glyph.Bottom() - e, glyph.width - 2 * e, e},
              Heat(SideFrac(ship, pose, 3)));
}

void BattleOverlay::DrawNumbers(Vec2 anchor, float s, const RecShip& ship, const RecPose& pose) {
    const bool surrendered = IsSurrendered(&ship, pose);
    // The colours are written into the text as tags, which lets one label carry a different colour
    // for each figure.
    const auto hue = [](double f) { return Hex(Heat(f)); };
    const double crew = CrewFrac(ship, pose);
    const double rig = RigFrac(ship, pose);
    const double hull = HullFrac(ship, pose);
    std::string text = surrendered ? "<color=#C0C5CE><b>SURRENDERED</b></color>\n" : "";
    // Crew is shown as a head count but coloured by its fraction; rigging and hull are shown as
    // percentages.
    text += Format(
        "Crew <color={0}>{1}</color>  Rig <color={2}>{3}%</color>  Hull <color={4}>"
        "{5}%</color>\n",
        hue(crew), RoundToInt(pose.crew), hue(rig), Pct(rig), hue(hull), Pct(hull));
    const double side[4]{SideFrac(ship, pose, 0), SideFrac(ship, pose, 1), SideFrac(ship, pose, 2),
                         SideFrac(ship, pose, 3)};
    text += Format("Port <color={0}>{1}</color>  Stbd <color={2}>{3}</color>\n", hue(side[0]),
                   Pct(side[0]), hue(side[1]), Pct(side[1]));
    text += Format("Bow <color={0}>{1}</color>  Stern <color={2}>{3}</color>", hue(side[2]),
                   Pct(side[2]), hue(side[3]), Pct(side[3]));

    const int rounded = RoundToInt(10 * s);
    // The text never gets smaller than 9, though padding and gaps go on shrinking with s: at s =
    // 0.7 the rounded size of 7 is raised to 9.
    const TextStyle style = sNum(rounded < 10 ? 9.0f : static_cast<float>(rounded));
    // The box is built from the measured text, so measuring has to come before the test against
    // the controls.
    const Vec2 size = Gui::TextSize(text, style);
    const Rect box{anchor.x - (size.x + 6 * s) / 2, anchor.y - 2 * s - (size.y + 6 * s),
                   size.x + 6 * s, size.y + 6 * s};
    if (UnderControls(box)) return;
    Gui::Fill(box, {0, 0, 0, 0.55f});
    Gui::Fill({box.x, box.y, box.width, std::max(1.5f, 1.5f * s)},
              surrendered ? SurrGrey : TeamCol(ship.team));
    Gui::Label({box.x + 3 * s, box.y + 3 * s, size.x + 4, size.y + 2}, text, style, Colors::White);
}

void BattleOverlay::DrawShipMode(const Camera& camera, float u, const RecShip& ship,
                                 const RecPose& pose, Vec3 camPos) {
    const Vec2 size = Dims(ship);
    // Half the length and half the beam. The bar ends below are given in the ship's own frame: x
    // to starboard, y towards the bow, z upwards.
    const float l = size.x / 2;
    const float b = size.y / 2;
    if (IsSurrendered(&ship, pose)) {
        // A height of 38 clears the mast bar, which ends at 36 at most. The tag shrinks with
        // distance within limits: a depth of 400 gives 320 / 400 = 0.8 of u.
        const Projected tag = Proj(camera, pose, 0, 0, 38);
        if (tag.visible)
            DrawSurrenderedTag(tag.point, std::clamp(320 / tag.depth, 0.65f, 1.2f) * u);
    }
    // The camera in the ship's frame, so each side bar knows whether it faces the camera.
    const double h = Radians(pose.hdg);
    const double dx = camPos.x - pose.x;
    const double dy = camPos.y - pose.y;
    // Heading turns from +y towards +x: at 90 degrees a camera on the +x side gets a positive y
    // here, which means ahead of the bow.
    const Vec2 eye{static_cast<float>(std::cos(h) * dx - std::sin(h) * dy),
                   static_cast<float>(std::sin(h) * dx + std::cos(h) * dy)};

    const double crew = CrewFrac(ship, pose);
    const double hull = HullFrac(ship, pose);
    const double rig = RigFrac(ship, pose);
    // The four side bars pass an outward normal for the dimming and shrink towards their middle,
    // so a damaged side stays centred on its part of the hull.
    Bar(camera, pose, {-1.04f * b, 0.62f * l, 3.2f}, {-1.04f * b, -0.62f * l, 3.2f},
        SideFrac(ship, pose, 0), true, {-1, 0}, eye, u);
    Bar(camera, pose, {1.04f * b, 0.62f * l, 3.2f}, {1.04f * b, -0.62f * l, 3.2f},
        SideFrac(ship, pose, 1), true, {1, 0}, eye, u);
    Bar(camera, pose, {-0.55f * b, 0.98f * l, 3.6f}, {0.55f * b, 0.98f * l, 3.6f},
        SideFrac(ship, pose, 2), true, {0, 1}, eye, u);
    Bar(camera, pose, {-0.65f * b, -0.98f * l, 4.4f}, {0.65f * b, -0.98f * l, 4.4f},
        SideFrac(ship, pose, 3), true, {0, -1}, eye, u);
    // The mast bar follows the ship's length within limits: a length of 30 gives a top at 25.5.
    // Like the crew and hull bars it has a zero normal and is never dimmed.
    const BarOut mast =
        Bar(camera, pose, {0, 0.12f * l, 3.2f},
            {0, 0.12f * l, std::clamp(0.85f * size.x, 18.0f, 36.0f)}, rig, false, {0, 0}, eye, u);
    const BarOut crewBar = Bar(camera, pose, {-b / 2, -0.55f * l, 3.7f}, {-b / 2, 0.55f * l, 3.7f},
                               crew, false, {0, 0}, eye, u);
    const BarOut hullBar = Bar(camera, pose, {b / 2, -0.55f * l, 3.7f}, {b / 2, 0.55f * l, 3.7f},
                               hull, false, {0, 0}, eye, u);

    HudIcons::Icons();
    if (mast.drawn) {
        const float I = std::clamp(4 * u + 2.8f * mast.thick, 10 * u, 26 * u);
        const Vec2 dir = Unit(mast.b - mast.a, {0, -1});
        // The icon's centre lies 0.6 of its size beyond the bar's top, which leaves a small gap
        // between them.
        DrawIcon(HudIcons::Rig(), mast.b + 0.6f * I * dir, I, {0.95f, 0.88f, 0.66f, 0.95f});
    }
    if (crewBar.drawn && hullBar.drawn) {
        // Both icons share one size, at most 95 % of the distance between the bars' starts, so
        // that they don't overlap when the ship is far off or seen from the side. Below 8 both are
        // left out.
        const float side = std::min(
            std::clamp(4 * u + 2.8f * std::max(crewBar.thick, hullBar.thick), 10 * u, 26 * u),
            0.95f * Length(hullBar.a - crewBar.a));
        if (side >= 8) {
            const Vec2 crewDir = Unit(crewBar.b - crewBar.a, {1, 0});
            const Vec2 hullDir = Unit(hullBar.b - hullBar.a, {1, 0});
            DrawIcon(HudIcons::Crew(), crewBar.a - 0.6f * side * crewDir, side,
                     {0.58f, 0.82f, 1, 0.95f});
            DrawIcon(HudIcons::HullGlyph(), hullBar.a - 0.6f * side * hullDir, side,
                     Paler(Heat(hull)));
        }
    }
}

BattleOverlay::BarOut BattleOverlay::Bar(const Camera& camera, const RecPose& pose, Vec3 from,
                                         Vec3 to, double fraction, bool centred, Vec2 normal,
                                         Vec2 eye, float u) {
    const Projected a = Proj(camera, pose, from.x, from.y, from.z);
    const Projected b = Proj(camera, pose, to.x, to.y, to.z);
    // Both ends must be visible, as a half-projected line would point anywhere. The empty result
    // tells DrawShipMode to leave out the icon as well.
    if (!a.visible || !b.visible) return {};
    // Thickness falls with the mean depth of the two ends, but stays between 1.6u and 6u.
    const float thick = std::clamp(fovK * 0.8f / ((a.depth + b.depth) / 2), 1.6f * u, 6 * u);
    const Vec2 mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    // A negative product means the camera is on the inner side of this bar. For the port bar, with
    // normal (-1, 0), a camera far to starboard gives that, and the bar is drawn at 0.4 strength.
    const float facing =
        (normal.x != 0 || normal.y != 0) && Dot(eye - mid, normal) < 0 ? 0.4f : 1.0f;
    const BarOut out{.drawn = true, .a = a.point, .b = b.point, .thick = thick};
    // The dark line lies under the coloured one and is wider by at least 1 on each side, which
    // gives the bar an outline and shows the lost part.
    Line(a.point, b.point, 2 * std::max(1.0f, 0.6f * u) + thick, {0, 0, 0, 0.55f * facing});
    // A negative fraction is drawn as a thin grey line instead of a full or empty bar. The bar
    // still counts as drawn, so its icon appears.
    if (fraction < 0) {
        Line(a.point, b.point, 0.6f * thick, {0.55f, 0.55f, 0.55f, 0.5f * facing});
        return out;
    }
    if (fraction <= 0.001) return out;
    const float f = static_cast<float>(std::min(fraction, 1.0));
    const Color ink = Heat(fraction).WithAlpha(facing);
    // At a fraction of 0.5 a centred bar 100 long fills 25 to each side of its middle; the others
    // fill the first 50 from their start.
    if (centred) {
        const Vec2 m = (a.point + b.point) / 2.0f;
        Line(m + (a.point - m) * f, m + (b.point - m) * f, thick, ink);
    } else {
        Line(a.point, a.point + (b.point - a.point) * f, thick, ink);
    }
    return out;
}

}  // namespace Korvane::Battle::Director
