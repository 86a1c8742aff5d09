// Little-endian binary data, held in a std::string.
#pragma once

#include "core/parse.h"

#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvane {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie");

// The memory of a contiguous range of plain values.
template <class Range>
std::string_view AsBytes(const Range& values) {
    const std::span view(values);
    return {reinterpret_cast<const char*>(view.data()), view.size_bytes()};
}

template <class Number>
requires std::is_arithmetic_v<Number>
void AppendNumber(std::string& bytes, std::type_identity_t<Number> value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The number at an offset. Throws ParseError when it does not lie within the bytes.
template <class Number>
requires std::is_arithmetic_v<Number> Number NumberAt(std::string_view bytes, std::size_t offset) {
    Number value;
    if (offset > bytes.size() || sizeof value > bytes.size() - offset) {
        throw ParseError("The data ends too early");
    }
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Reading past the end throws ParseError.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest(bytes) {}

    std::string_view Take(std::size_t count) {
        if (count > rest.size()) throw ParseError("The data ends too early");
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    template <class Number>
    requires std::is_arithmetic_v<Number> Number Read() {
        Number value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    std::string_view Rest() const { return rest; }

private:
    std::string_view rest;
};

}  // namespace Korvane
