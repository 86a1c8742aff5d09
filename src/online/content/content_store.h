// The content store keeps verified copies of what the content host offers. At start-up it fetches
// the manifest and downloads the required files that are missing; files such as map tiles come
// later, on demand (fetch.h) or all at once (full_download.h). No failure reaches the player but
// through Status: callers fall back on what is packaged. Main thread only.
#pragma once

#include "core/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::ContentStore {

inline bool On = true;

// Ends in "/". When empty, content comes from /content/ on the default host.
inline std::string BaseUrl;

// Seconds: the longest that anything waits for the start-up check, and the time-outs of its
// manifest request and of each of its downloads.
inline double WaitMax = 8;
inline double ManifestTimeout = 8;
inline double FileTimeout = 300;

// The last four are final for the run.
enum class Phase { NotStarted, Checking, Downloading, UpToDate, Offline, Failed, SwitchedOff };

// Puts the saved manifest in force and starts the check. The store runs until the scene is cleared.
void Boot();

Phase State();
bool Busy();

// A file is being downloaded that nothing can stand in for.
bool Blocking();

// Nothing need wait for the check any longer: it has ended, was released, or has taken too long.
bool Settled();
void Release();

// Of the manifest in force; 0 without one. Pictures made from content are stale when it changes.
int Version();

// One line for the player, empty when the store does not run.
std::string Status();

// "12.5" for so many mebibytes.
std::string Mb(std::int64_t bytes);

// The cache folder.
Path Dir();

// Where the download of that name lies, if it is there, whole and usable. Its digest is not
// checked.
std::optional<Path> PathOf(std::string_view name);

// The verified bytes of a download.
std::optional<std::string> TryGetDownloaded(std::string_view name);

enum class Src { None, Download, Builtin };

struct Content {
    std::string bytes;
    Src src = Src::None;
};

// The download, or else the packaged copy of the few names that have one.
Content TryGetBytes(std::string_view name);

// For a download that its reader cannot decode: deletes it, and offers it no more in this run.
void Reject(std::string_view name);

}  // namespace Korvane::ContentStore
