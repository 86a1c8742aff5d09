// Writing wire text. Every level of joining blanks its own separator and line breaks in what it
// joins, so no text, whoever typed it, can shift a field; and what it writes is always valid UTF-8.
#pragma once

#include "protocol/fields.h"

#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

namespace Korvane::Wire {

// A number to be written with at most `places` (0..6) decimals. A bare float is written in full.
struct Decimal {
    double value;
    int places;
};

// Builds one line or row, field by field.
class Joiner {
public:
    explicit Joiner(char separator) : separator(separator) {}

    void Add(std::string_view field);
    void Add(const char* field) { Add(std::string_view(field)); }
    void Add(bool flag) { Add(flag ? "1" : "0"); }
    void Add(char letter) { Add(std::string_view(&letter, 1)); }
    void Add(int number) { Add(int64_t{number}); }
    void Add(int64_t number);
    void Add(float number);
    void Add(double number);
    void Add(Decimal number);
    // None is an empty field.
    template <class T>
    void Add(const std::optional<T>& value) {
        value ? Add(*value) : Add("");
    }

    std::string Take() { return std::move(text); }

    // Room for `count` fields as long as those so far, so that a long list is not copied over and
    // over as it grows.
    void ReserveLike(std::size_t count) { text.reserve((text.size() + 1) * count); }

private:
    std::string text;
    char separator;
    bool empty = true;
};

template <class... Values>
std::string Row(char separator, const Values&... values) {
    Joiner row(separator);
    (row.Add(values), ...);
    return row.Take();
}

template <class... Values>
std::string Line(std::string_view key, const Values&... values) {
    return Row('|', key, values...);
}

template <class Items>
std::string List(const Items& items, char separator = ',') {
    Joiner list(separator);
    for (const auto& item : items) {
        list.Add(item);
    }
    return list.Take();
}

// Joins what `write` makes of each item.
template <class Items, class Writer>
std::string Rows(const Items& items, char separator, Writer write) {
    Joiner rows(separator);
    bool first = true;
    for (const auto& item : items) {
        rows.Add(write(item));
        if constexpr (std::ranges::sized_range<const Items>) {
            if (std::exchange(first, false)) rows.ReserveLike(std::ranges::size(items));
        }
    }
    return rows.Take();
}

// A map, or a list of pairs, as "key:value,key:value".
template <class Items>
std::string Pairs(const Items& items, char separator = ',') {
    return Rows(items, separator,
                [](const auto& item) { return Row(':', item.first, item.second); });
}

// "-" in place of an empty text.
std::string_view OrDash(std::string_view text);
// Line feeds as backslash-n, for the fields whose reader turns them back.
std::string Escape(std::string_view text);
// A sentence bound for a row: its semicolons become commas instead of blanks.
std::string Prose(std::string_view text);

}  // namespace Korvane::Wire
