// The holes that balls tear in a ship's sails in the battle film, and the slashes of chain shot:
// up to 16 ellipses a sail, in its texture's space, which the sail's shader cuts out.
#pragma once

#include "core/vector.h"
#include "engine/render/shader_values.h"
#include "engine/scene/handle.h"

#include <array>
#include <vector>

namespace Korvane {
class MeshRenderer;
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

class BattleSailHoles {
public:
    static constexpr int Max = 16;

    explicit BattleSailHoles(SceneObject& carrier);

    // A ball at `worldPoint` flying along `worldDir` (of any length). `calK` is the ball's
    // calibre factor, or 0 to size the hole by its diameter; `slashM` is half the span of chain
    // shot, else 0.
    void Trace(Vec3 worldPoint, Vec3 worldDir, float ballDiam, float calK, float slashM);
    // Over all sails.
    int Count() const;

private:
    struct Sail {
        Handle<MeshRenderer> r;
        std::vector<Vec3> v;
        std::vector<Vec2> uv;
        std::vector<uint32_t> tri;
        std::array<Vec4, Max> holes{};
        int n = 0;
        float size = 5;  // its largest world dimension
    };

    void Scan();
    static void Add(Sail& s, Vec2 uv, float ru, float rv);
    void Push(Sail& s);

    Handle<SceneObject> carrier;
    std::vector<Sail> sails;
    bool scanned = false;
};

}  // namespace Korvane::Battle::Director
