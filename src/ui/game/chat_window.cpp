/*
 * Shows the chat button with its unread count and runs the chat window: tabs, messages and input
 * row, or one of the pages about a captain. ChatTick handles typing and forced closing, the draw
 * functions handle taps; both work on the shared chat state, and panel decides whether the window
 * is open. The Send button and the Enter key both send through ChatSendNow. Closing keeps the
 * typed text, the tab and the addressee, but resets the page and the input focus.
 */
#include "ui/game/chat_window.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "online/remote.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "ui/game/chat_list.h"
#include "ui/game/chat_menu.h"
#include "ui/game/chat_state.h"
#include "ui/game/icons.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"
#include "ui/kit/hud_icons.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

namespace Channel = Wire::ChatChannel;

// In FixK.
constexpr float Gap = 1.2f;
constexpr float TabHeight = 8;
constexpr float InputHeight = 9;

constexpr double StatusSeconds = 5;
constexpr int MostUnreadShown = 99;

// ---- The button ----

bool ChatButtonTapped(const Rect& area, bool enabled) {
    constexpr Color Teal{0.18f, 0.32f, 0.42f, 0.95f};
    // Outside the compact HUD the button is a caption; within it, an icon, drawn by the glass
    // style or laid over a plain button without words.
    if (!CompactSeaHud) return Btn(area, "Chat", enabled, Teal, 13);
    if (HudStyle::Glass) {
        return GlassRound(area, HudStyle::IconTex(HudStyle::IconChat), {}, false, enabled);
    }
    const bool tapped = Btn(area, "", enabled, Teal);
    const float side = 0.62f * area.height;
    HudStyle::DrawIcon(Rect::Centered(area.Center(), side, side), HudStyle::IconChat,
                       enabled ? Color{1, 0.97f, 0.88f} : Colors::White.WithAlpha(0.4f));
    return tapped;
}

void DrawUnread(const Rect& button) {
    const float side = 22 * U();
    // The dot hangs over the upper right corner: 0.3 of its side reaches past the right edge, and
    // as much above the top.
    const Rect dot{button.Right() - 0.7f * side, button.y - 0.3f * side, side, side};
    Gui::Picture(dot, DiscTex(), {0.85f, 0.2f, 0.15f});
    Text(dot, ToText(Min(Chat::Unread, MostUnreadShown)), 11, Colors::White, Anchor::MiddleCenter,
         true);
}

// ---- The window ----

struct Tab {
    char letter;
    std::string name;
};

std::vector<Tab> ChatTabs() {
    // General, Private and Muted are there at all times; the others follow their Show flags, so
    // the number of tabs, and with it their width, can change while the window is open.
    std::vector<Tab> tabs{{Channel::General, "General"}, {Channel::Private, "Private"}};
    if (Chat::ShowNation) tabs.push_back({Channel::Nation, "Nation"});
    if (Chat::ShowRegion) tabs.push_back({Channel::Region, "Region"});
    if (Chat::ShowLocal) tabs.push_back({Channel::Local, "Nearby"});
    tabs.push_back({ChatState::MutedTab,
                    Chat::Muted.empty() ? "Muted" : Format("Muted ({0})", Chat::Muted.size())});
    return tabs;
}

void DrawTabs(const Rect& body) {
    const float k = FixK();
    const std::vector<Tab> tabs = ChatTabs();
    // Adding one gap to the width lets the last tab end at the body's edge. A body of 100 k gives
    // three tabs the full pitch of 31.2 k, but six tabs 101.2 / 6 = 16.87 k each.
    const float pitch = Min((30 + Gap) * k, (body.width + Gap * k) / Count(tabs));
    for (int i = 0; i < Count(tabs); ++i) {
        const bool selected = tabs[i].letter == chat.chatTab;
        const Color color =
            selected ? Color{0.55f, 0.4f, 0.12f, 0.98f} : Color{0.16f, 0.22f, 0.32f, 0.97f};
        const Rect area{body.x + i * pitch, body.y, pitch - Gap * k, TabHeight * k};
        // A tap on the selected tab changes nothing, so the reader keeps his place. Another tab
        // starts at its newest message without focus, while the text typed so far is kept.
        if (Btn(area, tabs[i].name, true, color, Units(3.6f * k)) && !selected) {
            chat.chatTab = tabs[i].letter;
            chat.chatScroll = 0;
            chat.chatInput.focused = false;
        }
    }
}

bool CanWrite() {
    // In the private channel an addressee is needed as well as the tab.
    return chat.chatTab != ChatState::MutedTab &&
           (chat.chatTab != Channel::Private || chat.chatTo > 0);
}

void ChatSendNow() {
    // A message that Send turns down stays in the field to be tried again. One that it takes
    // empties the field and brings the list back to its newest end.
    if (!Chat::Send(chat.chatTab, chat.chatTo, chat.chatInput.text)) return;
    chat.chatInput.text.clear();
    chat.chatScroll = 0;
}

