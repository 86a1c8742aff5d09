// What a player may do about another in the chat: write to him, mute him or report him.
#pragma once

namespace Korvane::GameUI {

// Each is a whole window, about the captain `chat.chatMenuId`.
void DrawChatMenu();
void DrawChatReport();

}  // namespace Korvane::GameUI
