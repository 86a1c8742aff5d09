// The Hub's two layers, and the open hooks of stage/hub.h.
#include "engine/gui/gui.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "ui/hub/exit.h"
#include "ui/hub/frame.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/hub/wardrobe.h"

namespace Korvane::Hub {
namespace {

constexpr int HubDepth = -20;     // over the game screen, under its dialogs
constexpr int AskDepth = -32010;  // over everything, the harbour's fade too

void HubPass() {
    WardKeep();
    if (std::exchange(TrailerDirector::CloseHubReq, false)) CloseAll();
    if (TrailerDirector::BlockUi || LoginScene3D::Hide()) return;
    if (!Ready()) {
        Open = false;
        return;
    }
    TrackPointer();
    if (!Open) return;
    InfoDraw();
    Gui::ConsumePointer();  // the world under the Hub stands still
}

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

void Make() {
    if (!HubObject::I) SceneObject::Create("Hub").Add<HubObject>();
}

}  // namespace

void Install() {
    Ensure.Connect(Make);
    OpenMenu.Connect(OpenMenuNow);
    OpenInfo.Connect(OpenInfoNow);
    OpenSec.Connect(OpenSecNow);
    OpenFleet.Connect([] { OpenInfoNow(TabFleet, -1, false); });
    OpenChar.Connect([] { TileMenu ? OpenMenuNow() : OpenInfoNow(TabCaptain, -1, false); });
    OpenTab.Connect(OpenTabNow);
    OpenShip.Connect(
        [](int ship, bool returnToCaller) { OpenInfoNow(TabShip, ship, returnToCaller); });
    OpenCargo.Connect([](bool returnToCaller) { OpenInfoNow(TabCargo, -1, returnToCaller); });
    OpenCapOv.Connect(OpenCapOvNow);
    CloseMenu.Connect(CloseAll);
    Covers.Connect([](Vec2) { return Ready() && Open; });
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
