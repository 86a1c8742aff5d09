// The colours that the mock-up's pages name by their use, and the mark of a toggle.
#pragma once

#include "core/color.h"

#include <string>

namespace Korvane::UiProto::Colours {

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Heading{1, 0.9f, 0.6f, 1};
inline constexpr Color Status{0.7f, 0.9f, 1, 1};
inline constexpr Color Money{1, 0.9f, 0.4f, 1};
inline constexpr Color BlueCard{0.14f, 0.22f, 0.34f, 0.97f};
inline constexpr Color GreenBar{0.35f, 0.75f, 0.45f, 1};
inline constexpr Color Selected{0.2f, 0.5f, 0.3f, 1};
inline constexpr Color Unselected{0.16f, 0.22f, 0.32f, 1};
inline constexpr Color Alert{0.85f, 0.15f, 0.15f, 1};   // badges, and a ship short of food
inline constexpr Color Progress{0.35f, 0.7f, 0.9f, 1};  // of a caravan's way
inline constexpr Color Sell{0.55f, 0.22f, 0.18f, 1};
inline constexpr Color Confirm{0.2f, 0.5f, 0.3f, 1};

constexpr Color Faint(float alpha) {
    return White.WithAlpha(alpha);
}

// Leads a toggle's caption.
inline std::string Checked(bool on) {
    return on ? "[x] " : "[ ] ";
}

}  // namespace Korvane::UiProto::Colours
