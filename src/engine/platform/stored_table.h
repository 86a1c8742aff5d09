// Values by key in one JSON file of the settings folder, read on first use and again when the
// profile changes. Private to the platform module.
#pragma once

#include "core/files.h"
#include "core/json.h"

#include <string>
#include <string_view>

namespace Korvane {

class StoredTable {
public:
    StoredTable(std::string fileName, FileAccess access)
        : fileName_(std::move(fileName)), access_(access) {}

    // Null when there is none.
    const Json* Find(std::string_view key);
    void Set(std::string_view key, Json value);
    void Erase(std::string_view key);

    // Writes the changes, if there are any. A failure is logged.
    bool Save();

private:
    void FollowProfile();
    void Load();

    std::string fileName_;
    FileAccess access_;
    Path profile_;
    Path file_;  // empty before the first use
    Json values_;
    bool changed_ = false;
};

}  // namespace Korvane
