/*
 * Turns what the player is shown, such as toasts, popups and rewards, into wire lines and back.
 * Longer texts go through Escape before Line sees them, since it would blank their line breaks,
 * and through Unescape on reading; a toast keeps its breaks as they are. Each Read checks the
 * field count first and gives none for a line that is too short.
 */
#include "protocol/notice_lines.h"

#include "core/text.h"

namespace Korvane::Wire {
namespace {

constexpr std::string_view ToastKind = "msg";

using Pair = std::pair<std::string, std::string>;

std::optional<Pair> ReadPair(const Fields& pair) {
    const std::string_view value = pair.Span(1);
    if (pair[0].empty() || value.empty()) return std::nullopt;
    return Pair{ToLower(Trim(pair[0])), Unescape(value)};
}

}  // namespace

std::optional<Toast> Toast::Read(const Fields& line) {
    if (line.size() < 3 || line[1] != ToastKind) return std::nullopt;
    return Toast{std::string(line.Span(2))};
}

// The text runs to the end of the message, which the client reads whole, so a line break in it
// can start no line: the route advice keeps its warning on a line of its own.
std::string Toast::Write() const {
    // Split and joined again on line feeds, the text keeps its breaks and bars, while Joiner still
    // blanks carriage returns and repairs what is not UTF-8.
    return Line(Key, ToastKind) + '|' + List(Split(text, '\n'), '\n');
}

std::optional<Popup> Popup::Read(const Fields& line) {
    if (line.size() < 3) return std::nullopt;
    return Popup{line.Text(1), Unescape(line[2])};
}

std::string Popup::Write() const {
    return Line(Key, title, Escape(body));
}

std::optional<QuestDone> QuestDone::Read(const Fields& line) {
    // Field 1 is not read: Write puts a 0 there.
    if (line.size() < 5) return std::nullopt;
    return QuestDone{line.Text(2), Unescape(line[3]), line.Text(4),
                     ReadRows<Pair>(line.Span(5), {'~', '=', 2}, ReadPair)};
}

std::string QuestDone::Write() const {
    // The value is added outside Row so that an equals sign in it survives, as in "sum=a=b"; one
    // in the key is blanked.
    return Line(Key, 0, kind, Escape(title), giver, Rows(kv, '~', [](const Pair& pair) {
                    return Row('=', pair.first) + '=' + Escape(pair.second);
                }));
}

std::optional<BattleReward> BattleReward::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return BattleReward{.outcome = line.Text(1),
                        .enemy = line.Text(2),
                        .sunk = line.Int(3),
                        .captured = line.Int(4),
                        .lost = line.Int(5),
                        .bounty = line.Int(6),
                        .loot = line.Int(7),
                        .fame = line.Int(8),
                        .rep = line.Int(9),
                        .note = std::string(Trim(Unescape(line.Span(10))))};
}

std::string BattleReward::Write() const {
    return Line(Key, outcome, enemy, sunk, captured, lost, bounty, loot, fame, rep, Escape(note));
}

std::optional<Warning> Warning::Read(const Fields& line) {
    // Three fields reach as far as kind, so a warning without text or detail still reads.
    if (line.size() < 3) return std::nullopt;
    return Warning{line.Text(1), line.Text(2), line.Text(3), line.Text(4)};
}

std::string Warning::Write() const {
    return Line(Key, seq, kind, text, detail);
}

}  // namespace Korvane::Wire
