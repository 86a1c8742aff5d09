// What the plain start screens have in common.
#pragma once

#include "core/rect.h"

#include <string_view>

namespace Korvane::GameUI {

// Covers the screen and writes the title. Gives the column, as high as the screen, in which the
// content goes.
Rect DrawStartPage(std::string_view title);

}  // namespace Korvane::GameUI
