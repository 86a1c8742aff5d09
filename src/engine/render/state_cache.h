// Sets a RenderState on the device, touching only what differs from the last one.
#pragma once

#include "engine/render/render_state.h"

#include <optional>

namespace Korvane {

class StateCache {
public:
    // A mirrored model's front faces run the other way round.
    void Apply(const RenderState& state, bool mirrored);

private:
    std::optional<RenderState> current_;
    std::optional<bool> mirrored_;
};

}  // namespace Korvane
