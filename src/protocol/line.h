// Wire::Read and Wire::Write, for the record of any line. docs/protocol.md lists the lines.
//
// A record names its first field in `Key`. It then has its own Read and Write, or is flat: its
// `Layout()` lists its members in wire order, and every one of them is required.
#pragma once

#include "protocol/fields.h"
#include "protocol/joining.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Korvane::Wire {

template <class Record>
concept FlatLine = requires {
    Record::Layout();
};

// A line that is only its key.
struct BareLine {
    static constexpr std::tuple<> Layout() { return {}; }
};

template <class Record>
std::string Write(const Record& record) {
    if constexpr (FlatLine<Record>) {
        return std::apply([&](auto... member) { return Line(Record::Key, record.*member...); },
                          Record::Layout());
    } else {
        return record.Write();
    }
}

// Nothing for a line of another key, or one too short or too garbled to count. The few lines whose
// numbers are required (snapshot, state, market) throw ParseError instead.
template <class Record>
std::optional<Record> Read(const Fields& line) {
    if (line[0] != Record::Key) return std::nullopt;
    if constexpr (FlatLine<Record>) {
        Record record;
        size_t index = 0;
        const auto readInto = [&]<class T>(T& member) {
            std::optional<T> value = line.Get<T>(++index);
            if (value) member = std::move(*value);
            return value.has_value();
        };
        const bool whole = std::apply(
            [&](auto... member) { return (readInto(record.*member) && ...); }, Record::Layout());
        if (!whole) return std::nullopt;
        return record;
    } else {
        return Record::Read(line);
    }
}

template <class Record>
std::optional<Record> Read(std::string_view line) {
    return Read<Record>(Fields(line));
}

// Lines joined into one message. One that starts with a State is a full block.
class Block {
public:
    template <class Record>
    Block& Add(const Record& record) {
        return AddLine(Write(record));
    }

    Block& AddLine(std::string_view line) {
        if (!text.empty()) text += '\n';
        text += line;
        return *this;
    }
    const std::string& Text() const { return text; }

private:
    std::string text;
};

}  // namespace Korvane::Wire
