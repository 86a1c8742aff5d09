/*
 * Works out where each piece of the sea HUD stands, afresh on each call, from the screen, the unit
 * U() and the HUD's switches. Functions ending in Up give rectangles with y up, which must pass
 * through G() before they are compared with the others, whose y runs down. Most places hang on one
 * another: the minimap and clock carry the button row, which carries the bug, view and chat
 * buttons, so moving one shifts those after it. The last functions answer what a point or an area
 * touches, and how far the HUD reaches in from the edges.
 */
#include "ui/game/sea/hud_layout.h"

#include "engine/platform/screen.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "model/capacities.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_buttons.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/switches.h"
#include "ui/game/view_state.h"
#include "ui/kit/metrics.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// In units.
constexpr float Margin = 10;
constexpr float Spacing = 8;
constexpr float ExitRoom = 52;
constexpr float MiniDiamDp = 140;
// The badges beside the compass: how far from its middle they start, and how wide they are.
constexpr float BadgesGap = 74;
constexpr float BadgesWidth = 78;

float W() {
    return Screen::Bounds().width;
}

float H() {
    return Screen::Bounds().height;
}

// A square screen is neither.
bool Wide() {
    return W() > H();
}

bool Tall() {
    return W() < H();
}

Rect MiniG() {
    return G(MiniUp());
}

// The clock and the exit button together.
Rect ClockFullG() {
    const float u = U();
    const float width = (ShipShow::Active ? 340 : Wide() ? 300 : 250) * u;
    // Only the compact HUD on an upright screen stretches the clock from the minimap; otherwise it
    // has a set width against the right edge.
    if (!CompactSeaHud || !Tall()) return {W() - width - Margin * u, Margin * u, width, 44 * u};
    // Upright, the clock reaches the exit button at the screen's edge: its latency line would
    // otherwise shrink the server's time out of reading.
    const float left = MiniG().Right() + Spacing * u;
    return {left, Margin * u, W() - Margin * u - left, 44 * u};
}

// On a wide screen the row hangs under the clock and takes its width; otherwise it runs across the
// screen under the minimap.
Rect BtnRowG() {
    const float u = U();
    if (!Wide()) return {Margin * u, MiniG().Bottom() + Spacing * u, W() - 2 * Margin * u, 40 * u};
    const Rect clock = ClockFullG();
    return {clock.x, clock.Bottom() + 6 * u, clock.width, 40 * u};
}

enum class Slot { View, Filter, Chat };

// Three equal squares, no taller than the row and no wider than a third of it less the gaps. With
// U() at 1 and a 300 wide row the side is Min(40, 94.7) = 40, and on a wide screen the first
// starts 136 before the row's right end.
Rect BtnSlotG(Slot slot) {
    const float gap = Spacing * U();
    const Rect row = BtnRowG();
    const float side = Min(row.height, (row.width - 2 * gap) / 3);
    const float first = Wide() ? row.Right() - 3 * side - 2 * gap : row.x;
    return {first + static_cast<int>(slot) * (side + gap), row.y, side, side};
}

// Takes in the sail steps and the throttle with a margin. Only x is read from SailUpUp, so its
// y-up form does no harm.
Rect SailBlockG() {
    const float u = U();
    const Rect throttle = G(ThrUp());
    return Rect::FromEdges(SailUpUp().x - 6 * u, throttle.y - 10 * u, throttle.Right() + 22 * u,
                           throttle.Bottom() + 10 * u);
}

bool OnDebugButton(Vec2 point) {
    return ShowSeaDebugBtns && ((FleetCamera::CurveKey && CurveBtnG().Contains(point)) ||
                                (ShipScale::DebugButton && ScaleBtnG().Contains(point)));
}

}  // namespace

// The globe is a square of set size. The flat map takes at most 34% of the screen's width, so 204
// rather than 230 on a screen 600 wide with U() at 1, and its height follows from the map's shape.
Rect MiniUp() {
    const float u = U();
    const bool globe = GlobeLive();
    const float width = globe ? MiniDiamDp * u : Min(230 * u, 0.34f * W());
    const float height = globe ? width : width / MapAspect;
    return {Margin * u, H() - Margin * u - height, width, height};
}

// Makes room for the exit button in two ways: upright the clock gives up 52 units of its width,
// otherwise it moves left by that much and keeps its width.
Rect ClockG() {
    const float u = U();
    const Rect full = ClockFullG();
    if (Tall()) return {full.x, full.y, Max(60 * u, full.width - ExitRoom * u), full.height};
    return {full.x - ExitRoom * u, full.y, Max(60 * u, full.width), full.height};
}

Rect BugG() {
    const float u = U();
    const Rect above = CompactSeaHud ? BtnRowG() : ClockG();
    return {W() - (Margin + 48) * u, above.Bottom() + 6 * u, 48 * u, 36 * u};
}

Rect ChatBtnG() {
    if (CompactSeaHud) return BtnSlotG(Slot::Chat);
    const float u = U();
    if (!Wide()) return {Margin * u, MiniG().Bottom() + 106 * u, 84 * u, 36 * u};
    const Rect bug = BugG();
    return {bug.x - 132 * u, bug.y, 72 * u, bug.height};
}

