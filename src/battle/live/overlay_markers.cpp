// The marks over the ships and fleets: the pass that puts a status overlay over every ship afloat,
// the heading arrowheads of the drill's top view, a badge over each fleet with its role and
// orders (the enemy's hidden until the server reveals them), brackets on the targeted fleet and
// a reticle on the focused ship.
#include "battle/film/battle_film.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "battle/live/overlay_icons.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "ui/kit/glass.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr Color OwnFill{0.05f, 0.11f, 0.26f, 0.86f};
constexpr Color OwnRim{0.95f, 0.80f, 0.35f, 0.95f};
constexpr Color FoeFill{0.28f, 0.04f, 0.06f, 0.88f};
constexpr Color FoeRim{1, 0.62f, 0.22f, 0.95f};
constexpr Color TargetGold{1, 0.78f, 0.22f, 0.97f};
constexpr Color Shadow{0, 0, 0, 0.6f};

// The margin keeps a mark whose anchor is slightly past the edge, since part of it may still show.
bool OffScreen(Vec2 p, float margin) {
    return p.x < -margin || p.y < -margin || p.x > BattleOverlay::W() + margin ||
           p.y > BattleOverlay::H() + margin;
}

}  // namespace

// The anchor is the middle of the tag's lower edge, so the tag stands above it.
void BattleOverlay::DrawSurrenderedTag(Vec2 anchor, float s) {
    const std::string_view text = "<b>SURRENDERED</b>";
    // The text shrinks with the scale but not below 9: at s = 0.8, 7.6 rounds to 8 and is raised
    // to 9.
    const TextStyle style = sNum(std::max(9.0f, static_cast<float>(RoundToInt(9.5f * s))));
    const Vec2 size = Gui::TextSize(text, style);
    const Rect box{anchor.x - (size.x + 8 * s) / 2, anchor.y - (size.y + 3 * s), size.x + 8 * s,
                   size.y + 3 * s};
    Gui::Fill(box, {0.16f, 0.17f, 0.20f, 0.82f});
    Gui::Fill({box.x, box.y, box.width, std::max(1.2f, 1.2f * s)}, SurrGrey);
    Gui::Label({box.x + 4 * s, box.y + 1.5f * s, size.x, size.y}, text, style,
               {0.84f, 0.86f, 0.90f, 1});
}

void BattleOverlay::DrawShips(const Camera& camera, float u) {
    // Screen units covered by a unit length at depth 1, so a length L at depth d spans about fovK
    // * L / d. A height of 1080 and a field of 60 degrees give about 935. The floor of 5 degrees
    // keeps the divisor away from zero.
    fovK = BattleOverlay::H() * 0.5f / std::tan(std::max(camera.fieldOfView, 5.0f) * DegToRad / 2);
    const int mode = OverlayMode();
    const double t = NowT();
    const bool top = BattleFilm::TopView && DrillMode();
    const Vec3 eye = camera.Object().Position();
    for (const RecShip& ship : rec->ships) {
        const RecPose pose = rec->PoseAt(ship.id, t);
        if (!Afloat(pose)) continue;
        const Projected at = Proj(camera, pose, 0, 0, mode == 3 ? 3.0f : 38.0f);
        if (!at.visible) continue;
        // The top view looks from far off and gets the longest reach, whatever the mode. In mode 3
        // the projected point serves just for this culling, as DrawShipMode is handed the pose.
        const float far = top ? 4200.0f : mode == 3 ? 900.0f : 1800.0f;
        if (at.depth > far || OffScreen(at.point, 150)) continue;
        // Marks shrink with distance within limits: natural size at a depth of 320, 1.2 times
        // nearer than about 267, and 0.65 beyond about 492.
        const float k = std::clamp(320 / at.depth, 0.65f, 1.2f);
        if (mode == 1) {
            DrawBars(at.point, k * u, ship, pose);
        } else if (mode == 2) {
            DrawNumbers(at.point, k * u, ship, pose);
        } else if (mode == 3) {
            DrawShipMode(camera, u, ship, pose, eye);
        }
    }
}

