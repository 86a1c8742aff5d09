// The player's side of the wardrobe: what he owns, and the look last worn on this device, which is
// kept in the preferences so that it can be shown before the server has answered. Main thread only.
#pragma once

#include "model/avatar_catalog.h"
#include "model/avatar_state.h"

#include <optional>
#include <string_view>

namespace Korvane::AvatarCatalog {

constexpr std::string_view PrefKey = "kor_avatar_v1";

// Empty at each start, until the server sends its list.
inline OwnedKeys Owned;
// Rises with every `Equip`, so that a view knows when to dress its figure again.
inline int Version = 0;

// None until a look has been worn.
const std::optional<AvatarState>& Equipped();
// With `save` the look is also remembered for the next start.
void Equip(std::optional<AvatarState> look, bool save);
void ClearEquipped();

}  // namespace Korvane::AvatarCatalog
