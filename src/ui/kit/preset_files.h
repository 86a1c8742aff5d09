// The two packaged files of visual profiles and interface presets. Each is read when it is first
// needed; one that is missing or broken is logged once, and the built-in defaults serve.
#pragma once

#include "ui/kit/ui_preset.h"
#include "ui/kit/visual_profile.h"

#include <string_view>

namespace Korvane::GameSettings {

inline constexpr std::string_view VisualFileName = "visual_settings";
inline constexpr std::string_view UiFileName = "ui_settings";
inline constexpr std::string_view DefaultUiName = "gameplay";

// "mobile" on a phone or tablet, else "ultra".
std::string_view DefaultVisualName();

// By name in any case, as the file has it: values are brought within their limits when they are
// applied. An empty name is the default; an unknown one gives the built-in "mobile" or "gameplay".
VisualProfile GetVisual(std::string_view profile);
UiPreset GetUi(std::string_view preset);

// Has both files read again.
void Reload();

}  // namespace Korvane::GameSettings
