// Brings the values of a profile or preset within what the views can work with.
#pragma once

namespace Korvane {

struct UiPreset;
struct VisualProfile;

// A value that is out of range is clamped, or where that would make no sense, set to its default.
void Limit(VisualProfile& profile);
void Limit(UiPreset& preset);

}  // namespace Korvane
