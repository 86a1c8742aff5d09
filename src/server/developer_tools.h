// The developer's lines: his code, the teleports, the staged lane edits and the harbours. Every
// "god_" line is checked against his account's right as it comes; without it, it changes nothing.
#pragma once

#include "protocol/fields.h"

namespace Korvane::Server {

struct Connection;

// False for a line that is none of these.
bool TakeDeveloperLine(Connection& connection, const Wire::Fields& line);

// When a connection starts to play: the harbours drawn anew, after his first block; and to a
// developer his right, the server's live lanes and the edits staged apart from them.
void TellDeveloperNews(Connection& connection);

}  // namespace Korvane::Server
