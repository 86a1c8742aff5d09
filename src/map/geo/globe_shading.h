// The globe's step in each frame: it loads the grids when the content store has settled, streams
// the tiles, advances the daylight, and hands the shaders all that they know of land and sun.
#pragma once

#include "core/hook.h"
#include "core/vector.h"
#include "engine/render/fwd.h"

#include <optional>

namespace Korvane::Geo {

inline bool CommonSun = true;  // the light follows day and night; off, the sun stands still
inline bool SmoothSdf = true;
inline bool ShoreLift = true;
inline bool Surf = true;
inline bool ZoneTint = true;  // the ground has the colours of its climate
inline bool RockNormOn = true;
inline bool PipelineHook = true;  // the hook as each camera begins to draw is at work

inline constexpr float FogThick = 2.75f;  // of the blanket of fog over the unexplored land

// How often the two camera hooks have run, for a diagnostics card.
inline int PreCullN = 0;
inline int PipelineN = 0;

struct Sunlight {
    Vec3 direction{0.0f};  // towards the light, with z UP
    float direct = 0;
};

// Connected by the sky. One of the two is called in every frame. The first answers with nothing
// while day and night do not run.
inline Hook<std::optional<Sunlight>()> AdvanceDaylight;
inline Hook<void()> StopDaylight;

// Connected by the wakes, which tell the shore's shader of the ships that are near.
inline Hook<void()> PublishShoreShips;

// `sdf` is the coast field, and may be null.
void Tick(const TexturePtr& sdf);

}  // namespace Korvane::Geo
