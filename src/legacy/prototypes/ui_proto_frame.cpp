// The mock-up's screen: the title strip with the port and the gold, the window of the page on top
// of the stack with its breadcrumbs, the bar of five round icons, and the toast.
#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "legacy/prototypes/ui_proto.h"
#include "legacy/prototypes/ui_proto_look.h"
#include "ui/hub/icons.h"
#include "ui/hub/kit.h"

namespace Korvane::UiProto {
namespace {

using namespace Colours;

constexpr Color Strip{0.05f, 0.08f, 0.14f, 0.9f};
constexpr Color WindowFill{0.07f, 0.1f, 0.16f, 0.97f};
constexpr Color WindowRim{0.85f, 0.7f, 0.35f, 0.9f};
constexpr Color WindowHeader{0.1f, 0.15f, 0.24f, 1};
constexpr Color BackButton{0.2f, 0.3f, 0.45f, 1};
constexpr Color CloseButton{0.5f, 0.2f, 0.2f, 1};
constexpr Color BarFill{0.05f, 0.08f, 0.14f, 0.92f};
constexpr Color BarRim{0.85f, 0.7f, 0.35f, 0.6f};
constexpr Color TabGlow{1, 0.85f, 0.4f, 0.18f};
constexpr Color ToastFill{0.1f, 0.4f, 0.25f, 0.96f};

constexpr float WidestU = 780;  // of the content, on a wide screen
constexpr int TabCount = 5;
constexpr std::array<std::string_view, TabCount> Captions = {"Captain", "Fleet", "Quests",
                                                             "Caravans", "More"};

}  // namespace

// The pointer is read first because Btn and Tap report a press in the same call that places them,
// so drawing already needs the current input.
void Overview::DrawGui() {
    ReadPointer();
    DrawScreen();
}

void Overview::DrawScreen() {
    const float sw = static_cast<float>(Screen::Width());
    const float sh = static_cast<float>(Screen::Height());
    const Rect safe = Screen::SafeArea();  // y runs up

    // The safe area counts y from the bottom and drawing counts it from the top. For a height of
    // 2400, safe.y 60 and safe.height 2240, the upper inset is 100.
    const float top = sh - (safe.y + safe.height);
    Fill({0, 0, sw, top + 34 * u}, Strip);
    // The left inset serves as the margin on both sides, which keeps the content centred. With sw
    // = 3000, u = 3 and no inset, 2952 is cut to 2340 and x becomes 330.
    const float m = Max(8 * u, safe.x + 8 * u);
    const float w = Min(sw - 2 * m, WidestU * u);
    const float x = (sw - w) / 2;
    Txt({x + 6 * u, top, 0.6f * w, 34 * u}, port + " - in port  (overview map prototype)", 12,
        Cream, Anchor::MiddleLeft, true);
    Txt({x + 0.6f * w, top, 0.4f * w - 6 * u, 34 * u}, "Gold " + std::to_string(gold), 13, Money,
        Anchor::MiddleRight, true);

    const float barTop = sh - safe.y - 70 * u;
    const float windowTop = top + 40 * u;
    if (Top().w != W::None) {
        DrawWindow({x, windowTop, w, barTop - 8 * u - windowTop}, Top());
    } else {
        Txt({x, windowTop, w, 60 * u}, "Tap an icon below", 14, Faint(0.7f), Anchor::MiddleCenter,
            true);
    }
    DrawBar({x, barTop, w, 70 * u});
    // Drawn last so that it lies over the window, whose top edge is at the same height as the
    // toast's.
    if (Now() < toastUntil) DrawToast(x, top, w);
}

void Overview::DrawToast(float x, float top, float w) {
    const Rect box{x + 8 * u, top + 40 * u, w - 16 * u, 52 * u};
    Fill(box, ToastFill);
    Frame(box, White, 1.5f);
    Txt({x + 16 * u, top + 40 * u, w - 32 * u, 52 * u}, toast, 12, White, Anchor::MiddleLeft, true,
        true);
}

// An id that is absent or unknown falls back to "Ship " without a name or to plain "Captain".
// There is no default case, so a compiler that checks enum switches can point out a new W.
std::string Overview::Crumb(const Nv& frame) const {
    switch (frame.w) {
        case W::Char: return "Captain";
        case W::Fleet: return "Fleet";
        case W::Quests: return "Quests";
        case W::Caravans: return "Caravans";
        case W::More: return "More";
        case W::Ship: {
            const Shp* ship = frame.id ? Korvane::Find(ships, *frame.id) : nullptr;
            return "Ship " + (ship ? ship->name : "");
        }
        case W::Cap: {
            const Cap* captain = frame.id ? Korvane::Find(caps, *frame.id) : nullptr;
            return captain ? captain->name : "Captain";
        }
        case W::Cargo: return "Cargo";
        case W::Quest: return "Quest";
        case W::Caravan: return CarName(frame.id);
        case W::Crown: return "Nations";
        case W::Wind: return "Wind and season";
        case W::Settings: return "Settings";
        case W::FlowShip:
        case W::PickShip: return "Choose ship";
        case W::PickCap: return "Choose captain";
        case W::Confirm: return "Confirm";
        case W::None: break;
    }
    return "";
}

void Overview::DrawWindow(const Rect& win, const Nv& frame) {
    Fill(win, WindowFill);
    Frame(win, WindowRim, Max(2.0f, u));
    Fill({win.x, win.y, win.width, 44 * u}, WindowHeader);
    const std::string crumbs = Join(stack, "  >  ", [this](const Nv& each) { return Crumb(each); });
    const bool deep = stack.size() >= 2;
    // After Back or Close the frame passed in is no longer the page to show, so both branches
    // return before DrawPage. The root page has no back button.
    if (deep && Btn({win.x + 4 * u, win.y + 4 * u, 44 * u, 36 * u}, "<", BackButton, 16)) {
        return Back();
    }
    // The text starts 6 units after the back button (4 + 44 + 6), or at 12 without it. With the
    // button, taking 110 off the width ends it 8 units short of the close button.
    Txt({win.x + (deep ? 54 : 12) * u, win.y, win.width - 110 * u, 44 * u}, crumbs, 12, Heading,
        Anchor::MiddleLeft, true);
    if (Btn({win.x + win.width - 48 * u, win.y + 4 * u, 44 * u, 36 * u}, "x", CloseButton, 15)) {
        return Close();
    }
    DrawPage({win.x + 6 * u, win.y + 50 * u, win.width - 12 * u, win.height - 56 * u}, frame);
}

// Pages about a single item take its id from the frame. The pages of a flow get none and read the
// shared flow, which the earlier steps have filled.
void Overview::DrawPage(const Rect& page, const Nv& frame) {
    switch (frame.w) {
        case W::Char: return WinChar(page);
        case W::Fleet: return WinFleet(page);
        case W::Quests: return WinQuests(page);
        case W::Caravans: return WinCaravans(page);
        case W::More: return WinMore(page);
        case W::Crown: return WinCrown(page);
        case W::Wind: return WinWind(page);
        case W::Settings: return WinSettings(page);
        case W::Ship: return WinShip(page, frame.id);
        case W::Cap: return WinCap(page, frame.id);
        case W::Cargo: return WinCargo(page, frame.id);
        case W::Quest: return WinQuest(page, frame.id);
        case W::Caravan: return WinCaravan(page, frame.id);
        case W::FlowShip: return WinFlowShip(page);
        case W::PickCap: return WinPickCap(page);
        case W::PickShip: return WinPickShip(page);
        case W::Confirm: return WinConfirm(page);
        case W::None: return;
    }
}

void Overview::DrawBar(const Rect& bar) {
    Fill(bar, BarFill);
    Frame(bar, BarRim, Max(1.0f, u));
    // The lit tab follows the root of the stack, not its top, so it stays lit on deeper pages; -1
    // matches no tab.
    const int active = stack.empty() ? -1 : TabOf(stack.front().w);
    const float slot = bar.width / TabCount;
    for (int i = 0; i < TabCount; ++i) {
        // A bar 500 wide has slots of 100 with centres at 50, 150 and so on. The captions below
        // use bar.width / 10 as half a slot, which holds for five tabs and must change with
        // TabCount.
        const float cx = bar.x + slot * (static_cast<float>(i) + 0.5f);
        if (i == active) Fill({cx - 30 * u, bar.y + 2 * u, 60 * u, 60 * u}, TabGlow);
        Img({cx - 23 * u, bar.y + 9 * u, 46 * u, 46 * u}, Hub::TabIcon(i, i == active));

        int count = 0;
        bool alert = false;
        // Caravans and Quests show a number, Fleet a bare mark; a count of zero draws no badge.
        if (i == 3) count = unread;
        if (i == 2) count = static_cast<int>(quests.size());
        if (i == 1) alert = FleetAlert();
        if (count >= 1 || alert) {
            const Rect badge{cx + 11 * u, bar.y + 2 * u, 18 * u, 18 * u};
            Fill(badge, Alert);
            Frame(badge, White, 1);
            if (count >= 1) {
                Txt(badge, std::to_string(count), 10, White, Anchor::MiddleCenter, true);
            }
        }
        if (captions) {
            Txt({cx - bar.width / 10, bar.y + 57 * u, slot, 14 * u},
                Captions[static_cast<size_t>(i)], 9, Faint(0.75f), Anchor::MiddleCenter);
        }
        if (Tap({cx - 28 * u, bar.y + 4 * u, 56 * u, 56 * u})) {
            // A tap on the lit tab closes the window if only its root is open, and otherwise goes
            // back to that root. The cast below needs the five root values of W to be consecutive
            // from Char, in the order of Captions.
            if (i == active && stack.size() == 1) {
                Close();
            } else {
                Root(static_cast<W>(static_cast<int>(W::Char) + i));
            }
        }
    }
}

}  // namespace Korvane::UiProto
