/*
 * Draws a card for each of the account's slots and turns taps on them into requests. DrawSlots
 * lays out the cards and gives each to DrawCaptain or, where the slot is empty, to DrawEmptySlot.
 * A captain's card has two separate targets, the body that picks him and the bar that deletes him.
 * The deletion question is kept in one pair of variables for the whole screen, so only one slot at
 * a time can be waiting for its second tap.
 */
#include "ui/game/slots.h"

#include "core/text.h"
#include "engine/scene/time.h"
#include "model/access.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "ui/game/captain_draft.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/start_page.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"

namespace Korvane::GameUI {
namespace {

constexpr double DeleteAskSeconds = 3;

int slotDelAsk = -1;  // the slot whose deletion waits for a second tap
double slotDelUntil = 0;

// Not a Btn, whose skin knows only a few colours and would round a wide card into a pill.
bool CardTapped(const Rect& card, const Color& body, const Color& edge) {
    const Color fill = PointerOver(card) ? body.Shaded(1.25f) : body;
    if (StyledHud) {
        GlassUi::Panel(card, fill, edge, 1.5f * FrameK());
    } else {
        Fill(card, fill);
        Frame(card, edge, Max(0.4f * FrameK(), 2));
    }
    return HitRect(card);
}

void DrawEmptySlot(const Rect& card) {
    constexpr std::string_view caption = "+  New captain";
    const float k = FrameK();
    if (CardTapped(card, SlateButton, GlassUi::GoldDim)) BeginNewCaptain();
    Text(card, caption, Units(4.6f * k), pGold, Anchor::MiddleCenter, true);
}

// The first tap arms the bar and a second within three seconds sends the deletion. Armed at second
// 10, a tap at 12 deletes; one at 14 comes too late and arms the bar again until 17. A tap on
// another slot's bar moves the question there. As `armed` is worked out on each draw, the caption
// falls back by itself.
void DrawDeleteBar(const Rect& bar, int slot) {
    const double now = Time::UnscaledNow();
    const bool armed = slotDelAsk == slot && now <= slotDelUntil;
    if (!Btn(bar, armed ? "Delete? Tap again" : "Delete", true,
             armed ? Color{0.5f, 0.16f, 0.16f, 0.97f} : SlateButton, Units(3.2f * FrameK()))) {
        return;
    }
    if (armed) Remote::Send(Wire::DeleteSlot{slot});
    slotDelAsk = armed ? -1 : slot;
    slotDelUntil = now + DeleteAskSeconds;
}

// False once the captain is picked: nothing more of the screen is drawn then.
bool DrawCaptain(const Rect& card, int slot, const Wire::CaptainSlot& captain) {
    const float k = FrameK();
    const float barHeight = Min(9 * k, 0.3f * card.height);
    // The body stops one k above the bar, so a tap on Delete cannot also pick the captain. A card
    // 64 k high has a bar of 9 k and a body of 54 k; at 26 k the bar is held to 7.8 k and the body
    // gets 17.2 k.
    const Rect body{card.x, card.y, card.width, card.height - barHeight - k};
    const Color color = Access::CultureColor(captain.nation).WithAlpha(0.97f);
    if (CardTapped(body, color * 0.5f, color)) {
        AwaitCaptain();
        RemoteWorld::I->Pick(slot);
        return false;
    }

    // Names of up to eight letters share one size; a longer one is smaller.
    const float namePx =
        Min(5.2f * k, 0.94f * card.width / (Max(TextLength(captain.name), 8) * 0.58f));
    Text(body.Portion(0, 0.12f, 1, 0.4f), captain.name, Units(namePx), Colors::White,
         Anchor::MiddleCenter, true);
    Text(body.Portion(0, 0.52f, 1, 0.22f), NationName(captain.nation), Units(3.4f * k),
         Colors::White.WithAlpha(0.75f));
    Text(body.Portion(0, 0.74f, 1, 0.22f), "Tap to play", Units(3.4f * k), pGold,
         Anchor::MiddleCenter, true);
    DrawDeleteBar({card.x, card.Bottom() - barHeight, card.width, barHeight}, slot);
    return true;
}

}  // namespace

void DrawSlots() {
    const float k = FrameK();
    const Rect column = DrawStartPage("Your captains");
    // Starts at 16 k, clear of the title that DrawStartPage writes between 3 k and 13 k, and ends
    // 4 k above the bottom of the screen.
    const auto cards =
        Grid({column.x, 16 * k, column.width, column.height - 20 * k}, Wire::SlotCount,
             Landscape() ? Wire::SlotCount : 1, 2 * k, (Landscape() ? 64 : 26) * k);
    const auto slots = Remote::Connection().slots.Slots;
    for (int i = 0; i < Wire::SlotCount; ++i) {
        if (slots[i]) {
            // The array counts from 0 but the slot numbers sent to the server from 1. Picking a
            // captain ends the loop, so the cards after his are not drawn in that frame.
            if (!DrawCaptain(cards[i], i + 1, *slots[i])) return;
        } else {
            DrawEmptySlot(cards[i]);
        }
    }
}

}  // namespace Korvane::GameUI
