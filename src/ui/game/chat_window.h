// The players' chat: its button on the sea HUD, and its window. The messages themselves are kept
// by online/chat.h.
#pragma once

#include "core/rect.h"

namespace Korvane::GameUI {

bool ChatButtonShown();
// With the count of unread messages. Nothing unless ChatButtonShown.
void DrawChatButton(const Rect& area);

// At the newest message.
void OpenChat();
void ChatClose();

// Once a frame: takes the typing, and closes the window when a battle begins.
void ChatTick();
void DrawChat();

}  // namespace Korvane::GameUI
