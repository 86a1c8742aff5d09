// The world map's wash of colour over the seas that run high in this season, and its legend.
#pragma once

#include "core/rect.h"
#include "engine/render/fwd.h"

namespace Korvane::GameUI {

inline bool WaveOverlay = true;  // it is offered at all

bool WavesShown();
void ShowWaves(bool shown);

// Null while it is not shown, and for a month whose file is missing or damaged.
const TexturePtr& WaveTexture();

void DrawWaveLegend(const Rect& box);

}  // namespace Korvane::GameUI
