// Chat as the server sends it. A message of one ChatMessage is live; several lines in one message,
// or a line of a state block, are history.
#pragma once

#include "protocol/line.h"

#include <cstdint>

namespace Korvane::Wire {

inline constexpr int ChatMaxLen = 200;  // characters

namespace ChatChannel {
inline constexpr char General = 'g';
inline constexpr char Private = 'p';
inline constexpr char Nation = 'n';
inline constexpr char Region = 'r';
inline constexpr char Local = 'l';
}  // namespace ChatChannel

struct ChatMessage {
    static constexpr std::string_view Key = "chat";
    char ch = ChatChannel::General;
    int64_t seq = 0;  // unique and increasing
    int64_t unixTime = 0;
    int64_t from = 0;
    std::string name;
    std::string title;
    int64_t to = 0;  // private messages only
    std::string text;

    static std::optional<ChatMessage> Read(const Fields& line);
    std::string Write() const;
};

// The player's whole mute list.
struct ChatMutes {
    static constexpr std::string_view Key = "chatmute";
    std::vector<int64_t> ids;

    static std::optional<ChatMutes> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
