/*
 * Draws what lies over the view of a port and turns taps on it into camera flights or open
 * windows. DrawPortInWorld runs the pieces in order: the header, whose lower edge tells the medals
 * where they may start, then badges over the buildings, the exit, the medals and last the taps on
 * the sea. A badge, or a building's medal outside the ship view, sends the camera to the place
 * through PortInWorld; aboard the ship a medal sets bld directly instead. The open page and tab
 * are shared with the building windows, so they are rewound before the player is sent to one.
 */
#include "ui/game/port/port_panel.h"

#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "map/camera/fleet_camera.h"
#include "map/harbour/harbor_pilot.h"
#include "map/map_plane.h"
#include "model/port_data.h"
#include "render/harbour/building_looks.h"
#include "render/harbour/port_in_world.h"
#include "render/harbour/port_poses.h"
#include "stage/directors.h"
#include "stage/hub.h"
#include "ui/game/dialogs.h"
#include "ui/game/hud_text.h"
#include "ui/game/open_windows.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/governor.h"
#include "ui/game/port/leaving.h"
#include "ui/game/port/market.h"
#include "ui/game/port/medals.h"
#include "ui/game/port/palace.h"
#include "ui/game/port/port_clock.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/ways_out.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using LoginScene3D::Dp;
using PortInWorld::View;

// Driving alone is also true on the way out, when the header must not speak of an arrival.
bool PilotBringsUsIn() {
    return HarborPilot::Driving() && !HarborPilot::Outbound();
}

// Asked both when the exit is drawn and when the medal columns are laid out, so room is kept for
// the button exactly when it shows.
bool ExitShown() {
    return GameSettings::PortExitButton && GameSettings::ShowHud && ExitToLogin &&
           !HarborPilot::Driving();
}

// Gives the height at which the medals may start.
float DrawHeader(const PortData& port) {
    const Rect safe = SafeBounds();
    const auto line = [&](std::string_view text, float top, float height, float share, float size) {
        const bool isName = text == port.name;
        HudText(text, Anchor::MiddleLeft, isName,
                {safe.x + 12 * Dp(), safe.y + top * Dp(), share * Screen::Width(), height * Dp()},
                Units(size * Dp()), isName ? Color{1, 0.92f, 0.65f} : Color{1, 1, 1, 0.85f});
    };
    line(port.name, 8, 26, 0.6f, 18);
    // The pilot's message takes the place of the clock. Its line ends at 36 + 20 = 56 dp, hence
    // the lower start of 64 dp for the medals.
    if (PilotBringsUsIn()) {
        line("The pilot brings your ship to the pier…", 36, 20, 0.7f, 12);
        return safe.y + 64 * Dp();
    }
    if (PortClockOn) line(PortClockLine(port), 34, 18, 0.62f, 11.5f);
    // With the clock, the text ends at 34 + 18 = 52 dp and the medals may start at 56; without it,
    // the name ends at 34 and they may start at 44.
    return safe.y + (PortClockOn ? 56 : 44) * Dp();
}

void DrawBadge(PortElem place, Vec2 at, const PortData& port) {
    const Rect badge = Rect::Centered(at, 30 * Dp(), 30 * Dp());
    const std::string id = BuildingLooks::IdFor(place, port.culture);
    if (const TexturePtr picture = BadgePic(id)) {
        Gui::Picture(badge, picture);
    } else {
        Gui::Picture(badge, LoginScene3D::Glass(), Colors::White.WithAlpha(0.9f));
    }
    // The negative inset widens the target by 6 dp on each side, so a picture of 30 dp answers to
    // taps within 42 dp.
    if (HitRect(badge.Inset(-6 * Dp()))) {
        ResetMarket();
        bPage = 0;
        bTab = 0;
        PortInWorld::GoBuilding(place, true);
    }
}

