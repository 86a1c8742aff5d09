/*
 * Draws the autopilot's two steps, first a region and then a port in it. The choice passes from
 * one to the other through the shared `region`, and `panel` decides which is drawn. Buttons are
 * drawn and answer their tap in the same call, so each action sits beside its button.
 */
#include "ui/game/sea/autopilot_lists.h"

#include "core/format.h"
#include "engine/platform/screen.h"
#include "navigation/port_registry.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/world_sim.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/port/leaving.h"
#include "ui/game/sea/chips.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea_points.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"

namespace Korvane::GameUI {
namespace {

constexpr float Spacing = 1.6f;  // in FrameK

std::vector<Rect> ListCells(const Rect& area, int count, int landscapeColumns) {
    const int columns = Screen::Width() < Screen::Height() ? 2 : landscapeColumns;
    return Grid(area, count, columns, Spacing * FrameK(), 14 * FrameK());
}

bool ListButton(const Rect& cell, std::string_view text, bool enabled = true) {
    return Btn(cell, text, enabled, mBlue, Units(3.8f * FrameK()));
}

// Cuts its button off the bottom of `body`.
void OfferToStop(Rect& body) {
    const float k = FrameK();
    const Rect button{body.x, body.Bottom() - 12 * k, body.width, 12 * k};
    // The caller lays out its cells in what remains of `body`, so this has to run before
    // ListCells, or the bottom row would lie under the button.
    body.height -= button.height + Spacing * k;
    if (Btn(button, "Stop autopilot", true, StopRed, Units(4.6f * k))) {
        ForgetWeighing();
        MySeat().autopilot.Cancel();
        panel = Panel::None;
    }
}

}  // namespace

void DrawApRegions() {
    Rect body = FullScreen("Autopilot: region", [] { panel = Panel::None; });
    if (OnAutopilot()) OfferToStop(body);

    const std::vector<Rect> cells = ListCells(body, Count(Ports::RegionOrder), 4);
    for (int i = 0; i < Count(cells); ++i) {
        const std::string_view name = Ports::RegionOrder[i];
        // A region without destinations keeps its cell but is disabled, so the grid does not
        // shift.
        if (ListButton(cells[i], name, !Destinations(name).empty())) {
            // The list of ports takes both its title and its contents from this, so it is set
            // along with the panel.
            region = name;
            panel = Panel::ApPorts;
        }
    }
}

void DrawApPorts() {
    // Closing this list goes back to the regions, not to the sea.
    const Rect body = FullScreen(region, [] { panel = Panel::ApRegions; });
    const std::vector<const PortData*> ports = Destinations(region);
    const std::vector<Rect> cells = ListCells(body, Count(ports), 3);
    for (int i = 0; i < Count(cells); ++i) {
        if (ListButton(cells[i], Format("{0}\n{1:0} km", ports[i]->name, KmTo(*ports[i])))) {
            ForgetWeighing();
            Ports::Sail(MySeat(), *ports[i]);
            panel = Panel::None;
        }
    }
}

}  // namespace Korvane::GameUI
