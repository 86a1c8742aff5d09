// The lines of the developer's tools: a code that unlocks them, and the server's word on it.
#pragma once

#include "protocol/line.h"

namespace Korvane::Wire {

struct Promo {
    static constexpr std::string_view Key = "promo";
    std::string code;  // with no "|" and no line break

    static std::optional<Promo> Read(const Fields& line);
    std::string Write() const;
};

// In either text a line break goes as a backslash and an "n".
struct PromoAccepted {
    static constexpr std::string_view Key = "promo_ok";
    std::string text;

    static std::optional<PromoAccepted> Read(const Fields& line);
    std::string Write() const;
};

struct PromoRefused {
    static constexpr std::string_view Key = "promo_err";
    std::string text;

    static std::optional<PromoRefused> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
