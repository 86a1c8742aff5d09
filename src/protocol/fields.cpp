/*
 * Cuts text into views and explains the fields that fail to read.
 */
#include "protocol/fields.h"

#include "core/format.h"
#include "core/text.h"

namespace Korvane::Wire {

Fields::Fields(std::string_view text, char separator) : parts(Split(text, separator)) {}

std::string_view Fields::Span(size_t first, size_t last) const {
    last = std::min(last, size() - 1);
    if (first > last) return {};
    // Both ends lie in the same text, so one view covers the fields and their separators without a
    // copy.
    return {parts[first].data(), parts[last].data() + parts[last].size()};
}

int Fields::IntWithin(size_t i, int least, int most) const {
    const std::optional<int> number = Get<int>(i);
    return number && *number >= least && *number <= most ? *number : -1;
}

void Fields::Fail(size_t i) const {
    constexpr int LongestQuote = 24;
    // Must come first, as parts[i] does not exist for a missing field.
    if (i >= size()) throw ParseError(Format("field {0} is missing", i));
    throw ParseError(Format("\"{0}\" is not a number", Left(parts[i], LongestQuote)));
}

std::string Unescape(std::string_view text) {
    return Replace(text, "\\n", "\n");
}

std::vector<std::string> ReadList(std::string_view text, char separator) {
    const std::vector<std::string_view> items = SplitNonEmpty(text, separator);
    // Copies the views into strings, so the list may outlive the text, unlike Fields.
    return {items.begin(), items.end()};
}

}  // namespace Korvane::Wire
