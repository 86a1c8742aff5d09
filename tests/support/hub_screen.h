// The game screen at sea with the Hub installed, shut and forgotten, and no toast over its pages.
#pragma once

#include "support/game_screen.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"

#include <vector>

namespace Korvane::Hub {

// The kinds of the pages on the stack, from the bottom.
inline std::vector<W> Kinds() {
    std::vector<W> kinds;
    for (const NavFrame& frame : hub.stack)
        kinds.push_back(frame.w);
    return kinds;
}

class HubScreen : public GameScreenRig {
public:
    explicit HubScreen(int width = 1280, int height = 720) : GameScreenRig(width, height) {
        Hub::Install();
        Hub::Ensure();
        EnterWorld();
        CloseAll();
        hub = {};
        Toast({});
    }
};

}  // namespace Korvane::Hub
