/*
 * Draws the docked port as a picture that can be tapped, and opens a window or a ship page for
 * what was tapped. DrawPortScenePreview runs the pass: PsEnsureModel must come first, because the
 * drawing code dereferences preview.psModel. An empty psStack then leads to the overview, and
 * anything on it to a window over the picture. Taps end in PsOpen, which sets bld, pushes on
 * psStack or leaves a ship pending in preview. PsSyncFocus reads that same state on later passes
 * to point the camera, so opening and closing need not steer it themselves.
 */
#include "legacy/portview/port_preview.h"

#include "core/format.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_scene.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "render/harbour/port_buildings.h"
#include "stage/directors.h"
#include "stage/hub.h"
#include "ui/game/pointer.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/ways_out.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using namespace PortScene3D;

constexpr float HeaderUnits = 54;
constexpr float MarginUnits = 8;
constexpr float TitleUnits = 11;
constexpr double ShipPageDelay = 0.95;  // unscaled seconds: about the camera's flight to her
constexpr double ExitAskSeconds = 3;
constexpr Color HeaderFill{0.05f, 0.07f, 0.12f, 0.9f};
constexpr Color TitleColor{1, 0.92f, 0.65f};
constexpr Color FaultRed{1, 0, 0};
constexpr Color ExitFill{0.5f, 0.2f, 0.18f, 0.98f};

int FleetSize(const Captain& c) {
    return static_cast<int>(c.ships.size());
}

// Indexes may be -1 for no ship, or outlive the fleet they were taken from, so they are tested
// here before use.
bool IsFleetShip(const Captain& c, int index) {
    return index >= 0 && index < FleetSize(c);
}

// The whole screen, in the repaint pass; for a window, only where the render is a perspective one.
void DrawPicture(bool behindWindow) {
    if (!Ready() || (behindWindow && !Persp())) return;
    if (Gui::Repainting()) Gui::Picture(Screen::Bounds(), Tex());
    // Set in every pass that gets here, not just in the repaint, so the frame is marked before its
    // picture is painted too.
    if (behindWindow) glassFrame = Time::FrameCount();
}

void RequestPicture(const PortData& port) {
    const Rect screen = Screen::Bounds();
    Request(*preview.psModel, port, MySeat().captain, static_cast<int>(screen.width),
            static_cast<int>(screen.height));
}

void OpenPendingShipPage(const Captain& c) {
    if (preview.psShipPending < 0 || Time::UnscaledNow() < preview.psShipAt) return;
    // Cleared before the page opens, so it opens once. A ship that has left the fleet during the
    // delay is dropped without a page.
    const int ship = std::exchange(preview.psShipPending, -1);
    if (IsFleetShip(c, ship)) Hub::OpenShip(ship, false);
}

void DrawExit() {
    const float u = U();
    const float width = Screen::Bounds().width;
    if (ExitToLogin && HudStyle::Glass) {
        if (GlassRound({width - 52 * u, 4 * u, 46 * u, 46 * u}, GlassUi::IcoExit(), GlassUi::NoRed))
            ExitPressed();
        return;
    }
    // Quitting takes two presses within 3 seconds. A press at 100 sets the limit to 103: a second
    // at 102 quits, while one at 104 only asks again. With ExitToLogin a single press is enough.
    const bool asking = !ExitToLogin && Time::UnscaledNow() < exitAskUntil;
    if (!Btn({width - 128 * u, 8 * u, 120 * u, 38 * u}, asking ? "Exit?" : "Exit", true, ExitFill,
             13)) {
        return;
    }
    if (ExitToLogin) return ExitPressed();
    if (asking) return Engine::Quit();
    exitAskUntil = Time::UnscaledNow() + ExitAskSeconds;
}

// The port's name; for a developer also how much can be tapped and how the picture was made. Red
// whenever the model fails its own checks.
void DrawTitle(const PortData& port, const PortSceneModel& model, bool rendered) {
    const float u = U();
    std::string title = port.name;
    if (ShowDebugHeader) {
        title += Format(" ({0} objects) {1}{2}", model.ClickableCount(),
                        rendered ? "3D " : "2D | 3D: ", Status);
        if (preview.fault) title += "  ERR: " + *preview.fault;
    }
    Gui::Label(
        {10 * u, 2 * u, Screen::Bounds().width - 140 * u, 50 * u}, title,
        {.size = RoundToInt(TitleUnits * u), .bold = true, .anchor = Korvane::Anchor::MiddleLeft},
        preview.fault ? FaultRed : TitleColor);
}

