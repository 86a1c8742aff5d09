/*
 * Turns the front entry of the announcer's queue into a card. QRows translates the entry's pairs
 * into rows and a note, RewardRect measures them, and DrawReward paints the result afresh each
 * time. RewardTap takes the entry off the queue, so the following draw shows the next one. Drawing
 * starts the tap guard that tapping consults, so a card has to be drawn before it can be
 * dismissed.
 */
#include "ui/game/quest_reward.h"

#include "core/format.h"
#include "online/remote_world.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/reward_card.h"
#include "ui/game/text.h"
#include "ui/kit/glass.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using GlassUi::Dp;

struct RewardKind {
    std::string_view key;
    const char* label;
    bool withSign;
    Color color;
    const char* letter;
};

constexpr RewardKind RewardKinds[] = {
    {"xp", "Experience", true, rwXp, "X"},
    {"card", "Discovery card", false, GlassUi::Ice, "C"},
    {"debt", "Debt paid", false, rwDebt, "D"},
    {"fame", "Fame", true, rwFame, "F"},
    {"gold", "Gold", true, rwGold, "G"},
    {"title", "Title", false, GlassUi::TitleGold, "T"},
    {"standing", "Standing", true, rwGreen, "S"},
};

constexpr float TitleDp = 20;

RewardCard::TapGuard rewardShown;

struct Layout {
    Rect card;
    Rect title;
    Rect giver;
    Rect rows;
    float rowHeight;
    Rect note;
};

// Everything except the rows is added up first, because RowHeight needs to know what room is left
// for them. With a title of 28 Dp, a giver and no note, the fixed part is 94 + 28 + 20 = 142 Dp;
// three rows at the full 34 Dp make a card of 244 Dp.
Layout RewardRect(const Wire::QuestDone& quest, const QuestRewards& rewards) {
    using namespace RewardCard;
    const float d = Dp();
    const float width = Width(380, 340);
    const float inner = width - 2 * Inset * d;
    const float titleHeight = Max(GlassUi::TextH(quest.title, TitleDp * d, inner, true), 28 * d);
    const float giverHeight = quest.giver.empty() ? 0 : 20 * d;
    const float noteHeight =
        rewards.note.empty() ? 0 : 10 * d + GlassUi::TextH(rewards.note, TextPx(), inner);
    const float fixed =
        (2 * Inset + 12 + ButtonHeight) * d + titleHeight + giverHeight + noteHeight;
    const int count = Count(rewards.rows);
    const float rowHeight = RowHeight(count, fixed, 34, 24);

    const Rect card = Rect::Centered(SafeBounds().Center(), width, fixed + count * rowHeight);
    const Rect title{card.x + Inset * d, card.y + Inset * d, inner, titleHeight};
    const Rect giver{title.x, title.Bottom(), inner, giverHeight};
    const Rect rows{title.x, giver.Bottom() + 10 * d, inner, count * rowHeight};
    return {card, title,     giver,
            rows, rowHeight, {title.x, rows.Bottom() + 4 * d, inner, noteHeight}};
}

}  // namespace

QuestRewards QRows(const Wire::QuestDone& quest) {
    QuestRewards rewards;
    for (const auto& [key, value] : quest.kv) {
        if (value.empty()) continue;
        // No entry of RewardKinds has this key, so the search below fails and the note never
        // becomes a row as well. If several notes are sent, the last one that is not empty wins.
        if (key == "note") rewards.note = value;
        const RewardKind* kind = std::ranges::find(RewardKinds, key, &RewardKind::key);
        if (kind == std::end(RewardKinds)) continue;

        // A standing of "-5" is drawn in red; the other kinds keep their colour whatever their
        // value.
        const bool lostStanding = key == "standing" && value.starts_with('-');
        rewards.rows.push_back({kind->label, kind->withSign ? Signed(value) : value,
                                lostStanding ? rwRed : kind->color, kind->letter});
    }
    return rewards;
}

void RewardTap() {
    if (!RewardOn()) return;
    // A tap that comes too early leaves the card up but is still swallowed below, so it does not
    // reach the screen underneath. The reset makes the next card wait out its own guard time.
    if (TapPending() && rewardShown.Open()) {
        RemoteWorld::I->announcer.QDone.pop_front();
        rewardShown.Reset();
    }
    SwallowTap();
}

void DrawReward() {
    // The queue can also be emptied without a tap, as on logout, and the next card must not
    // inherit the time of an earlier one.
    if (!RewardOn()) return rewardShown.Reset();
    rewardShown.Drawn();

    const float d = Dp();
    const auto& waiting = RemoteWorld::I->announcer.QDone;
    const Wire::QuestDone& quest = waiting.front();
    const QuestRewards rewards = QRows(quest);
    const Layout layout = RewardRect(quest, rewards);

    RewardCard::DrawBackground(layout.card, 0.92f);
    GlassUi::Txt(layout.title, quest.title, TitleDp * d, GlassUi::TitleGold, Anchor::MiddleCenter,
                 true, true);
    GlassUi::Txt(layout.giver, quest.giver, 13 * d, GlassUi::Ice, Anchor::MiddleCenter, false);
    GlassUi::Hair(layout.giver, layout.giver.Bottom() + 6 * d);
    DrawSumRows(layout.rows, rewards.rows, layout.rowHeight, RewardCard::TextPx());
    GlassUi::Txt(layout.note, rewards.note, RewardCard::TextPx(), GlassUi::Cream,
                 Anchor::UpperCenter, false, true);
    // The number includes the card on show: with three in the queue it reads "Continue (3)", and
    // the last card has no number.
    RewardCard::DrawButton(
        RewardCard::ButtonOf(layout.card, RewardCard::Inset),
        waiting.size() > 1 ? Format("Continue ({0})", waiting.size()) : "Continue");
}

}  // namespace Korvane::GameUI
