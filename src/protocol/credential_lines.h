// The lines that carry a credential: an account's secret, a code that hands an account to another
// device, or an outside sign-in's token. Whoever logs a line logs it through Loggable.
#pragma once

#include <string_view>

namespace Korvane::Wire {

// The line as it may be logged: only its key when the rest could sign someone in.
std::string_view Loggable(std::string_view line);

}  // namespace Korvane::Wire
