// The phone's shared collections of files, downloads and pictures, which its file manager and
// gallery show, reached through the platform's bridge to the system. Where there is no bridge, as
// on a desktop, the API level cannot be read and nothing can be inserted.
#pragma once

#include <string>
#include <string_view>

namespace Korvane::MediaStore {

enum class Collection { Files = 0, Downloads = 1, Images = 2 };

// The system's API level. Throws std::runtime_error when it cannot be read.
int ApiLevel();

// The app's package identifier, which names its own media folder. Throws as ApiLevel does.
std::string PackageId();

// Adds one item of `mime` named `fileName` under `relPath` of the collection, and writes `bytes`
// into it. Throws std::runtime_error, with what failed, after taking back a half-made item.
void Insert(std::string_view bytes, std::string_view fileName, std::string_view relPath,
            Collection collection, std::string_view mime);

}  // namespace Korvane::MediaStore
