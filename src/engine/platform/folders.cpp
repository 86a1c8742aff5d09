/*
 * Resolves the player's folders from one path shared by the whole process: while it is empty the
 * usual per-user folders apply, otherwise subfolders of the profile. Each call resolves and
 * creates its folder afresh, so a new profile shows in the next call.
 */
#include "engine/platform/folders.h"

#include "core/files.h"

namespace Korvane::Folders {
namespace {

namespace fs = std::filesystem;

fs::path profileFolder;

fs::path PlayerFolder(const char* underProfile, const fs::path& usual) {
    const fs::path folder = profileFolder.empty() ? usual : profileFolder / underProfile;
    std::error_code reportedByTheFirstWrite;
    fs::create_directories(folder, reportedByTheFirstWrite);
    return folder;
}

}  // namespace

void UseProfile(const fs::path& profile) {
    // Made absolute so that a later change of working directory does not move the files;
    // weakly_canonical also accepts a folder that does not exist yet.
    profileFolder = profile.empty() ? profile : fs::weakly_canonical(fs::absolute(profile));
}

const fs::path& Profile() {
    return profileFolder;
}

fs::path Settings() {
    return PlayerFolder("settings", UserConfigFolder());
}

fs::path Data() {
    return PlayerFolder("data", UserDataFolder());
}

fs::path Cache() {
    return PlayerFolder("cache", UserCacheFolder());
}

std::optional<std::uintmax_t> FreeBytes(const fs::path& folder) {
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    return error ? std::nullopt : std::optional(space.available);
}

}  // namespace Korvane::Folders
