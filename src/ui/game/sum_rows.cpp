/*
 * Lays out and paints the rows from top to bottom, placing each part of a row from the edge of the
 * one before.
 */
#include "ui/game/sum_rows.h"

#include "engine/gui/paint.h"
#include "ui/kit/glass.h"

namespace Korvane::GameUI {

void DrawSumRows(const Rect& area, std::span<const SumRow> rows, float rowHeight, float px) {
    const float side = 0.74f * rowHeight;
    for (int i = 0; i < Count(rows); ++i) {
        const SumRow& row = rows[i];
        const float y = area.y + i * rowHeight;
        // Centred in the row's height: a row of 50 has a medal of 37 that starts 6.5 below its
        // top.
        const Rect medal{area.x, y + (rowHeight - side) / 2, side, side};
        const Rect label{medal.Right() + 8 * GlassUi::Dp(), y, 0.42f * area.width, rowHeight};
        // The value gets whatever width the medal and label leave.
        const Rect value = Rect::FromEdges(label.Right(), y, area.Right(), label.Bottom());

        if (i > 0) GlassUi::Hair(area, y);
        Gui::Picture(medal, GlassUi::Medal(), Colors::White.WithAlpha(0.95f));
        GlassUi::Txt(medal, row.icon, 0.55f * side, row.col, Anchor::MiddleCenter);
        GlassUi::Txt(label, row.label, px, GlassUi::Ice);
        GlassUi::Txt(value, row.value, 1.08f * px, row.col, Anchor::MiddleRight);
    }
}

}  // namespace Korvane::GameUI
