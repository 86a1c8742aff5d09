// Addresses of the form scheme://host[:port][/path].
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Net {

struct Endpoint {
    std::string host;  // An IPv6 address is held without its brackets.
    int port = 0;

    // "host:port"
    std::string Text() const;
};

// Reads "host", "host:port" or "[::1]:port".
std::optional<Endpoint> ParseEndpoint(std::string_view text, int defaultPort);

struct Url {
    Endpoint endpoint;
    std::string target;  // The path and query; "/" at least.
};

// Nothing unless `text` is well formed and has this scheme. The port defaults to 443.
std::optional<Url> ParseUrl(std::string_view text, std::string_view scheme);

// Undoes percent-encoding. A malformed escape stays as it is.
std::string UrlDecoded(std::string_view text);
std::string UrlEncoded(std::string_view text);

}  // namespace Korvane::Net
