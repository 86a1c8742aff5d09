// The game screen on the real chart, without the map's views or the sign-in screen. Its link goes
// to `host` when told to connect; until then a test may play the server through `link.Handle`.
// Needs the target `baked`.
#pragma once

#include "core/scope.h"
#include "online/game_link.h"
#include "support/offscreen_engine.h"

#include <string>
#include <string_view>

namespace Korvane {

class GameScreenRig {
public:
    explicit GameScreenRig(int width = 1280, int height = 720, std::string host = {});
    ~GameScreenRig();

    // Skips the start screens: the captain is at sea, with no server behind him.
    void EnterWorld();

    // Hands a line to the link as the server would, and runs a frame.
    void Receive(std::string_view line);
    void Wait(double seconds);
    bool Shows(std::string_view text) const;

    // Saves pictures/NAME_WIDTHxHEIGHT.png, and gives a line for each text that leaves the screen
    // or runs into another. Texts under `firstText`, if one is given, belong to what the screen
    // covers.
    std::string LayoutFaults(std::string_view name, std::string_view firstText = {});

    // Runs steps of the script driver, in real time. A failure is printed.
    bool Play(const std::string& steps);

    OffscreenEngine engine;
    GameLink link;

private:
    // Each rig is a launch of its own: what the screen was before is not a turn of it.
    ScopedValue<bool> screenShape_;
};

}  // namespace Korvane
