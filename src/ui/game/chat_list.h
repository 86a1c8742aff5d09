// The lists of the chat window.
#pragma once

#include "core/rect.h"

namespace Korvane::GameUI {

// The messages of a channel, the newest at the bottom. A tap on a name opens that captain's menu.
void DrawChatList(const Rect& area, char channel);

void DrawChatMuted(const Rect& area);

}  // namespace Korvane::GameUI
