/*
 * Keeps one manifest in force and answers for the files that it lists, by name. LoadLocal and
 * Adopt both end in Use, which fills the name index; PathOf and Read then go from a name to its
 * entry and on to a file in the folder. A path is given out only while the length on disk matches
 * the entry, and Read adds a digest check until one has succeeded in this run. Two sets of file
 * names carry those verdicts from call to call.
 */
#include "online/content/library.h"

#include "core/crypto.h"
#include "core/log.h"
#include "core/text.h"

#include <utility>

namespace Korvane::ContentStore {

bool HasLength(const Path& file, std::int64_t size) {
    std::error_code error;
    const auto length = std::filesystem::file_size(file, error);
    // The length is unsigned and the size signed; cmp_equal compares them by value, so a negative
    // size matches no file.
    return !error && std::cmp_equal(length, size);
}

bool TryDelete(const Path& file) {
    std::error_code error;
    return std::filesystem::remove(file, error);
}

std::string_view BuiltinOf(std::string_view name) {
    if (name == "geo_relief") return "Geo/geo_relief";
    return name == "geo_zones" ? "Geo/geo_zones" : "";
}

void Library::LoadLocal() {
    try {
        if (!std::filesystem::exists(folder_ / ManifestFile)) return;
        // Unlike the server's, a saved manifest that is not JSON is damaged, and says how.
        const ContentManifest saved = ReadManifest(ReadFile(folder_ / ManifestFile));
        if (std::string why; Valid(saved, why)) {
            Use(saved);
        } else {
            Log::Warn("[Content] local manifest ignored: {0}", why);
        }
    } catch (const std::runtime_error& error) {
        Log::Warn("[Content] local manifest unreadable: {0}", error.what());
    }
}

void Library::Adopt(const ContentManifest& manifest) {
    // The order matters: if the write throws, the former manifest stays in force, and Cleanup must
    // come last because it reads the list that Use has just set.
    WriteFileAtomic(folder_ / ManifestFile, ManifestText(manifest));
    Use(manifest);
    Cleanup();
}

void Library::Use(const ContentManifest& manifest) {
    local_ = manifest;
    byName_.clear();
    // Needs a manifest that Valid has passed: the list must be present, and a name that came twice
    // would overwrite the earlier entry.
    for (const ContentFile& entry : *manifest.files)
        byName_[entry.name] = entry;
}

void Library::Cleanup() const {
    TextSet listed{std::string(ManifestFile), std::string(UseIndexFile)};
    for (const ContentFile& entry : *local_->files)
        listed.insert(ToLower(entry.file));
    for (const auto& found : std::filesystem::directory_iterator(folder_)) {
        // Both sides are in lower case, so a listed "Relief.bin" also protects "relief.bin" on
        // disk. Left-over temporary files are strays and go; sub-folders stay.
        const bool stray = !listed.contains(ToLower(found.path().filename().string()));
        if (stray && !found.is_directory()) TryDelete(found.path());
    }
}

bool Library::Have(const ContentFile& entry) const {
    return HasLength(folder_ / entry.file, entry.size);
}

std::optional<Path> Library::PathOf(std::string_view name) const {
    const ContentFile* entry = Find(byName_, name);
    if (!entry || rejected_.contains(entry->file) || !Usable(*entry) || !Have(*entry)) {
        return std::nullopt;
    }
    return folder_ / entry->file;
}

std::optional<std::string> Library::Read(std::string_view name) {
    const std::optional<Path> path = PathOf(name);
    if (!path) return std::nullopt;
    std::string bytes;
    try {
        bytes = ReadFile(*path);
    } catch (const FileError& error) {
        Log::Warn("[Content] read {0}: {1}", name, error.what());
        return std::nullopt;
    }
    // PathOf has just found this name, so the pointer is not null.
    const ContentFile& entry = *Find(byName_, name);
    if (!verified_.contains(entry.file) && Sha256Hex(bytes) != entry.sha256) {
        Log::Warn("[Content] {0} failed the check, built-in used", entry.file);
        // This also deletes the file, so a later start-up check finds it missing and can fetch it
        // again.
        Reject(name);
        return std::nullopt;
    }
    MarkVerified(entry);
    return bytes;
}

void Library::MarkVerified(const ContentFile& entry) {
    // A file name is never in both sets: a fresh download lifts an earlier rejection here, and
    // Reject does the reverse.
    verified_.insert(entry.file);
    rejected_.erase(entry.file);
}

void Library::Reject(std::string_view name) {
    if (const ContentFile* entry = Find(byName_, name)) {
        rejected_.insert(entry->file);
        verified_.erase(entry->file);
        TryDelete(folder_ / entry->file);
    }
}

}  // namespace Korvane::ContentStore
