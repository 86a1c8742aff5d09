/*
 * Answers the upload of a gameplay clip and writes its body to the clip folder under the name
 * given in the query. AnswerClipUpload checks path, token, name and size in turn, and the first
 * that fails settles the reply. No reply at all means that the request belongs to another route.
 * The token is checked before name and body, so a caller without it learns nothing about either.
 */
#include "server/clip_uploads.h"

#include "core/log.h"
#include "core/text.h"
#include "net/url.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace Korvane::Server {
namespace {

constexpr std::size_t LongestName = 128;

// The decoded value of `key` in a query such as "token=a&name=b"; none when it is absent.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key) {
    for (const std::string_view pair : Split(query, '&')) {
        // Splits at the first '=' only, so "token=a=b" yields "a=b". A pair without '=' is passed
        // over, and the first match wins.
        const auto parts = Split(pair, '=', 2);
        if (parts.size() == 2 && parts[0] == key) return Net::UrlDecoded(parts[1]);
    }
    return std::nullopt;
}

// In time that does not tell how much of the token was right.
bool SameToken(std::string_view given, std::string_view token) {
    // The sizes must agree first, since the comparison reads token.size() bytes from both.
    return given.size() == token.size() &&
           CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

Net::WebReply Refused(int status, std::string_view reason) {
    return {.status = status, .body = std::string(reason)};
}

}  // namespace

// With no slash allowed and no dot in front, the name stays a single file inside the folder:
// "a..b" passes, ".." does not.
bool PlainClipName(std::string_view name) {
    if (name.empty() || name.size() > LongestName || name.front() == '.') return false;
    return std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

std::optional<Net::WebReply> AnswerClipUpload(const Net::WebRequest& request,
                                              const ClipUploads& uploads) {
    if (request.path != ClipUploadPath) return std::nullopt;
    // Must come before the comparison, since a query with "token=" would equal an empty token.
    if (uploads.token.empty()) return Net::WebReply::NotFound();
    if (request.method != "POST") return Refused(405, "Method not allowed");
    const std::optional<std::string> token = QueryValue(request.query, "token");
    if (!token || !SameToken(*token, uploads.token)) return Refused(403, "Forbidden");
    const std::optional<std::string> name = QueryValue(request.query, "name");
    if (!name || !PlainClipName(*name)) return Refused(400, "Bad name");
    // Exactly 8,388,608 bytes still pass.
    if (request.body.size() > MostClipBytes) return Refused(413, "Too large");
    if (request.body.empty()) return Refused(400, "Empty");
    // The cause goes to the log, while the client hears only that the clip was not saved. Errors
    // other than FileError go on to the caller.
    try {
        WriteFileAtomic(uploads.folder / *name, request.body);
    } catch (const FileError& error) {
        Log::Error("[Clips] {0}: {1}", *name, error.what());
        return Refused(500, "Not saved");
    }
    Log::Info("[Clips] {0}: {1} bytes", *name, request.body.size());
    return Net::WebReply{.body = "OK"};
}

}  // namespace Korvane::Server
