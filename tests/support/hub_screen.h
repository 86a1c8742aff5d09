// The game screen at sea with the Hub installed, shut and forgotten, and no toast over its pages.
#pragma once

#include "support/game_screen.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"

namespace Korvane::Hub {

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