// Gives the left edge of the rest of the row.
float DrawAddressee(const Rect& row) {
    // With no addressee to show, the field starts at the row's own edge. A tap on the button
    // clears the addressee, after which CanWrite is false in this tab.
    if (chat.chatTab != Channel::Private || chat.chatTo <= 0) return row.x;
    const float k = FixK();
    const Rect button{row.x, row.y, Min(34 * k, 0.3f * row.width), row.height};
    if (Btn(button, "To " + Chat::NameOf(chat.chatTo) + "  x", true,
            Color{0.25f, 0.28f, 0.35f, 0.97f}, Units(3.2f * k))) {
        chat.chatTo = 0;
    }
    return button.Right() + Gap * k;
}

void DrawField(const Rect& field) {
    const float k = FixK();
    const Rect inner = field.Inset(1.5f * k, 0);
    LineEdit& input = chat.chatInput;
    if (CanWrite() && HitRect(field)) input.focused = true;
    input.DrawBox(field);
    if (input.focused || !input.text.empty()) {
        input.DrawText(inner, 3.4f * k, Colors::White);
    } else {
        Text(inner, CanWrite() ? "Tap to write…" : "Tap a captain's name to write privately",
             Units(3.4f * k), HintGrey, Anchor::MiddleLeft);
    }
}

void DrawInputRow(const Rect& row) {
    const float k = FixK();
    const Rect send{row.Right() - 22 * k, row.y, 22 * k, row.height};
    // DrawAddressee runs before the field and the Send button are drawn, so both already know in
    // this frame if it has cleared chatTo.
    DrawField(Rect::FromEdges(DrawAddressee(row), row.y, send.x - Gap * k, row.Bottom()));
    if (Btn(send, "Send", CanWrite() && !Trim(chat.chatInput.text).empty(), ConfirmGreen,
            Units(4 * k))) {
        ChatSendNow();
    }
}

void DrawConversation(const Rect& area) {
    const float k = FixK();
    const Rect inputRow{area.x, area.Bottom() - InputHeight * k, area.width, InputHeight * k};
    float listBottom = inputRow.y - Gap * k;
    // While the status is fresh it takes 5 k from the bottom of the list, so the messages move up
    // instead of being covered.
    if (!Chat::Status.empty() && Remote::RealTime() - Chat::StatusT < StatusSeconds) {
        Text({area.x, listBottom - 4.5f * k, area.width, 4.5f * k}, Chat::Status, Units(3.2f * k),
             {1, 0.8f, 0.5f}, Anchor::MiddleLeft, true);
        listBottom -= 5 * k;
    }
    DrawInputRow(inputRow);
    DrawChatList(Rect::FromEdges(area.x, area.y, area.Right(), listBottom), chat.chatTab);
}

}  // namespace

bool ChatButtonShown() {
    return Chat::Enabled && Remote::On && Remote::SrvOrder45() && !BattleScreen::Active() &&
           !ShipShow::Active && NationChosen();
}

void DrawChatButton(const Rect& area) {
    if (!ChatButtonShown()) return;
    // Under a modal the button is still drawn, but disabled.
    if (ChatButtonTapped(area, !Modal())) OpenChat();
    if (Chat::Unread > 0) DrawUnread(area);
}

void OpenChat() {
    panel = Panel::Chat;
    // Opening the window counts as reading: there is one number for all channels, and it is
    // cleared whichever tab is shown.
    Chat::Unread = 0;
    chat.chatScroll = 0;
}

void ChatClose() {
    // Another panel that is open at the time is left alone.
    if (panel == Panel::Chat) panel = Panel::None;
    chat.chatMenuStep = ChatState::Page::Messages;
    chat.chatInput.focused = false;
}

void ChatTick() {
    if (panel != Panel::Chat) return;
    if (BattleScreen::Active() || !Chat::Enabled) return ChatClose();

    // The focus goes before Tick is called, so that typing does not reach a field that is off the
    // screen or has no one to write to.
    if (!CanWrite() || chat.chatMenuStep != ChatState::Page::Messages) {
        chat.chatInput.focused = false;
    }
    if (chat.chatInput.Tick().entered) ChatSendNow();
}

void DrawChat() {
    if (chat.chatMenuStep == ChatState::Page::Menu) return DrawChatMenu();
    if (chat.chatMenuStep == ChatState::Page::Report) return DrawChatReport();

    const Rect body = FullScreen("Chat", ChatClose);
    DrawTabs(body);
    const Rect below =
        Rect::FromEdges(body.x, body.y + (TabHeight + Gap) * FixK(), body.Right(), body.Bottom());
    chat.chatTab == ChatState::MutedTab ? DrawChatMuted(below) : DrawConversation(below);
}

}  // namespace Korvane::GameUI