// A tap on the picture that no control took. The perspective view knows what lies where in it;
// otherwise the layout is the picture, scrolled.
void TapThePicture(const PortSceneModel& model, const Captain& c, bool perspDrawn) {
    // The end of a drag is no tap. In the flat picture, drawn at -Scroll, a tap at x 50 with
    // Scroll 200 is looked up at 250 in the layout.
    if (!TapPending() || DragRecently()) return;
    const Vec2 tap = TapG();
    PortSceneObject hit;
    if (perspDrawn) {
        PortElem place = PortElem::None;
        int ship = -1;
        switch (HitTest(tap, place, ship)) {
            case Hit::Building: hit = {.elem = place, .occupied = true}; break;
            case Hit::Ship:
                hit = {.elem = PortElem::Ship, .shipIndex = ship, .isShip = true};
                break;
            case Hit::Nothing: return;
        }
    } else if (const PortSceneObject* found = model.HitTest({tap.x + Scroll, tap.y})) {
        hit = *found;
    } else {
        return;
    }
    // Taken only on a hit; a tap on nothing stays pending.
    SwallowTap();
    PsOpen(hit, c);
}

void DrawOverview(const PortData& port, const Captain& c) {
    const PortSceneModel& model = *preview.psModel;
    const float u = U();
    RequestPicture(port);
    // Called before drawing, with false so that the picture has the whole screen again after a
    // window.
    PsSyncFocus(false);
    const bool rendered = Ready();
    if (rendered) {
        DrawPicture(false);
        if (Persp() && AnchorCount() > 0) {
            DrawBadges3D(u);
        } else {
            DrawLabels(model.baseSlots, -Scroll, u);
            DrawLabels(model.optSlots, -Scroll, u);
        }
        if (PortMedals) DrawPortMedals();
    } else {
        // Until a render is ready the plain layout stands in for it, and can be tapped just the
        // same.
        DrawBlueprint(model, port, -Scroll, u);
    }
    OpenPendingShipPage(c);
    if (Gui::Repainting()) Gui::Fill({0, 0, Screen::Bounds().width, HeaderUnits * u}, HeaderFill);
    DrawExit();
    DrawTitle(port, model, rendered);
    // Comes last, so that badges, medals and the exit button get the tap before the picture under
    // them.
    TapThePicture(model, c, rendered && Persp());
}

void DrawWindowOverPicture(const PortData& port, const Captain& c) {
    if (PortGlassUi) {
        RequestPicture(port);
        PsSyncFocus(true);
        DrawPicture(true);
    }
    DrawPsWindow(c);
    // Full opacity again, so that no fading left by the window reaches the medals or later
    // drawing.
    HudStyle::GlassAlpha = 1;
    if (GlassWin()) DrawPortMedals();
}

}  // namespace

// Returns true when this view has dealt with the screen, even if God mode left it blank. False
// leaves the drawing to others, also when a picture was put behind a building's window.
bool DrawPortScenePreview(const PortData& port) {
    if (!Legacy) return false;
    if (GodMode::Active) return true;
    if (!HasWorld() || !MySeat().captain) return false;
    const Captain& c = Me();
    if (bld != Bld::None || !viewShip.empty()) {
        if (PortGlassUi && viewShip.empty()) {
            // False keeps psStack through a rebuild in the same port, so a resize does not close
            // what lies under the building's window.
            PsEnsureModel(port, c, false);
            RequestPicture(port);
            PsSyncFocus(true);
            DrawPicture(true);
        }
        return false;
    }
    PsEnsureModel(port, c, true);
    const PortLayout& layout = preview.psModel->layout;
    ScrollMax = layout.ScrollMax();
    HeaderPx = HeaderUnits * U();
    // The range may have shrunk with a new layout, so Scroll is clamped before anything is drawn
    // or hit-tested with it.
    Scroll = layout.ClampScroll(Scroll);
    if (psStack.empty()) {
        DrawOverview(port, c);
    } else {
        DrawWindowOverPicture(port, c);
    }
    DrawToast(ToastPlate(HeaderUnits * U()));
    return true;
}

