/*
 * Picks the reply to a web request by testing its path against one route after another, and the
 * first match wins. Clip uploads come before the check for GET, since any other method is refused
 * after it. What matches no route gets the not-found reply.
 */
#include "server/web_routes.h"

#include "core/format.h"
#include "protocol/session_lines.h"
#include "server/music_routes.h"

namespace Korvane::Server {

Net::WebReply AnswerRequest(const Net::WebRequest& request, const Path& assets, int playersOnline,
                            const ClipUploads& uploads) {
    constexpr std::string_view Content = "/content/";
    if (auto upload = AnswerClipUpload(request, uploads)) return *upload;
    if (request.method != "GET") return {.status = 405, .body = "Method not allowed"};
    const std::string& path = request.path;
    if (path == "/version_world") return {.body = Format("{0}|world.apk", Wire::ClientBuild)};
    if (path == "/world_version.txt") return {.body = ToText(Wire::ClientBuild)};
    if (path == "/online") return {.body = ToText(playersOnline)};
    if (path == "/terms") return Net::FileReply(assets / "server", "terms.txt");
    if (path == "/privacy") return Net::FileReply(assets / "server", "privacy.txt");
    if (auto music = AnswerMusic(request, assets)) return *music;
    if (path.starts_with(Content)) {
        // The prefix is cut off, so "/content/maps/a.bin" asks for "maps/a.bin" within the content
        // folder.
        return Net::FileReply(assets / "content", path.substr(Content.size()));
    }
    return Net::WebReply::NotFound();
}

}  // namespace Korvane::Server
