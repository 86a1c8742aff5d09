// The known ports on the map: a box with the owner's flag and the name, kept clear of the others
// and over land where that can be done.
#pragma once

#include "core/hook.h"
#include "core/rect.h"
#include "model/port_data.h"

#include <span>

namespace Korvane {

struct Seat;

namespace Ports {

// Over the fleets' labels and coins, which do not make way for these: a port's name stays readable.
inline constexpr int LabelDepth = 0;

inline bool FlagLabels = true;   // the owner's flag, and not the port's icon
inline bool NoEntrySign = true;  // on a closed port near by
inline bool UnknownDots = true;  // undiscovered towns show as dots from far above
inline float showVillageBelow = 250;

// Whether the deck view hides the labels of ports that lie under the fog of war.
inline Hook<bool()> FogHidesLabels;

// `ortho` is the camera's half-height.
bool Visible(const Seat& seat, const PortData& port, float ortho);

struct LabelBox {
    const PortData* port = nullptr;
    Rect area;
};

// Where the last repaint drew each port, for taps.
std::span<const LabelBox> Boxes();

// A layer of the GUI pass.
void DrawLabels();

}  // namespace Ports
}  // namespace Korvane
