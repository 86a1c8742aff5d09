// The Hub's two layers, and the open hooks of stage/hub.h.
#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/view_state.h"
#include "ui/hub/classic.h"
#include "ui/hub/exit.h"
#include "ui/hub/frame.h"
#include "ui/hub/hub.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/hub/wardrobe.h"
#include "ui/kit/metrics.h"

namespace Korvane::Hub {
namespace {

constexpr int HubDepth = -20;     // over the game screen, under its dialogs
constexpr int AskDepth = -32010;  // over everything, the harbour's fade too

// The corner button, which may stand in for the game screen's own ways into the Hub. With these
// two off, as they are, it never shows.
bool ShowButton = false;  // in port, and at sea in the deck view
bool ShowAtSea = false;

bool BtnVisible() {
    if (GameUI::Docked()) return ShowButton && !GameUI::BuildingOpen;
    return ShowAtSea || (ShowButton && FleetCamera::Cine);
}

Rect ButtonRect() {
    const float u = U();
    const Rect safe = SafeBounds();
    const float left = std::max(10 * u, safe.x + 10 * u);
    const float top = std::max(safe.y + 44 * u, GameUI::G(GameUI::MiniUp()).Bottom() + 56 * u);
    return {left, top, 48 * u, 48 * u};
}

void CornerButton() {
    if (!BtnVisible()) return;
    const float u = U();
    const Rect button = ButtonRect();
    Fill(button.Inset(-2 * u), {0, 0, 0, 0.35f});
    Img(button, TabIcon(0, false));
    if (FleetAlert() || CrownAlert()) {
        const Rect badge{button.x + 48 * u - 14 * u, button.y - 2 * u, 16 * u, 16 * u};
        Fill(badge, BadgeRed);
        Frame(badge, Colors::White, 1);
    }
    if (Tap(button)) {
        Open = true;
        hub.retCaller = false;
        Root(W::Char);
        hub.iPage = 0;
    }
}

void HubPass();

// The Hub's scene object, made once and kept for the run: its two layers, and the wardrobe's
// preview, which it advances after the frame's updates and lets go of at its end.
class HubObject final : public Component {
public:
    static inline HubObject* I = nullptr;

private:
    void OnCreate() override { I = this; }
    void LateUpdate() override { WardTick(); }
    void OnDisable() override {
        WardDispose();
        hub.wardSub = false;
    }
    void OnDestroy() override {
        WardDispose();
        if (I == this) I = nullptr;
    }

    GuiLayer layer{HubDepth, HubPass};
    GuiLayer askLayer{AskDepth, DrawExitAsk};
};

bool IsEnabled() {
    return HubObject::I && HubObject::I->Enabled();
}

bool CoversPoint(Vec2 up) {
    if (!Ready() || !IsEnabled()) return false;
    if (Open) return true;
    if (!BtnVisible()) return false;
    return ButtonRect().Contains({up.x, float(Screen::Height()) - up.y});
}

void HubPass() {
    WardKeep();
    if (std::exchange(TrailerDirector::CloseHubReq, false)) CloseAll();
    if (TrailerDirector::BlockUi || LoginScene3D::Hide() || !IsEnabled()) return;
    if (!Ready()) {
        Open = false;
        return;
    }
    TrackPointer();
    if (!Open) return CornerButton();
    if (InfoUi) {
        InfoDraw();
    } else {
        ClassicDraw();
    }
    Gui::ConsumePointer();  // the world under the Hub stands still
}

// The classic windows open on one page of their own.
void OpenClassic(W w) {
    if (!Ready()) return;
    Open = true;
    Root(w);
}

void Make() {
    if (!HubObject::I) SceneObject::Create("Hub").Add<HubObject>();
}

}  // namespace

void Install() {
    Ensure.Connect(Make);
    Enabled.Connect(IsEnabled);
    Enable.Connect([](bool on) {
        if (HubObject::I) HubObject::I->SetEnabled(on);
    });
    OpenMenu.Connect(OpenMenuNow);
    OpenInfo.Connect(OpenInfoNow);
    OpenSec.Connect(OpenSecNow);
    OpenFleet.Connect([] {
        if (InfoUi) return OpenInfoNow(TabFleet, -1, false);
        OpenClassic(W::Fleet);
    });
    OpenChar.Connect([] {
        if (!InfoUi) return OpenClassic(W::Char);
        TileMenu ? OpenMenuNow() : OpenInfoNow(TabCaptain, -1, false);
    });
    OpenTab.Connect(OpenTabNow);
    OpenShip.Connect(
        [](int ship, bool returnToCaller) { OpenInfoNow(TabShip, ship, returnToCaller); });
    OpenCargo.Connect([](bool returnToCaller) { OpenInfoNow(TabCargo, -1, returnToCaller); });
    OpenCapOv.Connect(OpenCapOvNow);
    OpenIntel.Connect(OpenIntelNow);
    CloseMenu.Connect(CloseAll);
    Covers.Connect(CoversPoint);
    LpTab.Connect([] { return Open && !hub.stack.empty() ? SecOf(hub.stack.back().w) : -1; });
    LpOpen.Connect([](int section) {
        if (!Ready() || !(InfoUi && TileMenu)) return;
        hub.retCaller = false;
        Open = true;
        IRoot(section >= 0 && section < SectionCount ? TileRoots[size_t(section)] : W::Home);
        hub.iPage = 0;
        ClearScroll();
    });
}

}  // namespace Korvane::Hub
