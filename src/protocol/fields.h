// Reading wire text: a line or row cut into fields, and the numbers in them.
#pragma once

#include "core/parse.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvane::Wire {

// One field as int, int64_t, float, double, bool ("0" or "1") or std::string. A number may have a
// "+" and blanks around it; one that is not finite does not read.
template <class T>
std::optional<T> ReadValue(std::string_view text) {
    if constexpr (std::is_same_v<T, int>) {
        return TryParseInt(text);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return TryParseInt64(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return TryParseFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return TryParseDouble(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return text == "0" || text == "1" ? std::optional(text == "1") : std::nullopt;
    } else {
        return std::string(text);
    }
}

// A view of text split at one separator, empty fields kept. The text must outlive it.
class Fields {
public:
    explicit Fields(std::string_view text, char separator = '|');

    size_t size() const { return parts.size(); }
    auto begin() const { return parts.begin(); }
    auto end() const { return parts.end(); }

    // Empty beyond the last field.
    std::string_view operator[](size_t i) const {
        return i < size() ? parts[i] : std::string_view();
    }
    // Fields `first` to `last` with the separators between them; by default to the end.
    std::string_view Span(size_t first, size_t last = std::numeric_limits<size_t>::max()) const;

    template <class T>
    std::optional<T> Get(size_t i) const {
        return i < size() ? ReadValue<T>(parts[i]) : std::nullopt;
    }
    // Throws ParseError when the field is missing or does not read.
    template <class T>
    T Require(size_t i) const {
        const std::optional<T> value = Get<T>(i);
        if (!value) Fail(i);
        return *value;
    }

    std::string Text(size_t i) const { return std::string((*this)[i]); }
    // Empty for the "-" that stands for none.
    std::string TextOrDash(size_t i) const { return (*this)[i] == "-" ? "" : Text(i); }
    bool Flag(size_t i) const { return (*this)[i] == "1"; }
    int Int(size_t i, int fallback = 0) const { return Get<int>(i).value_or(fallback); }
    // -1 unless the field is an integer from `least` to `most`.
    int IntWithin(size_t i, int least, int most = std::numeric_limits<int>::max()) const;
    int64_t Long(size_t i) const { return Get<int64_t>(i).value_or(0); }
    float Float(size_t i, float fallback = 0) const { return Get<float>(i).value_or(fallback); }

private:
    [[noreturn]] void Fail(size_t i) const;

    std::vector<std::string_view> parts;
};

// A number of men aboard one ship, kept small enough for the rules to add and multiply.
inline int AsHeads(int number) {
    constexpr int MostHeads = 100'000;
    return std::clamp(number, 0, MostHeads);
}

// Turns each backslash-n into a line feed.
std::string Unescape(std::string_view text);

// The non-empty items of a list.
std::vector<std::string> ReadList(std::string_view text, char separator = ',');

// How a field holds rows, and which rows count.
struct RowFormat {
    char between;
    char within;
    size_t leastFields = 1;
    size_t mostRows = std::numeric_limits<size_t>::max();
};

// Reads each row with `read`, which takes its Fields and returns a Row or an optional one. Empty
// and short rows are skipped.
template <class Row, class Reader>
std::vector<Row> ReadRows(std::string_view text, const RowFormat& format, Reader read) {
    const Fields texts(text, format.between);
    std::vector<Row> rows;
    if (!text.empty()) rows.reserve(std::min(texts.size(), format.mostRows));
    for (const std::string_view rowText : texts) {
        if (rows.size() == format.mostRows) break;
        if (rowText.empty()) continue;
        const Fields fields(rowText, format.within);
        if (fields.size() < format.leastFields) continue;
        if (std::optional<Row> row = read(fields)) rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace Korvane::Wire
