// The scene's own store of objects. It frees what was destroyed, at a moment when no game code is
// running.
#pragma once

#include <vector>

namespace Korvane {

class SceneObject;

class SceneGraph {
public:
    static SceneGraph& Get();

    // The top-level objects. Each owns its children.
    std::vector<SceneObject*>& Roots() { return roots_; }

    void NoteDoomed() { anyDoomed_ = true; }
    void RemoveDoomed();

private:
    struct Remains;

    static void Collect(std::vector<SceneObject*>& objects, Remains& remains);

    std::vector<SceneObject*> roots_;
    bool anyDoomed_ = false;
};

}  // namespace Korvane
