/*
 * Tells whether the port is locked and draws the notice that says so. DrawLockBanner does not ask
 * RegionLocked itself, so the caller decides when to show it.
 */
#include "ui/game/lock_banner.h"

#include "online/remote.h"
#include "online/switches.h"
#include "ui/game/page_parts.h"

namespace Korvane::GameUI {

bool RegionLocked() {
    return Remote::On && Remote::HeraldOn && Remote::State().portLock.locked;
}

void DrawLockBanner(const Rect& area, bool full) {
    Rect rest = area;
    // The area's height is turned into FixK, so the banner is cut no higher than the area.
    const Rect banner = CutTop(rest, Min(22.0f, area.height / FixK()));
    Fill(banner, {0.45f, 0.16f, 0.12f, 0.96f});
    Paragraph(banner.Inset(Gap()),
              "Uncharted Region (" + Remote::State().portLock.region +
                  "): Only Provisions, Repairs, Crew & Tavern are available until you complete "
                  "the Exploration Charter for this region.",
              3.8f, {1, 0.9f, 0.8f}, Anchor::MiddleLeft, true);
    // The hint takes 8 of the 14 FixK asked for here and is dropped where space is short.
    if (full && area.height > banner.height + 14 * FixK()) {
        Paragraph(CutTop(rest, 8),
                  "The Exploration Charter is a contract of the Explorers Wing at the Guild.", 3.2f,
                  ProseBlue);
    }
}

}  // namespace Korvane::GameUI
