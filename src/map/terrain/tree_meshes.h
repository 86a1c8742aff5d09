// The forests' four kinds of tree, each in a full form and a plain one for the distance.
#pragma once

#include "engine/render/fwd.h"

namespace Korvane {

enum class TreeKind { Broad, Conifer, Palm, Acacia };
inline constexpr int TreeKindCount = 4;

enum class TreeDetail { Full, Low };

// Its foot is at the origin, and it is up to four units tall.
MeshPtr MakeTreeMesh(TreeKind kind, TreeDetail detail);

}  // namespace Korvane
