/*
 * Keeps account of the files in the cache's sub-folders: their total size, and when each was last
 * used. LoadUse reads the saved times and counts the files once; after that the total is adjusted
 * as files come and go, and Evict counts afresh. Changed times are only marked, and reach the disk
 * with the next Flush. Evict and Prune delete through one method, which spares the files set by
 * Keep.
 */
#include "online/content/file_cache.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/parse.h"
#include "core/text.h"
#include "online/content/library.h"

#include <algorithm>
#include <utility>

namespace Korvane::ContentStore {
namespace {

// What a download writes to before it is checked.
bool IsTemporary(std::string_view name) {
    return name.ends_with(".tmp");
}

}  // namespace

// Throws when the folder exists but cannot be listed.
void FileCache::AppendFiles(const Path& folder, std::vector<CachedFile>& files) {
    // A plain file is passed over as well: CountFiles hands in whatever lies in the cache folder,
    // the use index included.
    if (!std::filesystem::is_directory(folder)) return;
    for (const auto& found : std::filesystem::directory_iterator(folder)) {
        std::error_code error;
        const auto size = static_cast<std::int64_t>(found.file_size(error));
        // A file may vanish between the listing and this query; it is then left out.
        if (!error) files.push_back({found.path(), found.path().filename().string(), size});
    }
}

void FileCache::LoadUse() {
    // Marked as loaded before the work, so a failure is logged once and not met again on every
    // call.
    if (std::exchange(useLoaded_, true)) return;
    bytes_ = 0;
    try {
        ReadUseIndex();
        CountFiles();
    } catch (const std::runtime_error& error) {
        Log::Warn("[Content] cache index: {0}", error.what());
    }
}

void FileCache::ReadUseIndex() {
    const std::string text = TryReadFile(folder_ / UseIndexFile).value_or("");
    for (const std::string_view line : Split(text, '\n')) {
        const auto fields = Split(line, ' ');
        // Each line holds a name, one space and a time in seconds. This also skips the empty piece
        // after the last line break.
        if (fields.size() != 2) continue;
        if (const auto time = TryParseInt64(fields[1])) useT_[std::string(fields[0])] = *time;
    }
}

void FileCache::CountFiles() {
    if (!std::filesystem::is_directory(folder_)) return;
    std::vector<CachedFile> files;
    for (const auto& sub : std::filesystem::directory_iterator(folder_))
        AppendFiles(sub.path(), files);
    for (const CachedFile& file : files) {
        if (IsTemporary(file.name)) {
            // Safe to assume only because LoadUse comes before the first fetch: Fetcher::Want and
            // BulkTiles::Step both call it first. Later, such a file could belong to a write under
            // way.
            TryDelete(file.path);  // A write that was cut short.
        } else {
            bytes_ += file.size;
        }
    }
}

void FileCache::Flush() {
    // The mark is cleared before the write, so after a failure the next try waits for another
    // change.
    if (!std::exchange(useDirty_, false)) return;
    std::string text;
    for (const auto& [file, time] : useT_)
        text += Format("{0} {1}\n", file, time);
    try {
        WriteFileAtomic(folder_ / UseIndexFile, text);
    } catch (const FileError& error) {
        Log::Warn("[Content] use.txt: {0}", error.what());
    }
}

void FileCache::Touch(std::string_view file) {
    // Clock time, not time since the start, so that uses from different runs can be compared.
    useT_[std::string(file)] = Clock::System().UtcTicks() / TicksPerSecond;
    useDirty_ = true;
}

void FileCache::Keep(const std::vector<std::string>& files) {
    // Replaces the former set; files left out of the new one can be deleted again.
    keepFiles_ = {files.begin(), files.end()};
}

void FileCache::Evict(std::int64_t limit, const std::function<bool(std::string_view)>& inUse) {
    if (subs_.empty()) return;  // A recount now would find nothing, and forget what is held.
    std::vector<CachedFile> files;
    try {
        for (const std::string& sub : subs_)
            AppendFiles(SubDir(sub), files);
    } catch (const std::filesystem::filesystem_error&) {
        return;
    }
    // A download under way is left to finish.
    std::erase_if(files, [](const CachedFile& file) { return IsTemporary(file.name); });
    // Counting from the disk corrects any drift in the running total.
    bytes_ = 0;
    for (const CachedFile& file : files)
        bytes_ += file.size;
    // Least recently used first. Files used within the same second keep the order in which they
    // were listed.
    std::ranges::stable_sort(files, {},
                             [this](const CachedFile& file) { return ValueOr(useT_, file.name); });
    for (const CachedFile& file : files) {
        // Goes a tenth below the limit, so that the next few files do not set it off again: with
        // 300 MiB it stops at 270 MiB or less. Kept files and those in use may leave the total
        // higher.
        if (bytes_ <= limit * 9 / 10) break;
        if (!inUse(file.name)) DeleteUnlessKept(file);
    }
}

void FileCache::Prune(std::string_view sub, const std::function<bool(std::string_view)>& listed) {
    std::vector<CachedFile> files;
    try {
        AppendFiles(SubDir(sub), files);
    } catch (const std::filesystem::filesystem_error&) {
        // A listing that broke off is not acted on, so nothing is deleted.
        return;
    }
    for (const CachedFile& file : files) {
        if (IsDataFile(file.name) && !listed(file.name)) DeleteUnlessKept(file);
    }
}

void FileCache::DeleteUnlessKept(const CachedFile& file) {
    // A file that could not be deleted still takes up space, so it keeps its place in the total
    // and its time of use.
    if (keepFiles_.contains(file.name) || !TryDelete(file.path)) return;
    bytes_ -= file.size;
    useT_.unordered_erase(file.name);
    useDirty_ = true;
}

void FileCache::Clear(std::string_view sub) {
    std::error_code error;
    // With an error code given, a failed removal is logged below and does not throw into the
    // caller's frame.
    std::filesystem::remove_all(SubDir(sub), error);
    if (error) Log::Warn("[Content] clear: {0}", error.message());
    bytes_ = 0;
    useT_.clear();
    useDirty_ = true;
}

}  // namespace Korvane::ContentStore
