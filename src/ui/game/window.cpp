/*
 * Draws the frame of a full-screen window and gives back the body for the caller's content.
 * FullScreen paints the backdrop, the bar, the buttons and then the title, which gets the room
 * that the buttons leave; when GlassWin holds, it draws a pane over part of the screen instead.
 * Taps act during drawing, through `back` or the hooks of ways_out.h. Two notes outlive the call,
 * each stamped with its frame: the header's spare room, which HeaderSpare reads, and the window
 * that covered the screen, which VeilIfStillOpen compares with what is open by then.
 */
#include "ui/game/window.h"

#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/render/rendering.h"
#include "engine/scene/time.h"
#include "model/access.h"
#include "model/port_data.h"
#include "render/harbour/building_art.h"
#include "stage/hub.h"
#include "stage/port_harbor.h"
#include "ui/game/icons.h"
#include "ui/game/palette.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/port_theme.h"

namespace Korvane::GameUI {
namespace {

using Theme = std::optional<HudStyle::PortTheme>;

// What says which window is open.
struct Shown {
    Panel panel = Panel::None;
    Bld building = Bld::None;
    std::string ship;
    bool operator==(const Shown&) const = default;
};

// The window last drawn over the whole screen, and the frame in which it was.
std::optional<Shown> veiling;
int veilingFrame = -1;

// The widest stretch of the header that neither the title nor a button takes, and the frame in
// which it was drawn.
Rect spare;
int spareFrame = -1;

void OfferSpare(const Rect& room) {
    // The first offer of a new frame clears what the last frame left; after that the widest wins.
    // Offers of 40, 90 and 60 pixels leave the one of 90.
    if (spareFrame != Time::FrameCount()) {
        spare = {};
        spareFrame = Time::FrameCount();
    }
    if (room.width > spare.width) spare = room;
}

Shown ShownNow() {
    return {panel, bld, viewShip};
}

// In FixK.
constexpr float BarHeight = 12;
constexpr float Margin = 2;

constexpr std::string_view TitleSeparator = " · ";

// ---- Backdrop and bars ----

Theme ThemeOfWindow() {
    // A ship in the viewer counts even with no building open; BuildingKey then gives "view".
    const bool windowOpen = bld != Bld::None || !viewShip.empty();
    // Docked has to be among these tests, since the theme is read through DockedPort, which is
    // null at sea.
    if (!PortThemeOn || !PortInWorld::Active || !Docked() || !windowOpen) return std::nullopt;
    return HudStyle::ThemeFor(DockedPort()->culture, BuildingKey());
}

// Also sets GlassAlpha, which Fill reads, so it has to run before the bar and the buttons are
// drawn. The theme comes by value: the mixing below does not reach the caller, whose copy goes on
// to DrawBar unmixed.
void DrawThemedBackdrop(HudStyle::PortTheme theme) {
    if (!HudStyle::Glass) {
        HudStyle::ThemedBackdrop(Screen::Bounds(), theme, PortBackdropA);
        HudStyle::GlassAlpha = PortBackdropA;
        return;
    }
    // Goes 45 percent of the way from navy to the port's colour: a channel of 0.2 in the one and
    // 0.6 in the other gives 0.38.
    theme.back = Lerp(ScreenNavy, theme.back, 0.45f);
    HudStyle::ThemedBackdrop(Screen::Bounds(), theme, GlassUi::BackdropA);
    HudStyle::GlassAlpha = GlassUi::CardA;
    HudStyle::Accent = theme.rim;
}

void DrawPlainBackdrop() {
    if (StyledHud) {
        HudStyle::Backdrop(Screen::Bounds(), ScreenNavy);
    } else {
        Fill(Screen::Bounds(), ScreenNavy);
    }
    if (BuildingBgOn && bld != Bld::None && Docked()) {
        BuildingArt::DrawBg(BuildingKey(), DockedPort()->culture, Screen::Bounds());
    }
}

// The themed backdrop's frieze runs along the foot of the screen, and shows through the glass of a
// button laid over it.
Rect AboveFrieze(const Rect& body) {
    const Rect screen = Screen::Bounds();
    const float friezeTop = screen.Bottom() - HudStyle::FriezeHeight(screen);
    // On a screen 1000 high with a frieze of 80, a body that ends at 980 is cut to 920. One that
    // ends higher is left as it is.
    return Rect::FromEdges(body.x, body.y, body.Right(), Min(body.Bottom(), friezeTop));
}

void DrawBar(const Rect& bar, const Theme& theme) {
    if (theme && !HudStyle::Glass) {
        HudStyle::ThemedHeader(bar, *theme);
    } else if (theme || StyledHud) {
        HudStyle::Header(bar, false);
    } else {
        Fill(bar, {0.07f, 0.10f, 0.17f});
    }
}

void HdrLine(float yBottom) {
    if (StyledHud) HudStyle::Divider(yBottom, Screen::Bounds().width);
}

// ---- The header's buttons ----

// Gives the pill. It is centred on the screen as far as `room` allows.
Rect HeaderExitPill(const Rect& room) {
    const float k = FixK();
    const float width = Clamp(room.width, 8 * k, 24 * k);
    // The pill is centred on the screen and then pushed into the room: 96 wide on a screen of 800
    // it would start at 352, but a room that begins at 380 moves it there. The inner Max keeps the
    // limits in order when the room is narrower than the pill, which then starts at the room's
    // left edge.
    const float x = Clamp((Screen::Width() - width) / 2, room.x, Max(room.Right() - width, room.x));
    const Rect pill{x, room.y, width, room.height};
    // The blanks leave room for the icon.
    const bool tapped = Btn(pill, "      Exit", true, CloseRed, Units(3.6f * k));
    const float side = 0.62f * pill.height;
    Gui::PictureFitted({x + 0.28f * pill.height, pill.Center().y - side / 2, side, side},
                       GlassUi::IcoExit());
    if (tapped) ExitPressed();
    return pill;
}

// Gives the button's right edge.
float BackButton(const Rect& row, bool round, const Back& back) {
    const Rect area{row.x, row.y, round ? row.height : 16 * FixK(), row.height};
    const bool tapped = round ? GlassRound(area, GlassUi::IcoBack(), GlassUi::Cream)
                              : Btn(area, "", true, SlateButton);
    if (!round) DrawIcon(tLeft(), area, 0.85f * area.height);
    // A copy, since going back may destroy the stack that holds it.
    if (const Back action = tapped ? back : nullptr) action();
    return area.Right();
}

// Gives the button's left edge.
float CloseButton(const Rect& row, bool round) {
    const float k = FixK();
    const bool inPortWindow = Docked() && PortWindowActive();
    // With no button to draw, the edge given lies one margin beyond the row. HeaderButtons takes
    // that margin off again, so the title may reach the row's very end.
    if (!Hub::NavStackV2 && !inPortWindow) return row.Right() + Margin * k;

    const float width = round ? row.height : (Hub::NavStackV2 ? 14 : 20) * k;
    const Rect area{row.Right() - width, row.y, width, row.height};
    const bool tapped = round             ? GlassRound(area, GlassUi::IcoClose(), GlassUi::NoRed)
                        : Hub::NavStackV2 ? Btn(area, "X", true, CloseRed, Units(5 * k))
                                          : Btn(area, "Close", true, CloseRed, Units(3.4f * k));
    if (tapped) (inPortWindow ? PortExitToCity : CloseMenusAll)();
    return area.x;
}

// Draws the buttons of a header whose bar, within the safe area, is `bar`. Gives the room that they
// leave for the title.
Rect HeaderButtons(const Rect& bar, bool round, const Back& back) {
    const float k = FixK();
    const Rect row = bar.Inset(Margin * k, 1.5f * k);
    const float left = BackButton(row, round, back);
    float right = CloseButton(row, round);
    // The pill goes between the two outer buttons and splits what they leave: the title gets the
    // part on its left, and the part on its right is offered as spare.
    if (Hub::NavStackV2) {
        const Rect pill =
            HeaderExitPill(Rect{left, row.y, right - left, row.height}.Inset(1.6f * k, 0));
        OfferSpare(Rect::FromEdges(pill.Right(), row.y, right, row.Bottom()).Inset(Margin * k, 0));
        right = pill.x;
    }
    return Rect{left, row.y, right - left, row.height}.Inset(Margin * k, 0);
}

// ---- The title ----

// Offers what the title leaves of its room.
void DrawTitle(const Rect& area, std::string_view title, float px) {
    Text(area, title, Units(px), pGold, Anchor::MiddleLeft, true);
    // Each line is measured at the size that FitText settles on, since DrawTitleRow may have put a
    // line break in the title. In an area from 100 to 500 with a widest line of 150, the offer
    // runs from 250 to 500, less a margin at each end.
    float widest = 0;
    for (const std::string_view line : SplitNonEmpty(title, '\n'))
        widest = Max(
            widest, TextWidth(line, FitText(title, area, U() * Max(Units(px), MinDp), true), true));
    OfferSpare(Rect::FromEdges(area.x + widest, area.y, area.Right(), area.Bottom())
                   .Inset(Margin * FixK(), 0));
}

// For a title that is too long for the bar. Gives the row's bottom.
float DrawTitleRow(std::string title, float top, const Theme& theme) {
    const float k = FixK();
    const float px = TitlePx * k;
    const float left = SafeBounds().x + Margin * k;
    const float width = Screen::Width() - Margin * k - left;
    // The search starts at 1, so a title that opens with the separator is not broken there, which
    // would leave its first line empty.
    const size_t separator = title.find(TitleSeparator, 1);
    const bool twoLines = separator != std::string::npos && TextWidth(title, px, true) > width;
    // Only the first separator becomes a line break: "A · B · C" turns into "A" above "B · C".
    if (twoLines) title.replace(separator, TitleSeparator.size(), "\n");

    // With k at 4 and a title of 20 px, the row is 32.4 high for one line and 58.4 for two.
    const Rect row{0, top, Screen::Bounds().width, 1.6f * k + (twoLines ? 2 : 1) * 1.3f * px};
    DrawBar(row, theme);
    if (!theme || HudStyle::Glass) HdrLine(row.Bottom());
    DrawTitle({left, top, width, row.height}, title, px);
    return row.Bottom();
}

// Gives the header's bottom.
float PlaceTitle(std::string_view title, const Rect& room, float barBottom, const Theme& theme) {
    const float k = FixK();
    // Measured at full size. A title that does not fit gets a row of its own under the bar, and
    // the lower bottom given back moves the window's body down with it.
    if (TitleRowUi && TextWidth(title, TitlePx * k, true) > room.width) {
        return DrawTitleRow(std::string(title), barBottom, theme);
    }
    // Guesses 0.58 of the size as the width of a character. In a room of 400 with k at 4, 40
    // characters give about 16.4 px, while 20 would give 32.8 and are held to 22. The Max keeps an
    // empty title from dividing by zero.
    const float guessedPx = Min(5.5f * k, 0.95f * room.width / (Max(TextLength(title), 1) * 0.58f));
    HdrLine(barBottom);
    DrawTitle(room, title, TitleRowUi ? TitlePx * k : guessedPx);
    return barBottom;
}

Rect GlassFullScreen(std::string_view title, const Back& back) {
    const float k = FixK();
    const Rect pane = GlassPanelRect();
    const float edge = Max(0.25f * k, 1);
    Fill(pane, {0.03f, 0.07f, 0.13f, 0.62f});
    // The strip marks only the side that faces the scene: the left one in landscape, the top one
    // otherwise.
    Fill({pane.x, pane.y, Landscape() ? edge : pane.width, Landscape() ? pane.height : edge},
         {0.90f, 0.80f, 0.55f, 0.85f});
    // Holds for the bar, the buttons and what the caller fills next, but not for the pane above,
    // which is already painted.
    HudStyle::GlassAlpha = 0.78f;

    const Rect bar{pane.x, pane.y, pane.width, BarHeight * k};
    Fill(bar, {0.05f, 0.09f, 0.16f, 0.70f});
    DrawTitle(HeaderButtons(bar, false, back), title, TitlePx * k);
    return Rect::FromEdges(pane.x, bar.Bottom(), pane.Right(), pane.Bottom()).Inset(Margin * k);
}

}  // namespace

Rect FullScreen(std::string_view title, const Back& back) {
    // Going back may change what the title's view looks at.
    const std::string keptTitle(title);
    // Drops the offers of a window drawn earlier in the same frame, which the frame stamp alone
    // would let through.
    spareFrame = -1;
    // A glass window leaves before `veiling` is noted, so it does not count as covering the
    // screen.
    if (GlassWin()) return GlassFullScreen(keptTitle, back);

    const float k = FixK();
    const float width = Screen::Bounds().width;
    const Rect safe = SafeBounds();
    // The left safe margin is taken off both sides to keep the bar symmetrical: 40 on a screen of
    // 1000 leaves 920.
    const Rect bar{safe.x, safe.y, width - 2 * safe.x, BarHeight * k};
    const Theme theme = ThemeOfWindow();
    if (theme) {
        DrawThemedBackdrop(*theme);
    } else {
        DrawPlainBackdrop();
    }
    // Noted before the buttons are drawn, because a tap on one may change the panel, the building
    // or the ship. VeilIfStillOpen can then see the difference.
    veiling = ShownNow();
    veilingFrame = Time::FrameCount();
    DrawBar({0, 0, width, bar.Bottom()}, theme);

    const Rect titleRoom = HeaderButtons(bar, HudStyle::Glass, back);
    const float top = PlaceTitle(keptTitle, titleRoom, bar.Bottom(), theme);
    const Rect body = Rect::FromEdges(0, top, width, safe.Bottom()).Inset(Margin * k);
    return theme ? AboveFrieze(body) : body;
}

Rect HeaderSpare() {
    // Gives an empty rectangle unless something was offered in this very frame, so ask after
    // FullScreen has run.
    return spareFrame == Time::FrameCount() ? spare : Rect{};
}

void VeilIfStillOpen() {
    // A window that a tap closed or swapped while it was drawn fails the comparison and gets no
    // veil. The note is dropped either way, so a second call does nothing until another window is
    // drawn.
    if (veilingFrame == Time::FrameCount() && veiling == ShownNow()) Rendering::Veil();
    veiling.reset();
}

std::string_view BuildingKey() {
    switch (bld) {
        case Bld::Palace: return "palace";
        case Bld::Tavern:
            return Docked() && Access::IsMuslim(DockedPort()->culture) ? "coffee" : "tavern";
        case Bld::Shop: return "shop";
        case Bld::Market: return "market";
        case Bld::Yard: return "yard";
        case Bld::Pier: return "pier";
        case Bld::Guild: return "guild";
        // None, View, Bank and Governor all end here.
        default: return "view";
    }
}

bool GlassWin() {
    // The legacy preview must already have drawn in this frame, so it has to come before the
    // window. The ship viewer is ruled out here, although PortWindowActive counts it.
    return PortGlassUi && glassFrame == Time::FrameCount() && Docked() && viewShip.empty() &&
           PortWindowActive();
}

Rect GlassPanelRect() {
    constexpr float SceneShare = 0.4f;
    const Rect screen = Screen::Bounds();
    const Rect safe = SafeBounds();
    if (Landscape()) {
        // A landscape screen 1000 wide leaves the left 400 to the scene. In portrait the scene
        // keeps the top 40 percent instead, and the pane takes the screen's full width.
        return Rect::FromEdges(Round(SceneShare * screen.width), safe.y, safe.Right(),
                               safe.Bottom());
    }
    return Rect::FromEdges(0, Round(SceneShare * screen.height), screen.width, safe.Bottom());
}

float WindowUnit(Vec2 design) {
    // Gives pixels per unit of the design, whose sides must not be zero. A design of 400 by 300 on
    // a screen of 1000 by 600 gets the smaller of 2.45 and 1.92, and so covers 768 by 576.
    return Min(0.98f * Screen::Width() / design.x, 0.96f * Screen::Height() / design.y);
}

float WindowK() {
    // The tighter side decides: a screen of 1440 by 800 gives the smaller of 10 and 20, which is
    // 10.
    return Min(Screen::Height() / 80.0f, Screen::Width() / 72.0f);
}

}  // namespace Korvane::GameUI
