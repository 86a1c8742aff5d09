// Brings the values of a profile or preset within what the views can work with.
#pragma once

namespace Korvane {

struct UiPreset;
struct VisualProfile;

// A value that is out of range is clamped, or where that would make no sense, left as it was in
// `previous`, the profile in force.
void Limit(VisualProfile& profile, const VisualProfile& previous);
void Limit(UiPreset& preset);

}  // namespace Korvane
