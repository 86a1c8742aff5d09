/*
 * Packs a finished ship into one binary glTF file, returned as a string. ModelGlb lays down a
 * single buffer, a scene, a root node and the materials, then hangs a node with its own mesh under
 * the root for each part. AddPrimitive splits the vertices of a part into separate arrays, and
 * AddAccessor appends each array to the shared buffer and records where it lies. Everything refers
 * to everything else by index, so the order in which things are added matters.
 */
#include "bake/ships/files.h"
#include "core/bytes.h"
#include "core/format.h"

#include <tiny_gltf.h>

#include <sstream>

namespace Korvane::Shipwright {
namespace {

// Only for other programs that open the file: the game colours each role itself.
constexpr double RoleColors[][3] = {{0.06, 0.02, 0.01}, {0.22, 0.08, 0.02}, {0.52, 0.33, 0.13},
                                    {0.70, 0.46, 0.05}, {0.09, 0.04, 0.01}, {0.87, 0.81, 0.65},
                                    {0.70, 0.01, 0.01}};

// Here x is starboard, y ahead and z up; glTF has y up and z ahead. Negating x makes this a pure
// rotation, so triangles keep their winding and normals need no other treatment.
Vec3 ToGltf(Vec3 point) {
    return {-point.x, point.z, point.y};
}

template <class Element>
int AddAccessor(tinygltf::Model& model, const std::vector<Element>& elements, int type) {
    // An integral Element is taken for 32-bit unsigned indices, anything else for packed floats;
    // other element types would be mislabelled. Buffer 0 must already exist.
    constexpr bool indices = std::is_integral_v<Element>;
    std::vector<unsigned char>& data = model.buffers[0].data;
    const std::string_view bytes = AsBytes(elements);

    tinygltf::BufferView& view = model.bufferViews.emplace_back();
    view.buffer = 0;
    // Read before the bytes go in, while the size is still the start of this array. With four-byte
    // components throughout, it stays a multiple of four, as glTF requires.
    view.byteOffset = data.size();
    view.byteLength = bytes.size();
    view.target = indices ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : TINYGLTF_TARGET_ARRAY_BUFFER;
    data.insert(data.end(), bytes.begin(), bytes.end());

    tinygltf::Accessor& accessor = model.accessors.emplace_back();
    accessor.bufferView = Count(model.bufferViews) - 1;
    accessor.componentType =
        indices ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT : TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.count = elements.size();
    accessor.type = type;
    return Count(model.accessors) - 1;
}

tinygltf::Primitive AddPrimitive(tinygltf::Model& model, const Part& part) {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    for (const Vertex& vertex : part.surface.vertices) {
        positions.push_back(ToGltf(vertex.position));
        normals.push_back(ToGltf(vertex.normal));
        uvs.push_back(vertex.uv);
    }
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    // The role serves as the material index, so AddMaterials must keep the order of Role.
    primitive.material = static_cast<int>(part.role);
    primitive.attributes["POSITION"] = AddAccessor(model, positions, TINYGLTF_TYPE_VEC3);
    const auto [low, high] = part.surface.Measure();
    // glTF demands bounds for positions. Negating x swaps its ends: -4 to 3 becomes -3 to 4. This
    // must come before the next AddAccessor, while back() is still the positions.
    model.accessors.back().minValues = {-high.x, low.z, low.y};
    model.accessors.back().maxValues = {-low.x, high.z, high.y};
    primitive.attributes["NORMAL"] = AddAccessor(model, normals, TINYGLTF_TYPE_VEC3);
    primitive.attributes["TEXCOORD_0"] = AddAccessor(model, uvs, TINYGLTF_TYPE_VEC2);
    primitive.indices = AddAccessor(model, part.surface.indices, TINYGLTF_TYPE_SCALAR);
    return primitive;
}

void AddMaterials(tinygltf::Model& model) {
    for (int role = 0; role < Count(RoleNames); ++role) {
        tinygltf::Material& material = model.materials.emplace_back();
        // RoleColors is indexed alongside RoleNames and needs an entry for each name.
        const auto& [red, green, blue] = RoleColors[role];
        material.name = RoleNames[role];
        material.doubleSided = true;
        material.pbrMetallicRoughness.baseColorFactor = {red, green, blue, 1};
        material.pbrMetallicRoughness.metallicFactor = 0;
    }
}

}  // namespace

std::string NodeName(const Design& design, const Part& part) {
    // A tail of "__hull" or "__deck" makes the game count the part as hull or as deck.
    const bool tailed = part.name.starts_with("hull_") || part.name.ends_with("deck") ||
                        part.name == "forecastle" || part.name == "stern_cap" ||
                        part.name == "wales" || part.name == "rails";
    // The tail goes by part name, so a part that is renamed or added has to be checked against the
    // list above. The untailed pattern ignores the last argument.
    return Format(tailed ? "ship_{0}_{1}__{2}" : "ship_{0}_{1}", design.model, part.name,
                  RoleNames[static_cast<int>(part.role)]);
}

std::string ModelGlb(const Ship& ship) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "ellowmere-bake";
    model.buffers.resize(1);
    model.scenes.emplace_back().nodes = {0};
    model.defaultScene = 0;
    model.nodes.emplace_back().name = "ship_" + ship.design.model;
    AddMaterials(model);

    for (const Part& part : ship.parts) {
        // The count is taken before the node is added and so is its index; the first part gets 1,
        // after the root. The root is looked up afresh each time because growing the vector may
        // move it.
        model.nodes[0].children.push_back(Count(model.nodes));
        tinygltf::Node& node = model.nodes.emplace_back();
        node.name = NodeName(ship.design, part);
        node.mesh = Count(model.meshes);
        tinygltf::Mesh& mesh = model.meshes.emplace_back();
        mesh.name = node.name;
        mesh.primitives.push_back(AddPrimitive(model, part));
    }

    std::ostringstream file;
    // The flags ask for no pretty printing and for the binary form.
    if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, file, false, true)) {
        throw std::runtime_error("Cannot write the model of " + ship.design.model);
    }
    return std::move(file).str();
}

}  // namespace Korvane::Shipwright
