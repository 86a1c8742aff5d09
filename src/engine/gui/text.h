// Drawing and measuring text in the interface font.
//
// Measuring is remembered and rasterises nothing, so a screen may try size after size in every
// frame. It needs no window and works outside the GUI pass. Main thread only.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "core/vector.h"

#include <string_view>

namespace Korvane {

// clang-format off
enum class Anchor {
    UpperLeft,  UpperCenter,  UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft,  LowerCenter,  LowerRight
};
// clang-format on

struct TextStyle {
    int size = 14;  // of the em, in pixels; a line is about 1.16 times as high
    bool bold = false;
    Anchor anchor = Anchor::UpperLeft;
    bool wrap = false;  // at blanks, after hyphens, and within a word that is too long
    bool clip = false;  // otherwise text may overflow its rectangle
    bool rich = false;  // obey <b> and <color=#RRGGBB> or #RRGGBBAA; never for players' texts
    Vec2 padding{0};    // kept free on both sides, across and down
};

namespace Gui {

// A <color> tag replaces the hue of `color` and keeps its opacity.
void Label(const Rect& area, std::string_view text, const TextStyle& style, const Color& color);

// The size of `text` without wrapping, padding included. An empty text is one line high.
Vec2 TextSize(std::string_view text, const TextStyle& style);

// The height of `text` wrapped to `width`, padding included, whatever `style.wrap` says.
float WrappedHeight(std::string_view text, const TextStyle& style, float width);

}  // namespace Gui
}  // namespace Korvane
