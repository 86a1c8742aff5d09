// How a frame's texts get into Gui::DrawnTexts. Private to the GUI module.
#pragma once

#include "engine/gui/space.h"

#include <span>
#include <string>

namespace Korvane::Gui {

class DrawList;

// Each takes an area of the current space, and is for use while repainting with RecordTexts on.
void MarkText(const Box& area, std::string text);
void MarkField(const Box& area);
void MarkOpaque(const Box& area);

// Replaces the drawn texts with those of a finished frame.
void CollectTextMarks(std::span<const DrawList* const> backToFront);

}  // namespace Korvane::Gui
