/*
 * Keeps one battle result and shows it as a modal card until the player taps the button or
 * anywhere outside the card. ShowBattleReward stores the result and resets the tap guard,
 * DrawBattleRewardModal paints the card and tells the guard so, and BattleRewardTap dismisses it.
 * Drawing and tapping both derive their rectangles from BattleRewardRect with the same result and
 * row count, which keeps the button's tap area where the button is painted.
 */
#include "ui/game/battle_reward.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/reward_card.h"
#include "ui/kit/glass.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using GlassUi::Dp;
using GlassUi::Ice;

// In Dp.
constexpr float TitleSize = 22;
constexpr float TallyHeight = 54;
constexpr float Padding = 10;  // between the panels, and inside the one with the rewards
constexpr float FootMargin = 16;
constexpr float Corner = 8;

// Reset whenever a result is stored or cleared, and told of each draw. BattleRewardTap closes the
// card only while this guard reports open.
RewardCard::TapGuard battleRewardShown;

std::string QuestLine(const Wire::BattleReward& result) {
    return "Quest: " + result.note;
}

// Everything here is in pixels, already scaled by Dp().
struct Layout {
    Rect card;
    Rect title;
    Rect enemy;
    Rect tally;
    Rect rewards;  // without height when there are none
    float rowHeight;
    float questHeight;
};

// Adds up all heights that do not depend on the rows, gets a row height that takes this sum into
// account, and then stacks title, enemy line, tally and rewards downwards. The card is centred in
// the safe bounds and its height is capped at MostHeight().
Layout BattleRewardRect(const Wire::BattleReward& result, int rows) {
    using namespace RewardCard;
    const float d = Dp();
    const float width = Width(420, 350);
    const float inner = width - 2 * Inset * d;
    const std::string headline = BattleRewardHeader(result.outcome).title;
    // The headline may wrap in a narrow card, so its height is measured, with a floor of 30 Dp.
    const float titleHeight = Max(GlassUi::TextH(headline, TitleSize * d, inner, true), 30 * d);
    const float enemyHeight = result.enemy.empty() ? 0 : 22 * d;

    float questHeight = 0;
    // The height of the rewards panel apart from its rows. With rows and no quest note it is 20
    // Dp, the padding above and below. A note whose text is 16 Dp high gives a box of 26, and so
    // 20 + 26 + 6 = 52 with rows, or 46 without.
    float besideRows = rows > 0 ? 2 * Padding * d : 0;
    if (!result.note.empty()) {
        // The 38 Dp are the insets that DrawRewards applies to this text: 12 on each side of the
        // panel and 7 on each side of the quest box. If they differed, the text could wrap into
        // more lines than the box has room for.
        const float text = GlassUi::TextH(QuestLine(result), TextPx(), inner - 38 * d, true);
        questHeight = Max(10 * d + text, 26 * d);
        besideRows = 2 * Padding * d + questHeight + (rows > 0 ? 6 * d : 0);
    }
    // The last term adds the gap above the rewards panel only when there is such a panel, so a
    // battle without rewards gets a shorter card.
    const float fixed = (Inset + Padding + TallyHeight + 14 + ButtonHeight + FootMargin) * d +
                        titleHeight + enemyHeight + (besideRows > 0 ? besideRows + Padding * d : 0);
    const float rowHeight = RowHeight(rows, fixed, 32, 22);

    const Rect card =
        Rect::Centered(SafeBounds().Center(), width, Min(fixed + rows * rowHeight, MostHeight()));
    const Rect title{card.x + Inset * d, card.y + Inset * d, inner, titleHeight};
    const Rect enemy{title.x, title.Bottom(), inner, enemyHeight};
    const Rect tally{title.x, enemy.Bottom() + Padding * d, inner, TallyHeight * d};
    // With neither rows nor a note the height is zero, and DrawBattleRewardModal then leaves the
    // panel out.
    const Rect rewards{title.x, tally.Bottom() + Padding * d, inner, besideRows + rows * rowHeight};
    return {card, title, enemy, tally, rewards, rowHeight, questHeight};
}