void BattleOverlay::DrawTopMarkers(const Camera& camera, float u) {
    const double t = NowT();
    for (const RecShip& ship : rec->ships) {
        const RecPose pose = rec->PoseAt(ship.id, t);
        if (!Afloat(pose)) continue;
        const Projected a = Proj(camera, pose, 0, 0, 0);
        // A second point 60 ahead of the ship. The difference on the screen gives the heading as
        // seen, with the camera's own turn already in it.
        const Projected b = Proj(camera, pose, 0, 60, 0);
        if (!a.visible || !b.visible) continue;
        Vec2 d = b.point - a.point;
        // Both points can fall on the same spot, which gives no direction, so a fixed one is used.
        if (Dot(d, d) < 1e-4f) d = {0, 1};
        const float len = Length(d);
        d = len > 1e-5f ? d / len : Vec2(0);
        const Vec2 p{-d.y, d.x};
        // With u = 1 the tip is 10 ahead of the ship, the barbs 7 behind it and 6.5 to either
        // side, and the notch 2 behind.
        const float L = 10 * u;
        const Vec2 tip = a.point + L * d;
        const Vec2 base = a.point - 0.7f * L * d;
        const Vec2 c0 = base + 6.5f * u * p;
        const Vec2 c1 = base - 6.5f * u * p;
        const Vec2 notch = a.point - 0.2f * L * d;
        const Color colour = IsSurrendered(&ship, pose) ? SurrGrey : TeamCol(ship.team);
        // The whole outline is drawn dark and wide first and then in colour, so no dark stroke
        // covers a coloured one where they meet.
        for (const auto& [width, ink] :
             {std::pair{4.2f * u, Color{0, 0, 0, 0.8f}}, std::pair{2.2f * u, colour}}) {
            Line(tip, c0, width, ink);
            Line(tip, c1, width, ink);
            Line(c0, notch, width, ink);
            Line(c1, notch, width, ink);
        }
    }
}

// Puts a badge above its anchor and moves it up past those already placed. The result depends on
// the order of the calls, as each box is added to `placed` for the next.
Rect BattleOverlay::PlaceBadge(Vec2 anchor, Vec2 size, std::vector<Rect>& placed, float dp,
                               float left, float right, float top) {
    const float lo = left + 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the badge is wider than the space. It then starts at the left edge.
    const float x = std::clamp(anchor.x - size.x / 2, lo, std::max(lo, right - size.x - 2));
    float y = anchor.y - size.y - 10 * dp;
    // The number of moves is limited, so a crowded screen cannot hold the loop.
    for (int moves = 0; moves < 8; ++moves) {
        const Rect grown{x - 2 * dp, y - 2 * dp, size.x + 4 * dp, size.y + 4 * dp};
        const auto under =
            std::ranges::find_if(placed, [&](const Rect& r) { return r.Overlaps(grown); });
        if (under == placed.end()) break;
        y = under->y - 2 * dp - size.y;
    }
    // Comes after the moves, so staying below the top edge takes precedence over keeping clear of
    // other badges.
    y = std::max(y, std::max(2.0f, top + 2));
    const Rect box{x, y, size.x, size.y};
    placed.push_back(box);
    return box;
}

