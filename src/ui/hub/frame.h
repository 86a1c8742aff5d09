// The frame of the open Hub, and the titles of its pages.
#pragma once

#include "ui/hub/hub.h"

#include <string>

namespace Korvane::Hub {

// Draws the open Hub for the current event of the GUI pass.
void InfoDraw();
std::string CardTitle(const NavFrame& frame);
// A page's short name.
std::string Crumb(const NavFrame& frame);

}  // namespace Korvane::Hub
