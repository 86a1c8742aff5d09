// Reading a glTF 2 model into the game's frame.
//
// glTF is right-handed with y up and the model's front at +z. Here the front is +y and z points
// down: a point becomes (-x, z, -y). Texture coordinates are taken as stored. Of a material only
// the name and base colour are read, since the game dresses its models itself.
#pragma once

#include "engine/assets/mesh_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct ModelFile {
    static constexpr int None = -1;

    struct Surface {
        std::string name;
        Color color = Colors::White;
    };
    struct Shape {
        std::string name;
        MeshData data;
        // For each sub-mesh an index into `surfaces`.
        std::vector<int> surfaces;
    };
    struct Node {
        std::string name;
        int parent = None;
        int shape = None;
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
    };

    // Parses a .glb file. Throws std::runtime_error, saying what is wrong with it.
    static ModelFile Parse(std::string_view file);

    std::vector<Surface> surfaces;
    std::vector<Shape> shapes;
    // Depth first, so a parent comes before its children.
    std::vector<Node> nodes;
};

}  // namespace Korvane
