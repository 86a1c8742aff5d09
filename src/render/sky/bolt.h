// A bolt of lightning: a jagged channel from the cloud down, with one branch.
#pragma once

#include "render/sky/lamp.h"

#include <vector>

namespace Korvane::Thunder {

// Its points are relative to the sea below where it strikes.
class Bolt {
public:
    // The hash decides its shape. Heights are above the sea.
    Bolt(std::uint32_t hash, float cloudHeight, float strikeHeight);

    // `size` scales its thickness.
    void Draw(NightLights::GlowBatch& glows, Vec3 anchor, float size, float brightness) const;

private:
    std::vector<Vec3> channel;
    std::vector<Vec3> branch;
};

}  // namespace Korvane::Thunder
