// The labels beside the other fleets in sight: a flag and a name for near ones, a bare flag for far
// ones. The nearest are placed first, and the rest make way for them.
#pragma once

#include "core/rect.h"
#include "model/fwd.h"

#include <memory>
#include <span>

namespace Korvane::FleetLabels {

inline constexpr int Depth = 10;

inline bool On = true;            // off, nothing is drawn until it is on again
inline bool LabelByScale = true;  // the label's height follows the ships' scale
inline float LabelUp = 10;
inline bool CountAlways = true;  // a lone ship is counted too
inline bool NewCard = true;      // fleets have a full card, and labels hide behind overlays
inline bool AntiOverlap = true;
inline float PortraitK = 0.85f;
inline float OverlapGapDp = 2;
inline std::weak_ptr<Captain> Focus;  // whose label goes first and never yields

// How far `me` can see that fleet, in map units.
float Range(const Captain& me, const Captain& other);
// The labels' unit of length on a screen of that size, in pixels.
float LayoutUnit(Vec2 screen);
// The height over a ship to which its label and its coins are tied.
float AnchorZ();

struct Hit {
    std::weak_ptr<Captain> captain;
    Rect area;
};

// What the last repaint drew, in order.
std::span<const Hit> Hits();

// A layer of the GUI pass.
void Draw();

}  // namespace Korvane::FleetLabels
