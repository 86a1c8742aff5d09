// Cards of paragraphs, bars and buttons that arrange themselves. A screen only says what is on
// them; the columns, the size of the text and how much of it to show are chosen so that they fit,
// and they scroll when nothing does.
#pragma once

#include "core/color.h"
#include "core/rect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Korvane::GameUI {

struct FButton {
    std::string label;
    bool enabled = true;
    Color color;
};

struct FItem {
    enum class Kind { Paragraph, Buttons, Gap, Bar, Nation };

    Kind kind = Kind::Paragraph;
    std::string text;  // a paragraph, or a nation's id
    Color color;
    bool bold = false;
    float amount = 1;  // a gap's height factor, a bar's filled share, a nation's percentage
    std::vector<FButton> buttons;
    int id = 0;  // the code of the first button; the others count on from it
};

struct FCard {
    std::string title;
    std::vector<FItem> items{};

    // An empty paragraph is left out.
    void Para(std::string text, const Color& color, bool bold = false);
    void Gap(float factor);
    void Bar(float share, const Color& color);
    void Flag(std::string nation, float percent);
    void Btns(int id, std::vector<FButton> buttons);
    void Btn(int id, std::string label, bool enabled, const Color& color);

    // Changes when the card may need another layout.
    std::uint32_t Sig() const;
};

// Makes the cards: in full for trim 0, and ever shorter for higher ones. It may be called several
// times in a frame.
using FlowBuilder = std::function<std::vector<FCard>(int trim)>;

inline constexpr float FlowSmallestText = 2.45f;  // in FixK

// Gives the code of the button that was tapped, or -1. Content is trimmed, up to `trimMax`, before
// its text goes below `prefMin`. The scroll position is kept while the same `screenId` shows.
int DrawFlowCards(const Rect& body, const FlowBuilder& build, int trimMax, int screenId,
                  float prefMin = FlowSmallestText);

}  // namespace Korvane::GameUI
