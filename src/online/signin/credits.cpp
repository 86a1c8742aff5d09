/*
 * Draws the scrolling credits on a framed panel and turns their text into rows of five fields.
 * Draw lays out the title, the list and two ways to close; DrawList parses the text on its first
 * call and keeps the rows. A credit's height is known only once it is drawn, so each pass scrolls
 * by the total measured in the pass before.
 */
#include "online/signin/credits.h"

#include "core/text.h"
#include "engine/assets/resources.h"
#include "engine/gui/widgets.h"
#include "online/signin/signin_widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"

namespace Korvane::SignIn {
namespace {

using namespace GlassUi;

constexpr Color Plain = Colors::White.WithAlpha(0.88f);
constexpr std::array FieldColors{TitleGold, Plain, Plain, Ice, Colors::White.WithAlpha(0.7f)};

float Unit() {
    return U();
}

// Gives the height that it took.
float DrawCredit(const Credit& credit, float top, float width) {
    float y = top;
    for (size_t field = 0; field < credit.size(); ++field) {
        // An empty field takes no height, but colours go by the field's place, so a gap does not
        // shift the colours of the lines after it.
        if (credit[field].empty()) continue;
        const bool heading = field == 0;
        const TextStyle style{
            .size = RoundToInt((heading ? 24 : 19) * Unit()), .bold = heading, .wrap = true};
        const float height = Gui::WrappedHeight(credit[field], style, width);
        Gui::Label({0, y, width, height}, credit[field], style, FieldColors[field]);
        y += height;
    }
    return y - top;
}

}  // namespace

std::vector<Credit> ParseCredits(std::string_view text) {
    std::vector<Credit> credits;
    for (const std::string_view line : Split(text, '\n')) {
        const std::vector<std::string_view> fields = Split(line, '|');
        Credit credit;
        // "A|B" fills two fields and leaves three empty; a sixth field and later ones are dropped.
        for (size_t field = 0; field < Min(fields.size(), credit.size()); ++field)
            credit[field] = Trim(fields[field]);
        if (!credit[0].empty() && !credit[0].starts_with('#')) credits.push_back(credit);
    }
    return credits;
}

bool CreditsPanel::Draw(const Rect& panel) {
    const float u = Unit();
    const float dp = Dp();
    Panel3(panel);
    Txt({panel.x, panel.y + 24 * u, panel.width, 70 * u}, "Credits", Max(24 * dp, 34 * u),
        TitleGold, Anchor::MiddleCenter);
    Hair(panel, panel.y + 100 * u);

    const Rect inner = panel.Inset(24 * u);
    const float backHeight = Max(48 * dp, 60 * u);
    const Rect back = Rect::Centered({inner.Center().x, inner.Bottom() - backHeight / 2},
                                     Min(panel.width - 60, 760 * u), backHeight);
    DrawList(Rect::FromEdges(inner.x, panel.y + 110 * u, inner.Right(), back.y - 24 * u));

    const Rect cross{panel.Right() - 50 * dp, panel.y + 6 * dp, 44 * dp, 44 * dp};
    return PillBtn(back, "Back", 16 * dp) || Ico3(cross, LoginScene3D::IcoNo(), "", true, NoRed);
}

void CreditsPanel::DrawList(const Rect& view) {
    // A failed read also leaves an empty list in credRows, so it is not tried again on later
    // draws.
    if (!credRows) credRows = ParseCredits(Resources::Read("credits.txt").value_or(""));
    const Gui::ScrollView scrolling(view, credScroll, credH);
    if (credRows->empty()) {
        Gui::Label({0, 0, view.width, 80 * Unit()}, "Credits list is not available.",
                   {.size = RoundToInt(22 * Unit())}, Colors::White);
    }
    const float clearOfScrollBar = view.width - 20;
    // ScrollView has been given the old height by now. From here credH is the top of the next
    // credit: with a unit of 1 and credits 60 high, they start at 0, 82 and 164.
    credH = 0;
    for (const Credit& credit : *credRows)
        credH += DrawCredit(credit, credH, clearOfScrollBar) + 22 * Unit();
}

}  // namespace Korvane::SignIn
