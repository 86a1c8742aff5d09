// The window and its OpenGL ES 3 context. The frame loop drives it; game code wants screen.h.
#pragma once

#include "core/vector.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvane {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool offscreen = false;  // needs no display, and pins the resolution
};

// Its text is a sentence for the player.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Window {

// Throws WindowError when there is no display or no OpenGL ES 3.
void Open(const WindowOptions& options);
void Close();

void ToggleFullScreen();
bool Minimized();

// Follows a resize.
void BeginFrame();

// The GL framebuffer that holds the picture: Screen's size, with depth and stencil.
unsigned Framebuffer();

// The picture as RGBA, row 0 at the bottom. In a real window, only valid before `Present`.
std::vector<std::uint8_t> ReadPixels();

// Shows the picture, and waits until the frame before this one is drawn: the driver may still be
// drawing this one when it returns. Offscreen the picture stays in `Framebuffer` for `ReadPixels`.
void Present();

// The size of the window in the units of the system's pointer events.
Vec2 SizeInPoints();

// What draws, as the driver names it ("llvmpipe (LLVM 15.0.6, 256 bits)"), and the interface it
// offers with its version ("OpenGL ES 3.2"); empty before the window is made.
std::string GraphicsDevice();
std::string GraphicsInterface();

}  // namespace Window
}  // namespace Korvane
