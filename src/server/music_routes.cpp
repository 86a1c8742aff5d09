/*
 * Answers requests for the soundtrack out of the "music" folder of the assets. AnswerMusic leaves
 * other paths to its caller, passes manifest.json to Manifest and serves the rest as files.
 * Manifest reads its file afresh for each request and makes the track urls absolute, so an edit
 * shows without a restart.
 */
#include "server/music_routes.h"

#include "core/json.h"

#include <algorithm>

namespace Korvane::Server {
namespace {

constexpr std::string_view Music = "/music/";

// A name and port, nothing that could lead elsewhere or break out of the url.
bool PlainHost(std::string_view host) {
    // Colons and brackets let through a port and an IPv6 address, as in [::1]:7580.
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

Net::WebReply Manifest(const Net::WebRequest& request, const Path& folder) {
    if (!PlainHost(request.host)) return {.status = 400, .body = "Bad host"};
    const auto text = TryReadFile(folder / "manifest.json");
    if (!text) return Net::WebReply::NotFound();
    Json manifest = ParseJson(*text);
    for (Json& track : manifest["tracks"]) {
        track["url"] =
            "https://" + request.host + std::string(Music) + track["url"].get<std::string>();
    }
    return {.contentType = "application/json", .body = JsonText(manifest)};
}

}  // namespace

std::optional<Net::WebReply> AnswerMusic(const Net::WebRequest& request, const Path& assets) {
    if (!request.path.starts_with(Music)) return std::nullopt;
    const Path folder = assets / "music";
    const std::string file = request.path.substr(Music.size());
    // Must come before FileReply, which would send the manifest with its urls unchanged.
    if (file == "manifest.json") return Manifest(request, folder);
    Net::WebReply reply = Net::FileReply(folder, file);
    // Other statuses keep the content type that FileReply gave them, since their body is no track.
    if (reply.status == 200) reply.contentType = "audio/ogg";
    return reply;
}

}  // namespace Korvane::Server