// Works in three steps: find an anchor for each fleet in view, sort by height on the screen, then
// place and draw. Nothing is drawn while there is no fleet information for this time.
void BattleOverlay::DrawFleetBadges(const Camera& camera) {
    const double t = NowT();
    const RecFleetSet* set = rec->FinfoAt(t);
    if (!set) return;
    const double age = std::max(0.0, t - set->t0);
    const bool drill = DrillMode();
    const bool top = drill && BattleFilm::TopView;
    // The jobs point into the fleet list of this moment, so they are rebuilt at each call and must
    // not be used after it.
    badgeJobs.clear();
    badgePlaced.clear();

    for (const RecFleetInfo& fleet : set->list) {
        int count = 0;
        double sx = 0;
        double sy = 0;
        std::optional<RecPose> flag;
        for (const RecShip& ship : rec->ships) {
            if (ship.team != fleet.team || ship.fleet != fleet.fleet) continue;
            const RecPose pose = rec->PoseAt(ship.id, t);
            if (!Afloat(pose)) continue;
            ++count;
            sx += pose.x;
            sy += pose.y;
            if (ship.id == fleet.flag) flag = pose;
        }
        // A fleet with no ship afloat gets no badge, which also keeps the mean below from dividing
        // by zero.
        if (count == 0) continue;
        RecPose anchor;
        // The badge follows the flagship while she is afloat, and otherwise the middle of the
        // ships that are left.
        if (flag) {
            anchor = *flag;
        } else {
            anchor.x = sx / count;
            anchor.y = sy / count;
        }
        const Projected at = Proj(camera, anchor, 0, 0, top ? 0.0f : 70.0f);
        if (!at.visible || at.depth > (top ? 4200.0f : 2400.0f) || OffScreen(at.point, 80))
            continue;
        badgeJobs.push_back({.sc = at.point, .fi = &fleet});
    }
    // The highest badge is placed first and the lower ones give way to it. The stable sort keeps
    // fleets at equal heights in list order, so they don't change places between frames.
    std::ranges::stable_sort(badgeJobs, {}, [](const BadgeJob& job) { return job.sc.y; });

    const float dp = GlassUi::Dp();
    const float I = (BattleOverlay::H() > BattleOverlay::W() ? 17 : 22) * dp;
    const float step = I + 3 * dp;
    const Rect safe = Screen::SafeArea();  // y runs up
    const float left = std::max(0.0f, safe.x);
    const float right = std::min(BattleOverlay::W(), safe.Right());
    // The safe area counts y upward and the overlay downward, so its Bottom() is the upper edge
    // here. With a height of 1000 and a Bottom() of 950, the inset is 50.
    const float topInset = BattleOverlay::H() - safe.Bottom();
    for (BadgeJob& job : badgeJobs) {
        const RecFleetInfo& fi = *job.fi;
        const bool own = fi.team == PlayerTeam;
        // Role, primary order, execution and range for the player's fleets. The range is left out
        // for the enemy.
        const int slots = own ? 4 : 3;
        const bool delayText = drill && !own && fi.rev > 0;
        // The bar stays half a second after the reveal, as long as the orders take to fade in.
        const bool revealBar = !drill && !own && fi.rev > 0 && age < fi.rev + 0.5;
        // With dp = 1 and I = 22, an own badge is 8 + 88 + 9 = 105 wide and 30 high. An enemy's is
        // 80 wide, or 110 with the delay text.
        const Vec2 size{8 * dp + static_cast<float>(slots) * I +
                            static_cast<float>(slots - 1) * 3 * dp + (delayText ? 30 * dp : 0),
                        I + 8 * dp + (revealBar ? 5.5f * dp : 0)};
        job.r = PlaceBadge(job.sc, size, badgePlaced, dp, left, right, topInset);
        // Tested after the placing, so a badge hidden by the controls still keeps its space and
        // the others don't jump into it.
        if (UnderControls(job.r)) continue;
        const Rect& r = job.r;
        GlassUi::Panel(r, own ? OwnFill : FoeFill, own ? OwnRim : FoeRim, 6 * dp, false);

        const auto slot = [&](int i) {
            return Vec2{r.x + 4 * dp + I / 2 + static_cast<float>(i) * step, r.y + 4 * dp + I / 2};
        };
        const TexturePtr none;
        // The role is checked here because HudIcons::Role throws on an index outside 0 to 3.
        SlotIcon(slot(0), I, fi.role >= 0 && fi.role <= 3 ? HudIcons::Role(fi.role) : none, "-",
                 own ? Gold : Color{1, 0.70f, 0.30f, 1}, 1);
        const bool hidden = !own && !drill && age < fi.rev;
        // The opacity of the enemy's orders: 0 until the reveal, then rising to 1 in half a
        // second. With rev = 10 and age = 10.25 it is 0.5.
        const float a = own || drill || fi.rev <= 0 ? 1.0f
                        : hidden                    ? 0.0f
                                 : std::clamp(static_cast<float>((age - fi.rev) * 2), 0.0f, 1.0f);
        const Color tint = own ? Ivory : Color{1, 0.90f, 0.78f, 1};
        const std::string_view empty = own ? "A" : "-";
        if (a > 0.01f) {
            SlotIcon(slot(1), I, IconFor(KindPrimary, PrimOf(fi)), empty, tint, a);
            SlotIcon(slot(2), I, IconFor(KindExecution, fi.ex), empty, tint, a);
        }
        if (own) SlotIcon(slot(3), I, IconFor(KindRange, fi.rng), empty, tint, 1);
        // The question mark covers the two order slots and fades out by 1 - a while the icons fade
        // in.
        if (a < 0.99f) {
            const Vec2 mid = (slot(1) + slot(2)) / 2.0f;
            const Rect pill{mid.x - (2 * I + 3 * dp) / 2, mid.y - I / 2, 2 * I + 3 * dp, I};
            GlassUi::Pill(pill, {0, 0, 0, 0.38f * (1 - a)}, FoeRim.WithAlpha(0.5f * (1 - a)),
                          false);
            Gui::Label(
                pill, "?",
                {.size = RoundToInt(0.78f * I), .bold = true, .anchor = Anchor::MiddleCenter},
                {1, 0.86f, 0.55f, 1 - a});
        }
        if (revealBar) {
            // While hidden, age is at least 0 and below rev, so rev cannot be zero in this
            // division. After the reveal the bar stays full.
            const float share = hidden ? std::clamp(static_cast<float>(age / fi.rev), 0.f, 1.f) : 1;
            GlassUi::Bar(
                {r.x + 4 * dp, r.Bottom() - 4 * dp - 3.5f * dp, r.width - 8 * dp, 3.5f * dp}, share,
                {1, 0.70f, 0.25f, 0.95f}, -1);
        }
        // The drill hides nothing, so it states the delay in seconds instead, in the 30 dp added
        // to the width above.
        if (delayText) {
            const Vec2 third = slot(2);
            Gui::Label({third.x + I / 2 + 3 * dp, third.y - I / 2, 33 * dp, I},
                       Format("{0}s", RoundToInt(fi.rev)),
                       {.size = RoundToInt(0.62f * I), .bold = true, .anchor = Anchor::MiddleLeft},
                       {1, 0.86f, 0.55f, 0.95f});
        }
    }
}

