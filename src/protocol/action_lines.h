// An acknowledged action and its one answer. protocol/action_table.inc lists the actions.
#pragma once

#include "protocol/line.h"

#include <cstdint>

namespace Korvane::Wire {

struct Action {
    static constexpr std::string_view Key = "act";
    int64_t seq = 0;  // about 6.4e17, too large for a double
    std::string name;
    std::vector<std::string> arguments;

    static std::optional<Action> Read(const Fields& line);
    std::string Write() const;
};

// A line of a block, or a message of its own.
struct Result {
    static constexpr std::string_view Key = "res";
    // The error for an action that the server does not know or does not serve.
    static constexpr std::string_view Denied = "denied";
    int64_t seq = 0;
    std::string error;  // empty: done

    static std::optional<Result> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
