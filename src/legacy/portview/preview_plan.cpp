// What the old view's screen paints over its picture, and in place of it: the buildings' badges,
// and the flat plan of the port that stands in until the first picture is ready.
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "legacy/portview/port_preview.h"
#include "legacy/portview/port_scene.h"
#include "legacy/portview/street_cfg.h"
#include "model/port_data.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/city_template.h"
#include "stage/directors.h"
#include "ui/game/icons.h"
#include "ui/game/port/medals.h"
#include "ui/game/text.h"

#include <cmath>

namespace Korvane::GameUI {
namespace {

// The rim is near-black and slightly see-through, so that it sets a badge off from a picture or a
// flat colour alike.
constexpr Color BadgeRim{0.08f, 0.06f, 0.04f, 0.9f};
constexpr Color BadgeInk{0.1f, 0.08f, 0.05f};
constexpr Color Outline{0, 0, 0, 0.35f};
constexpr float PictureOverBadge = 1.16f;  // a badge's picture is a little wider than its disc

// An id without a look borrows the look of "shop". The result is still null if that one is absent
// too, which is why the callers test it before use.
const BuildingLook* LookOr(std::string_view id) {
    const BuildingLook* look = BuildingLooks::Get(id);
    return look ? look : BuildingLooks::Get("shop");
}

// A disc of diameter d whose box's top-left corner is `corner`: the look's picture, or its letter
// on a disc of its colour within a dark rim.
void DrawBadge(Vec2 corner, float d, const BuildingLook& look, std::string_view lookId) {
    const Rect box{corner.x, corner.y, d, d};
    // A picture replaces the whole badge: no rim, disc or letter is drawn under it. It shares the
    // box's centre, so at d = 50 its side is 58 and it reaches 4 past the box on each side.
    if (const TexturePtr picture = BadgePic(std::string(lookId))) {
        const float side = PictureOverBadge * d;
        return Gui::Picture(Rect::Centered(box.Center(), side, side), picture);
    }
    // The negative inset enlarges the box, and the coloured disc painted next leaves just a ring
    // of this one showing. The ring is 2.8 wide at d = 40, and at d = 20 the floor of 1.5 replaces
    // 1.4.
    Gui::Picture(box.Inset(-Max(1.5f, 0.07f * d)), DiscTex(), BadgeRim);
    Gui::Picture(box, DiscTex(), look.badgeColor);
    Text(box, look.badge, Units(d / 2), BadgeInk, Anchor::MiddleCenter, true);
}

// Filled, turned about its centre: the hull from stern to bow, and a cap at the bow.
void FillTurned(Vec2 centre, Vec2 along, Vec2 across, float halfLength, float halfWidth,
                const Color& color) {
    // `along` and `across` have to be unit vectors at right angles, since the half sizes are
    // multiplied straight onto them. The corners run round the rectangle in order, so the two
    // triangles share the diagonal from p0 to p2 and leave no gap.
    const Vec2 a = along * halfLength, b = across * halfWidth;
    const Vec2 p0 = centre - a - b, p1 = centre + a - b, p2 = centre + a + b, p3 = centre - a + b;
    Gui::Triangle(p0, p1, p2, color);
    Gui::Triangle(p0, p2, p3, color);
}

// The box of the ship stays as the scene holds it; only the centre is shifted by `sx`, the
// sideways scroll that the zone and the slots get too.
void DrawShip(const PortSceneObject& ship, float sx, float u) {
    const Obb& obb = ship.obb;
    const Vec2 c = obb.c + Vec2(sx, 0);
    FillTurned(c, obb.ax, obb.nx, obb.hl, obb.hb, {0.55f, 0.35f, 0.2f, 0.95f});
    // The cap is centred half its own length behind the bow, so that its front edge meets the
    // hull's. With hl = 50 and hb = 10 it is 12 long, centred at 44, and covers 38 to 50.
    const float cap = 1.2f * obb.hb;
    FillTurned(c + obb.ax * (obb.hl - cap / 2), obb.ax, obb.nx, cap / 2, obb.hb,
               {0.95f, 0.8f, 0.4f, 0.95f});
    // Ship indices start at 0 and the painted numbers at 1.
    Text(Rect::Centered(c, 60 * u, 18 * u), std::to_string(ship.shipIndex + 1), 12, Colors::White,
         Anchor::MiddleCenter, true);
}

// Four strips laid inside the zone's edges, so the frame never grows past the zone. They are at
// least 2 thick, to stay visible at a small `u`.
void DrawZone(const Rect& zone, float u) {
    const float t = Max(u, 2.0f);
    const Color gold{1, 0.9f, 0.4f, 0.8f};
    Gui::Fill({zone.x, zone.y, zone.width, t}, gold);
    Gui::Fill({zone.x, zone.Bottom() - t, zone.width, t}, gold);
    Gui::Fill({zone.x, zone.y, t, zone.height}, gold);
    Gui::Fill({zone.Right() - t, zone.y, t, zone.height}, gold);
}

}  // namespace

void DrawBadges3D(float u) {
    using namespace PortScene3D;
    // These badges give way to the plain view while the camera flies or god mode is on, and with
    // BldIcons off DrawLabels may write names instead. Outside a repaint there is nothing to
    // paint, so the anchors are not even projected.
    if (!StreetCfg::BldIcons || Flying() || !Gui::Repainting() || GodMode::Active) return;
    for (int i = 0; i < AnchorCount(); ++i) {
        PortElem place;
        std::string lookId;
        Vec2 p;
        float s;
        // Fills the look's id, the screen point and the size `s`; an anchor that yields no screen
        // place is passed over.
        if (!AnchorScreen(i, place, lookId, p, s)) continue;
        const BuildingLook* look = LookOr(lookId);
        if (!look) continue;
        // The badge follows the building's size on the screen within limits. At u = 1, s = 100
        // gives 26, while s = 40 is raised from 10.4 to 16 and s = 200 is cut from 52 to 40.
        const float b = Clamp(0.26f * s, 16 * u, 40 * u);
        // Centres the badge sideways on the point and leaves 35% of its height above it.
        DrawBadge(p - Vec2(0.5f * b, 0.35f * b), b, *look, lookId);
    }
}

// Writes over the picture for places known by their rectangles, where DrawBadges3D works from
// projected anchors. Empty places get nothing, and names appear only when badges are off.
void DrawLabels(const std::vector<PortSceneObject>& slots, float sx, float u) {
    for (const PortSceneObject& slot : slots) {
        if (!slot.occupied) continue;
        const Rect r{slot.rect.x + sx, slot.rect.y, slot.rect.width, slot.rect.height};
        if (!StreetCfg::BldIcons) {
            if (StreetCfg::ShowLabels) {
                Text({r.x, r.y - 2 * u, r.width, 14 * u}, slot.label, 8,
                     Colors::White.WithAlpha(0.95f), Anchor::UpperCenter, true);
            }
            continue;
        }
        const BuildingLook* look = LookOr(slot.look);
        if (!look) continue;
        // Pictures need more room than letters, hence the larger minimum. At u = 1 with pictures,
        // a place 100 wide gets 28 rather than 26, and one 200 wide gets 52.
        const float d = Max((BadgePics ? 28 : 22) * u, 0.26f * r.width);
        // The badge straddles the bottom edge of the place, with 35% of it above and the rest
        // hanging below.
        DrawBadge({r.x + r.width / 2 - d / 2, r.Bottom() - 0.35f * d}, d, *look, slot.look);
    }
}

// Paints from back to front, so the order of the calls decides what covers what. The ground bands
// span the screen and ignore `sx`; the zone, the slots and the ships move with it.
void DrawBlueprint(const PortSceneModel& m, const PortData& cur, float sx, float u) {
    if (!Gui::Repainting()) return;
    const Rect screen = Screen::Bounds();
    const float w = screen.width, h = screen.height;
    const PortLayout& layout = m.layout;
    Gui::Fill({0, 0, w, h}, {0.05f, 0.18f, 0.32f, 1});
    Gui::Fill({0, 0, w, layout.bands[2].y}, {0.35f, 0.55f, 0.75f, 1});
    Gui::Fill(Rect::FromEdges(0, layout.bands[2].y, w, layout.bands[1].Bottom()),
              {0.62f, 0.55f, 0.42f, 1});
    // The pale strip is centred on the shore line, and the water starts at its lower edge, so the
    // two do not overlap.
    Gui::Fill({0, layout.shoreY - 3 * u, w, 6 * u}, {0.95f, 0.95f, 1, 0.9f});
    Gui::Fill({0, layout.shoreY + 3 * u, w, h - layout.shoreY}, {0.08f, 0.3f, 0.5f, 1});
    DrawZone({layout.zone.x + sx, layout.zone.y, layout.zone.width, layout.zone.height}, u);
    const CityTemplate& tpl = m.town ? *m.town : CityTemplate::For(cur.culture);
    // Base slots come first, so an optional building that overlaps one is painted over it.
    DrawSlots(m.baseSlots, tpl, sx, u);
    DrawSlots(m.optSlots, tpl, sx, u);
    for (const PortSceneObject& ship : m.ships)
        DrawShip(ship, sx, u);
}

void DrawSlots(const std::vector<PortSceneObject>& slots, const CityTemplate& tpl, float sx,
               float u) {
    for (const PortSceneObject& slot : slots) {
        const Rect r{slot.rect.x + sx, slot.rect.y, slot.rect.width, slot.rect.height};
        // An empty place is filled with two plain houses. In a place 100 by 100 the left one spans
        // 5 to 45 and is 45 high, the right one spans 55 to 95 and is 36 high, and both stand on
        // the bottom edge.
        if (!slot.occupied) {
            const float houseH = 0.45f * r.height;
            DrawHouse({r.x + 0.05f * r.width, r.Bottom() - houseH, 0.4f * r.width, houseH}, tpl);
            DrawHouse({r.Right() - 0.45f * r.width, r.Bottom() - 0.8f * houseH, 0.4f * r.width,
                       0.8f * houseH},
                      tpl);
            continue;
        }
        const BuildingLook* look = LookOr(slot.look);
        if (!look) continue;
        // The building goes down before its badge and label, which lie within the same rectangle
        // and would otherwise be covered.
        DrawLook(r, *look, tpl, slot.variant);
        const float disc = 0.28f * r.width;
        const Rect badge{r.x + 1, r.y + 1, disc, disc};
        Gui::Picture(badge, DiscTex(), look->badgeColor);
        Text(badge, look->badge, 10, BadgeInk, Anchor::MiddleCenter, true);
        Text({r.x, badge.Bottom(), r.width, 14 * u}, slot.label, 8, Colors::White.WithAlpha(0.9f),
             Anchor::UpperCenter);
    }
}

void DrawHouse(const Rect& r, const CityTemplate& tpl) {
    Gui::Fill(r, tpl.wall);
    // The roof is painted over the top 30% of the wall, so it has to come second.
    Gui::Fill({r.x, r.y, r.width, 0.3f * r.height}, tpl.roof);
}

void DrawLook(const Rect& r, const BuildingLook& look, const CityTemplate& tpl, int variant) {
    for (const LookPart& part : look.PartsFor(variant)) {
        // Both sides scale with the place's width; parts stand on the middle of its bottom.
        const float pw = r.width * part.w, ph = r.width * part.h;
        // Part offsets are fractions of the width too: x from the middle, y upwards from the
        // bottom. With a width of 100, x = 0.1, w = 0.4, y = 0.2 and h = 0.3 give a left edge 40
        // in and a top 50 above the bottom.
        const Rect shape{r.x + r.width / 2 + r.width * part.x - pw / 2,
                         r.Bottom() - r.width * part.y - ph, pw, ph};
        // Wall and roof parts take the town's colours, so one look suits different towns; other
        // parts keep their own.
        const Color color = part.mode == ColMode::Wall   ? tpl.wall
                            : part.mode == ColMode::Roof ? tpl.roof
                                                         : part.color;
        switch (part.prim) {
            case Prim::Cylinder:
                Gui::Fill(shape, color);
                // A pale stripe left of the middle makes the flat rectangle read as round.
                Gui::Fill({shape.x + 0.15f * pw, shape.y, 0.2f * pw, ph},
                          Colors::White.WithAlpha(0.22f));
                break;
            case Prim::Sphere: Gui::Picture(shape, DiscTex(), color); break;
            case Prim::Dome: Gui::Picture(shape, HalfTex(), color); break;
            case Prim::Roof: Gui::Picture(shape, TriTex(), color); break;
            case Prim::Box:
            case Prim::Quad:
                Gui::Fill(shape, color);
                // On a part of 3 pixels or less either way, the one-pixel lines would hide most of
                // its colour.
                if (pw > 3 && ph > 3) {
                    Gui::Fill({shape.x, shape.y, pw, 1}, Outline);
                    Gui::Fill({shape.x, shape.Bottom() - 1, pw, 1}, Outline);
                    Gui::Fill({shape.x, shape.y, 1, ph}, Outline);
                    Gui::Fill({shape.Right() - 1, shape.y, 1, ph}, Outline);
                }
                break;
        }
    }
}

}  // namespace Korvane::GameUI
