// The fog of war: the grey cloud over what the player has not seen. Online the server keeps it and
// sends it whole; offline it clears round the fleet and is kept in the preferences.
#pragma once

#include "core/hook.h"
#include "core/rect.h"
#include "engine/render/fwd.h"

#include <string>
#include <string_view>

namespace Korvane::Fog {

// Whose fog is kept offline.
inline Hook<std::string()> AccountId;

bool Seen(Vec2 point);

// The start screens show the sea clear of the player's fog, and leave what he has seen alone.
// Call it in every frame of such a screen, and once with false after it.
void Suspend(bool suspended);

// Call it in every frame with the fleet's position and how far it sees.
void Tick(Vec2 position, float radius);
// The server's copy. A damaged one is logged and changes nothing.
void ApplyRemote(std::string_view payload);
// Forgets all that was seen.
void Reset();
// Back to before the first Tick: no fog is drawn, and the next one reads the preferences.
void Unload();

// A texel to a cell of FogGrid, opaque where unseen; null before the first Tick.
const TexturePtr& Tex();
void DrawOver(const Rect& screen, const Rect& uv);

// A replay shows the fog of its clip, and gives the live one back at its end.
std::string SnapshotB64();
bool Locked();
void LpBegin(std::string_view snapshot);
void LpStep(Vec2 position, float radius);
void LpEnd();

}  // namespace Korvane::Fog
