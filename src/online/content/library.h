// The manifest in force and the start-up files that lie in the cache folder under it.
#pragma once

#include "core/files.h"
#include "core/ordered_map.h"
#include "online/content/manifest.h"

namespace Korvane::ContentStore {

// False on any error of the file system.
bool HasLength(const Path& file, std::int64_t size);

// Whether it was deleted.
bool TryDelete(const Path& file);

// The packaged resource that stands in for a name, or empty.
std::string_view BuiltinOf(std::string_view name);

class Library {
public:
    explicit Library(Path folder) : folder_(std::move(folder)) {}

    const Path& Folder() const { return folder_; }
    const std::optional<ContentManifest>& Local() const { return local_; }
    int Version() const { return local_ ? local_->version : 0; }

    // A saved manifest that is damaged is logged and ignored.
    void LoadLocal();

    // Saves a valid manifest, puts it in force, and deletes the files that it does not list.
    // Throws.
    void Adopt(const ContentManifest& manifest);

    bool Have(const ContentFile& entry) const;
    std::optional<Path> PathOf(std::string_view name) const;
    std::optional<std::string> Read(std::string_view name);

    void MarkVerified(const ContentFile& entry);
    void Reject(std::string_view name);

private:
    void Use(const ContentManifest& manifest);
    void Cleanup() const;

    Path folder_;
    std::optional<ContentManifest> local_;
    TextMap<ContentFile> byName_;
    TextSet verified_;  // files whose digest was confirmed in this run
    TextSet rejected_;
};

}  // namespace Korvane::ContentStore
