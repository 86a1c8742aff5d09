// The table of gains and losses on a result card: a medal, a label and a value to a row.
#pragma once

#include "core/color.h"
#include "core/rect.h"

#include <span>
#include <string>

namespace Korvane::GameUI {

struct SumRow {
    std::string label;
    std::string value;
    Color col;
    std::string icon;  // a letter or sign on the medal; may be empty
};

// From the top of `area`, whose height is not used.
void DrawSumRows(const Rect& area, std::span<const SumRow> rows, float rowHeight, float px);

}  // namespace Korvane::GameUI
