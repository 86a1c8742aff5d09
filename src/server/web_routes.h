// What the server answers over HTTPS: its version, its player count, its terms, and the content
// that clients download.
#pragma once

#include "net/web_server.h"
#include "server/clip_uploads.h"

namespace Korvane::Server {

// Safe on any thread.
Net::WebReply AnswerRequest(const Net::WebRequest& request, const Path& assets, int playersOnline,
                            const ClipUploads& uploads = {});

}  // namespace Korvane::Server
