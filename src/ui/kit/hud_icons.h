// The HUD's small filled icons, and the mark of a price's trend.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"

namespace Korvane::HudStyle {

enum IconKind { IconMap, IconFilter, IconChat, IconTri, IconWind, IconWave, IconKindCount };

// White, to be tinted.
const TexturePtr& IconTex(IconKind kind);
void DrawIcon(const Rect& area, IconKind kind, const Color& color);

// A triangle that points up for a positive direction and down for a negative one, else a bar.
void Trend(const Rect& area, int direction, const Color& color);

}  // namespace Korvane::HudStyle
