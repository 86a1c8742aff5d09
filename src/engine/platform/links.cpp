#include "engine/platform/links.h"

#include "core/log.h"

#include <SDL.h>

#include <algorithm>

namespace Korvane::Links {
namespace {

bool IsAcceptable(std::string_view link) {
    const bool encoded = std::ranges::all_of(link, [](char c) { return c > ' ' && c <= '~'; });
    return encoded && (link.starts_with("https://") || link.starts_with("mailto:"));
}

}  // namespace

// The link itself stays out of the log: one for signing in carries a code.
bool Open(const std::string& link) {
    if (!IsAcceptable(link)) {
        Log::Warn("[Links] refused a link that is not an encoded https or mailto address");
        return false;
    }
    if (Opener) return Opener(link);
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    Log::Warn("[Links] no application opens the link: {0}", SDL_GetError());
    return false;
}

}  // namespace Korvane::Links
