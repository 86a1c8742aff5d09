// What the last frame wrote on the screen, for tests and scripts that look for a caption.
#pragma once

#include "core/rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct DrawnText {
    std::string text;  // without its tags
    Rect area;         // the part of the screen that it covers, y running down
};

namespace Gui {

// Off in the game, where it would only cost time.
inline bool RecordTexts = false;

// From back to front. Leaves out shadows, and texts that are clipped away or under an opaque fill.
const std::vector<DrawnText>& DrawnTexts();

// The topmost text equal to `wanted`, else the topmost that contains it.
std::optional<DrawnText> FindText(std::string_view wanted);

// The text fields of the last frame, as DrawnTexts() has its texts: a field shows no caption of its
// own while it is empty, so a script finds it by the caption beside it.
const std::vector<Rect>& DrawnFields();

}  // namespace Gui
}  // namespace Korvane
