// The player's discovery cards at court. Each serves once: presented for a reward, or shown for a
// title quest.
#pragma once

#include "core/rect.h"

#include <string>
#include <string_view>

namespace Korvane {
struct QJob;
}

namespace Korvane::GameUI {

void DrawCardsTab(Rect body);
// Cuts a button that opens the album off the right of `row`.
void CutAlbumButton(Rect& row, std::string_view label);

// The page on which he picks the card for a part of a title quest.
void OpenCardPick(const QJob& part);
void CloseCardPick();
// False when none is open. True, drawing nothing, in the frame in which its step has gone.
bool DrawCardPick();

}  // namespace Korvane::GameUI
