// The colours and the pattern that a port's windows take from its culture and the building.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"

#include <string_view>

namespace Korvane::HudStyle {

enum class Group { Southern, Northern, Eastern, FarEastern };

struct PortTheme {
    Group culture = Group::Southern;
    Color back;
    Color rim;
    Color band;
    Color title;
};

// Names are exact and in lower case; an unknown one is Southern.
Group CultureGroup(std::string_view culture);
// "market", "tavern", "coffee", "yard", "pier" and "palace" tint the culture's colours.
PortTheme ThemeFor(std::string_view culture, std::string_view building);

// White, and repeating.
const TexturePtr& Pattern(Group group);

// The backdrop ends in a patterned frieze along the bottom of `full`, which content must leave
// clear.
void ThemedBackdrop(const Rect& full, const PortTheme& theme, float alpha);
float FriezeHeight(const Rect& full);
void ThemedHeader(const Rect& bar, const PortTheme& theme);

}  // namespace Korvane::HudStyle
