// The engine as a whole: starting it, and the frame.
//
// A frame takes in input, updates the scene, draws the cameras, runs BeforeScreens and the GUI
// pass, removes what was destroyed, and shows the picture.
#pragma once

#include "core/hook.h"
#include "engine/platform/window.h"

namespace Korvane::Engine {

// The engine runs while one of these lives. Its end tells the scene to quit, saves the preferences
// and closes the window.
class Session {
public:
    // Throws WindowError.
    explicit Session(const WindowOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Frames a second that WaitForNextFrame keeps to; 0 for no limit.
inline int TargetFrameRate = 60;

// Runs each frame once the views are drawn and before the screens are: what it takes in shows in
// this frame's screens, and not only in the next.
inline Hook<void()> BeforeScreens;

// Runs a frame that follows the real clock.
void Frame();
// Runs a frame that counts as `seconds` long.
void Frame(double seconds);

void WaitForNextFrame();

// Ends the game when this frame is over.
void Quit();
// Also true once the player has closed the window.
bool Quitting();

}  // namespace Korvane::Engine
