/*
 * Finds a packaged file from a path that may lack its extension, and reads it. Locate asks the
 * overlay folder first and then the assets folder, and Exists and Read both go through it, so an
 * overlaid file takes the place of a packaged one everywhere.
 */
#include "engine/assets/resources.h"

#include "core/files.h"
#include "core/log.h"

namespace Korvane::Resources {
namespace {

namespace fs = std::filesystem;

// The empty entry comes first, so a path that already names its file matches as it stands. After
// that the order decides: with both a.json and a.png present, "a" finds a.json.
constexpr std::string_view Extensions[] = {"",     ".json", ".glb", ".png", ".jpg",
                                           ".bin", ".txt",  ".cfg", ".ogg", ".wav"};

fs::path overlay;

std::optional<fs::path> LocateIn(const fs::path& folder, std::string_view path) {
    const auto stem = PathInside(folder, path);
    if (folder.empty() || !stem) return std::nullopt;
    for (const std::string_view extension : Extensions) {
        fs::path file = *stem;
        file += extension;
        // With an error code, a candidate that cannot be examined counts as absent instead of
        // throwing.
        std::error_code unreadable;
        if (fs::is_regular_file(file, unreadable)) return file;
    }
    return std::nullopt;
}

void ReportMissing(std::string_view path) {
    Log::WarnOnce("[Resources] missing: {0}", path);
}

}  // namespace

void SetOverlay(fs::path folder) {
    overlay = std::move(folder);
}

std::optional<fs::path> Locate(std::string_view path, Need need) {
    if (auto file = LocateIn(overlay, path)) return file;
    if (auto file = LocateIn(AssetsFolder(), path)) return file;
    if (need == Need::Required) ReportMissing(path);
    return std::nullopt;
}

bool Exists(std::string_view path) {
    return Locate(path, Need::Optional).has_value();
}

std::optional<std::string> Read(std::string_view path, Need need) {
    const auto file = Locate(path, need);
    if (!file) return std::nullopt;
    auto contents = TryReadFile(*file);
    // A file that was found but cannot be read is reported even under Need::Optional.
    if (!contents) ReportMissing(path);
    return contents;
}

}  // namespace Korvane::Resources
