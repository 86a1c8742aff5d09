// Which names the map shows: by the zoom, and by the player's choice.
#pragma once

#include "model/port_data.h"

namespace Korvane {

namespace MapNames {

inline bool AlwaysDots = true;  // every known port is drawn at every zoom
inline float MapMidEz = 5;      // the world map's zoom from which all names show
inline float TopHalf = 0.5f;    // the share of the widest map view up to which towns are named

// 0 for a capital, 2 for a village.
int Rank(PortType type);
float MapEzMin(PortType type);
// On the world map screen, at zoom `ez`.
bool MapNameOn(PortType type, float ez);
// In the map view, at a camera half-height of `ortho`.
bool TopNameOn(PortType type, float ortho);

}  // namespace MapNames

namespace MapLabelPrefs {

inline bool Enabled = true;  // the two choices below are offered, and obeyed

bool FleetNames();
bool PortNames();
// These save the preferences at once.
void SetFleetNames(bool shown);
void SetPortNames(bool shown);

inline bool HideFleetNames() {
    return Enabled && !FleetNames();
}
inline bool HidePortNames() {
    return Enabled && !PortNames();
}

}  // namespace MapLabelPrefs
}  // namespace Korvane
