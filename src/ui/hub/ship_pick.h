// The ship that the ship and guns pages show, with the arrows that step through the fleet.
#pragma once

#include "core/rect.h"
#include "model/fwd.h"

#include <optional>
#include <string>

namespace Korvane::Hub {

struct ShipChoice {
    ShipPtr ship;
    std::string sid;  // "f2", "w0"
    char kind = 'f';
    int idx = 0;
    float lead = 0;  // kept on the left of the summary for the arrows
};

// Online, the ship shows the standard guns of its class because the server sent none for it.
bool StandardSetOnline(const Ship& ship);

// None when there is no ship to show, or when an arrow was tapped and the page must wait for the
// next event.
std::optional<ShipChoice> ChooseShip(const Rect& body);

}  // namespace Korvane::Hub