// Here r is half the side of the square. Each corner has two arms of 0.45 r, so the middle 1.1 r
// of each side stays open. The shadow pass is 2 wider and comes first.
void BattleOverlay::Brackets(Vec2 c, float r, float w, const Color& colour) {
    for (const auto& [width, ink] : {std::pair{w + 2, Shadow}, std::pair{w, colour}}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                const Vec2 corner{c.x + sx * r, c.y + sy * r};
                Line(corner, {corner.x - sx * 0.45f * r, corner.y}, width, ink);
                Line(corner, {corner.x, corner.y - sy * 0.45f * r}, width, ink);
            }
        }
    }
}

void BattleOverlay::DrawTargets(const Camera& camera, float u) {
    const double t = NowT();
    std::optional<Vec2> anchor;
    float anchorR = 0;
    for (const RecShip& ship : rec->ships) {
        // The focused ship is left out here and gets its own mark from DrawFocus.
        if (ship.team == PlayerTeam || ship.fleet != pTargetFleet || ship.id == pFocus) continue;
        const RecPose pose = rec->PoseAt(ship.id, t);
        if (!Afloat(pose) || IsSurrendered(&ship, pose)) continue;
        const Projected c = Proj(camera, pose, 0, 0, 6);
        if (!c.visible) continue;
        float r = 20 * u;
        const float half = Dims(ship).x / 2;
        const Projected bow = Proj(camera, pose, 0, half, 6);
        const Projected stern = Proj(camera, pose, 0, -half, 6);
        // Fits the brackets to the ship's length on the screen: 100 long with u = 1 gives 61. If
        // either end cannot be projected, the 20 * u set above stands.
        if (bow.visible && stern.visible)
            r = std::clamp(6 * u + 0.55f * Length(bow.point - stern.point), 16 * u, 90 * u);
        Brackets(c.point, r, std::max(2.0f, 2.2f * u), TargetGold);
        // The label goes over the first ship bracketed, in the order of the recording.
        if (!anchor) {
            anchor = c.point;
            anchorR = r;
        }
    }
    if (!anchor) return;
    const std::string_view text = "<b>TARGET FLEET</b>";
    const TextStyle style = sNum(static_cast<float>(RoundToInt(13 * u)));
    const Vec2 size = Gui::TextSize(text, style);
    const float w = size.x + 12 * u;
    const float h = size.y + 4 * u;
    const float x = std::clamp(anchor->x - w / 2, 2.0f, std::max(2.0f, BattleOverlay::W() - w - 2));
    const float y = std::max(2.0f, anchor->y - anchorR - h - 3 * u);
    Gui::Fill({x, y, w, h}, {0.40f, 0.27f, 0.02f, 0.93f});
    Gui::Fill({x, y, w, std::max(1.5f, 1.5f * u)}, TargetGold);
    Gui::Label({x + 6 * u, y + 2 * u, size.x, size.y}, text, style, {1, 0.94f, 0.70f, 1});
}

