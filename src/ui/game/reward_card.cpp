/*
 * Supplies the measures, the painting and the tap guard that reward cards share. Sizes are given
 * in Dp and come back in pixels, limited by the safe area.
 */
#include "ui/game/reward_card.h"

#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "ui/kit/glass.h"

namespace Korvane::GameUI::RewardCard {
namespace {

using GlassUi::Dp;

constexpr double GuardSeconds = 0.35;

}  // namespace

void TapGuard::Drawn() {
    // Only the first drawing sets the time, or every frame would put off the opening. Drawn first
    // at 10 s, the guard opens just after 10.35 s.
    if (!shownAt) shownAt = Time::UnscaledNow();
}

bool TapGuard::Open() const {
    return shownAt && Time::UnscaledNow() - *shownAt > GuardSeconds;
}

float TextPx() {
    return 1.05f * MinDp * Dp();
}

float Width(float landscapeDp, float portraitDp) {
    return Min(SafeBounds().width - 24 * Dp(), (Landscape() ? landscapeDp : portraitDp) * Dp());
}

float MostHeight() {
    return SafeBounds().height - 16 * Dp();
}

float RowHeight(int rows, float restOfCard, float wishedDp, float leastDp) {
    // With 300 Dp left, ten rows get 30 Dp each. Twenty would get 15 and are held at `leastDp`, so
    // the card may then exceed MostHeight. No rows count as one, to avoid dividing by zero.
    return Clamp((MostHeight() - restOfCard) / Max(rows, 1), leastDp * Dp(), wishedDp * Dp());
}

void DrawBackground(const Rect& card, float alpha) {
    Gui::Fill(Screen::Bounds(), Colors::Black.WithAlpha(GlassUi::BackdropA));
    GlassUi::Card(card, alpha);
}

Rect ButtonOf(const Rect& card, float marginDp) {
    const float d = Dp();
    return {card.x + 24 * d, card.Bottom() - (marginDp + ButtonHeight) * d, card.width - 48 * d,
            ButtonHeight * d};
}

void DrawButton(const Rect& area, std::string_view caption) {
    GlassUi::Pill(area, GlassUi::TabSel.WithAlpha(0.92f), GlassUi::SelRim);
    GlassUi::Txt(area, caption, 17 * Dp(), GlassUi::Cream, Anchor::MiddleCenter);
}

}  // namespace Korvane::GameUI::RewardCard
