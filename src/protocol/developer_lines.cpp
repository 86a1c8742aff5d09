#include "protocol/developer_lines.h"

#include "core/text.h"

namespace Korvane::Wire {

std::optional<Promo> Promo::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return Promo{std::string(Trim(line.Span(1)))};
}

std::string Promo::Write() const {
    return Line(Key, Replace(Replace(code, "|", " "), "\n", " "));
}

std::optional<PromoAccepted> PromoAccepted::Read(const Fields& line) {
    return PromoAccepted{Unescape(line.Span(1))};
}

std::string PromoAccepted::Write() const {
    return Line(Key, Escape(text));
}

std::optional<PromoRefused> PromoRefused::Read(const Fields& line) {
    return PromoRefused{Unescape(line.Span(1))};
}

std::string PromoRefused::Write() const {
    return Line(Key, Escape(text));
}

}  // namespace Korvane::Wire
