// What the pages of the chat window share. It outlives the window's closing.
#pragma once

#include "online/chat.h"
#include "ui/game/line_edit.h"

#include <cstdint>
#include <string>

namespace Korvane::GameUI {

struct ChatState {
    enum class Page { Messages, Menu, Report };

    // Stands among the channels for the list of muted captains.
    static constexpr char MutedTab = 'm';

    char chatTab = Wire::ChatChannel::General;
    std::int64_t chatTo = 0;  // the addressee of private messages; 0 for none
    LineEdit chatInput{Chat::MaxLen};
    float chatScroll = 0;  // pixels back from the newest message

    Page chatMenuStep = Page::Messages;
    std::int64_t chatMenuId = 0;  // the captain whom the menu and the report are about
    std::string chatMenuName;
};

inline ChatState chat;

}  // namespace Korvane::GameUI
