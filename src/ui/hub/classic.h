// The Hub's classic windows: one window at a time under a bar of five tabs (captain, fleet, quests,
// caravans, more), with a trail of the pages walked to it. The page frame draws some of their
// bodies too, smaller, and the whole layout stands in for the page frame while the information
// pages are switched off.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/gui/text.h"
#include "engine/render/fwd.h"
#include "model/fwd.h"
#include "ui/hub/hub.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {
struct Skills;
}

namespace Korvane::Hub {

// The windows' unit: the game screen's, or a share of K() while a body is drawn by the page frame.
float Un();
// Draws the classic bodies within its life in the page frame's unit.
class Scaled {
public:
    Scaled();
    ~Scaled();
    Scaled(const Scaled&) = delete;
    Scaled& operator=(const Scaled&) = delete;

private:
    std::optional<float> outer;
};

// Text at the windows' point sizes, of which none is smaller than the game's smallest.
void Txt(std::string_view text, Anchor anchor, bool bold, bool wrap, const Rect& area, float size,
         const Color& color);
float Pt(float size);

// The overlay of the classic layout: the player's line and gold, the window of the page on top
// and the tab bar.
void ClassicDraw();
// The window of `frame` with its trail, Back and Close.
void DrawWindow(const Rect& area, const NavFrame& frame);
void DrawBar(const Rect& area);
// The tab of the first page of the stack, or -1.
int ActiveTab();

// Rows and bars that the windows share. A ship row is tapped when it gives true.
bool ShipRow(const Rect& area, const Ship& ship, std::string_view status,
             std::optional<std::string_view> captain, std::optional<Color> border);
// A captain's row at `y`, which it moves on; a tap shows his window.
void CapRow(float& y, float width, std::string_view name, const TexturePtr& portrait,
            std::string_view status, std::string_view id);
void SkillBars(const Rect& area, const Skills& skills, int n);

// The bodies.
void WinChar(const Rect& body);
void WinFleet(const Rect& body);
void WinQuests(const Rect& body);
void WinCaravans(const Rect& body);
void WinMore(const Rect& body);
void WinShip(const Rect& body, std::string_view id);
void WinCap(const Rect& body, std::string_view id);
void WinCargo(const Rect& body);
void WinCaravan(const Rect& body, std::string_view id);

}  // namespace Korvane::Hub
