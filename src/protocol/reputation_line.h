// The player's standing with every nation, and the timers that follow an attack. A message of its
// own.
#pragma once

#include "model/server_rep.h"
#include "protocol/line.h"

namespace Korvane::Wire {

struct Reputation : ServerRep::Report {
    static constexpr std::string_view Key = "rep";

    static std::optional<Reputation> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
