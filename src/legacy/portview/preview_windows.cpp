// The pages that the old view opens itself: a ship of the fleet where the Hub's pages are off, and
// a stand-in for each place that has no window.
#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_preview.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "navigation/seat.h"
#include "render/harbour/port_buildings.h"
#include "render/ships/ship_viewer.h"
#include "stage/hub.h"
#include "ui/game/layout.h"
#include "ui/game/page_parts.h"
#include "ui/game/window.h"

namespace Korvane::GameUI {
namespace {

// At one call of DrawShipModel a frame, a full turn takes 18 seconds.
constexpr float TurnDegPerSecond = 20;

// Falls back from the ship's own name to its class's name, and to the raw class id when the class
// is unknown, so a title can be formed even for a class without data.
std::string ShipTitle(const Ship& ship) {
    if (!ship.name.empty()) return ship.name;
    const ShipClass* cls = Eco::Ship(ship.cls);
    return cls ? cls->name : ship.cls;
}

// Takes the row's height off `body`, so it has to run before the caller divides the page into
// model and text.
void DrawShipTabs(Rect& body) {
    // Built on the first call and kept. "Ship" stands in front of the Hub's names, which shifts
    // their indices by one.
    static const std::vector<std::string> Names = [] {
        std::vector<std::string> names{"Ship"};
        for (const std::string_view tab : Hub::TabNames)
            names.emplace_back(tab);
        return names;
    }();
    const float k = FixK();
    float used = 0;
    const int tapped = TabRow(body, Names, 0, 7 * k, Units(3.6f * k), used);
    CutTop(body, used / k, 0);
    // Tab 0 is this page itself, so a tap on it does nothing; tab 1 opens the Hub's tab 0.
    if (tapped > 0) Hub::OpenTab(tapped - 1);
}

void DrawShipModel(const Rect& area, const Ship& ship) {
    // Unscaled time keeps the model turning when game time is slowed or stopped. The angle lives
    // in `preview`, not with the ship, so another ship's page carries on from it.
    preview.psAz += TurnDegPerSecond * Time::UnscaledDelta();
    ShipViewer::Request(ship.cls, preview.psAz, 25, 1, nullptr, 1);
    // Until the viewer has a picture, the area stays empty.
    if (const TexturePtr picture = ShipViewer::Tex()) Gui::PictureFitted(area, picture);
}

void DrawShipLines(const Rect& area, const Ship& ship) {
    const float k = FixK();
    const ShipClass* cls = Eco::Ship(ship.cls);
    std::vector<std::string> lines{
        "Class: " + (cls ? cls->name : ship.cls),
        Format("Hull: {0}%", RoundToInt(ship.hull * 100)),
        Format("Crew: {0}", ship.crew),
    };
    if (ship.wrecked) lines.emplace_back("Wrecked");
    lines.emplace_back("Captain / Cargo / Guns / Formation: next iterations");
    const Rect inner = area.Inset(2 * k);
    // The first line is the heading and is set bold by its index, so the class has to stay in
    // front.
    for (int i = 0; i < Count(lines); ++i) {
        const Rect row{inner.x, inner.y + 5 * k * i, inner.width, 5 * k};
        i == 0 ? BoldLine(row, lines[i], 3.4f, Colors::White)
               : Line(row, lines[i], 3.4f, Colors::White);
    }
}

void DrawShipPage(const Ship& ship) {
    Rect body = FullScreen(ShipTitle(ship), PsPop);
    if (PortShipTabs) DrawShipTabs(body);
    // With GlassWin on, the page ends after its title and tabs.
    if (GlassWin()) return;
    // A tall screen stacks model over text in equal halves; a wide one sets them side by side at
    // 60 to 40.
    const bool portrait = Screen::Bounds().width < Screen::Bounds().height;
    const Rect model = portrait ? body.Portion(0, 0, 1, 0.5f) : body.Portion(0, 0, 0.6f, 1);
    const Rect text = portrait ? body.Portion(0, 0.5f, 1, 0.5f) : body.Portion(0.6f, 0, 0.4f, 1);
    DrawShipModel(model, ship);
    DrawShipLines(text, ship);
}

void DrawPlaceholder(PortElem place) {
    const PortData* port = DockedPort();
    FullScreen(PortScene::ElemName(place, port ? port->culture : ""), PsPop);
    const Rect screen = Screen::Bounds();
    Line({0, 0.4f * screen.height - 3 * FixK(), screen.width, 6 * FixK()},
         "This window is not built yet (placeholder)", 4, ProseBlue, Anchor::MiddleCenter);
}

}  // namespace

// Draws just the top of the stack, so the pages below wait until PsPop uncovers them. A ship index
// that is negative or past the end of the fleet leads to the placeholder for the entry's `elem`.
void DrawPsWindow(const Captain& c) {
    if (psStack.empty()) return;
    const PsWin top = psStack.back();
    if (top.ship >= 0 && top.ship < Count(c.ships)) {
        // A copy: the mirror may replace the fleet while the page draws.
        const Ship ship = *c.ships[top.ship];
        return DrawShipPage(ship);
    }
    DrawPlaceholder(top.elem);
}

}  // namespace Korvane::GameUI
