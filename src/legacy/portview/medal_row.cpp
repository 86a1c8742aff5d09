// The old view's row of medals: the harbour, the inland city, the buildings it shows, and "Set
// sail". Beside a window that lies over the picture, the row keeps to the part that the window
// leaves free.
#include "legacy/portview/port_preview.h"
#include "legacy/portview/port_scene.h"
#include "model/port_data.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/port_buildings.h"
#include "stage/directors.h"
#include "ui/game/port/leaving.h"
#include "ui/game/port/medals.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/ways_out.h"
#include "ui/game/window.h"
#include "ui/kit/glass.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

using Kind = Medal::Kind;
using LoginScene3D::Dp;

constexpr int MagistrateTier = 2;

// Rebuilds the list on each draw, in the order the row shows from left to right. Ship and SetSail
// are in it whatever the port has, so the count is at least 2 and RowIn can divide by it.
std::vector<Medal> BuildMedals(const PortData& port) {
    using namespace PortScene3D;
    std::vector<Medal> medals{{Kind::Ship, "Harbor"}};
    if (Inland()) medals.push_back({Kind::City, "City"});
    const auto building = [&](PortElem place, std::string cap) {
        medals.push_back(
            {Kind::Building, std::move(cap), place, BuildingLooks::IdFor(place, port.culture)});
    };
    for (const PortElem place :
         {PortElem::Market, PortElem::Tavern, PortElem::Shop, PortElem::Yard})
        if (HasElem(place)) building(place, PortScene::ElemName(place, port.culture));
    // Palace and Guild share one place in the row: where a port has both, the Palace hides the
    // Guild. With the City and the four trades that makes at most 8 medals.
    if (HasElem(PortElem::Palace)) {
        building(PortElem::Palace, Tier() == MagistrateTier
                                       ? "Magistrate"
                                       : PortScene::ElemName(PortElem::Palace, port.culture));
    } else if (HasElem(PortElem::Guild)) {
        building(PortElem::Guild, PortScene::ElemName(PortElem::Guild, port.culture));
    }
    medals.push_back({Kind::SetSail, "Set sail"});
    return medals;
}

// A building is lit only if the camera's focus is on an element and it is this very one. SetSail
// falls to the default and is never lit.
bool Selected(const Medal& medal) {
    using namespace PortScene3D;
    switch (medal.kind) {
        case Kind::Ship: return Focus() == FocusKind::Harbor;
        case Kind::City: return Focus() == FocusKind::City;
        case Kind::Building: return Focus() == FocusKind::Elem && FocusedElem() == medal.elem;
        default: return false;
    }
}

// Side by side along the bottom of `room`, 10 dp apart, or 4 where that leaves them too small.
std::vector<Rect> RowIn(const Rect& room, int n) {
    float gap = 10 * Dp();
    // With Dp() at 1, a room 320 wide and 8 medals, the wide gap gives (320 - 20 - 70) / 8 =
    // 28.75. That is under 30, so the narrow gap is tried: (320 - 8 - 28) / 8 = 35.5.
    float side = Min(54 * Dp(), (room.width - 20 * Dp() - gap * (n - 1)) / n);
    if (side < 30 * Dp()) {
        gap = 4 * Dp();
        side = Min(54 * Dp(), (room.width - 8 * Dp() - gap * (n - 1)) / n);
    }
    // Medals of 40 dp or more are raised by 15 dp to leave room for captions. DrawPortMedals tests
    // the same 40, so change the two together.
    const float top = room.Bottom() - 8 * Dp() - side - (side >= 40 * Dp() ? 15 * Dp() : 0);
    const float left = room.Center().x - (n * side + (n - 1) * gap) / 2;
    std::vector<Rect> places;
    for (int i = 0; i < n; ++i)
        places.emplace_back(left + i * (side + gap), top, side, side);
    return places;
}

// The panel bounds the room on the right in landscape and from below otherwise. Min keeps the room
// inside the safe bounds if the panel starts beyond them.
Rect RowRoom() {
    Rect room = SafeBounds();
    if (!GlassWin()) return room;
    const Rect panel = GlassPanelRect();
    if (Landscape())
        return Rect::FromEdges(room.x, room.y, Min(room.Right(), panel.x), room.Bottom());
    return Rect::FromEdges(room.x, room.y, room.Right(), Min(room.Bottom(), panel.y));
}

void SetSail() {
    PortExitToCity();
    bld = Bld::None;
    Ports::Leave(MySeat());
}

void MedalPressed(const Medal& medal) {
    using namespace PortScene3D;
    switch (medal.kind) {
        case Kind::Ship:
        case Kind::City:
            PortExitToCity();
            // Drops a ship page still waiting for its delay. Otherwise PsSyncFocus would turn the
            // camera back to that ship and the page would open over the harbour or city.
            preview.psShipPending = -1;
            preview.psBackCity = AtCity();
            return medal.kind == Kind::Ship ? FocusHarbor() : FocusCity();
        case Kind::Building:
            PortExitToCity();
            RewindPortWindows();
            // Opened as a tap on the building would, which remembers where the camera was.
            return PsOpen({.elem = medal.elem, .occupied = true}, Me());
        case Kind::SetSail:
            ForgetWeighing();
            // SetSail runs here only if WxPierAsk returns false; otherwise the function it was
            // handed is the way left to sail.
            if (!WxPierAsk(SetSail)) SetSail();
            return;
        default: return;
    }
}

}  // namespace

void DrawPortMedals() {
    const PortData* port = DockedPort();
    if (!PortMedals || !PortScene3D::Persp() || !port || GodMode::Active) return;
    const std::vector<Medal> medals = BuildMedals(*port);
    const std::vector<Rect> places = RowIn(RowRoom(), Count(medals));
    for (std::size_t i = 0; i < medals.size(); ++i) {
        const bool caps = places[i].width >= 40 * Dp();
        if (MedalBtn(places[i], medals[i], Selected(medals[i]), caps)) {
            // One press ends the pass, since the action may change the focus or open a window that
            // the rest of the row was not laid out for.
            return MedalPressed(medals[i]);
        }
    }
}

}  // namespace Korvane::GameUI
