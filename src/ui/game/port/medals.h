// The round buttons by which a player gets about a port.
#pragma once

#include "core/rect.h"
#include "engine/render/fwd.h"
#include "stage/port_elem.h"

#include <string>
#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

inline bool GovernorUi = true;
inline bool BadgePics = true;  // a building's badge is its picture, where there is one

struct Medal {
    enum class Kind { Ship, City, Building, SetSail, Menu, Governor };

    Kind kind = Kind::Ship;
    std::string cap;
    PortElem elem = PortElem::None;
    std::string look{};
};

// The buildings that have a medal in this port. The pier is always the last.
std::vector<PortElem> PiwElems(const PortData& port);
// Those of the view from the ship, or of the views of the town.
std::vector<Medal> MedalsOf(const PortData& port, bool atShip);

// The caption below `area` is part of the button.
bool MedalBtn(const Rect& area, const Medal& medal, bool selected, bool caps = true);
// Null for a look without a picture.
TexturePtr BadgePic(const std::string& look);

// Places along the bottom of the screen, in two rows where one would make them too small.
std::vector<Rect> MedalRows(int count);

}  // namespace Korvane::GameUI
