// What the sea screen shows over the helm view (render/characters/helm_view.h): the medals down
// both sides that choose the view or leave it, a hint at the helm, and in the other three views a
// card about the captain, the hold or the ships. Sizes are in Dp; GUI pixels, y down.
#pragma once

#include "core/rect.h"

#include <array>
#include <string_view>
#include <vector>

namespace Korvane::HelmView3D {

inline bool GlassTabs = true;  // the glance cards, where the preset allows them

inline constexpr std::array<std::string_view, 4> CapTabs{"Summary", "Skills", "Gear & Dress",
                                                         "Nations"};
inline constexpr std::array<std::string_view, 2> HoldTabs{"Cargo & Intel", "Provisions"};
inline constexpr std::array<std::string_view, 4> SecNames{"Bow", "Port", "Starboard", "Stern"};

// Where things lie, worked out at most once a frame.
struct Laid {
    std::vector<Rect> icoR;  // 5 or 6 cells: left Helm, Captain, Hold; right the rest
    float medalBs = 0;
    Rect cardR, hintR;
    bool cardOn = false;
};
const Laid& Layout();

// The view is up but something covers it: the Hub, a panel, the sign-in or a replay.
bool Hidden();
// On a medal with its caption, or on the card.
bool InUi(float x, float y);
// A tap here belongs to the view and not to the sea: at the helm only on its controls, in the
// other views and while leaving everywhere.
bool BlocksTap(float x, float y);

// Once a GUI pass, whether or not the view is on: it keeps the formation too.
void DrawGUI();

// The tap rectangles recorded from the cards' tabs within the last two frames; the cards have no
// tab row, so there are none.
struct TabHit {
    Rect r;
    int index = 0;
    int frame = 0;
};
inline std::vector<TabHit> tabHits;

void InstallCards();

}  // namespace Korvane::HelmView3D
