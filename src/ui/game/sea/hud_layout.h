// Where each part of the sea HUD lies. Drawing and hit tests ask the same functions, so they agree.
//
// A name that ends in G gives GUI pixels, y down; one that ends in Up gives pointer pixels, y up.
#pragma once

#include "core/rect.h"

namespace Korvane::GameUI {

inline bool SeaBadges = true;     // wind and waves at the compass
inline bool BadgesBeside = true;  // where there is room; else above it
inline bool ShowSeaDebugBtns = false;
inline bool CurveBtnMoved = true;  // clear of the compact HUD's compass

inline float chipW = 0;  // of the compact autopilot chip, as last measured

// ---- Along the top ----
Rect MiniUp();
Rect ClockG();
Rect BugG();
Rect ChatBtnG();
Rect ViewBtnG();
Rect FilterBtnG();
Rect RecBtnG();
Rect ChipColG();  // the room for chips
Rect ChipG();     // the autopilot's

// ---- Along the bottom ----
Rect WheelUp();
Rect ThrUp();  // the throttle
Rect SailUpUp();
Rect SailDownUp();
Rect OarBtnG();
Rect ShipCountG();  // in the classic HUD
// Around the classic ship count: while the Hub offers its info pages, a tap here opens them.
Rect ShipsInfoG();
// How far the classic ship count moves left to clear the sail block.
float ShipsShift();
Rect ShipBtnG();  // in the ship show
Rect CurveBtnG();
Rect ScaleBtnG();

float CompassRadius();
Vec2 CompassCtr();
Rect CompassHitG();
bool BadgesBesideNow();
// Empty unless they are beside the compass.
Rect BadgesG();
// The compass with its badges.
Rect CompassKeepG();

// ---- Hit tests ----

// A finger need not land on the wheel itself.
Rect WheelZoneUp();
// On a control of the deck view.
bool DeckHudG(Vec2 point);
// On the wheel or the sail controls.
bool ManualHudG(Vec2 point);
// Whether a control of the HUD at sea lies on `area`: the world's labels give way to them.
bool HudCoversG(const Rect& area);

// The y up to which the HUD reaches in each corner, for views that keep clear of it.
struct HudReach {
    float topL = 0;
    float botL = 0;
    float topR = 0;
    float botR = 0;
    float topMid = 0;
};
HudReach EdgeBands();

}  // namespace Korvane::GameUI