// Draws nothing when the focused id matches no ship, or when that ship has sunk or surrendered.
// The reticle has a fixed size, unlike the brackets.
void BattleOverlay::DrawFocus(const Camera& camera, float u) {
    const RecShip* ship = FindShip(pFocus);
    if (!ship) return;
    const RecPose pose = rec->PoseAt(ship->id, NowT());
    if (!Afloat(pose) || IsSurrendered(ship, pose)) return;
    const int mode = OverlayMode();
    // Modes 1 and 2 put bars or numbers over the ship at 38, so the reticle is projected higher to
    // clear them.
    const Projected at = Proj(camera, pose, 0, 0, mode == 1 || mode == 2 ? 52.0f : 16.0f);
    if (!at.visible) return;
    const Vec2 c = at.point;
    const float e = std::max(2.0f, 2 * u);
    const float h = 11 * u;
    for (const auto& [width, ink] :
         {std::pair{e + 2, Shadow}, std::pair{e, Color{1, 0.18f, 0.12f, 0.95f}}}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                const Vec2 corner{c.x + sx * h, c.y + sy * h};
                // The arms run inward from 11 to 4.4 from the centre at u = 1, which leaves room
                // for the square dot drawn after them.
                Line(corner, {c.x + sx * 0.4f * h, corner.y}, width, ink);
                Line(corner, {corner.x, c.y + sy * 0.4f * h}, width, ink);
            }
        }
        Gui::Fill({c.x - width / 2, c.y - width / 2, width, width}, ink);
    }
    const std::string_view text = "<b>FOCUS</b>";
    const TextStyle style = sNum(static_cast<float>(RoundToInt(10 * u)));
    const Vec2 size = Gui::TextSize(text, style);
    const Rect box{c.x - (size.x + 6 * u) / 2, c.y - h - size.y - 4 * u, size.x + 6 * u,
                   size.y + 2 * u};
    Gui::Fill(box, {0.55f, 0.05f, 0.03f, 0.85f});
    Gui::Label({box.x + 3 * u, box.y + u, size.x, size.y}, text, style, Colors::White);
}

}  // namespace Korvane::Battle::Director