// Over each building the port offers, where the camera in use shows it: the harbour's while its
// scene covers the world, else the world's over the town on the map.
void DrawBadges(const PortData& port) {
    // Badges are tied to buildings seen from the city view; during a flight or in another mode
    // none are drawn, and so none can be tapped.
    if (PortInWorld::Mode() != View::City || PortInWorld::Flying() || PortHarbor::Busy) return;
    const std::vector<PortElem> offered = PiwElems(port);
    if (PortHarbor::Covering && PortHarbor::ElemOnScreen.Connected()) {
        for (const PortElem place : offered) {
            if (const std::optional<Vec2> at = PortHarbor::ElemOnScreen(place))
                DrawBadge(place, *at, port);
        }
        return;
    }
    const std::optional<PortInWorld::TownPlan> town = PortInWorld::BuiltTown(port);
    if (!town) return;
    // The slots lead the loop, since they hold the positions: a place on offer that has no slot in
    // the town gets no badge.
    for (const auto& slot : town->slots) {
        if (std::ranges::count(offered, slot.elem) == 0) continue;
        // The height of the badge's point grows with the building: a slot of size 10 puts it 13
        // units from sea level. A point the camera cannot place on the screen is skipped.
        if (const std::optional<Vec2> at =
                FleetCamera::ToGui({slot.centre, SeaLevelZ - 1.3f * slot.size}))
            DrawBadge(slot.elem, *at, port);
    }
}

void DrawExit() {
    const bool tapped = HudStyle::Glass
                            ? GlassRound(ExitG(), GlassUi::IcoExit(), GlassUi::NoRed, false,
                                         !Asking() && !PopupShown())
                            : Btn(ExitG(), "Exit", true, Color{0.25f, 0.25f, 0.3f, 0.97f}, 13);
    if (tapped) ExitPressed();
}

// The left column starts under the header, the right one at a height of its own. On a screen 1000
// high, with the safe area at 0, 1 dp = 1 and HUD buttons down to 400, the cap gives 300. An exit
// that ends at 320 then moves it to 328, as the cap does not bind the exit.
std::vector<Rect> MedalColumns(int count, float topLeft) {
    const Rect safe = SafeBounds();
    const float margin = 14 * Dp();
    // Clear of the sea HUD's buttons on the right, but never pushed far down the screen by them.
    float topRight = Max(safe.y + margin, Min(EdgeBands().topR, 0.3f * Screen::Height()));
    if (ExitShown()) topRight = Max(topRight, ExitG().Bottom() + 8 * Dp());
    const float bottom = safe.Bottom() - margin;
    return GlassUi::Columns(count, topLeft, bottom, topRight, bottom);
}

void Press(const Medal& medal) {
    RewindPortWindows();
    switch (medal.kind) {
        case Medal::Kind::Ship: return PortInWorld::GoShip();
        case Medal::Kind::City: return PortInWorld::GoCity();
        case Medal::Kind::Governor:
            // RewindPortWindows keeps the palace room, so it has to be left here by hand for the
            // governor's window to start afresh.
            ResetGovernor();
            LeavePalaceRoom();
            bld = Bld::Governor;
            return;
        case Medal::Kind::SetSail: return;  // the old view's row only
        case Medal::Kind::Menu:
            return Hub::OpenMenu.Connected() ? Hub::OpenMenu() : Say(NotInThisVersion);
        case Medal::Kind::Building:
            // Away from the ship the camera flies to the building first, and PortInWorldTick opens
            // the window on arrival. In the ship view there is no flight and the window is named
            // at once.
            if (PortInWorld::Mode() != View::Ship) return PortInWorld::GoBuilding(medal.elem, true);
            bld = ElemBld(medal.elem);
    }
}

void DrawMedals(const PortData& port, float top) {
    const std::vector<Medal> medals = MedalsOf(port, PortInWorld::Mode() == View::Ship);
    const std::vector<Rect> places =
        PiwColumns ? MedalColumns(Count(medals), top) : MedalRows(Count(medals));
    // Medals and places are matched by index, so the layout has to return at least as many places
    // as there are medals.
    for (int i = 0; i < Count(medals); ++i) {
        const Medal& medal = medals[i];
        const bool selected =
            medal.kind == Medal::Kind::Building && medal.elem == PortInWorld::Focus();
        if (MedalBtn(places[i], medal, selected)) Press(medal);
    }
}

}  // namespace

void DrawPortInWorld(const PortData& port) {
    // Cleared ahead of the early return, so the flag is down even in frames that draw nothing
    // here.
    BuildingOpen = false;
    // The Hub's veil is glass, and the port's controls would show through it.
    if (GodMode::Active || Hub::Open) return;
    const float belowHeader = DrawHeader(port);
    if (PortInWorld::BuildingBadges) DrawBadges(port);
    if (ExitShown()) DrawExit();
    DrawMedals(port, belowHeader);
    // Comes after the badges, the exit and the medals have tested the tap for themselves.
    PortSeaTapTick(port);
}

}  // namespace Korvane::GameUI
