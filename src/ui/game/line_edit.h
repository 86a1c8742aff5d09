// Typing into one line of text, for every field of the game's screens. While a line has the focus
// a phone's keyboard is up and Input::Typing() is true, so that letters are not shortcuts.
#pragma once

#include "core/color.h"
#include "core/rect.h"

#include <string>

namespace Korvane::GameUI {

class LineEdit {
public:
    struct Typed {
        bool changed = false;
        bool entered = false;  // Enter was pressed; the focus stays
    };

    explicit LineEdit(int maxCharacters) : most(maxCharacters) {}

    // Applies the frame's typing to `text`, if focused. Call it once in each frame in which the
    // field shows. Bars and control characters are refused, and Escape ends the focus.
    Typed Tick();

    // `text` on one line, with a blinking caret while focused. Of a line that is too long, the
    // end shows.
    void DrawText(const Rect& area, float px, const Color& color, bool bold = false) const;

    // The fill and the frame of a plain field.
    void DrawBox(const Rect& area) const;

    // A tap in `area` gives the focus, and a tap that is still unclaimed anywhere else takes it.
    void FocusByTap(const Rect& area);

    // A whole plain field, for a screen that needs no look of its own: it takes the tap and the
    // typing, and draws. Enter ends the focus.
    Typed Field(const Rect& area, float px, const Color& color = Colors::White);

    std::string text;
    bool focused = false;

private:
    int most;
};

}  // namespace Korvane::GameUI
