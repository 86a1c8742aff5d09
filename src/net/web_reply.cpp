/*
 * Answers a web request with a file from a folder, and recognises loopback addresses by their
 * text.
 */
#include "net/web_server.h"

#include "core/ordered_map.h"

namespace Korvane::Net {

WebReply FileReply(const Path& folder, std::string_view relative) {
    static const TextMap<std::string> contentTypes = {
        {".json", "application/json"},
        {".html", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},
    };
    const auto file = PathInside(folder, relative);
    auto content = file ? TryReadFile(*file) : std::nullopt;
    // A path that PathInside turns down and a file that cannot be read get the same reply.
    if (!content) return WebReply::NotFound();
    return {.contentType =
                ValueOr(contentTypes, file->extension().string(), "application/octet-stream"),
            .body = std::move(*content)};
}

bool IsLoopback(std::string_view address) {
    // An IPv6 socket shows an IPv4 peer as "::ffff:" and its address.
    return address.starts_with("127.") || address.starts_with("::ffff:127.") || address == "::1";
}

}  // namespace Korvane::Net
