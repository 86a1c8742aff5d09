/*
 * Draws raised plates with cut corners, plus a light and dark shading that can also be laid over
 * other areas. Draw fetches the nine-slices for the current unit, which are painted once per pair
 * of rim and corner sizes, and tints them: the body, then the shading, then the ring on top.
 */
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <map>
#include <utility>

namespace Korvane::HudStyle {
namespace {

// The nine-slices of a plate with cut corners.
struct Set {
    TexturePtr body;
    TexturePtr ring;
    float border = 0;
};

int RimWidth() {
    return Clamp(RoundToInt(GameUI::U() * 1.35f), 2, 5);
}

Set PaintPlate(int rim, int corner) {
    // With a rim of 3 and a corner of 5 the border is 10 and the side 22, which leaves 2 pixels in
    // the middle to stretch.
    const int border = rim + corner + 2;
    const int side = 2 * border + 2;
    const auto fromEdges = [side](Vec2 p) { return glm::min(p, Vec2(side - 1) - p); };
    const auto depth = [&](Vec2 p) {
        const Vec2 edge = fromEdges(p);
        // The nearer of the straight edge and the diagonal cut, where 0.7071 turns the sum of x
        // and y into a distance. For a corner of 5, pixel (0, 0) gets -2.3 and is clear, while
        // pixels with x + y = 4 get 0.5 and are half covered.
        return Min(Min(edge.x, edge.y), (edge.x + edge.y - corner + 1) * 0.7071f) + 0.5f;
    };
    // A light line under the upper rim and a dark one over the lower make it look raised.
    const auto bodyAt = [&](Vec2 p) {
        // Row -1 matches neither line, which keeps both out of the cut corners.
        const int row = fromEdges(p).x > corner ? RoundToInt(p.y) : -1;
        const float grey = row == side - rim - 2 ? 1 : row == rim ? 0.52f : 0.84f;
        return Color(grey, grey, grey, Clamp01(depth(p)));
    };
    const auto ringAt = [&](Vec2 p) {
        // Fades in at the outer edge and out around a depth of rim: with a rim of 3, depth 2.5 is
        // full and 3.5 is empty.
        return Clamp01(depth(p)) * (1 - Clamp01(depth(p) - rim + 0.5f));
    };
    const Canvas canvas = Canvas::Indexed(side);
    return {Texture::Create(canvas.Paint(bodyAt, 1)), Texture::Create(canvas.Alpha(ringAt)),
            static_cast<float>(border)};
}

const Set& PlateForUnit() {
    static std::map<std::pair<int, int>, Set> sets;
    const std::pair key{RimWidth(), Clamp(RoundToInt(GameUI::U() * 2.4f), 4, 10)};
    Set& set = sets[key];
    if (!set.body) set = PaintPlate(key.first, key.second);
    return set;
}

// Triangles cost less than a picture, and a backdrop covers the screen.
void FillGradient(const Rect& area, const Color& top, const Color& bottom) {
    const Vec2 topRight(area.Right(), area.y);
    const Vec2 bottomLeft(area.x, area.Bottom());
    // Both triangles have the same colours at the ends of their shared diagonal, so no seam shows.
    Gui::Triangle(area.Position(), top, topRight, top, bottomLeft, bottom);
    Gui::Triangle(topRight, top, area.Position() + area.Size(), bottom, bottomLeft, bottom);
}

}  // namespace

void Draw(const Rect& area, const Color& body, const Color& ring, float shading) {
    if (!Gui::Repainting()) return;
    const Set& set = PlateForUnit();
    Gui::NineSlice(area, set.body, set.border, body);
    // The extra pixel keeps the shading clear of the rim.
    if (shading > 0) Overlay(area, RimWidth() + 1, shading);
    Gui::NineSliceRim(area, set.ring, set.border, ring);
}

void Overlay(const Rect& area, float inset, float shading) {
    const Rect face = area.Inset(inset);
    // An inset of half the area or more leaves no face to shade.
    if (face.width < 1 || face.height < 1) return;
    FillGradient(face.Portion(0, 0, 1, 0.5f), Colors::White.WithAlpha(0.18f * shading),
                 Colors::White.WithAlpha(0));
    FillGradient(face.Portion(0, 0.5f, 1, 0.5f), Colors::Clear,
                 Colors::Black.WithAlpha(0.3f * shading));
}

}  // namespace Korvane::HudStyle
