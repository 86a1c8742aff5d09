/*
 * Draws the chat's message list and the list of muted captains into an area given by the caller.
 * For the messages, each frame measures the channel's lines into blocks, newest first, then
 * adjusts chat.chatScroll, then draws the blocks upward from the bottom edge. The scroll must be
 * settled before the drawing, since it sets where the first block lands. A tap on a message's
 * header writes to the shared chat state, which opens the menu page about that captain.
 */
#include "ui/game/chat_list.h"

#include "core/clock.h"
#include "core/format.h"
#include "engine/gui/scopes.h"
#include "ui/game/chat_state.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"

#include <ranges>

namespace Korvane::GameUI {
namespace {

using Wire::ChatChannel::Private;

// In FixK.
constexpr float HeaderHeight = 4;
constexpr float BodySize = 3.3f;
constexpr float WheelStep = 6;

constexpr Color RowBlue{0.1f, 0.14f, 0.22f, 0.9f};

struct Block {
    const Chat::Msg* message;
    float height;
};

bool chatDragging = false;
std::int64_t newestSeen = 0;  // the number of the last message that the list has made room for

// Newest first.
std::vector<Block> BlocksOf(char channel, float textWidth) {
    const float k = FixK();
    std::vector<Block> blocks;
    for (const Chat::Msg& message : Chat::Lines | std::views::reverse) {
        if (message.ch != channel) continue;
        // A muted sender's messages are skipped, but the player's own stay whatever the set holds.
        if (Chat::Muted.contains(message.from) && !Chat::IsMine(message)) continue;
        const float text = WrapH(message.text, textWidth, BodySize * k, false);
        // Must match DrawBlock, where the text starts 0.3 + HeaderHeight below the top. The other
        // 1.2 k is air, of which DrawChatList leaves k / 2 as the gap between boxes.
        blocks.push_back({&message, (1.5f + HeaderHeight) * k + text});
    }
    return blocks;
}

// chatScroll counts back from the newest message, while DragScroll is given the distance from the
// oldest, so the offset is mirrored before and after the call. With 1000 pixels of blocks, an area
// of 400 and chatScroll at 50, most is 600 and fromOldest 550.
void Scroll(const Rect& area, const std::vector<Block>& blocks) {
    float total = FixK();
    for (const Block& block : blocks) {
        total += block.height;
        // A reader who has scrolled back keeps his place as new messages come in below.
        if (chat.chatScroll > 0 && block.message->seq > newestSeen) chat.chatScroll += block.height;
    }
    // Moves on even while the reader is at the bottom; otherwise scrolling back later would count
    // the same messages again.
    if (!blocks.empty()) newestSeen = blocks.front().message->seq;

    const float most = Max(total - area.height, 0);
    float fromOldest = most - chat.chatScroll;
    DragScroll(area, fromOldest, most, chatDragging, WheelStep * FixK());
    chat.chatScroll = most - fromOldest;
}

std::string SenderLine(const Chat::Msg& message) {
    const std::string title = message.title.empty() ? "" : message.title + " ";
    if (!Chat::IsMine(message)) return title + message.name;
    return title + "You" + (message.ch == Private ? " to " + Chat::NameOf(message.to) : "");
}

std::string LocalTime(std::int64_t unixTime) {
    // The first second of 9999 in UTC, which leaves room to add the local offset. Zero, negative
    // and later times give an empty string.
    constexpr std::int64_t Year9999 = 253'370'764'800;
    if (unixTime <= 0 || unixTime > Year9999) return "";
    const std::int64_t utc = UnixEpochTicks + unixTime * TicksPerSecond;
    const DateTime local = DateTime::FromTicks(utc + LocalOffsetTicks(utc));
    return Format("{0:D2}:{1:D2}", local.hour, local.minute);
}

void DrawBlock(const Rect& box, const Chat::Msg& message) {
    const float k = FixK();
    const bool mine = Chat::IsMine(message);
    const Rect header{box.x + k, box.y + 0.3f * k, box.width - 2 * k, HeaderHeight * k};
    const Rect time{header.Right() - 9 * k, header.y, 9 * k, header.height};
    Fill(box, mine ? Color{0.12f, 0.2f, 0.16f, 0.9f} : RowBlue);
    Text({header.x, header.y, header.width - time.width, header.height}, SenderLine(message),
         Units(3.2f * k), mine ? Color{0.6f, 1, 0.7f} : Color{1, 0.85f, 0.45f}, Anchor::MiddleLeft,
         true);
    Text(time, LocalTime(message.unixTime), Units(2.8f * k), {0.65f, 0.7f, 0.78f},
         Anchor::MiddleRight);
    TextWrap(Rect::FromEdges(header.x, header.Bottom(), header.Right(), box.Bottom()), message.text,
             BodySize * k, Colors::White);

    // The player's own message in a public channel has no partner; a private one opens the menu
    // about its addressee.
    const bool aboutAnother = !mine || message.ch == Private;
    if (aboutAnother && HitRect({header.x, box.y, header.width, 5 * k})) {
        chat.chatMenuId = Chat::Partner(message);
        chat.chatMenuName = Chat::NameOf(chat.chatMenuId);
        chat.chatMenuStep = ChatState::Page::Menu;
    }
}

void DrawHint(const Rect& area, std::string_view hint) {
    const float k = FixK();
    Text({area.x + 2 * k, area.y + 2 * k, area.width - 4 * k, 10 * k}, hint, Units(3.2f * k),
         HintGrey, Anchor::UpperLeft);
}

}  // namespace

void DrawChatList(const Rect& area, char channel) {
    const float k = FixK();
    // Must equal the text's width in DrawBlock: the box takes 3 k off the area, and the header 2 k
    // more.
    const std::vector<Block> blocks = BlocksOf(channel, area.width - 5 * k);
    Scroll(area, blocks);
    Fill(area, {0.05f, 0.08f, 0.13f, 0.95f});
    if (blocks.empty()) {
        DrawHint(area, channel == Private
                           ? "No private messages yet. Tap a captain's name in General to write."
                           : "No messages yet. Be polite: insults and spam can be reported.");
    }

    const TapHidden outside(!TapIn(area));
    const Gui::Clipped clip(area);
    // Scrolling back pushes the newest block below the bottom edge. Blocks that miss the area are
    // not drawn, but their heights still count.
    float top = area.Bottom() + chat.chatScroll;
    for (const Block& block : blocks) {
        top -= block.height;
        const Rect box{area.x + k, top, area.width - 3 * k, block.height - k / 2};
        if (box.Overlaps(area)) DrawBlock(box, *block.message);
    }
}

void DrawChatMuted(const Rect& area) {
    const float k = FixK();
    if (Chat::Muted.empty()) {
        Text({area.x + 2 * k, area.y + 2 * k, area.width - 4 * k, 8 * k},
             "Nobody is muted. Tap a captain's name in the chat to mute.", Units(3.3f * k),
             HintGrey, Anchor::UpperLeft);
        return;
    }

    // As many rows as the area holds; unmuting one makes room for the next.
    const int fitting = Max(FloorToInt((area.height + k) / (10 * k)), 1);
    // A copy: unmuting changes the set.
    std::vector<std::int64_t> shown;
    for (const std::int64_t id : Chat::Muted | std::views::take(fitting))
        shown.push_back(id);
    // Rows are 9 k high at a pitch of 10 k, and the last needs no gap below it: an area of 49 k
    // holds (49 + 1) / 10 = 5 rows.
    Rect row{area.x, area.y, area.width, 9 * k};
    for (const std::int64_t id : shown) {
        Fill(row, RowBlue.WithAlpha(0.95f));
        const Rect button{row.Right() - 26 * k, row.y + 0.8f * k, 25 * k, 7.4f * k};
        Text({row.x + 2 * k, row.y, 0.6f * row.width, row.height}, Chat::NameOf(id),
             Units(3.6f * k), Colors::White, Anchor::MiddleLeft, true);
        if (Btn(button, "Unmute", true, Color{0.25f, 0.4f, 0.3f, 0.98f}, Units(3.6f * k))) {
            Chat::Unmute(id);
        }
        row.y += 10 * k;
    }
}

}  // namespace Korvane::GameUI
