/*
 * Shows one subject, named by `viewShip`, as a 3D picture that can be turned and zoomed. A subject
 * with the item prefix is looked up among the gear, any other among the ship classes. In each
 * frame the frame's controls come first, then the drag changes the angles, then the picture is
 * requested with them, so a turn goes into the same frame's request. The angles and zoom live in
 * `shipView`, which opening resets and dragging and the two buttons change.
 */
#include "ui/game/ships/ship_view_window.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/input/input.h"
#include "model/items.h"
#include "model/loadout.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "render/ships/ship_viewer.h"
#include "ui/game/page_parts.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/window.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

constexpr std::string_view ItemPrefix = "item:";
constexpr Color FiguresBlue{0.85f, 0.92f, 1};
constexpr Color StatusRed{1, 0.6f, 0.5f};
constexpr float LeastElevation = 2;
constexpr float MostElevation = 80;
constexpr float LeastZoom = 0.5f;
constexpr float MostZoom = 2.5f;
constexpr float ZoomStep = 0.25f;

// Null both for a subject without the prefix and for an item id that the catalogue lacks.
const ItemDef* ItemOf(std::string_view subject) {
    if (!subject.starts_with(ItemPrefix)) return nullptr;
    subject.remove_prefix(ItemPrefix.size());
    for (const ItemDef& item : Eco::Items()) {
        if (item.id == subject) return &item;
    }
    return nullptr;
}

// A press that began on the picture turns it, wherever it goes.
void Rotate(const Rect& picture) {
    // Touches take precedence over other pointers, and only the first one counts, so a second
    // finger does not turn the picture.
    const auto pointers = Input::Touches().empty() ? Input::Pointers() : Input::Touches();
    if (pointers.empty()) return void(shipView.vDrag = false);
    const Pointer& first = pointers.front();
    // Decided once, at the press: a drag that started on a button or on the brief never turns the
    // model.
    if (first.began) shipView.vDrag = picture.Contains(G(first.start));
    if (!shipView.vDrag) return;
    // The pointer's y runs up: a drag upwards lowers the eye towards the waterline.
    shipView.vAz -= 0.45f * first.delta.x;
    // Dragging up by 10 from the opening angle gives 22 - 3.5 = 18.5 degrees.
    shipView.vEl = Clamp(shipView.vEl - 0.35f * first.delta.y, LeastElevation, MostElevation);
}

void DrawPicture(const Rect& area) {
    // Without an own ship the viewer gets a null loadout.
    const Loadout* arm = shipView.viewOwn ? &shipView.viewOwn->Arm() : nullptr;
    ShipViewer::Request(viewShip, shipView.vAz, shipView.vEl, shipView.vZoom, arm, 1);
    const TexturePtr picture = ShipViewer::Tex();
    // The last good picture stays under the news of what went wrong.
    if (picture) Gui::PictureFitted(area, picture);
    if (!picture || !ShipViewer::Status.starts_with("ok")) {
        Line(area, "3D: " + ShipViewer::Status, 3, StatusRed, Anchor::MiddleCenter);
    }
}

void DrawFigures(Rect row, const ShipClass* shipClass, const ItemDef* item) {
    const Rect plus = CutRight(row, 10);
    const Rect minus = CutRight(row, 10);
    std::string figures;
    if (item) {
        figures = item->name + "   (drag to rotate)";
    } else if (shipClass) {
        figures = Format("speed x{0:0.00} · hold {1} · crew {2}   (drag to rotate)",
                         shipClass->speed, shipClass->hold, shipClass->crew);
    }
    BoldLine(row, figures, 3, FiguresBlue);
    // From the opening zoom of 1, two presses reach 0.5 and six reach 2.5; at a limit the button
    // is disabled.
    if (Button(minus, "-", 5, mBlue, shipView.vZoom > LeastZoom)) {
        shipView.vZoom = Max(shipView.vZoom - ZoomStep, LeastZoom);
    }
    if (Button(plus, "+", 5, mBlue, shipView.vZoom < MostZoom)) {
        shipView.vZoom = Min(shipView.vZoom + ZoomStep, MostZoom);
    }
}

}  // namespace

void OpenShipView(std::string_view cls, const ShipPtr& own) {
    viewShip = std::string(cls);
    shipView.viewOwn = own;
    shipView.vAz = 25;
    shipView.vEl = 22;
    shipView.vZoom = 1;
}

void CloseShipView() {
    viewShip.clear();
    shipView.viewOwn = nullptr;
    ShipViewer::Close();
}

void DrawShipViewWindow() {
    const ItemDef* item = ItemOf(viewShip);
    const ShipClass* shipClass = item ? nullptr : Eco::Ship(viewShip);
    const std::string title = item ? item->name : shipClass ? shipClass->name : std::string("Ship");
    Rect body = FullScreen(title, CloseShipView);
    // The close button clears `viewShip` inside the call above; going on would request a picture
    // from the viewer just torn down.
    if (viewShip.empty()) return;

    // A low window gives the brief at most a quarter of its height. With FixK 10 and a height of
    // 400, that is 100 rather than 130, passed on as 10 units.
    const float briefH = Min(13 * FixK(), 0.25f * body.height);
    const Rect figures = CutBottom(body, 7.5f);
    if (ShipSpecsUi && shipClass) {
        const Rect box = CutBottom(body, briefH / FixK());
        ShipBriefBox(box, viewShip, shipView.viewOwn);
    }
    Rotate(body);
    DrawPicture(body);
    DrawFigures(figures, shipClass, item);
}

}  // namespace Korvane::GameUI