// The column runs from 0 to 2, each a third of the tally's width.
void DrawTallyCol(const Rect& tally, int column, std::string_view caption, int count,
                  const Color& color) {
    const float d = Dp();
    const Rect cell = tally.Portion(column / 3.0f, 0, 1 / 3.0f, 1);
    // The divider belongs to the left edge of a column, so the first has none. Its width never
    // falls below one pixel, or it could vanish at small scales.
    if (column > 0) {
        Gui::Fill({cell.x, cell.y + 8 * d, Max(0.8f * d, 1), cell.height - 16 * d},
                  GlassUi::GoldDim);
    }
    const Rect inner = cell.Inset(4 * d, 0);
    // A negative count is shown as 0, and a zero count takes the neutral colour instead of the
    // column's own.
    GlassUi::Txt({inner.x, cell.y + 5 * d, inner.width, 26 * d}, ToText(Max(count, 0)), 19 * d,
                 count > 0 ? color : Ice, Anchor::MiddleCenter);
    GlassUi::Txt({inner.x, cell.y + 30 * d, inner.width, 18 * d}, caption, 11.5f * d, Ice,
                 Anchor::MiddleCenter, false);
}

void DrawTally(const Rect& tally, const Wire::BattleReward& result) {
    GlassUi::Panel(tally, ScreenNavy.WithAlpha(0.72f), GlassUi::GoldDim, Corner * Dp());
    DrawTallyCol(tally, 0, "Enemy Sunk", result.sunk, rwGold);
    DrawTallyCol(tally, 1, "Captured", result.captured, GlassUi::OkGreen);
    DrawTallyCol(tally, 2, "Friendly Lost", result.lost, GlassUi::NoRed);
}

void DrawRewards(const Layout& layout, const Wire::BattleReward& result,
                 const std::vector<SumRow>& rows) {
    const float d = Dp();
    const Rect inner = layout.rewards.Inset(12 * d, Padding * d);
    GlassUi::Panel(layout.rewards, {0.04f, 0.08f, 0.16f, 0.78f}, GlassUi::Gold.WithAlpha(0.55f),
                   Corner * d);
    DrawSumRows(inner, rows, layout.rowHeight, RewardCard::TextPx());
    if (result.note.empty()) return;

    // The rows fill the panel from the top and the quest box is anchored to its bottom; the 6 Dp
    // that BattleRewardRect adds keep the two apart.
    const Rect box{inner.x, inner.Bottom() - layout.questHeight, inner.width, layout.questHeight};
    GlassUi::Panel(box, {0.08f, 0.24f, 0.14f, 0.65f}, GlassUi::OkGreen.WithAlpha(0.55f), 6 * d);
    GlassUi::Txt(box.Inset(7 * d, 3 * d), QuestLine(result), RewardCard::TextPx(), GlassUi::OkGreen,
                 Anchor::MiddleCenter, true, true);
}

// A part that is zero is left out: fame 12 and reputation -5 read "+12 fame, -5 rep". A gain in
// fame decides the colour even when reputation fell; with fame 0 and reputation -5 the row is red.
SumRow FameRow(int fame, int reputation) {
    std::vector<std::string> parts;
    if (fame != 0) parts.push_back(Format("{0:+#,0;-#,0} fame", fame));
    if (reputation != 0) parts.push_back(Format("{0:+#,0;-#,0} rep", reputation));
    const Color withoutFame = reputation < 0 ? rwRed : rwGreen;
    return {"Fame / Reputation", Join(parts, ", "), fame > 0 ? rwFame : withoutFame, "F"};
}

}  // namespace

void ShowBattleReward(const Wire::BattleReward& result) {
    // With the card switched off the new result is dropped, and one that is already stored stays.
    if (!BattleRewardUi) return;
    pendingBattleReward = result;
    battleRewardShown.Reset();
}

