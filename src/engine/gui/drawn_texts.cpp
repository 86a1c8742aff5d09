/*
 * Turns the marks that painting leaves in draw lists into the texts and fields still visible on
 * the screen. The Mark functions clip an area and append it to the list being painted, so they
 * need a repaint in progress. CollectTextMarks later replays the marks into two shared vectors,
 * which the finders read until the next collection replaces them.
 */
#include "engine/gui/drawn_texts.h"

#include "engine/gui/draw_list.h"
#include "engine/gui/pass_state.h"
#include "engine/gui/text_marks.h"

#include <algorithm>

namespace Korvane::Gui {
namespace {

// The same text drawn again within this many pixels was a shadow or an outline the first time.
constexpr float ShadowReach = 5;

std::vector<DrawnText> drawnTexts;
std::vector<Rect> drawnFields;

bool IsOpaque(const TextMark& mark) {
    return mark.text.empty() && !mark.field;
}

// A fill hides a text only by covering it whole. A shadow at (101, 101) with the same text drawn
// later at (100, 100) is 1.4 pixels away and so is dropped.
bool Hides(const TextMark& later, const DrawnText& earlier) {
    const Box area = Box::Of(earlier.area);
    if (IsOpaque(later)) return later.area.Encloses(area);
    return later.text == earlier.text && glm::distance(later.area.min, area.min) <= ShadowReach;
}

void Mark(const Box& area, std::string text, bool field = false) {
    const Box visible = pass.space.ToScreen(area).Intersection(pass.space.clip);
    if (!visible.Empty()) pass.list->marks.push_back({std::move(text), visible, field});
}

}  // namespace

void MarkText(const Box& area, std::string text) {
    if (!text.empty()) Mark(area, std::move(text));
}

void MarkField(const Box& area) {
    Mark(area, {}, true);
}

void MarkOpaque(const Box& area) {
    // A turned fill covers less than the upright screen box that would stand for it, so its mark
    // could hide texts that still show.
    const bool upright = pass.space.xAxis.y == 0;
    if (upright) Mark(area, {});
}

void CollectTextMarks(std::span<const DrawList* const> backToFront) {
    drawnTexts.clear();
    drawnFields.clear();
    for (const DrawList* list : backToFront) {
        for (const TextMark& mark : list->marks) {
            // Comes before the mark's own text is added, or that text would erase itself.
            std::erase_if(drawnTexts, [&](const DrawnText& drawn) { return Hides(mark, drawn); });
            if (IsOpaque(mark)) {
                std::erase_if(drawnFields, [&](const Rect& field) {
                    return mark.area.Encloses(Box::Of(field));
                });
            }
            if (mark.field) {
                drawnFields.push_back(mark.area.AsRect());
            } else if (!mark.text.empty()) {
                drawnTexts.push_back({mark.text, mark.area.AsRect()});
            }
        }
    }
}

const std::vector<DrawnText>& DrawnTexts() {
    return drawnTexts;
}

std::optional<DrawnText> FindText(std::string_view wanted) {
    auto found = std::find_if(drawnTexts.rbegin(), drawnTexts.rend(),
                              [&](const DrawnText& drawn) { return drawn.text == wanted; });
    // An exact match anywhere wins over a partial one lying above it.
    if (found == drawnTexts.rend()) {
        found = std::find_if(drawnTexts.rbegin(), drawnTexts.rend(), [&](const DrawnText& drawn) {
            return drawn.text.find(wanted) != std::string::npos;
        });
    }
    return found == drawnTexts.rend() ? std::nullopt : std::optional(*found);
}

const std::vector<Rect>& DrawnFields() {
    return drawnFields;
}

}  // namespace Korvane::Gui
