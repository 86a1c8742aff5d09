// The content manifest: the list of files that the content host offers, with the size and digest
// of each. It comes from outside, so nothing in it is used before Valid has passed it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct ContentFile {
    std::string name;  // under which the game asks for it
    std::string file;  // on the host and in the cache folder
    std::int64_t size = 0;
    std::string sha256;
    std::string group;
    bool required = false;  // downloaded at start-up when missing
    int fmt = 0;            // the version of its format within its group
};

struct ContentManifest {
    int format = 0;
    int version = 0;   // 0 for none
    int minBuild = 0;  // the lowest client build that may use it
    std::string made;
    std::optional<std::vector<ContentFile>> files;
};

namespace ContentStore {

inline constexpr int ManifestFormat = 1;
// The largest file accepted, in bytes.
inline std::int64_t MaxFile = 512 << 20;
inline constexpr std::size_t DigestLength = 64;

// The store's own files in the cache folder, which no manifest may name.
inline constexpr std::string_view ManifestFile = "manifest.json";
inline constexpr std::string_view UseIndexFile = "use.txt";

// Throws ParseError, saying what is wrong, for text that is not JSON of the right shape.
ContentManifest ReadManifest(std::string_view text);
// Nothing for such text.
std::optional<ContentManifest> ParseManifest(std::string_view text);
std::string ManifestText(const ContentManifest& manifest);

// When it is not, `why` names the first fault.
bool Valid(const std::optional<ContentManifest>& manifest, std::string& why);

// Whether two valid manifests list the same names and files in the same order.
bool SameFiles(const ContentManifest& a, const ContentManifest& b);

// Whether this client reads the entry's group and format.
bool Usable(const ContentFile& entry);

// A name that can be a single path element, and neither hides nor leads out of its folder.
bool SafeName(std::string_view name);
// A file name, which may besides not hold "..".
bool SafeFile(std::string_view file);
bool IsDataFile(std::string_view file);

}  // namespace ContentStore
}  // namespace Korvane
