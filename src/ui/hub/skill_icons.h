// The round emblem of each of the sixteen skills, painted in code.
#pragma once

#include "engine/assets/image.h"
#include "engine/render/fwd.h"

namespace Korvane::Hub {

// At most one is painted in a frame, so the first few calls may give none.
TexturePtr SkillIcon(int skill);
Image SkillEmblem(int skill);

}  // namespace Korvane::Hub
