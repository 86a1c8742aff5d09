/*
 * Draws two full-window pages about the captain in chat.chatMenuId: what can be done about him,
 * and the reasons for reporting him. Moving between pages is only a change of chat.chatMenuStep,
 * which the chat window reads when it next draws. A report goes out only once the question has
 * been accepted, and that also leads back to the messages.
 */
#include "ui/game/chat_menu.h"

#include "core/format.h"
#include "ui/game/chat_state.h"
#include "ui/game/dialogs.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"

namespace Korvane::GameUI {
namespace {

using Step = ChatState::Page;

void BackToMessages() {
    chat.chatMenuStep = Step::Messages;
}

// A centred row, `top` and `height` times k.
Rect MenuRow(const Rect& body, float k, float top, float height) {
    const float width = Min(body.width - 4 * k, 80 * k);
    return {body.Center().x - width / 2, body.y + top * k, width, height * k};
}

// The id is copied into the handler, so the report concerns the captain named in the question even
// if chat.chatMenuId has changed by then.
void AskToReport(std::string_view reason) {
    AskYesNo("Report?", Format("Report {0} for: {1}?", chat.chatMenuName, reason),
             [id = chat.chatMenuId, reason] {
                 Chat::Report(id, reason);
                 BackToMessages();
             });
}

}  // namespace

void DrawChatMenu() {
    const Rect body = FullScreen(chat.chatMenuName, BackToMessages);
    const float k = FittedK(body.height, 53);
    // Buttons are 11 high at a pitch of 13, so the third ends at 4 + 26 + 11 = 41. The note below
    // fills 43 to 53, the height that k is fitted to.
    const auto button = [&](int place, std::string_view caption, const Color& color) {
        return Btn(MenuRow(body, k, 4 + 13.0f * place, 11), caption, true, color, Units(4.4f * k));
    };

    if (button(0, "Private message", {0.15f, 0.4f, 0.3f, 0.98f})) {
        chat.chatTab = Wire::ChatChannel::Private;
        chat.chatTo = chat.chatMenuId;
        // The old offset belonged to the list of another channel.
        chat.chatScroll = 0;
        BackToMessages();
    }
    const bool muted = Chat::Muted.contains(chat.chatMenuId);
    if (button(1, muted ? "Unmute" : "Mute", {0.3f, 0.3f, 0.38f, 0.98f})) {
        (muted ? Chat::Unmute : Chat::Mute)(chat.chatMenuId);
        BackToMessages();
    }
    if (button(2, "Report", CloseRed)) chat.chatMenuStep = Step::Report;
    Text(MenuRow(body, k, 43, 10),
         "Mute hides this captain's messages from you. Report sends the last messages of this "
         "captain to the moderators.",
         Units(3.1f * k), {0.8f, 0.85f, 0.95f}, Anchor::UpperLeft);
}

void DrawChatReport() {
    const Rect body =
        FullScreen("Report " + chat.chatMenuName, [] { chat.chatMenuStep = Step::Menu; });
    // The heading takes the first 10 and each reason 12, gap included, so k follows the number of
    // reasons.
    const float k = FittedK(body.height, 10 + 12.0f * Count(Chat::Reasons));
    Text(MenuRow(body, k, 3, 6), "Why?", Units(4.4f * k), pGold, Anchor::MiddleLeft, true);
    for (int i = 0; i < Count(Chat::Reasons); ++i) {
        if (Btn(MenuRow(body, k, 10 + 12.0f * i, 10), Chat::Reasons[i], true,
                Color{0.3f, 0.22f, 0.22f, 0.98f}, Units(4.2f * k))) {
            AskToReport(Chat::Reasons[i]);
        }
    }
}

}  // namespace Korvane::GameUI
