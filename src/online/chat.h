// The chat between players: the latest messages in order, who is who, who is muted, and the
// actions that the chat window sends. The server's refusals become the window's status line.
#pragma once

#include "core/hook.h"
#include "protocol/chat_lines.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class RemoteWorld;

namespace Chat {

using Msg = Wire::ChatMessage;

inline constexpr int MaxLines = 300;
inline constexpr int MaxLen = Wire::ChatMaxLen;
inline constexpr std::array<std::string_view, 4> Reasons = {"Spam", "Insults", "Cheating", "Other"};

inline bool Enabled = true;
// Channels offered besides the general and the private one.
inline bool ShowNation = false;
inline bool ShowRegion = false;
inline bool ShowLocal = false;

inline std::vector<Msg> Lines;  // by ascending seq
inline std::set<int64_t> Muted;
inline int Version = 0;   // rises when either changes
inline int Unread = 0;    // the window zeroes it when it opens
inline int64_t MyId = 0;  // 0 until it is known

inline std::string Status;
inline double StatusT = 0;  // by Remote::RealTime

inline Hook<bool()> WindowOpen;

// False when there was nothing to send, or no one to send it to.
bool Send(char channel, int64_t to, std::string_view text);
// `Muted` changes only when the server has answered.
void Mute(int64_t id);
void Unmute(int64_t id);
void Report(int64_t id, std::string_view reason);

bool IsMine(const Msg& message);
// The other party of a message.
int64_t Partner(const Msg& message);
std::string NameOf(int64_t id);
std::optional<std::string> TitleOf(int64_t id);
std::string_view MyName();

// A text as it will be sent: one line, without bars, of at most MaxLen characters.
std::string Clean(std::string_view text);
void Say(std::string text);

void Connect(RemoteWorld& link);

}  // namespace Chat
}  // namespace Korvane
