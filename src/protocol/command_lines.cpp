/*
 * Reads and writes the two commands whose numbers need more than a plain layout.
 */
#include "protocol/command_lines.h"

#include <algorithm>

namespace Korvane::Wire {

std::optional<Turn> Turn::Read(const Fields& line) {
    const std::optional<float> amount = line.Get<float>(1);
    if (!amount) return std::nullopt;
    return Turn{*amount};
}

std::string Turn::Write() const {
    return Line(Key, Decimal{amount, 2});
}

std::optional<Doctrine> Doctrine::Read(const Fields& line) {
    // All three choices must have a field, even an unreadable one. Of "bdoc|7|x|-1" the stance
    // becomes 2, the form none and the fire 0.
    if (line.size() < 4) return std::nullopt;
    const auto choice = [&](size_t i) {
        std::optional<int> value = line.Get<int>(i);
        if (value) value = std::clamp(*value, 0, Most);
        return value;
    };
    return Doctrine{choice(1), choice(2), choice(3)};
}

std::string Doctrine::Write() const {
    return Line(Key, stance, form, fire);
}

}  // namespace Korvane::Wire
