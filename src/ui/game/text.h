// Labels that shrink to fit their rectangles, and the searches by which screens size their own.
//
// An argument called `dp` is in units (see ui/kit/metrics.h), one called `px` in pixels.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/gui/text.h"
#include "ui/kit/metrics.h"

#include <string>
#include <string_view>

namespace Korvane::GameUI {

// Whether Text may break a line. Change it with a ScopedValue.
inline bool wordWrap = true;

// A size in pixels as the `dp` of Text and Btn.
inline float Units(float px) {
    return px / U();
}

// The unit of dialogs and of the start screens: a hundredth of the screen's height, or a 56th of
// its width if that is less.
float FrameK();

// Shadowed. It starts at `dp`, or at MinDp if that is more, and shrinks until it fits.
void Text(const Rect& area, std::string_view text, float dp, const Color& color,
          Anchor anchor = Anchor::MiddleCenter, bool bold = false);

// Shadowed and wrapped, at exactly `px`.
void TextWrap(const Rect& area, std::string_view text, float px, const Color& color,
              Anchor anchor = Anchor::UpperLeft, bool bold = false);

// On one line.
float TextWidth(std::string_view text, float px, bool bold);
float WrapH(std::string_view text, float width, float px, bool bold);

// Each of these goes down from `px` a pixel at a time, to the first size that fits or to a floor.

// As Text does. Remembered.
float FitText(std::string_view text, const Rect& area, float px, bool bold);
// Wrapped, it is no higher than `height`.
float FitWrap(std::string_view text, float width, float height, float px, bool bold);
// In bold, no word is wider than `width`, and the whole takes about two lines at most.
float FitName(std::string_view text, float width, float px);
// In bold, no word is wider than `width`.
float FitWord(std::string_view text, float width, float px);
// On one line, it is no wider than `width`.
float FitPx(std::string_view text, float width, float px, bool bold);

// With a "+" in front, unless it is empty or has a sign.
std::string Signed(std::string_view number);

}  // namespace Korvane::GameUI
