/*
 * Looks for a finished entry without a lock. Only when it is missing does it take the recipe's
 * lock, clear out old entries and fill a draft, which is then renamed into place.
 */
#include "bake/cache.h"

#include "core/files.h"

#include <chrono>

namespace Korvane::Bake {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::days KeptUnused{30};

void DropUnusedEntries(const fs::path& shelf) {
    const auto oldest = fs::file_time_type::clock::now() - KeptUnused;
    for (const fs::directory_entry& entry : fs::directory_iterator(shelf)) {
        if (entry.last_write_time() < oldest) {
            fs::remove_all(entry.path());
        }
    }
}

void MakeEntry(const fs::path& entry, const Cache::Fill& fill) {
    const fs::path draft = entry.parent_path() / "draft";
    fs::remove_all(draft);  // Left by a bake that was killed.
    fs::create_directory(draft);
    try {
        fill(draft);
    } catch (...) {
        fs::remove_all(draft);
        throw;
    }
    // The draft lies on the same shelf, so the rename makes the whole entry appear in one step.
    fs::rename(draft, entry);
}

}  // namespace

fs::path Cache::Obtain(const std::string& recipe, const std::string& key, const Fill& fill) const {
    const fs::path shelf = root / recipe;
    const fs::path entry = shelf / key;
    if (!fs::exists(entry)) {
        fs::create_directories(shelf);
        const FileLock lock(root / (recipe + ".lock"), FileLock::Wait::Yes);
        // Another process may have made the entry while this one waited for the lock.
        if (!fs::exists(entry)) {
            DropUnusedEntries(shelf);
            MakeEntry(entry, fill);
        }
    }
    // Done for an old entry too, so the 30 days run from its last use and not from its making.
    fs::last_write_time(entry, fs::file_time_type::clock::now());
    return entry;
}

}  // namespace Korvane::Bake
