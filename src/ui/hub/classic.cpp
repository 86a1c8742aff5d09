/*
 * Draws the hub in its classic layout: a shaded screen with a line for name and gold, one window,
 * a tab bar and a toast. `ClassicDraw` lays these out, `DrawWindow` adds the header and passes the
 * rest to the page of the top navigation frame, and the row and bar helpers serve such pages.
 * Control runs through `hub.stack`: its first frame decides the lit tab, and the header and tabs
 * change it as they are tapped. Drawing therefore stops in the function where a tap has changed
 * it. Sizes are multiples of one unit, which a `Scaled` object replaces for as long as it lives.
 */
#include "ui/hub/classic.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "model/captain.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/skills.h"
#include "stage/hub.h"
#include "ui/game/view_state.h"
#include "ui/hub/frame.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <array>

namespace Korvane::Hub {
namespace {

constexpr Color Shade{0.02f, 0.04f, 0.08f, 0.72f};
constexpr Color TopBar{0.05f, 0.08f, 0.14f, 0.95f};
constexpr Color GoldText{1, 0.9f, 0.4f, 1};
constexpr Color ToastFill{0.1f, 0.4f, 0.25f, 0.96f};
constexpr Color WindowFill{0.07f, 0.1f, 0.16f, 0.98f};
constexpr Color WindowEdge{0.85f, 0.7f, 0.35f, 0.9f};
constexpr Color HeaderFill{0.1f, 0.15f, 0.24f, 1};
constexpr Color CrumbColor{1, 0.9f, 0.6f, 1};
constexpr Color BackColor{0.2f, 0.3f, 0.45f, 1};
constexpr Color CloseColor{0.5f, 0.2f, 0.2f, 1};
constexpr Color BarFill{0.05f, 0.08f, 0.14f, 0.96f};
constexpr Color BarEdge{0.85f, 0.7f, 0.35f, 0.6f};
constexpr Color ActiveRing{1, 0.85f, 0.4f, 0.9f};
constexpr Color TierColor{1, 0.88f, 0.45f, 1};
constexpr Color StatusColor{0.6f, 0.9f, 1, 1};
constexpr Color Leadership{0.9f, 0.75f, 0.3f, 1};

// The order is shared with `TabNames` and `TabIcon`, and must follow the values of `W` from 1 up,
// since `ActiveTab` finds the index by subtracting 1.
constexpr std::array<W, 5> TabRoots{W::Char, W::Fleet, W::Quests, W::Caravans, W::More};

std::optional<float> unit;  // set while the page frame draws a body

// Without a count the square stays blank, as a plain alert.
void RedSquare(const Rect& area, std::optional<int> count) {
    Fill(area, BadgeRed);
    Frame(area, Colors::White, 1);
    if (count) {
        Txt(std::to_string(*count), Anchor::MiddleCenter, true, false, area, 10, Colors::White);
    }
}

void DrawToast(const Rect& column, float top) {
    const auto text = ToastNow();
    if (!text) return;
    const float u = Un();
    const Rect box{column.x + 8 * u, top, column.width - 16 * u, 52 * u};
    Fill(box, ToastFill);
    Frame(box, Colors::White, 1.5f);
    Txt(*text, Anchor::MiddleLeft, true, true, box.Inset(8 * u, 0), 12, Colors::White);
}

// Hands the area to the page of the given frame; kinds not listed leave it empty. A missing id
// becomes an empty string, except for a quest, which gets the optional itself and can tell the two
// apart.
void Body(const Rect& body, const NavFrame& top) {
    const std::string id = top.id.value_or("");
    switch (top.w) {
        case W::Char: return WinChar(body);
        case W::Fleet: return WinFleet(body);
        case W::Quests: return WinQuests(body);
        case W::Caravans: return WinCaravans(body);
        case W::More: return WinMore(body);
        case W::Ship: return WinShip(body, id);
        case W::Cap: return WinCap(body, id);
        case W::Cargo: return WinCargo(body);
        case W::Quest: return ICardJob(body, top.id);
        case W::Caravan: return WinCaravan(body, id);
        case W::Crown: return WinCrown(body);
        case W::Wind: return WinWind(body);
        default: return;
    }
}

}  // namespace

float Un() {
    return unit.value_or(U());
}

// Remembers the unit in force before, so that these objects can be nested: the inner one gives
// back the outer one's unit, and the outermost clears it again. They must end in reverse order, as
// locals do.
Scaled::Scaled() : outer(unit) {
    unit = OldUiK * K();
}

Scaled::~Scaled() {
    unit = outer;
}

// The minimum applies before the scaling: with a `MinDp` of 11, a size of 9 is drawn as 11 units.
float Pt(float size) {
    return Un() * std::max(GameUI::MinDp, size);
}

void Txt(std::string_view text, Anchor anchor, bool bold, bool wrap, const Rect& area, float size,
         const Color& color) {
    TK(text, anchor, bold, wrap, area, Pt(size), color);
}

// Looks at the bottom of the stack, so the tab stays lit while deeper pages are open. The result
// is -1 when the stack is empty or was begun by a page that is no tab.
int ActiveTab() {
    if (hub.stack.empty()) return -1;
    const int tab = int(hub.stack.front().w) - 1;
    return tab >= 0 && tab < int(TabRoots.size()) ? tab : -1;
}

void ClassicDraw() {
    const float u = Un();
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const Rect safe = SafeBounds();
    const float topInset = safe.y, bottomInset = h - safe.Bottom();
    Fill(Screen::Bounds(), Shade);
    Fill({0, 0, w, topInset + 34 * u}, TopBar);
    // The column stays 8 units clear of the left inset and uses the same margin on the right,
    // which keeps it centred. With a unit of 1, no inset and a width of 1000, 984 would fit, so
    // the limit of 780 applies and the column starts at 110.
    const float columnW = std::min(w - 2 * std::max(8 * u, safe.x + 8 * u), 780 * u);
    const Rect column{(w - columnW) / 2, 0, columnW, h};

    const Captain& me = P();
    const std::string where =
        GameUI::DockedPort() ? PortName(me.dockedPort) + " - in port" : std::string("at sea");
    // Name and place take the left 60% of the line and gold the right 40%, so a long name cannot
    // run under the gold.
    const Rect line{column.x + 6 * u, topInset, column.width - 12 * u, 34 * u};
    Txt(me.name + " · " + where, Anchor::MiddleLeft, true, false,
        {line.x, line.y, 0.6f * column.width, line.height}, 12, Cream);
    Txt(Format("Gold {0}", me.gold), Anchor::MiddleRight, true, false,
        {line.x + 0.6f * column.width, line.y, 0.4f * column.width - 12 * u, line.height}, 13,
        GoldText);

    // The bar is 70 units high and sits above the bottom inset. The window starts 6 units below
    // the top strip and ends 8 above the bar.
    const float barTop = h - bottomInset - 70 * u;
    const float windowTop = topInset + 40 * u;
    // A copy, because a tap inside the window can change the stack while the page still reads its
    // frame.
    const NavFrame top = Top();
    if (top.w != W::None) {
        DrawWindow(Rect::FromEdges(column.x, windowTop, column.Right(), barTop - 8 * u), top);
        // The close button may have shut the hub during the call, and then the bar and toast must
        // not be drawn.
        if (!Open) return;
    }
    DrawBar({column.x, barTop, column.width, 70 * u});
    // Drawn last, so that it lies over the window's header.
    DrawToast(column, windowTop);
}

void DrawWindow(const Rect& r, const NavFrame& frame) {
    const float u = Un();
    // The interface code also runs for events other than painting, so plates are filled just on a
    // repaint. The buttons further down are called every time, as they have to see the input.
    if (Gui::Repainting()) {
        if (GameUI::StyledHud) {
            HudStyle::Dialog(r);
        } else {
            Fill(r, WindowFill);
            Frame(r, WindowEdge, std::max(2.0f, u));
        }
        const Rect header{r.x, r.y, r.width, 44 * u};
        if (GameUI::StyledHud) {
            HudStyle::Header(header, true);
        } else {
            Fill(header, HeaderFill);
        }
    }
    // The first frame has nothing to go back to, so the button appears from the second on.
    const bool back = hub.stack.size() > 1;
    std::string trail;
    for (const NavFrame& step : hub.stack)
        trail += (trail.empty() ? "" : "  >  ") + Crumb(step);
    // The trail starts to the right of the back button, or near the edge when there is none. Its
    // width leaves 110 units for the buttons and cannot become negative.
    const float crumbX = (back ? 54 : 12) * u;
    Txt(trail, Anchor::MiddleLeft, false, false,
        {r.x + crumbX, r.y, std::max(0.0f, r.width - 110 * u), 44 * u}, 13, CrumbColor);

    if (back) {
        const bool tapped = HudStyle::Glass ? RoundBtn({r.x + 6 * u, r.y + 4 * u, 36 * u, 36 * u},
                                                       GlassUi::IcoBack(), GlassUi::Cream)
                                            : Btn({r.x + 4 * u, r.y + 4 * u, 44 * u, 36 * u}, "<",
                                                  BackColor, Pt(16));
        // After `Pop`, `frame` is no longer the current page, so its body is skipped for this pass
        // and cannot act on the same tap.
        if (tapped) {
            Pop();
            return;
        }
    }
    const bool close = HudStyle::Glass ? RoundBtn({r.Right() - 42 * u, r.y + 4 * u, 36 * u, 36 * u},
                                                  GlassUi::IcoClose(), GlassUi::NoRed)
                                       : Btn({r.Right() - 48 * u, r.y + 4 * u, 44 * u, 36 * u}, "x",
                                             CloseColor, Pt(15));
    if (close) {
        CloseAll();
        return;
    }
    // The page gets what is left below the 44-unit header, with a margin of 6 units on all sides.
    Body(Rect::FromEdges(r.x + 6 * u, r.y + 44 * u + 6 * u, r.Right() - 6 * u, r.Bottom() - 6 * u),
         frame);
}

void DrawBar(const Rect& r) {
    const float u = Un();
    if (Gui::Repainting()) {
        if (GameUI::StyledHud) {
            HudStyle::Plate(r, 0.94f);
        } else {
            Fill(r, BarFill);
            Frame(r, BarEdge, std::max(1.0f, u));
        }
    }
    const int active = ActiveTab();
    // Equal slots with the icon in the middle: a bar 500 wide has slots of 100, with centres at
    // 50, 150 and so on.
    const float slot = r.width / float(TabRoots.size());
    for (int i = 0; i < int(TabRoots.size()); ++i) {
        const float cx = r.x + slot * (float(i) + 0.5f);
        const Rect icon{cx - 23 * u, r.y + 9 * u, 46 * u, 46 * u};
        Img(icon, TabIcon(i, i == active));
        if (i == active) {
            Frame(icon.Inset(-3 * u), ActiveRing, std::max(2.0f, 1.5f * u));
        }
        Txt(TabNames[size_t(i)], Anchor::UpperCenter, false, false,
            {r.x + slot * float(i), icon.Bottom(), slot, 14 * u}, 9,
            Colors::White.WithAlpha(0.75f));
        // The badge overlaps the icon's upper right corner. Quests show the number of jobs and the
        // fleet a blank alert; neither appears when there is nothing to report.
        const Rect badge{icon.Right() - 12 * u, icon.y - 4 * u, 18 * u, 18 * u};
        if (TabRoots[size_t(i)] == W::Quests && !P().jobs.empty()) {
            RedSquare(badge, int(P().jobs.size()));
        } else if (TabRoots[size_t(i)] == W::Fleet && FleetAlert()) {
            RedSquare(badge, std::nullopt);
        }
        // The touch area is 56 units, wider than the icon's 46.
        if (!Tap(Rect::Centered(icon.Center(), 56 * u, 56 * u))) continue;
        // A tap on the lit tab closes the hub when its first page is showing. From a deeper page
        // it goes back to that first page, as a tap on another tab opens that tab's.
        if (i == active && hub.stack.size() == 1) {
            CloseAll();
        } else {
            Root(TabRoots[size_t(i)]);
            hub.iPage = 0;
            ClearScroll();
        }
        // `active` is out of date once the stack has changed, so the remaining tabs wait for the
        // next pass.
        return;
    }
}

// Draws one ship as a tile and reports whether it was tapped; what happens then is left to the
// caller. Without a border colour the usual edge is used, and without a captain the third line
// stays empty. The name stops at 62% of the text width to leave room for the tier on the same
// line.
bool ShipRow(const Rect& r, const Ship& ship, std::string_view status,
             std::optional<std::string_view> captain, std::optional<Color> border) {
    const float u = Un();
    TileBox(r, iTile, border.value_or(iEdge), std::max(2.0f, u));
    const float pad = 8 * u;
    const Rect icon{r.x + pad, r.y + (r.height - 48 * u) / 2, 48 * u, 48 * u};
    Img(icon, ShipTex(ship));
    const float x = icon.Right() + pad;
    const float textW = r.Right() - pad - x;
    Txt(ship.name, Anchor::MiddleLeft, true, false, {x, r.y + 4 * u, textW * 0.62f, 18 * u}, 12,
        Colors::White);
    Txt(Eco::TierLabel(Eco::TierOf(ship.cls)), Anchor::MiddleRight, false, false,
        {x, r.y + 4 * u, textW, 18 * u}, 11, TierColor);
    Txt(status, Anchor::MiddleLeft, false, false, {x, r.y + 22 * u, textW, 16 * u}, 10,
        StatusColor);
    if (captain) {
        Txt("Captain: " + std::string(*captain), Anchor::MiddleLeft, false, false,
            {x, r.y + 38 * u, textW, 16 * u}, 10, Colors::White.WithAlpha(0.8f));
    }
    return Tap(r);
}

// Moves `y` on by 68 units, the row's 62 and a gap of 6, so that calls in sequence stack up: with
// a unit of 1, rows start at 0, 68 and 136. The row begins at x = 0, so it suits an area with its
// own origin.
void CapRow(float& y, float width, std::string_view name, const TexturePtr& portrait,
            std::string_view status, std::string_view id) {
    const float u = Un();
    const Rect row{0, y, width, 62 * u};
    y += 68 * u;
    TileBox(row, iTile, iEdge, std::max(1.0f, u));
    const Rect face{row.x + 6 * u, row.y + 6 * u, 50 * u, 50 * u};
    Img(face, portrait);
    const float x = face.Right() + 8 * u;
    Txt(name, Anchor::MiddleLeft, true, false, {x, row.y + 8 * u, row.Right() - x - 6 * u, 22 * u},
        12, Colors::White);
    Txt(status, Anchor::MiddleLeft, false, false,
        {x, row.y + 32 * u, row.Right() - x - 6 * u, 20 * u}, 10, StatusColor);
    if (Tap(row)) Push(W::Cap, std::string(id));
}

// Shows the first `n` skills in the order of the enum, 22 units apart, and stops at the number of
// skills. The bar fills the width between the names and the numbers, and is at least 1 wide on a
// narrow page.
void SkillBars(const Rect& r, const Skills& skills, int n) {
    const float u = Un();
    const float barX = r.x + 104 * u;
    const float barW = std::max(1.0f, r.Right() - 36 * u - barX);
    for (int i = 0; i < n && i < Skills::Count; ++i) {
        const Skill skill = Skill(i);
        const float y = r.y + 22 * u * float(i);
        const float value = skills.v[skill];
        Txt(Skills::Names[skill], Anchor::MiddleLeft, false, false, {r.x, y, 100 * u, 22 * u}, 11,
            Colors::White);
        const Rect bar{barX, y + 6 * u, barW, 10 * u};
        // The first skill can pass 100, so its bar runs to 120: a value of 90 fills 75% of it and
        // turns it gold. The marks at 90, 100 and 110 show the steps at which an armada may grow,
        // and therefore use the same scale.
        const bool lead = i == 0;
        const float scale = lead ? 120 : 100;
        Bar(bar, value / scale, lead && value >= 90 ? Leadership : cBarGreen);
        if (lead) {
            for (const float mark : {90.0f, 100.0f, 110.0f}) {
                Fill({bar.x + bar.width * mark / scale, bar.y - 2 * u, 1, bar.height + 4 * u},
                     Colors::White.WithAlpha(0.55f));
            }
        }
        // Rounded down, so that a level is not shown before it is reached: 89.9 reads 89, in line
        // with the bar that is still green.
        Txt(std::to_string(FloorToInt(value)), Anchor::MiddleRight, false, false,
            {r.Right() - 32 * u, y, 32 * u, 22 * u}, 10, Colors::White.WithAlpha(0.8f));
    }
}

}  // namespace Korvane::Hub
