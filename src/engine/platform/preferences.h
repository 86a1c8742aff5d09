// The player's stored settings: numbers and texts by key, in one JSON file of the settings folder.
// Needs no window. Main thread only.
//
// A key that is absent, or holds another type, reads as the fallback. A damaged file is set aside
// and the game starts afresh. The engine saves changes when it loses the focus and when it stops.
#pragma once

#include <string>
#include <string_view>

namespace Korvane::Preferences {

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Delete(std::string_view key);

// Writes the changes, if there are any, all or nothing. A failure is logged and returns false.
bool Save();

}  // namespace Korvane::Preferences
