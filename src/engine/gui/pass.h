// The GUI pass as the frame loop sees it.
#pragma once

namespace Korvane::Gui {

// Hands this frame's input events to the layers, has them repaint, and draws the result.
void RunPass();

// Gives back what the GUI holds on the graphics device, and forgets every layer.
void Stop();

}  // namespace Korvane::Gui
