/*
 * Turns manifest text into records and decides whether they may be used. ParseManifest gives
 * nothing for text that does not parse, and Valid reports that as a fault too; otherwise it checks
 * the manifest's own fields, then its entries in order, and stops at the first fault. Usable is a
 * separate question: an entry of an unknown group or format leaves the manifest valid, and callers
 * pass over that entry alone.
 */
#include "online/content/manifest.h"

#include "core/format.h"
#include "core/json.h"
#include "core/ordered_map.h"
#include "core/text.h"
#include "protocol/session_lines.h"

#include <algorithm>
#include <array>

namespace Korvane {

JSON_RECORD(ContentFile, name, file, size, sha256, group, required, fmt)
JSON_RECORD(ContentManifest, format, version, minBuild, made, files)

namespace ContentStore {
namespace {

constexpr std::size_t LongestName = 121;

struct GroupFormats {
    std::string_view group;
    int oldest;
    int newest;
};
// Both ends of a range are included. A group that is not in this table is not usable in any
// format.
constexpr std::array<GroupFormats, 3> FmtRange{{{"geo", 1, 1}, {"tiles", 1, 1}, {"tex", 1, 1}}};

constexpr std::array<std::string_view, 9> DataExt{".bytes", ".bin", ".png", ".jpg", ".json",
                                                  ".txt",   ".ogg", ".wav", ".mp3"};

bool IsLetterOrDigit(char letter) {
    return IsDigit(letter) || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

bool IsDigest(std::string_view text) {
    // Capital hex digits are refused, because digests are later compared as plain text.
    return text.size() == DigestLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool IsStoreFile(std::string_view file) {
    // Case is ignored because on some file systems "Use.TXT" and "use.txt" are the same file, and
    // a download would then overwrite the store's own.
    return EqualsIgnoreCase(file, ManifestFile) || EqualsIgnoreCase(file, UseIndexFile);
}

// Empty when there is none.
std::string FaultOf(const ContentFile& entry) {
    if (!SafeName(entry.name) || !SafeFile(entry.file) || IsStoreFile(entry.file)) {
        return "bad name";
    }
    // From here on the messages quote the file name, which has passed the name check above.
    if (!IsDataFile(entry.file)) return "not a data file: " + entry.file;
    if (entry.size < 1 || entry.size > MaxFile) return "bad size: " + entry.file;
    if (!IsDigest(entry.sha256)) return "bad sha256: " + entry.file;
    return {};
}

std::string FaultOf(const ContentManifest& manifest) {
    if (manifest.format != ManifestFormat) {
        return Format("manifest format {0} (this client reads 1..{1})", manifest.format,
                      ManifestFormat);
    }
    if (manifest.minBuild > Wire::ClientBuild) return Format("needs build {0}", manifest.minBuild);
    // Only an absent list is a fault; one that is present but empty passes.
    if (!manifest.files) return "no files";
    TextSet names;
    for (const ContentFile& entry : *manifest.files) {
        if (std::string fault = FaultOf(entry); !fault.empty()) return fault;
        // Names are the key of the library's index, so they must be unique. The comparison minds
        // case.
        if (!names.insert(entry.name).second) return "name twice: " + entry.name;
    }
    return {};
}

}  // namespace

ContentManifest ReadManifest(std::string_view text) {
    return FromJson<ContentManifest>(text);
}

std::optional<ContentManifest> ParseManifest(std::string_view text) {
    try {
        return ReadManifest(text);
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

std::string ManifestText(const ContentManifest& manifest) {
    return ToJson(manifest, 4);
}

bool Valid(const std::optional<ContentManifest>& manifest, std::string& why) {
    // `why` is overwritten on success as well, and an empty text is what makes the answer true.
    why = manifest ? FaultOf(*manifest) : "not JSON";
    return why.empty();
}

bool SameFiles(const ContentManifest& a, const ContentManifest& b) {
    // Both lists must be present, as Valid ensures. Lists of different length are unequal.
    return std::ranges::equal(*a.files, *b.files, [](const ContentFile& x, const ContentFile& y) {
        return x.file == y.file && x.name == y.name;
    });
}

bool Usable(const ContentFile& entry) {
    return std::ranges::any_of(FmtRange, [&](const GroupFormats& range) {
        return range.group == entry.group && entry.fmt >= range.oldest && entry.fmt <= range.newest;
    });
}

bool SafeName(std::string_view name) {
    const auto allowed = [](char letter) {
        return IsLetterOrDigit(letter) || letter == '.' || letter == '_' || letter == '-';
    };
    // The first character must be a letter or digit, which rules out ".hidden" and ".."; a slash
    // is not allowed anywhere, so "map/a.bin" fails too. The test for empty must precede front().
    return !name.empty() && name.size() <= LongestName && IsLetterOrDigit(name.front()) &&
           std::ranges::all_of(name, allowed);
}

bool SafeFile(std::string_view file) {
    // "a..b" passes as a name but fails as a file.
    return SafeName(file) && !Contains(file, "..");
}

bool IsDataFile(std::string_view file) {
    // Lower case lets "A.PNG" through. The test is on the very end, so "relief.bin.tmp" is not a
    // data file.
    const std::string lower = ToLower(file);
    return std::ranges::any_of(DataExt, [&](std::string_view end) { return lower.ends_with(end); });
}

}  // namespace ContentStore
}  // namespace Korvane
