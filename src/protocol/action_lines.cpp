/*
 * Reads and writes the two lines of an acknowledged action, which share a sequence number that
 * must be readable.
 */
#include "protocol/action_lines.h"

namespace Korvane::Wire {

std::optional<Action> Action::Read(const Fields& line) {
    constexpr size_t FirstArgument = 3;
    const std::optional<int64_t> seq = line.Get<int64_t>(1);
    if (!seq) return std::nullopt;
    // The start is capped at the line's end. A line of two fields starts at 2, its end, and so has
    // no arguments.
    const auto arguments = line.begin() + std::min(FirstArgument, line.size());
    return Action{*seq, line.Text(2), {arguments, line.end()}};
}

std::string Action::Write() const {
    const std::string head = Line(Key, seq, name);
    return arguments.empty() ? head : head + '|' + List(arguments, '|');
}

std::optional<Result> Result::Read(const Fields& line) {
    const std::optional<int64_t> seq = line.Get<int64_t>(1);
    if (!seq) return std::nullopt;
    return Result{*seq, line.Text(2)};
}

std::string Result::Write() const {
    return Line(Key, seq, error);
}

}  // namespace Korvane::Wire
