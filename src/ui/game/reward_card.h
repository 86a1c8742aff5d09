// What the cards of a finished quest and of a battle's result have in common.
#pragma once

#include "core/rect.h"

#include <optional>
#include <string_view>

namespace Korvane::GameUI::RewardCard {

// In Dp.
inline constexpr float Inset = 18;
inline constexpr float ButtonHeight = 46;

// Keeps a tap that was meant for the screen below from dismissing a card that has just come up.
class TapGuard {
public:
    void Drawn();
    void Reset() { shownAt.reset(); }
    bool Open() const;

private:
    std::optional<double> shownAt;
};

// Of rows and notes.
float TextPx();

// The widest that is wished in each orientation, in Dp, or what the screen has room for.
float Width(float landscapeDp, float portraitDp);
float MostHeight();

// The wished height in Dp, or less, down to `leastDp`, if the card would be too high.
float RowHeight(int rows, float restOfCard, float wishedDp, float leastDp);

// Darkens the screen, and draws the card.
void DrawBackground(const Rect& card, float alpha);

// At the foot of the card.
Rect ButtonOf(const Rect& card, float marginDp);
void DrawButton(const Rect& area, std::string_view caption);

}  // namespace Korvane::GameUI::RewardCard