void ClearBattleReward() {
    pendingBattleReward.reset();
    battleRewardShown.Reset();
}

Headline BattleRewardHeader(std::string_view outcome) {
    // Case and outer spaces do not matter: " Won " is matched as "won". An empty outcome counts as
    // a victory.
    const std::string word = ToLower(Trim(outcome));
    const auto isOneOf = [&](std::initializer_list<std::string_view> words) {
        return std::ranges::count(words, word) > 0;
    };
    if (isOneOf({"", "win", "won", "victory", "capture", "captured"})) {
        return {"VICTORY!", GlassUi::TitleGold};
    }
    if (isOneOf({"fled", "rout", "escape", "escaped", "win_fled", "enemy_fled", "victory_fled"})) {
        return {"VICTORY — ENEMY FLED", GlassUi::TitleGold};
    }
    if (isOneOf({"tie", "draw", "stalemate"})) return {"BATTLE DRAW", Ice};
    // "flee" means that the player's side ran and is a defeat, while "fled" above means the enemy
    // did and is a victory. Keep such near words in their own lists.
    if (isOneOf({"lose", "flee", "loss", "defeat", "defeated", "retreat"})) {
        return {"DEFEAT", {1, 0.52f, 0.42f}};
    }
    return {ToUpper(word), GlassUi::TitleGold};
}

// Bounty and loot appear only when positive, fame and reputation when either is not zero. The
// result may be empty, and its size feeds the layout, so drawing and tapping must both count these
// rows.
std::vector<SumRow> BattleRewardRows(const Wire::BattleReward& result) {
    const auto gold = [](int amount) { return Format("+{0:N0} gold", amount); };
    std::vector<SumRow> rows;
    if (result.bounty > 0) rows.push_back({"Pirate Bounty", gold(result.bounty), rwGold, "B"});
    if (result.loot > 0)
        rows.push_back({"Plunder / Salvage", gold(result.loot), GlassUi::Amber, "L"});
    if (result.fame != 0 || result.rep != 0) rows.push_back(FameRow(result.fame, result.rep));
    return rows;
}

void BattleRewardTap() {
    if (!BattleRewardVisible()) return;
    if (TapPending() && battleRewardShown.Open()) {
        // This refers into the stored result, so it must not be read once ClearBattleReward has
        // run.
        const Wire::BattleReward& result = *pendingBattleReward;
        const Rect card = BattleRewardRect(result, Count(BattleRewardRows(result))).card;
        if (TapIn(RewardCard::ButtonOf(card, FootMargin)) || !TapIn(card)) ClearBattleReward();
    }
    // Swallowed even when the tap closed nothing or the guard was not open yet, so that what lies
    // under the card does not react to it.
    SwallowTap();
}

void DrawBattleRewardModal() {
    if (!BattleRewardVisible()) return;
    battleRewardShown.Drawn();

    const float d = Dp();
    const Wire::BattleReward& result = *pendingBattleReward;
    const std::vector<SumRow> rows = BattleRewardRows(result);
    const Headline headline = BattleRewardHeader(result.outcome);
    const Layout layout = BattleRewardRect(result, Count(rows));

    RewardCard::DrawBackground(layout.card, 0.94f);
    GlassUi::Txt(layout.title, headline.title, TitleSize * d, headline.color, Anchor::MiddleCenter,
                 true, true);
    if (!result.enemy.empty()) {
        GlassUi::Txt(layout.enemy, "vs " + result.enemy, 14 * d, Ice, Anchor::MiddleCenter, false);
    }
    // Halfway down the 10 Dp gap above the tally. Without an enemy's name that line has no height,
    // and the hairline moves up under the title.
    GlassUi::Hair(layout.enemy, layout.enemy.Bottom() + 5 * d);
    DrawTally(layout.tally, result);
    if (!layout.rewards.Empty()) DrawRewards(layout, result, rows);
    RewardCard::DrawButton(RewardCard::ButtonOf(layout.card, FootMargin), "Continue");
}

}  // namespace Korvane::GameUI
