// The soundtrack that the server offers: its manifest, whose urls lead back to this server by the
// name that the client used, and the tracks themselves.
#pragma once

#include "net/web_server.h"

#include <optional>

namespace Korvane::Server {

// For a path under "/music/"; nothing for any other.
std::optional<Net::WebReply> AnswerMusic(const Net::WebRequest& request, const Path& assets);

}  // namespace Korvane::Server
