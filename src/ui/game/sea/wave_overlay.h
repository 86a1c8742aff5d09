// The world map's wash of colour over the seas that run high in this season, and its legend.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"
#include "geo/wave_zones.h"

namespace Korvane::GameUI {

inline bool WaveOverlay = true;  // it is offered at all

bool WavesShown();
void ShowWaves(bool shown);

// Null while it is not shown, and for a month whose file is missing or damaged.
const TexturePtr& WaveTexture();

// The wash that the map lays over a cell of the class: clear over low seas.
Color WaveWash(WaveClass waves);

// Its swatches show each wash over open sea, as the map shows it.
void DrawWaveLegend(const Rect& box);

}  // namespace Korvane::GameUI
