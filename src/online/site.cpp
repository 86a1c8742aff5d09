/*
 * Builds a page's address from the preferred web host, or else the game's host, and a path that
 * must bring its own leading slash.
 */
#include "online/site.h"

#include "core/format.h"
#include "engine/platform/preferences.h"
#include "online/default_host.h"
#include "online/remote_world.h"

namespace Korvane::Site {

std::string Page(std::string_view path) {
    const std::string& gameHost = RemoteWorld::I ? RemoteWorld::I->Host() : DefaultHost::Address;
    return Format("https://{0}{1}", Preferences::GetString(PrefWebHost, gameHost), path);
}

}  // namespace Korvane::Site
