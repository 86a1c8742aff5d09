/*
 * Turns shapes into vertices on the current draw list. Each shape is opened with BeginShape under
 * the current space, and only if that succeeds are its quads or triangles added; outside a repaint
 * there is no list and nothing is drawn. Picture, PictureFitted and PictureCropped only work out
 * an area and a part of the texture, and leave the drawing to PicturePart.
 */
#include "engine/gui/paint.h"

#include "engine/gui/draw_list.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/pass_state.h"
#include "engine/gui/scopes.h"
#include "engine/gui/text_marks.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Gui {
namespace {

// From this opacity on, a text underneath cannot be read.
constexpr float HidingAlpha = 0.95f;

// A texture's row 0 is its bottom, and the screen's is its top.
constexpr Box WholeTexture{{0, 1}, {1, 0}};

// The order of the tests matters: BeginShape is called on the list, and only for a picture that
// would show.
bool BeginPicture(const Box& area, const TexturePtr& texture, const Color& tint) {
    return pass.list && texture && tint.a > 0 &&
           pass.list->BeginShape(pass.space, area, Paint::Picture, texture);
}

Vec2 SizeOf(const Texture& texture) {
    return Vec2(texture.Width(), texture.Height());
}

void Slice(const Rect& area, const TexturePtr& texture, float border, const Color& tint,
           bool withMiddle) {
    // On whole pixels, so that a thin rim stays sharp.
    const Box box{glm::round(Box::Of(area).min), glm::round(Box::Of(area).max)};
    if (!BeginPicture(box, texture, tint)) return;

    // At most half the box, so that opposite corners do not overlap: a border of 10 in a box 12
    // wide becomes 6 and leaves the middle column empty.
    const Vec2 edge = glm::min(Vec2(border), (box.max - box.min) / 2.0f);
    const Vec2 uvEdge = edge / SizeOf(*texture);
    const Vec2 cuts[] = {box.min, box.min + edge, box.max - edge, box.max};
    // With an edge of 8 on a texture of 32 by 32, u is cut at 0, 0.25, 0.75 and 1, while v runs
    // the other way, from 1 down to 0.
    const Vec2 uvCuts[] = {{0, 1}, {uvEdge.x, 1 - uvEdge.y}, {1 - uvEdge.x, uvEdge.y}, {1, 0}};
    const auto cell = [](const Vec2* lines, int column, int row) {
        return Box{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
    };
    const Color32 color = ToColor32(tint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Box piece = cell(cuts, column, row);
            const bool wanted = withMiddle || row != 1 || column != 1;
            if (wanted && !piece.Empty())
                pass.list->AddQuad(piece, cell(uvCuts, column, row), color);
        }
    }
}

}  // namespace

void Fill(const Rect& area, const Color& color) {
    const Box box = Box::Of(area);
    if (!pass.list || color.a <= 0 || !pass.list->BeginShape(pass.space, box, Paint::Solid)) return;
    pass.list->AddQuad(box, WholeTexture, ToColor32(color));
    // Comes after BeginShape, so that a fill that was turned down there hides no text.
    if (RecordTexts && color.a >= HidingAlpha) MarkOpaque(box);
}

void Line(Vec2 from, Vec2 to, float thickness, const Color& color) {
    if (!pass.list) return;
    // Turns the space around `from` while it lives, so the line can be a plain fill: from (10, 10)
    // to (10, 30) it is a bar 20 long, turned by 90 degrees.
    const Rotated along(glm::degrees(std::atan2(to.y - from.y, to.x - from.x)), from);
    Fill({from.x, from.y - thickness / 2, glm::distance(from, to), thickness}, color);
}

void Triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
    Triangle(a, color, b, color, c, color);
}

void Triangle(Vec2 a, const Color& atA, Vec2 b, const Color& atB, Vec2 c, const Color& atC) {
    const Box bounds = Box{a, a}.Union({b, b}).Union({c, c});
    if (!pass.list || !pass.list->BeginShape(pass.space, bounds, Paint::Solid)) return;
    const Vec2 noUv(0);
    pass.list->AddTriangle({a, noUv, ToColor32(atA)}, {b, noUv, ToColor32(atB)},
                           {c, noUv, ToColor32(atC)});
}

void Picture(const Rect& area, const TexturePtr& texture, const Color& tint) {
    PicturePart(area, texture, {0, 0, 1, 1}, tint);
}

void PictureFitted(const Rect& area, const TexturePtr& texture, const Color& tint) {
    if (!texture) return;
    const Vec2 room(area.width, area.height);
    const Vec2 scales = room / SizeOf(*texture);
    // The smaller scale makes all of it fit: 200 by 100 in an area of 100 by 100 gives scales 0.5
    // and 1, a size of 100 by 50, and margins of 0 and 25.
    const Vec2 size = SizeOf(*texture) * std::min(scales.x, scales.y);
    const Vec2 margin = (room - size) / 2.0f;
    Picture({area.x + margin.x, area.y + margin.y, size.x, size.y}, texture, tint);
}

void PictureCropped(const Rect& area, const TexturePtr& texture, const Color& tint) {
    if (!texture) return;
    const Vec2 scales = Vec2(area.width, area.height) / SizeOf(*texture);
    // The larger scale fills the area: 200 by 100 in 100 by 100 gives scales 0.5 and 1, so half
    // the width is shown, starting at u = 0.25.
    const Vec2 shown = scales / std::max(scales.x, scales.y);
    PicturePart(area, texture, {(1 - shown.x) / 2, (1 - shown.y) / 2, shown.x, shown.y}, tint);
}

void PicturePart(const Rect& area, const TexturePtr& texture, const Rect& uv, const Color& tint) {
    const Box box = Box::Of(area);
    if (!BeginPicture(box, texture, tint)) return;
    // The top edge takes the higher v, since v grows upwards and y downwards.
    pass.list->AddQuad(box, {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y}}, ToColor32(tint));
}

void PictureThrough(const Rect& area, const TexturePtr& texture, const Material& material) {
    const Box box = Box::Of(area);
    if (!pass.list || !texture) return;
    if (pass.list->BeginShape(pass.space, box, Paint::Custom, texture, &material)) {
        pass.list->AddQuad(box, WholeTexture, ToColor32(Colors::White));
    }
}

void NineSlice(const Rect& area, const TexturePtr& texture, float border, const Color& tint) {
    Slice(area, texture, border, tint, true);
}

void NineSliceRim(const Rect& area, const TexturePtr& texture, float border, const Color& tint) {
    Slice(area, texture, border, tint, false);
}

}  // namespace Korvane::Gui
