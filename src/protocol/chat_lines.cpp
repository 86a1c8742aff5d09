/*
 * Turns chat messages and mute lists into lines and back.
 */
#include "protocol/chat_lines.h"

namespace Korvane::Wire {

std::optional<ChatMessage> ChatMessage::Read(const Fields& line) {
    const auto seq = line.Get<int64_t>(2);
    const auto from = line.Get<int64_t>(4);
    // Nine fields with the key, since the text begins at field 8. Span takes it to the end of the
    // line, so bars typed in a message survive.
    if (line.size() < 9 || line[1].size() != 1 || !seq || !from) return std::nullopt;
    return ChatMessage{.ch = line[1].front(),
                       .seq = *seq,
                       .unixTime = line.Long(3),
                       .from = *from,
                       .name = line.Text(5),
                       .title = line.Text(6),
                       .to = line.Long(7),
                       .text = std::string(line.Span(8))};
}

std::string ChatMessage::Write() const {
    return Line(Key, ch, seq, unixTime, from, name, title, to, text);
}

std::optional<ChatMutes> ChatMutes::Read(const Fields& line) {
    // "chatmute|" has two fields and gives an empty list; "chatmute" alone is refused.
    if (line.size() < 2) return std::nullopt;
    ChatMutes mutes;
    for (const std::string_view item : Fields(line.Span(1), ',')) {
        // An item that does not read becomes 0 and is dropped like 0 or a negative id.
        const int64_t id = ReadValue<int64_t>(item).value_or(0);
        if (id > 0) mutes.ids.push_back(id);
    }
    return mutes;
}

std::string ChatMutes::Write() const {
    return Line(Key, List(ids));
}

}  // namespace Korvane::Wire
