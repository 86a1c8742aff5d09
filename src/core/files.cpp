/*
 * Reads and replaces whole files with POSIX calls, checks relative paths, finds the game's
 * folders, and ties temporary folders and locks to the life of an object. Where a file operation
 * fails, Fail turns errno into a FileError, so it has to be called before anything else can change
 * errno.
 */
#include "core/files.h"

#include "core/format.h"
#include "core/scope.h"
#include "core/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace Korvane {
namespace {

constexpr const char* GameFolderName = "ellowmere";

[[noreturn]] void Fail(std::string_view verb, const Path& file) {
    // Taken first, since the formatting below could change errno.
    const std::string reason = std::generic_category().message(errno);
    throw FileError(Format("Cannot {0} {1}: {2}", verb, file.string(), reason));
}

void CreateFolderOf(const Path& file) {
    std::error_code ignored;  // Opening the file reports it.
    std::filesystem::create_directories(file.parent_path(), ignored);
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        // A write may take only part of the content; the rest goes round again. After EINTR
        // nothing is removed, so the same bytes are tried once more.
        if (written > 0) content.remove_prefix(written);
    }
    return true;
}

Path XdgFolder(const char* variable, const char* underHome) {
    const char* chosen = std::getenv(variable);
    // A relative or empty value counts as unset, and the folder under HOME is used instead.
    if (chosen && chosen[0] == '/') return Path(chosen) / GameFolderName;
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / underHome / GameFolderName;
}

}  // namespace

std::string ReadFile(const Path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) Fail("read", file);
    const AtScopeExit closing([descriptor] { close(descriptor); });

    std::string content;
    struct stat status {};
    // The size only saves reallocations. The loop reads until the end whatever it says, so files
    // that report a size of 0, as those in /proc do, are read whole too.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) content.reserve(status.st_size);
    char buffer[1 << 16];
    // Only 0, the end of the file, stops the loop; a failure is -1 and is handled inside.
    while (const ssize_t count = read(descriptor, buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) Fail("read", file);
        if (count > 0) content.append(buffer, count);
    }
    return content;
}

std::optional<std::string> TryReadFile(const Path& file) {
    try {
        return ReadFile(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void WriteFileAtomic(const Path& file, std::string_view content, FileAccess access) {
    CreateFolderOf(file);
    // The draft lies beside the file because a rename replaces in one step only within one file
    // system.
    std::string draft = file.string() + ".XXXXXX.tmp";
    const int descriptor = mkostemps(draft.data(), sizeof ".tmp" - 1, O_CLOEXEC);
    if (descriptor < 0) Fail("write", file);
    // Runs after Fail has read errno. Once the rename has succeeded the draft's name is gone, and
    // unlink finds nothing to remove.
    const AtScopeExit tidying([&] {
        close(descriptor);
        unlink(draft.c_str());
    });
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    // The order matters: the mode is set before any content is written, and the content reaches
    // the disk before the rename makes it visible under the file's name.
    const bool replaced = fchmod(descriptor, mode) == 0 && WriteAll(descriptor, content) &&
                          fdatasync(descriptor) == 0 && rename(draft.c_str(), file.c_str()) == 0;
    if (!replaced) Fail("write", file);
}

std::optional<Path> PathInside(const Path& folder, std::string_view relative) {
    // The length is given because the literal holds a NUL, at which it would otherwise end.
    if (relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    for (const std::string_view step : Split(relative, '/')) {
        // An absolute path is refused here as well, since its leading slash makes an empty first
        // step.
        if (step.empty() || step == "." || step == "..") return std::nullopt;
    }
    return folder / relative;
}

Path UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
Path UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}
Path UserCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

Path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Path AssetsFolder() {
    // For a program in /usr/bin this is /usr, so /usr/share/ellowmere/assets is tried before
    // /usr/assets.
    const Path prefix = ProgramFolder().parent_path();
    const Path installed = prefix / "share" / GameFolderName / "assets";
    return std::filesystem::exists(installed) ? installed : prefix / "assets";
}

TempFolder::TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "ellowmere-XXXXXX").string();
    if (!mkdtemp(name.data())) Fail("create", name);
    root = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

FileLock::FileLock(const Path& file, Wait wait) {
    CreateFolderOf(file);
    descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) Fail("lock", file);
    do {
        // Without waiting, a lock held elsewhere leaves `held` false and throws nothing, so
        // callers have to ask Held().
        held = flock(descriptor, wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB) == 0;
    } while (!held && errno == EINTR);
}

FileLock::~FileLock() {
    // Closing the descriptor gives up the lock; the file itself stays.
    close(descriptor);
}

}  // namespace Korvane
