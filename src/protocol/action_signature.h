// The name and argument types of each action, and its arguments to and from wire text.
#pragma once

#include "model/dress.h"
#include "model/quest_records.h"
#include "protocol/action_lines.h"

#include <cstdint>
#include <tuple>
#include <type_traits>

namespace Korvane::Wire {

// Argument types, besides numbers, bool and the enumerations below. Extra comes last, and is left
// off the line when it is none.
using Text = std::string;
using Extra = std::optional<std::string>;

// The last value of each enumeration that is an argument; a larger number does not read.
constexpr int LastOf(Dress) {
    return int(Dress::Eastern);
}
constexpr int LastOf(QBoard) {
    return int(QBoard::CrownRegion);
}

// What a sender passes for an argument of type T.
template <class T>
using Passed = std::conditional_t<
    std::is_same_v<T, Text>, std::string_view,
    std::conditional_t<std::is_same_v<T, Extra>, std::optional<std::string_view>, T>>;

template <class T>
void WriteArgument(std::vector<std::string>& arguments, const Passed<T>& value) {
    if constexpr (std::is_same_v<T, Extra>) {
        if (value) arguments.emplace_back(*value);
    } else if constexpr (std::is_enum_v<T>) {
        arguments.push_back(Row('|', static_cast<int>(value)));
    } else {
        arguments.push_back(Row('|', value));
    }
}

template <class T>
bool ReadArgument(const std::vector<std::string>& arguments, size_t i, T& argument) {
    if constexpr (std::is_same_v<T, Extra>) {
        if (i < arguments.size()) argument = arguments[i];
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        int number = 0;
        if (!ReadArgument(arguments, i, number) || number < 0 || number > LastOf(T{})) return false;
        argument = static_cast<T>(number);
        return true;
    } else {
        std::optional<T> value = i < arguments.size() ? ReadValue<T>(arguments[i]) : std::nullopt;
        if (value) argument = std::move(*value);
        return value.has_value();
    }
}

template <class... Arguments>
struct Signature {
    std::string_view name;

    // The action, still without its sequence number.
    Action operator()(Passed<Arguments>... values) const {
        Action action{0, std::string(name), {}};
        (WriteArgument<Arguments>(action.arguments, values), ...);
        return action;
    }

    // None when an argument is missing, surplus, unreadable or not finite.
    std::optional<std::tuple<Arguments...>> Read(const std::vector<std::string>& arguments) const {
        std::tuple<Arguments...> values;
        size_t next = 0;
        const bool read = std::apply(
            [&](auto&... value) { return (ReadArgument(arguments, next++, value) && ...); },
            values);
        if (!read || arguments.size() > sizeof...(Arguments)) return std::nullopt;
        return values;
    }
};

// `Wire::Actions::Buy("fish", 10)` is a Wire::Action.
namespace Actions {
#define GAME_ACTION(name, rule, ...) inline constexpr Signature<__VA_ARGS__> name{#name};
#include "protocol/action_table.inc"
#undef GAME_ACTION
}  // namespace Actions

}  // namespace Korvane::Wire
