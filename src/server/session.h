// The lines by which a connection gets an account and then a captain.
#pragma once

#include "protocol/fields.h"

namespace Korvane::Server {

struct Connection;

// False for any other line, and for one that does not fit the connection's state.
// Throws StorageError.
bool HandleSessionLine(Connection& connection, const Wire::Fields& line);

}  // namespace Korvane::Server
