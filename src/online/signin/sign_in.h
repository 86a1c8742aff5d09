// What the server link shows above all other screens: the sign-in screen until the player is in
// the game, the account window, and the warning of a restart.
#pragma once

#include <string>

namespace Korvane::SignIn {

// After Remote::Install.
void Install();

// These two do nothing before that.
void OpenAccount();
// The entry for a platform's own sign-in with Google or Apple.
void OAuthLogin(std::string provider, std::string idToken);

}  // namespace Korvane::SignIn
