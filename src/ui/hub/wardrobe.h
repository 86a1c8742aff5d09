// The captain's wardrobe: what he may wear, what it costs, and what the server lets him wear.
#pragma once

#include "core/rect.h"
#include "model/dress.h"

#include <string_view>

namespace Korvane::Hub {

void IWardrobe(const Rect& area);
// Forgets the preview and the selection.
void WardDispose();
// Drops a preview that the Hub has stopped drawing. In every GUI event.
void WardKeep();
// Turns the preview on by a frame, after the frame's updates.
void WardTick();

std::string_view DressItemOf(Dress dress);
std::string_view DressUseOf(Dress dress);

}  // namespace Korvane::Hub
