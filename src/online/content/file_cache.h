// The cache's sub-folders, which hold what was fetched on demand: how much they hold, when each
// file was last used, and which files go when they hold too much.
#pragma once

#include "core/files.h"
#include "core/ordered_map.h"

#include <cstdint>

namespace Korvane::ContentStore {

class FileCache {
public:
    explicit FileCache(Path folder) : folder_(std::move(folder)) {}

    Path SubDir(std::string_view sub) const { return folder_ / sub; }

    // Reads the use index and counts the files, the first time it is called.
    void LoadUse();
    // Writes the use index if it has changed.
    void Flush();

    std::int64_t Bytes() const { return bytes_; }
    void AddBytes(std::int64_t change) { bytes_ += change; }

    // Only the sub-folders that were named are open to eviction.
    void NameSub(std::string_view sub) { subs_.emplace(sub); }
    void Touch(std::string_view file);
    void Keep(const std::vector<std::string>& files);

    // Deletes the least recently used files until a tenth of `limit` is free.
    void Evict(std::int64_t limit, const std::function<bool(std::string_view file)>& inUse);

    // Deletes the files of a sub-folder that are neither `listed` nor kept.
    void Prune(std::string_view sub, const std::function<bool(std::string_view file)>& listed);
    void Clear(std::string_view sub);

private:
    struct CachedFile {
        Path path;
        std::string name;
        std::int64_t size = 0;
    };

    static void AppendFiles(const Path& folder, std::vector<CachedFile>& files);
    void ReadUseIndex();
    void CountFiles();
    void DeleteUnlessKept(const CachedFile& file);

    Path folder_;
    OrderedMap<std::string, std::int64_t> useT_;  // in UTC seconds, by bare file name
    bool useLoaded_ = false;
    bool useDirty_ = false;
    std::int64_t bytes_ = -1;
    TextSet subs_;
    TextSet keepFiles_;
};

}  // namespace Korvane::ContentStore
