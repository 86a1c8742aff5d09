/*
 * Runs the sign-in screen anew on each Draw, with the chosen step held in LoginScene3D::State,
 * outside this class. An open window replaces everything else. Otherwise the heading and footer
 * are drawn, and below them one of three things: a busy line while a connection exists, the
 * credits, or the icons with the card of the chosen step. An icon only sets the step; it is the
 * tick on a card that connects, opens the arena or quits. Withdraw must be called while another
 * screen is shown, or the timers would carry over.
 */
#include "online/signin/title_screen.h"

#include "engine/gui/gui.h"
#include "engine/gui/widgets.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "online/content/content_store.h"
#include "online/content/full_download.h"
#include "online/remote_world.h"
#include "online/signin/account_window.h"
#include "online/signin/signin_widgets.h"
#include "online/signin/title_lines.h"
#include "online/signin/update_panel.h"
#include "stage/battle_screen.h"
#include "stage/start_views.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"

namespace Korvane::SignIn {
namespace {

using GlassUi::Dp;
using LoginScene3D::State;
using LoginScene3D::Step;

constexpr double LongPressSeconds = 1.5;
// So that the tap which brought the player here does not open the content window.
constexpr double SettleSeconds = 2;
constexpr float EdgeMargin = 14;  // Dp, between the safe area and the icon columns

float IconSide() {
    return (Landscape() ? 60 : 52) * Dp();
}

// The edge margin, or more where the widest caption, which hangs wider than its icon, would
// otherwise leave the screen.
float ColumnMargin() {
    const TextStyle caption{.size = RoundToInt(13 * Dp()), .bold = true};
    // Half of what the caption has over the icon hangs out on each side. With dp at 1, a caption
    // of 90 over an icon of 52 hangs out by 19, so the margin is 21 instead of 14.
    const float overhang = (Gui::TextSize("New account", caption).x - IconSide()) / 2;
    return Max(EdgeMargin * Dp(), overhang + 2 * Dp());
}

// What is left between the icon columns, with a margin of `gaps` times the edge margin.
float BetweenColumns(float gaps) {
    return Screen::Width() - 2 * (gaps * EdgeMargin * Dp() + IconSide());
}

enum class Side { Left, Right };

// Rows are 0 to 2. A message makes a portrait screen's icons stand lower.
Rect IconPlace(Side side, int row, bool message) {
    const float size = IconSide();
    const float height = Screen::Bounds().height;
    const Rect safe = SafeBounds().Inset(ColumnMargin(), 0);
    const float x = side == Side::Left ? safe.x : safe.Right() - size;
    // The rows' centres lie at 26, 50 and 74 percent of the height, raised by 8 dp to leave room
    // for the captions.
    if (Landscape()) return {x, (0.26f + 0.24f * row) * height - size / 2 - 8 * Dp(), size, size};
    // The step grows with the screen but leaves at least 26 dp between icons for the caption. With
    // dp at 1 and a height of 800 it is 108; at 500 the minimum of 78 holds.
    const float step = Max(26 * Dp() + size, 0.135f * height);
    return {x, safe.y + (message ? 84 : 62) * Dp() + step * row, size, size};
}

float CardWidth() {
    // In landscape the card must fit between the icon columns. With dp at 1, a width of 500 leaves
    // 500 - 2 * (30.8 + 60) = 318.4, while a width of 800 leaves more than the cap of 380.
    return Min(Landscape() ? BetweenColumns(2.2f) : Screen::Width() - 24 * Dp(), 380 * Dp());
}

Rect CardAt(float height) {
    // In landscape the card's bottom is fixed, 52 dp above the safe edge and so clear of the
    // footer, and a taller card grows upwards. In portrait its top is fixed and it grows
    // downwards.
    const float y =
        Landscape() ? SafeBounds().Bottom() - 52 * Dp() - height : 0.56f * Screen::Height();
    return {(Screen::Width() - CardWidth()) / 2, y, CardWidth(), height};
}

Rect CreditsPlace() {
    const Rect safe = SafeBounds();
    const float width =
        Landscape() ? Min(BetweenColumns(2.5f), 640 * Dp()) : Screen::Width() - 20 * Dp();
    // The 96 dp taken from the height are 56 above, for the heading, and 40 below.
    return {(Screen::Width() - width) / 2, safe.y + 56 * Dp(), width, safe.height - 96 * Dp()};
}

// True for the tick. The cross takes the card away.
bool Confirmed(std::string_view title, std::string_view sub, bool yesOn) {
    const Answer answer = Card3(CardAt(Card3Height(sub)), title, sub, yesOn);
    if (answer == Answer::No) State = Step::None;
    return answer == Answer::Yes;
}

std::string_view OfflineNote(bool reachable) {
    return reachable ? "" : "Server is offline";
}

}  // namespace

void TitleScreen::Draw() {
    const double now = link.clock.Seconds();
    // The first draw after a Withdraw starts the settling time anew.
    if (!loginShownAt) loginShownAt = now;
    // Nothing behind an open window is drawn or takes input, the long press included.
    if (DrawOpenWindow()) return;
    WatchLongPress();

    DrawHeading(link);
    const Rect contentLine = DrawFooter(link);
    if (Busy()) {
        const float y = (Landscape() ? 0.78f : 0.58f) * Screen::Height();
        Txt3({0, y, Screen::Bounds().width, 30 * Dp()},
             link.session.authed ? "Loading the world…" : "Signing in…", 20 * Dp(), GlassUi::Cream);
    } else if (State == Step::Credits) {
        if (credits.Draw(CreditsPlace())) State = Step::None;
    } else {
        if (Gui::Tapped(contentLine, now - *loginShownAt > SettleSeconds)) contentWindow.Open();
        DrawIcons();
        DrawCard();
    }
}

// The host window is not closed here, unlike the content window. Clearing the press keeps a hold
// begun before the absence from counting afterwards.
void TitleScreen::Withdraw() {
    loginShownAt.reset();
    hostPress.reset();
    contentWindow.Close();
}

bool TitleScreen::Busy() const {
    // Connecting stays true for the whole life of a connection, so the icons do not return between
    // opening and signing in.
    return link.Connected() || link.Connecting();
}

bool TitleScreen::Reachable() const {
    return link.probe.srv == ServerProbe::Verdict::Answers;
}

bool TitleScreen::MayConnect() const {
    // A pending update bars every way into the game, even when the server answers.
    return Reachable() && link.probe.updateUrl.empty();
}

// The way to the server's address is hidden: a long press at the bottom of the screen.
void TitleScreen::WatchLongPress() {
    const float height = 44 * Dp();
    const Rect band{0.2f * Screen::Width(), SafeBounds().Bottom() - height, 0.6f * Screen::Width(),
                    height};
    const double now = link.clock.Seconds();
    const GuiEvent::Type event = Gui::Event().type;
    // Only the start of the press must lie in the band. Moving out of it does not cancel the hold;
    // a release anywhere does.
    if (event == GuiEvent::Type::Press && Gui::PointerIn(band)) hostPress = now;
    if (event == GuiEvent::Type::Release) hostPress.reset();
    if (hostPress && now - *hostPress > LongPressSeconds && !Busy()) {
        // Cleared so that one hold opens the window once.
        hostPress.reset();
        hostWindow.Open(link.Host());
    }
}

bool TitleScreen::DrawOpenWindow() {
    if (!ContentStore::FullDownloadUi) contentWindow.Close();
    // While the link is busy the host window is hidden but stays open, and shows again if the
    // connection ends. The content window is shown regardless.
    if (!contentWindow.IsOpen() && (!hostWindow.IsOpen() || Busy())) return false;
    Dim(0.8f);
    if (contentWindow.IsOpen()) {
        contentWindow.Draw();
    } else {
        hostWindow.Draw(link.Host());
    }
    return true;
}

void TitleScreen::DrawIcons() {
    using namespace LoginScene3D;
    // The message decides where the portrait icons stand, so it must be the same one that the
    // heading draws.
    const bool message = !MessageOf(link).empty();
    // Draws one icon and, on a tap, makes its step the current one. The result lets the caller add
    // work that belongs to the moment of the tap, such as rewinding the credits.
    const auto chosen = [message](Side side, int row, const TexturePtr& icon,
                                  std::string_view caption, bool enabled, Step step) {
        const bool tapped =
            Ico3(IconPlace(side, row, message), icon, caption, enabled, GlassUi::Cream);
        if (tapped) State = step;
        return tapped;
    };
    chosen(Side::Left, 0, IcoHelm(), link.HasToken() ? "Enter" : "New account",
           MayConnect() && !ContentStore::Blocking(), Step::Enter);
    if (chosen(Side::Left, 1, IcoKey(), "Account", MayConnect(), Step::Account)) account.Open();
    chosen(Side::Left, 2, IcoSwords(), "Arena", MayConnect(), Step::Arena);
    if (chosen(Side::Right, 0, IcoScroll(), "Credits", true, Step::Credits)) credits.Rewind();
    // Quit takes the lowest row in landscape, and in portrait the one right below Credits.
    if (QuitOnLogin) chosen(Side::Right, Landscape() ? 2 : 1, IcoExit(), "Quit", true, Step::Quit);
}

void TitleScreen::DrawCard() {
    // Comes before the step's card, which stays chosen but is not drawn while an update is
    // offered.
    if (!link.probe.updateUrl.empty()) {
        DrawUpdatePanel(CardAt(UpdatePanelHeight(updater, CardWidth())), updater, link.probe);
    } else if (State == Step::Quit) {
        if (Confirmed("Quit game?", "", true)) Engine::Quit();
    } else if (State == Step::Enter) {
        DrawEnterCard();
    } else if (State == Step::Arena) {
        DrawArenaCard();
    }
}

void TitleScreen::DrawEnterCard() {
    // Waiting counts only for a server that answers, so that an offline one is named as the reason
    // first.
    const bool waiting = Reachable() && ContentStore::Blocking();
    if (!Confirmed(link.HasToken() ? "Enter the game?" : "Create a new account?",
                   waiting ? "Waiting for content…" : OfflineNote(Reachable()),
                   Reachable() && !waiting)) {
        return;
    }
    ContentStore::Release();
    // The step is left at Enter: the busy line covers the card, which can come back if the attempt
    // fails.
    link.Connect(link.HasToken() ? ConnectMode::Auth : ConnectMode::Register);
}

void TitleScreen::DrawArenaCard() {
    // The arena counts as offered only if something is connected to the hook that opens it.
    const bool offered = ArenaMode::Open.Connected();
    if (!Confirmed("Tactical Arena?",
                   offered ? OfflineNote(Reachable()) : "The arena is not open yet",
                   offered && Reachable())) {
        return;
    }
    // Cleared before the hook runs, so that a step set by its handler is not overwritten.
    State = Step::None;
    ArenaMode::Open();
}

}  // namespace Korvane::SignIn
