/*
 * Decides how much of a line may reach a log.
 */
#include "protocol/credential_lines.h"

#include "protocol/linking_lines.h"
#include "protocol/session_lines.h"

#include <algorithm>
#include <array>

namespace Korvane::Wire {
namespace {

constexpr std::array CredentialKeys{Auth::Key,          AccountIssued::Key,    UseLinkCode::Key,
                                    LinkCode::Key,      Linked::Key,           OAuthLogin::Key,
                                    MessengerAuth::Key, PollMessengerAuth::Key};

}  // namespace

// The key ends at the first bar; without one it is the whole line. The match is exact, and the
// result is a view into the caller's text, which must outlive it.
std::string_view Loggable(std::string_view line) {
    const std::string_view key = line.substr(0, line.find('|'));
    return std::ranges::find(CredentialKeys, key) == CredentialKeys.end() ? line : key;
}

}  // namespace Korvane::Wire
