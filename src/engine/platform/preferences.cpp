/*
 * Gives typed access to one table of settings, which is built on the first call and lives until
 * the process ends. The getters check the stored type before converting; changes stay in memory
 * until Save writes them.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/stored_table.h"

namespace Korvane::Preferences {
namespace {

StoredTable& Table() {
    static StoredTable table("preferences.json", FileAccess::Everyone);
    return table;
}

}  // namespace

// True for a value of any type, so a getter may still return its fallback for this key.
bool Has(std::string_view key) {
    return Table().Find(key) != nullptr;
}

// Stricter than GetFloat: a 2.0 from the file is no integer and reads as the fallback, while
// GetFloat accepts a stored 2.
int GetInt(std::string_view key, int fallback) {
    const Json* value = Table().Find(key);
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json* value = Table().Find(key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Json* value = Table().Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Table().Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Table().Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Table().Set(key, value);
}

void Delete(std::string_view key) {
    Table().Erase(key);
}

bool Save() {
    return Table().Save();
}

}  // namespace Korvane::Preferences
