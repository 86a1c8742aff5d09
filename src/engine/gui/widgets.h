// The controls of the GUI pass. Call them for every event, not only to repaint.
#pragma once

#include "engine/gui/scopes.h"
#include "engine/gui/text.h"

#include <string>
#include <string_view>

namespace Korvane::Gui {

// An invisible button: true in the release event of a press that began and ended in `area`. Where
// buttons overlap, the one called first wins. A disabled one lets the press through.
bool Tapped(const Rect& area, bool enabled = true);

// A plain grey button with a centred caption.
bool Button(const Rect& area, std::string_view caption, TextStyle style, bool enabled = true);

// A one-line field that edits `text` once it has been tapped; true when Enter is pressed in it.
// The field is known by the address of `text`, which must therefore outlive the frame. It also
// works in a screen that only runs to repaint. A padding across in `style` is its inner margin.
bool TextField(const Rect& area, std::string& text, int maxCharacters, TextStyle style);

// Gives the keyboard to the field that edits `text`, as a tap would.
void Focus(const std::string& text);

// A group whose content, `contentHeight` high, is moved by the wheel and by dragging; a drag is
// not a tap on what lies under it. `offset` is how far it has scrolled down, and must outlive the
// frame.
class ScrollView : Group {
public:
    [[nodiscard]] ScrollView(const Rect& area, float& offset, float contentHeight);
    ~ScrollView();

private:
    Rect view_;  // the visible part of the content
    float contentHeight_;
};

}  // namespace Korvane::Gui