void PsEnsureModel(const PortData& cur, const Captain& c, bool clearStack) {
    const Rect screen = Screen::Bounds();
    const int ships = Clamp(FleetSize(c), 0, PortScene::MaxShips);
    const bool yard = YardHasShips(cur);
    const std::string key = Format("{0}|{1}x{2}|{3}|{4}", cur.id, static_cast<int>(screen.width),
                                   static_cast<int>(screen.height), ships, yard ? "True" : "False");
    // The model is rebuilt only when the key changes. A fourth ship turns the ending "|3|True"
    // into "|4|True"; ships beyond MaxShips change nothing. An unchanged key returns here, so
    // passing clearStack on each draw does not close windows.
    if (preview.psModel && preview.psKey == key) return;
    // Read before psModel is replaced, while it still holds the previous port.
    const bool samePort = preview.psModel && preview.psModel->portId == cur.id;
    const float u = U();
    preview.psModel =
        PortSceneModel::Build(&cur, PortFacts::For(cur, yard, true, false, false), ships,
                              screen.width, screen.height, HeaderUnits * u, MarginUnits * u);
    preview.psKey = key;
    preview.fault = preview.psModel->SelfTest();
    Scroll = preview.psModel->layout.CenteredScroll();
    if (clearStack || !samePort) psStack.clear();
}

void PsSyncFocus(bool win) {
    if (win && PortGlassUi) {
        // With screen edges at -1 and 1, a share of 0.4 around 0.6 covers 0.2 to 1. That is the
        // strip the panel leaves free: across the top in portrait, at the left in landscape.
        const bool portrait = Screen::Bounds().width < Screen::Bounds().height;
        ViewFrac = portrait ? Vec2(1, 0.4f) : Vec2(0.4f, 1);
        ViewCentre = portrait ? Vec2(0, 0.6f) : Vec2(-0.6f, 0);
    } else {
        ViewFrac = {1, 1};
        ViewCentre = {0, 0};
    }
    if (!Persp()) return;
    const PsWin* top = psStack.empty() ? nullptr : &psStack.back();
    // A pending ship comes before the ship of the top window, and both before a building, so the
    // camera holds on her until her page opens.
    int ship = preview.psShipPending;
    if (ship < 0 && top && top->ship >= 0) ship = top->ship;
    const PortElem elem = bld != Bld::None ? BldElem(bld) : top ? top->elem : PortElem::None;
    if (ship >= 0) return FocusShip(ship);
    // Relies on the order of PortElem: only values after Ship can be focused as buildings.
    if ((bld != Bld::None || top) && elem > PortElem::Ship) return FocusElem(elem);
    // Nothing is open any more, so the camera goes back to where PsOpen found it. A harbour or
    // city view that was chosen directly is left alone.
    if (Focus() == FocusKind::Elem || Focus() == FocusKind::Ship) {
        preview.psBackCity ? FocusCity() : FocusHarbor();
    }
}

void PsOpen(const PortSceneObject& o, const Captain& c) {
    preview.psBackCity = AtCity();
    if (!o.isShip) {
        // Places with a window of their own go through bld; the others get an entry on psStack,
        // with -1 for no ship.
        if (const Bld window = ElemBld(o.elem); window != Bld::None) {
            bld = window;
        } else {
            psStack.push_back({o.elem, -1});
        }
        return;
    }
    if (!IsFleetShip(c, o.shipIndex)) return;
    if (!Hub::InfoUi) {
        psStack.push_back({PortElem::Ship, o.shipIndex});
    } else if (!Persp() || !Flights) {
        Hub::OpenShip(o.shipIndex, false);
    } else {
        // The page waits for the camera. DrawOverview opens it once the delay is over, and until
        // then PsSyncFocus keeps the focus on this ship.
        preview.psShipPending = o.shipIndex;
        preview.psShipAt = Time::UnscaledNow() + ShipPageDelay;
        FocusShip(o.shipIndex);
    }
}

void PsPop() {
    if (!psStack.empty()) psStack.pop_back();
}

// Lets PsSyncFocus find the building for a window opened through bld, which has no psStack entry
// to name it.
PortElem BldElem(Bld b) {
    switch (b) {
        case Bld::Palace: return PortElem::Palace;
        case Bld::Tavern: return PortElem::Tavern;
        case Bld::Shop: return PortElem::Shop;
        case Bld::Market: return PortElem::Market;
        case Bld::Yard: return PortElem::Yard;
        case Bld::Pier: return PortElem::Pier;
        case Bld::Guild: return PortElem::Guild;
        default: return PortElem::None;
    }
}

}  // namespace Korvane::GameUI

namespace Korvane::PortScene3D {

// Links the old view to the hooks through which the rest of the game draws it; DrawOverview and
// DrawWindowOverPicture call the medals directly as well.
void Install() {
    GameUI::DrawLegacyPort.Connect(GameUI::DrawPortScenePreview);
    GameUI::DrawLegacyMedals.Connect(GameUI::DrawPortMedals);
}

}  // namespace Korvane::PortScene3D