Rect ViewBtnG() {
    if (CompactSeaHud) return BtnSlotG(Slot::View);
    const float u = U();
    if (Wide()) return {W() - (Margin + 228) * u, BugG().Bottom() + 6 * u, 124 * u, 40 * u};
    return {Margin * u, MiniG().Bottom() + Spacing * u, 124 * u, 40 * u};
}

Rect FilterBtnG() {
    if (CompactSeaHud) return BtnSlotG(Slot::Filter);
    const Rect view = ViewBtnG();
    return {view.Right() + Spacing * U(), view.y, 96 * U(), view.height};
}

Rect RecBtnG() {
    const float u = U();
    // A square screen has its buttons under the minimap too, and the button would cover them.
    if (!Wide()) {
        // Under the minimap of the classic HUD lie the view buttons.
        const Rect last = CompactSeaHud ? BtnSlotG(Slot::Chat) : FilterBtnG();
        return {last.Right() + Spacing * u, last.y, 84 * u, last.height};
    }
    return {MiniG().Center().x - 42 * u, MiniG().Bottom() + Spacing * u, 84 * u, 40 * u};
}

// The space for the chip, to the right of the minimap. With U() at 1, a screen 1000 by 600 and the
// globe, it starts at 158 and the clock at 638, which leaves 638 - 8 - 158 = 472 beside it. Under
// 120 it drops to a row below the clock.
Rect ChipColG() {
    const float u = U();
    const float narrowest = 120 * u;
    const float left = MiniG().Right() + Spacing * u;
    if (Tall()) return {left, ClockG().Bottom() + 6 * u, W() - Margin * u - left, 40 * u};
    const float besideClock = ClockG().x - Spacing * u - left;
    if (besideClock >= narrowest) return {left, Margin * u, besideClock, 44 * u};
    // A wide flat minimap on a squarish screen: a row lower, left of the buttons there.
    const float right = ViewBtnG().x - Spacing * u;
    return {left, ClockG().Bottom() + 6 * u, Max(narrowest, right - left), 44 * u};
}

Rect ChipG() {
    const float u = U();
    Rect chip = ChipColG();
    if (!CompactSeaHud) {
        if (!Tall()) return chip;
        // Fits between the classic HUD's view buttons, which end 48 units below the minimap, and
        // its chat button, which starts at 106.
        return {Margin * u, MiniG().Bottom() + 56 * u, W() - 2 * Margin * u, 44 * u};
    }
    // A chipW of 1 or less, or one as wide as the column, gives the whole column. This test also
    // keeps the clamp's lower bound below its upper one.
    if (chipW <= 1 || chipW >= chip.width) return chip;
    // Centred on the screen, but held inside the column: with a column from 158 to 630, a chip 200
    // wide may start from 158 to 430 and lands at 400.
    if (Wide()) chip.x = Clamp((W() - chipW) / 2, chip.x, chip.Right() - chipW);
    chip.width = chipW;
    return chip;
}

Rect WheelUp() {
    const float u = U();
    return {W() / 2 - 44 * u, (ShipShow::Active ? 6 : 12) * u, 88 * u, 88 * u};
}

Rect ThrUp() {
    const float u = U();
    return {W() - 116 * u, 40 * u, 88 * u, 88 * u};
}

// With y up, adding 46 puts this step above the other, 4 units clear of its 42.
Rect SailUpUp() {
    return SailDownUp().Moved(0, 46 * U());
}

Rect SailDownUp() {
    const float u = U();
    const Rect throttle = ThrUp();
    return {throttle.x - 50 * u, throttle.y, 42 * u, 42 * u};
}

Rect OarBtnG() {
    const float u = U();
    const Rect throttle = G(ThrUp());
    return {throttle.Center().x - 35 * u, throttle.y - 132 * u, 70 * u, 70 * u};
}

Rect ShipCountG() {
    const float u = U();
    const Rect throttle = G(ThrUp());
    const Rect beside{throttle.x - 112 * u - ShipsShift(), throttle.Center().y - 14 * u, 100 * u,
                      28 * u};
    // With U() at 1 the count starts at W - 280 and the wheel ends at W / 2 + 44, so under manual
    // control this place needs a screen at least 648 wide.
    if (!ManualControls || (!Tall() && beside.x >= G(WheelUp()).Right())) return beside;
    // Between the wheel and the sail steps there is no room, upright or on a screen about as wide
    // as it is high: beside the view buttons, at the end of their row under the minimap, or before
    // them where they stand at the right.
    const Rect view = ViewBtnG();
    const float x = Wide() ? view.x - Spacing * u - 100 * u : W() - (Margin + 100) * u;
    return {x, view.Center().y - 14 * u, 100 * u, 28 * u};
}

Rect ShipsInfoG() {
    const float u = U();
    const Rect count = ShipCountG();
    return {count.x, count.y - 10 * u, 104 * u, 48 * u};
}

// Moves the ship count left past the sail steps, which stand there only under manual control.
float ShipsShift() {
    return ManualControls ? 52 * U() : 0;
}

