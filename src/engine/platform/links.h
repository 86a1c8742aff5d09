// Opening a web page or a mail draft in the system's own application.
#pragma once

#include <functional>
#include <string>

namespace Korvane::Links {

// Opens an "https://" or "mailto:" link, which must be percent-encoded already. Anything else is
// refused and logged. The link never passes through a shell.
bool Open(const std::string& link);

// When set, gets the accepted links in place of the system: a test must not start a browser.
inline std::function<bool(const std::string&)> Opener;

}  // namespace Korvane::Links
