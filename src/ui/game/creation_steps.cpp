/*
 * Makes a new captain on two immediate-mode pages: first a grid of nations, then his name and sex.
 * DrawCreationSteps picks the page from draft.ccStep on each call and hands it a shared bottom row
 * for its back and onward buttons. What the player picks is written straight into `draft`, so both
 * pages read one state and a change of ccStep shows at the next call. The second page ends in
 * StartDraft.
 */
#include "ui/game/creation_steps.h"

#include "core/format.h"
#include "model/access.h"
#include "ui/game/captain_draft.h"
#include "ui/game/icons.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/start_page.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

constexpr float ContentTop = 22;  // in FrameK
constexpr Color ErrorRed{1, 0.25f, 0.22f};

// The plate is drawn with an empty caption and the icon over it, so the two calls must keep this
// order.
bool IconButton(const Rect& area, const TexturePtr& icon, const Color& color) {
    const bool tapped = Btn(area, "", true, color);
    DrawIcon(icon, area, 0.95f * area.height);
    return tapped;
}

Rect BackOf(const Rect& bottomRow) {
    return bottomRow.Portion(0, 0, 0.3f, 1);
}

// Measured from BackOf, so widening the back button narrows this one and the two can't overlap.
Rect NextOf(const Rect& bottomRow) {
    return Rect::FromEdges(BackOf(bottomRow).Right() + 2 * FrameK(), bottomRow.y, bottomRow.Right(),
                           bottomRow.Bottom());
}

Rect RoomBetween(float top, const Rect& bottomRow) {
    return Rect::FromEdges(bottomRow.x, top, bottomRow.Right(), bottomRow.y - 2 * FrameK());
}

void MarkChosen(const Rect& button) {
    if (StyledHud && HudStyle::Glass) {
        GlassUi::Pill(button, Colors::Clear, Colors::White);
    } else {
        Frame(button, Colors::White, Max(0.5f * FrameK(), 2));
    }
}

void DrawNationStep(const Rect& bottomRow) {
    const float k = FrameK();
    const auto cells = Grid(RoomBetween(ContentTop * k, bottomRow), Count(StartNations),
                            Landscape() ? 4 : 2, 2 * k, (Landscape() ? 14 : 16) * k);
    for (int i = 0; i < Count(StartNations); ++i) {
        const bool chosen = i == draft.ccNation;
        const Color color = Access::CultureColor(StartNations[i].id).WithAlpha(0.97f);
        // The chosen nation keeps 0.8 of its culture's colour and the others 0.4, so the grid
        // shows the choice even before the outline is added.
        if (Btn(cells[i], StartNations[i].name, true, color * (chosen ? 0.8f : 0.4f),
                Units(4.6f * k))) {
            draft.ccNation = i;
        }
        if (chosen) MarkChosen(cells[i]);
    }

    // With no slots to return to there is no back button, and the onward arrow takes the whole
    // row.
    const bool withBack = CanReturnToSlots();
    if (withBack && IconButton(BackOf(bottomRow), tLeft(), SlateButton)) ReturnToSlots();
    if (IconButton(withBack ? NextOf(bottomRow) : bottomRow, tRight(), mGold)) {
        draft.ccStep = 1;
        // Another name is drawn just when the present one belongs to a different nation; going
        // back and forth without a change keeps what was typed.
        if (draft.ccNameNation != draft.ccNation) DrawFreeName();
    }
}

// The field, the die and any error. Gives the top of what follows.
float DrawNameRows(const Rect& column) {
    const float k = FrameK();
    const float side = 12 * k;
    const bool refused = draft.NameErrorShown();
    Text({column.x, ContentTop * k, column.width, 6 * k}, "Captain's name", Units(3.6f * k), pGold,
         Anchor::MiddleLeft, true);

    // In landscape the die stands beside the field, which gives up the die's side and a gap, 14k
    // in all; in portrait the die has a row of its own below.
    const Rect field{column.x, 28 * k, column.width - (Landscape() ? side + 2 * k : 0), side};
    draft.ccName.Field(field, 5 * k, refused ? ErrorRed : Colors::White);
    float y = field.Bottom() + (Landscape() ? k : 2 * k);
    if (refused) {
        Frame(field, ErrorRed, Max(0.6f * k, 2));
        Text({column.x, y, column.width, 5 * k}, draft.ccErrText, Units(3.6f * k), ErrorRed,
             Anchor::MiddleLeft, true);
        // The error pushes down whatever follows, including the portrait die.
        y += 5.5f * k;
    }

    const Rect dice = Landscape() ? Rect{column.Right() - side, field.y, side, side}
                                  : Rect{column.x, y, column.width, side};
    if (IconButton(dice, tDice(), {0.25f, 0.28f, 0.35f, 0.97f})) DrawFreeName();
    // Without an error this gives 44k in landscape (field to 40k, then 1k and 3k) and 59k in
    // portrait (die from 42k to 54k, then 5k). An error adds 5.5k to either.
    return Landscape() ? y + 3 * k : dice.Bottom() + 5 * k;
}

void SexButton(const Rect& area, bool female) {
    const bool chosen = draft.ccFemale == female;
    // Btn comes first in the condition so that the chosen button is drawn too; tapping it again
    // changes nothing and keeps the name.
    if (Btn(area, "", true, chosen ? Color{0.2f, 0.45f, 0.3f, 0.98f} : SlateButton) && !chosen) {
        draft.ccFemale = female;
        DrawFreeName();
    }
    DrawIcon(female ? tFemale() : tMale(), area, 0.9f * Min(area.width, area.height),
             chosen ? 1 : 0.6f);
}

void DrawCaptainStep(const Rect& column, const Rect& bottomRow) {
    const float k = FrameK();
    const Rect rest = RoomBetween(DrawNameRows(column), bottomRow);
    const auto sexes = Grid(rest, 2, 2, 2 * k, (Landscape() ? 24 : 30) * k);
    SexButton(sexes[0], false);
    SexButton(sexes[1], true);

    // Going back changes the step alone, so name and sex are still in the draft on return.
    if (IconButton(BackOf(bottomRow), tLeft(), SlateButton)) draft.ccStep = 0;
    if (Btn(NextOf(bottomRow), "Set sail", draft.NameGiven(), mGold, Units(5.5f * k))) StartDraft();
}

}  // namespace

void DrawCreationSteps() {
    InitDraft();
    const float k = FrameK();
    // Read once, before a button can change ccStep, so the title and the page drawn under it agree
    // within a call.
    const bool onNations = draft.ccStep == 0;
    const Rect column = DrawStartPage(onNations ? "Choose a nation" : "Create your captain");
    Text({column.x, 13 * k, column.width, 5 * k}, Format("Step {0} of 2", draft.ccStep + 1),
         Units(3.2f * k), Colors::White.WithAlpha(0.55f));

    const Rect bottomRow{column.x, column.Bottom() - 16 * k, column.width, 13 * k};
    onNations ? DrawNationStep(bottomRow) : DrawCaptainStep(column, bottomRow);
}

}  // namespace Korvane::GameUI