Rect ShipBtnG() {
    const float u = U();
    return {W() / 2 - 95 * u, H() - 58 * u, 190 * u, 48 * u};
}

Rect CurveBtnG() {
    const float u = U();
    if (CurveBtnMoved) return {16 * u, H() - 192 * u, 96 * u, 28 * u};
    return {Margin * u, H() - 158 * u, 96 * u, 28 * u};
}

Rect ScaleBtnG() {
    return CurveBtnG().Moved(0, -34 * U());
}

float CompassRadius() {
    return (CompactSeaHud ? 60 : 50) * U();
}

// The middle moves with the radius, so the compass keeps 16 units from both edges in either HUD.
Vec2 CompassCtr() {
    const float fromCorner = 16 * U() + CompassRadius();
    return {fromCorner, H() - fromCorner};
}

Rect CompassHitG() {
    return Rect::Centered(CompassCtr(), 136 * U(), 136 * U());
}

// With U() at 1 and the compact HUD the badges end at 76 + 152 = 228, so with the wheel on show
// they need a screen at least 544 wide.
bool BadgesBesideNow() {
    if (!BadgesBeside) return false;
    if (!ManualControls) return true;
    if (Tall()) return false;
    // On a screen about as wide as it is high they would reach into the helm wheel, so there
    // they stand above the compass as they do upright.
    return CompassCtr().x + (BadgesGap + BadgesWidth) * U() <= G(WheelUp()).x;
}

// An empty rectangle means that no badges stand beside the compass.
Rect BadgesG() {
    if (!SeaBadges || !BadgesBesideNow()) return {};
    const float u = U();
    const Vec2 centre = CompassCtr();
    return {centre.x + BadgesGap * u, centre.y - 31 * u, BadgesWidth * u, 62 * u};
}

// Empty badges have their right edge at 0, so Max then leaves the compass's own square.
Rect CompassKeepG() {
    const Rect compass = CompassHitG();
    return Rect::FromEdges(compass.x, compass.y, Max(compass.Right(), BadgesG().Right()),
                           compass.Bottom());
}

// Negative insets enlarge the wheel's rectangle, by about 48 units at each side and 16 above and
// below, so that a turn may start beside the wheel.
Rect WheelZoneUp() {
    const Rect wheel = WheelUp();
    return wheel.Inset(-0.55f * wheel.width, -16 * U());
}

// The compact HUD tests the compass's larger square, while the classic one uses a smaller square
// and adds the ship count.
bool DeckHudG(Vec2 point) {
    if (OnDebugButton(point) || ManualHudG(point)) return true;
    if (CompactSeaHud) return CompassHitG().Contains(point);
    return Rect::Centered(CompassCtr(), 112 * U(), 112 * U()).Contains(point) ||
           ShipCountG().Contains(point);
}

// The sail steps count in any view under manual control, the wheel only with the cinematic camera.
bool ManualHudG(Vec2 point) {
    if (!ManualControls || Docked()) return false;
    return SailBlockG().Contains(point) || (FleetCamera::Cine && G(WheelZoneUp()).Contains(point));
}

bool HudCoversG(const Rect& area) {
    if (Docked()) return false;
    const bool deck = FleetCamera::Cine;
    // Controls not on show go in as empty rectangles, and the width test below passes over them;
    // without it they would count as lying at the screen's corner.
    const Rect shown[] = {
        MiniG(),
        ClockFullG(),
        ViewBtnG(),
        FilterBtnG(),
        ChatBtnG(),
        RecShown() ? RecBtnG() : Rect(),
        deck ? Rect() : BugG(),
        CompassKeepG(),
        ManualControls ? SailBlockG() : Rect(),
        ManualControls && deck ? G(WheelUp()) : Rect(),
    };
    return std::ranges::any_of(
        shown, [&](const Rect& control) { return control.width > 0 && control.Overlaps(area); });
}

// The top values are the y where the upper controls end, the bottom ones the y where the lower
// controls begin, each with some space added; what lies between is free. Upright, all three top
// values are the same, because the button row runs across the screen.
HudReach EdgeBands() {
    const float u = U();
    const float dp = LoginScene3D::Dp();
    HudReach reach;
    if (Tall()) {
        reach.topL = reach.topR = reach.topMid =
            Max(MiniG().Bottom(), BtnRowG().Bottom()) + 12 * dp;
    } else {
        reach.topL = (RecShown() ? RecBtnG() : MiniG()).Bottom() + 12 * dp;
        reach.topR = BtnRowG().Bottom() + 12 * dp;
        reach.topMid = ChipColG().Bottom() + 38 * u + 10 * dp;  // below a weather chip
    }
    reach.botL = CompassHitG().y - 8 * dp;
    reach.botR = AllOared(Me()) ? OarBtnG().y - 10 * dp : H() - Screen::SafeArea().y - 16 * dp;
    // The smaller y is the higher on the screen, so Min keeps clear of both the throttle and
    // whatever set the value before.
    if (ManualControls) reach.botR = Min(reach.botR, G(ThrUp()).y - 28 * u);
    return reach;
}

}  // namespace Korvane::GameUI
