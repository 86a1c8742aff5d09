/*
 * Splits addresses into host, port and target, and does percent-encoding both ways. ParseUrl takes
 * off the scheme and leaves the part before the first slash to ParseEndpoint. Malformed addresses
 * give an empty optional, and results are copies that do not refer to the input.
 */
#include "net/url.h"

#include "core/format.h"
#include "core/parse.h"
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Korvane::Net {
namespace {

constexpr int TlsPort = 443;
constexpr int HighestPort = 65535;

bool IsPlain(unsigned char letter, std::string_view allowedMarks) {
    // Bytes from 0x80 up are excluded first, so the locale cannot make letters of them.
    return (letter < 0x80 && std::isalnum(letter)) ||
           allowedMarks.find(letter) != std::string_view::npos;
}

}  // namespace

std::string Endpoint::Text() const {
    // A colon in the host means IPv6: "::1" with port 443 gives "[::1]:443".
    return Format(Contains(host, ":") ? "[{0}]:{1}" : "{0}:{1}", host, port);
}

std::optional<Endpoint> ParseEndpoint(std::string_view text, int defaultPort) {
    const bool bracketed = text.starts_with('[');
    const size_t hostEnd = text.find(bracketed ? ']' : ':');
    if (bracketed && hostEnd == std::string_view::npos) return std::nullopt;
    // For "[::1]:80", hostEnd is 4, the host is "::1" and the rest starts at 3 + 2 = 5, with
    // ":80". A bare "::1" has an empty host and is refused.
    const std::string_view host = bracketed ? text.substr(1, hostEnd - 1) : text.substr(0, hostEnd);
    const auto fitsHost = [](char letter) { return IsPlain(letter, "-._:"); };
    if (host.empty() || !std::ranges::all_of(host, fitsHost)) return std::nullopt;

    const std::string_view rest = text.substr(host.size() + (bracketed ? 2 : 0));
    if (rest.empty()) return Endpoint{std::string(host), defaultPort};
    const auto port = TryParseInt(rest.substr(1));
    if (rest[0] != ':' || !port || *port < 0 || *port > HighestPort) return std::nullopt;
    return Endpoint{std::string(host), *port};
}

std::optional<Url> ParseUrl(std::string_view text, std::string_view scheme) {
    const std::string prefix = Format("{0}://", scheme);
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    const size_t slash = text.find('/');
    const auto endpoint = ParseEndpoint(text.substr(0, slash), TlsPort);
    const std::string_view target = slash == std::string_view::npos ? "/" : text.substr(slash);
    // A space or line break in the target would break up the request line.
    const auto breaksRequest = [](unsigned char letter) { return letter <= ' '; };
    if (!endpoint || std::ranges::any_of(target, breaksRequest)) return std::nullopt;
    return Url{*endpoint, std::string(target)};
}

std::string UrlDecoded(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be consumed: "%41" is "A", while "%4G" stays as it is.
        const bool escape =
            text[0] == '%' && text.size() >= 3 &&
            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += escape ? static_cast<char>(byte) : text[0];
        // After a malformed escape only the "%" is passed over, so "%%41" gives "%A".
        text.remove_prefix(escape ? 3 : 1);
    }
    return decoded;
}

std::string UrlEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        // Works byte by byte, and encodes slashes too: "a b/c" becomes "a%20b%2Fc".
        encoded += IsPlain(byte, "-._~") ? std::string(1, byte) : Format("%{0:X2}", byte);
    }
    return encoded;
}

}  // namespace Korvane::Net
