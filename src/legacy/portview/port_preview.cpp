// The port screen over the old view: the picture full-screen, a badge over each building that
// can be opened, the medals, and taps on the picture that open a building or look at a ship.
#include "core/format.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "legacy/portview/port_scene.h"
#include "legacy/portview/street_cfg.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/port_art.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_layout.h"
#include "ui/game/pointer.h"
#include "ui/game/port/medals.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/metrics.h"

#include <algorithm>
#include <optional>

namespace Korvane::PortScene3D {
namespace {

constexpr float HeaderUnits = 54;
constexpr float MarginUnits = 8;
constexpr float BadgeUnits = 28;
constexpr float LabelDp = 8;
constexpr float TitleUnits = 11;
constexpr Color HeaderFill{0.05f, 0.07f, 0.12f, 0.9f};
constexpr Color TitleColor{1, 0.92f, 0.65f};
constexpr Color FaultRed{1, 0, 0};

// The layout the view is asked for; it is made again for another port, screen or fleet.
struct Preview {
    std::optional<PortSceneModel> model;
    std::string portId;
    int w = 0, h = 0, ships = -1;
    bool yard = false;
    std::optional<std::string> fault;  // what the layout's own checks found wrong with it
} preview;

const PortSceneModel& ModelFor(const PortData& port, int w, int h, int ships) {
    const bool yard = YardHasShips(port);
    if (!preview.model || preview.portId != port.id || preview.w != w || preview.h != h ||
        preview.ships != ships || preview.yard != yard) {
        const PortFacts facts = PortFacts::For(port, yard, true, false, false);
        // The picture lies below the header, within a margin of the screen's edges.
        preview.model =
            PortSceneModel::Build(&port, facts, ships, static_cast<float>(w), static_cast<float>(h),
                                  HeaderUnits * GameUI::U(), MarginUnits * GameUI::U());
        preview.portId = port.id;
        preview.w = w;
        preview.h = h;
        preview.ships = ships;
        preview.yard = yard;
        preview.fault = preview.model->SelfTest();
        Scroll = preview.model->layout.CenteredScroll();
    }
    return *preview.model;
}

void Open(PortElem place) {
    const GameUI::Bld bld = GameUI::ElemBld(place);
    if (bld == GameUI::Bld::None) return;
    GameUI::RewindPortWindows();
    GameUI::bld = bld;
    FocusElem(place);
}

// A building's name over it, where it has no badge.
void DrawLabel(PortElem place, const PortData& port, Vec2 at, float px) {
    const float u = GameUI::U();
    GameUI::Text({at.x - px / 2, at.y - 7 * u, px, 14 * u},
                 PortScene::ElemName(place, port.culture), LabelDp, Colors::White.WithAlpha(0.95f),
                 Korvane::Anchor::UpperCenter, true);
}

void DrawBadges(const PortData& port) {
    const float size = BadgeUnits * GameUI::U();
    for (int i = 0; i < AnchorCount(); ++i) {
        PortElem place;
        std::string look;
        Vec2 at;
        float px;
        if (!AnchorScreen(i, place, look, at, px)) continue;
        if (!StreetCfg::BldIcons) {
            if (StreetCfg::ShowLabels) DrawLabel(place, port, at, px);
            continue;
        }
        const Rect badge = Rect::Centered(at, size, size);
        if (const TexturePtr picture = GameUI::BadgePic(look)) {
            Gui::Picture(badge, picture);
        } else {
            const BuildingLook* shown = BuildingLooks::Get(look);
            if (!shown) shown = BuildingLooks::Get("shop");
            Gui::Picture(badge, LoginScene3D::Glass(), Colors::White.WithAlpha(0.9f));
            GameUI::Text(badge, shown->badge, 0.6f * size, shown->badgeColor,
                         Korvane::Anchor::MiddleCenter, true);
        }
        if (GameUI::HitRect(badge)) Open(place);
    }
}

void DrawMedals(const PortData& port) {
    const std::vector<GameUI::Medal> medals = GameUI::MedalsOf(port, Focus() == FocusKind::Harbor);
    const std::vector<Rect> places = GameUI::MedalRows(static_cast<int>(medals.size()));
    for (std::size_t i = 0; i < medals.size(); ++i) {
        const GameUI::Medal& medal = medals[i];
        const bool selected =
            medal.kind == GameUI::Medal::Kind::Building && medal.elem == FocusedElem();
        if (!GameUI::MedalBtn(places[i], medal, selected)) continue;
        switch (medal.kind) {
            case GameUI::Medal::Kind::Ship: FocusShip(0); break;
            case GameUI::Medal::Kind::City: FocusCity(); break;
            case GameUI::Medal::Kind::Building: Open(medal.elem); break;
            case GameUI::Medal::Kind::Governor: GameUI::bld = GameUI::Bld::Governor; break;
            case GameUI::Medal::Kind::Menu: break;
        }
    }
}

// The bar along the top with the port's name, red when the layout fails its own checks. For a
// developer it also tells how much can be tapped and how the picture was made.
void DrawHeader(const PortData& port, const PortSceneModel& model) {
    const float u = GameUI::U();
    const float width = static_cast<float>(Screen::Width());
    if (Gui::Repainting()) Gui::Fill({0, 0, width, HeaderUnits * u}, HeaderFill);
    std::string title = port.name;
    if (ShowDebugHeader) {
        title += Format(" ({0} objects) {1}{2}", model.ClickableCount(),
                        Ready() ? "3D " : "2D | 3D: ", Status);
        if (preview.fault) title += "  ERR: " + *preview.fault;
    }
    Gui::Label(
        {10 * u, 2 * u, width - 140 * u, 50 * u}, title,
        {.size = RoundToInt(TitleUnits * u), .bold = true, .anchor = Korvane::Anchor::MiddleLeft},
        preview.fault ? FaultRed : TitleColor);
}

// A tap on the picture that no badge or medal took. The perspective view knows what lies where
// in it; the flat one is the layout itself, scrolled.
void TapThePicture(const Rect& screen, const PortSceneModel& model) {
    if (!GameUI::TapPending() || DragRecently()) return;
    const Vec2 tap = GameUI::TapG() - Vec2(screen.x, screen.y);
    PortElem place = PortElem::None;
    int ship = -1;
    if (Persp()) {
        switch (HitTest(tap, place, ship)) {
            case Hit::Building: break;
            case Hit::Ship: place = PortElem::Ship; break;
            case Hit::Nothing: return;
        }
    } else if (Ready()) {
        const PortSceneObject* hit = model.HitTest({tap.x + Scroll, tap.y});
        if (!hit) return;
        place = hit->elem;
        ship = hit->shipIndex;
    } else {
        return;  // under the painted stand-in lies nothing to tap
    }
    GameUI::SwallowTap();
    if (place == PortElem::Ship) {
        FocusShip(ship);
    } else {
        Open(place);
    }
}

bool Draw(const PortData& port) {
    const Rect screen = Screen::Bounds();
    const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    const CaptainPtr player = GameUI::HasWorld() ? GameUI::MySeat().captain : nullptr;
    const int ships = player ? static_cast<int>(player->ships.size()) : 0;
    const PortSceneModel& model = ModelFor(port, w, h, Min(ships, PortScene::MaxShips));
    Request(model, port, player, w, h);
    if (!Legacy) return false;
    HeaderPx = HeaderUnits * GameUI::U();
    ScrollMax = model.layout.ScrollMax();
    Scroll = model.layout.ClampScroll(Scroll);
    ViewFrac = {1, 1};  // no window is open while the preview shows
    ViewCentre = {0, 0};
    if (Ready()) {
        Gui::Picture(screen, Tex());
    } else {
        // Until the first frame, the port's painted picture stands in.
        PortArt::Draw(port.culture, PortArt::TypeOf(port), screen.x, screen.y, screen.width,
                      screen.height);
    }
    if (!Flying()) DrawBadges(port);
    DrawMedals(port);
    DrawHeader(port, model);
    TapThePicture(screen, model);
    return true;
}

}  // namespace

void Install() {
    GameUI::DrawLegacyPort.Connect(Draw);
}

}  // namespace Korvane::PortScene3D
