// Passes a line to whichever of several functions takes its record.
#pragma once

#include "protocol/line.h"

namespace Korvane::Server {

// False when the line is none of theirs, or does not read.
template <class Context, class... Records>
bool HandleLine(Context& context, const Wire::Fields& line,
                void (*... handlers)(Context&, const Records&)) {
    const auto offer = [&]<class Record>(void (*handler)(Context&, const Record&)) {
        const std::optional<Record> record = Wire::Read<Record>(line);
        if (record) handler(context, *record);
        return record.has_value();
    };
    return (offer(handlers) || ...);
}

}  // namespace Korvane::Server
