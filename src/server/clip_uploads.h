// Gameplay clips that developers' games post to the web routes: "POST /rec_upload?token=T&name=N"
// with the clip's JSON as the body. The token is the operator's; without one the route is closed.
#pragma once

#include "net/web_server.h"

#include <optional>
#include <string>

namespace Korvane::Server {

inline constexpr std::string_view ClipUploadPath = "/rec_upload";
inline constexpr std::size_t MostClipBytes = 8 << 20;

struct ClipUploads {
    Path folder;        // where the clips are kept
    std::string token;  // empty: no uploads are taken
};

// A name of letters, digits, '_', '-' and '.', that does not begin with a dot.
bool PlainClipName(std::string_view name);

// None for another path. Safe on any thread.
std::optional<Net::WebReply> AnswerClipUpload(const Net::WebRequest& request,
                                              const ClipUploads& uploads);

}  // namespace Korvane::Server
