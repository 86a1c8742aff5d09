/*
 * Turns a binary glTF file into surfaces, shapes and a flat list of nodes that refer to each other
 * by index. tiny_gltf parses the container; Entry and Elements then check the file's indices and
 * ranges before data is read, and Require throws when a check fails. Positions, normals and poses
 * pass through ToGameFrame on the way. That change is a mirror, so the winding of triangles, the
 * rotations and the scales have to be changed along with it.
 */
#include "engine/assets/model_file.h"

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace Korvane {
namespace {

// Bounds the recursion of ReadNodes, which a node that is its own ancestor would otherwise never
// end.
constexpr int DeepestNesting = 64;

void Require(bool condition, const char* complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

// The reference points into `list`, which must outlive it. Negative indices are refused too.
template <class T>
const T& Entry(const std::vector<T>& list, int index) {
    Require(index >= 0 && static_cast<size_t>(index) < list.size(), "an index is out of range");
    return list[index];
}

// (1, 2, 3) becomes (-1, 3, -2).
Vec3 ToGameFrame(Vec3 vector) {
    return {-vector.x, vector.z, -vector.y};
}

// The change of frame is a mirror, which also reverses the sense of a rotation.
Quat ToGameFrame(Quat rotation) {
    // A quarter turn about +y, for instance, has its axis taken to -z and then negated, which
    // makes it a quarter turn about +z. It takes +y to -x, just as the original takes +z to +x.
    return Quat(rotation.w, -ToGameFrame(Vec3(rotation.x, rotation.y, rotation.z)));
}

// The elements of an accessor, checked against the buffer that holds them.
class Elements {
public:
    // Keeps a reference and a pointer into `file`, so the model must outlive it.
    Elements(const tinygltf::Model& file, int index) : accessor_(Entry(file.accessors, index)) {
        Require(!accessor_.sparse.isSparse, "sparse accessors are not supported");
        const tinygltf::BufferView& view = Entry(file.bufferViews, accessor_.bufferView);
        const std::vector<unsigned char>& buffer = Entry(file.buffers, view.buffer).data;
        // tiny_gltf reports a bad stride as a negative number, so it is tested before it becomes
        // unsigned.
        const int stride = accessor_.ByteStride(view);
        Require(stride > 0, "an accessor has no valid stride");
        stride_ = stride;
        componentSize_ = tinygltf::GetComponentSizeInBytes(accessor_.componentType);
        components_ = tinygltf::GetNumComponentsInType(accessor_.type);
        // Bounds each number by itself first, as the sum of two huge offsets could wrap round to a
        // small one and pass the test below.
        Require(std::max({view.byteOffset, accessor_.byteOffset, Count()}) <= buffer.size(),
                "an accessor lies outside its buffer");
        const size_t start = view.byteOffset + accessor_.byteOffset;
        // The last element needs only its own bytes, not a full stride: three of 12 bytes at a
        // stride of 16 take 2 * 16 + 12 = 44. An empty accessor is refused first, because its
        // count less one would wrap.
        Require(Count() > 0 &&
                    start + (Count() - 1) * stride_ + componentSize_ * components_ <= buffer.size(),
                "an accessor runs past its buffer");
        data_ = buffer.data() + start;
    }

    size_t Count() const { return accessor_.count; }

    uint32_t Integer(size_t element, size_t component = 0) const {
        Require(componentSize_ <= sizeof(uint32_t), "a component is too wide");
        uint32_t value = 0;
        // Copied, since the data may not be aligned. Narrow components fill the low bytes on a
        // little-endian machine, and the rest stay zero.
        std::memcpy(&value, data_ + element * stride_ + component * componentSize_, componentSize_);
        return value;
    }

    // Components that the file lacks keep the value they have in `vector`.
    Vec4 Vector(size_t element, Vec4 vector = Vec4(0)) const {
        // A matrix accessor has more than four components; the rest are ignored.
        for (size_t i = 0; i < std::min<size_t>(components_, 4); ++i) {
            vector[static_cast<int>(i)] = ToFloat(Integer(element, i));
        }
        return vector;
    }

private:
    // Whole numbers are read as fractions of their type's largest value, so a byte of 255 gives 1
    // and one of 51 gives 0.2.
    float ToFloat(uint32_t bits) const {
        switch (accessor_.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return glm::uintBitsToFloat(bits);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return bits / float{UINT8_MAX};
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return bits / float{UINT16_MAX};
            default: throw std::runtime_error("an attribute's number type is not supported");
        }
    }

    const tinygltf::Accessor& accessor_;
    const unsigned char* data_ = nullptr;
    // In bytes, from one element to the next. It exceeds the element's own size when attributes
    // are interleaved.
    size_t stride_ = 0;
    size_t componentSize_ = 0;
    size_t components_ = 0;
};

// The element type is whatever `convert` returns. An attribute that the file lacks gives an empty
// vector, which MeshData takes as a missing stream.
template <class Convert>
auto ReadAttribute(const tinygltf::Model& file, const tinygltf::Primitive& primitive,
                   const char* name, Convert convert) {
    std::vector<decltype(convert(Vec4()))> values;
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return values;
    const Elements elements(file, found->second);
    // A colour stored without alpha becomes opaque.
    const Vec4 fallback(0, 0, 0, std::string_view(name).starts_with("COLOR") ? 1 : 0);
    values.reserve(elements.Count());
    for (size_t i = 0; i < elements.Count(); ++i) {
        values.push_back(convert(elements.Vector(i, fallback)));
    }
    return values;
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& file, int accessor, size_t vertexCount) {
    std::vector<uint32_t> indices;
    // Without indices, each three vertices in turn make a triangle.
    if (accessor == ModelFile::None) {
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0u);
    } else {
        const Elements elements(file, accessor);
        for (size_t i = 0; i < elements.Count(); ++i)
            indices.push_back(elements.Integer(i));
    }
    // The swap below reaches two past `i`, so it relies on whole triangles.
    Require(indices.size() % 3 == 0, "a triangle is incomplete");
    // The mirror would turn the faces inside out.
    for (size_t i = 0; i < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    return indices;
}

MeshData ReadPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& primitive) {
    Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangles are supported");
    const auto asVector = [](Vec4 value) { return ToGameFrame(Vec3(value)); };
    const auto asColor = [](Vec4 value) { return Color{value.x, value.y, value.z, value.w}; };
    // Texture coordinates do not lie in space, so the change of frame leaves them alone.
    const auto asStored = [](Vec4 value) { return value; };
    MeshData data;
    data.positions = ReadAttribute(file, primitive, "POSITION", asVector);
    data.normals = ReadAttribute(file, primitive, "NORMAL", asVector);
    data.colors = ReadAttribute(file, primitive, "COLOR_0", asColor);
    data.uv0 = ReadAttribute(file, primitive, "TEXCOORD_0", asStored);
    data.uv1 = ReadAttribute(file, primitive, "TEXCOORD_1", asStored);
    data.indices = ReadIndices(file, primitive.indices, data.positions.size());
    // Append adds these indices without checking them, so they must be in range by now.
    Require(data.Valid(), "a mesh's indices and attributes do not agree");
    return data;
}

// One mesh becomes one shape with a sub-mesh for each primitive. `surfaces` and `subMeshes` grow
// together, so the same position in both belongs to the same primitive.
ModelFile::Shape ReadShape(const tinygltf::Model& file, const tinygltf::Mesh& mesh) {
    // One past the file's materials, where Parse puts the extra surface.
    const int plainSurface = static_cast<int>(file.materials.size());
    ModelFile::Shape shape;
    shape.name = mesh.name;
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        const MeshData part = ReadPrimitive(file, primitive);
        // Must come before Append, while the size of `indices` is still where this part will
        // begin.
        shape.data.subMeshes.push_back({static_cast<uint32_t>(shape.data.indices.size()),
                                        static_cast<uint32_t>(part.indices.size())});
        shape.data.Append(part, Mat4(1));
        const bool dressed = primitive.material >= 0 && primitive.material < plainSurface;
        shape.surfaces.push_back(dressed ? primitive.material : plainSurface);
    }
    return shape;
}

ModelFile::Surface ReadSurface(const tinygltf::Material& material) {
    ModelFile::Surface surface;
    surface.name = material.name;
    const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4) {
        const Vec4 color(glm::make_vec4(factor.data()));
        surface.color = Color{color.x, color.y, color.z, color.w};
    }
    return surface;
}

// A node gives its pose as a matrix or as separate parts. A part that is present replaces what the
// matrix gave, and one that is absent keeps the node's default.
void ReadPose(const tinygltf::Node& source, ModelFile::Node& node) {
    if (source.matrix.size() == 16) {
        const Mat4 matrix(glm::make_mat4(source.matrix.data()));
        Mat3 axes(matrix);
        node.position = Vec3(matrix[3]);
        node.scale = Vec3(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
        // A quaternion cannot hold a mirror, so it goes into the sign of the x scale. This has to
        // precede the division, which then leaves a pure rotation in `axes`.
        if (glm::determinant(axes) < 0) node.scale.x *= -1;
        for (int axis = 0; axis < 3; ++axis)
            axes[axis] /= node.scale[axis];
        node.rotation = glm::quat_cast(axes);
    }
    if (source.translation.size() == 3) node.position = glm::make_vec3(source.translation.data());
    if (source.scale.size() == 3) node.scale = glm::make_vec3(source.scale.data());
    if (source.rotation.size() == 4) {
        const Vec4 stored(glm::make_vec4(source.rotation.data()));
        // The file stores w last, and the constructor takes it first.
        node.rotation = Quat(stored.w, Vec3(stored));
    }
    node.position = ToGameFrame(node.position);
    node.rotation = ToGameFrame(node.rotation);
    // The frame exchanges the y and z axes. Their signs do not matter to a scale, so (1, 2, 3)
    // becomes (1, 3, 2).
    std::swap(node.scale.y, node.scale.z);
}

// Goes depth first and adds a node before its children, so a parent's index is always lower than
// theirs.
void ReadNodes(const tinygltf::Model& file, const std::vector<int>& indices, int parent, int depth,
               std::vector<ModelFile::Node>& nodes) {
    for (const int index : indices) {
        // The depth stops a cycle. The count stops nodes that are listed under several parents
        // from being added again and again.
        Require(depth < DeepestNesting && nodes.size() < file.nodes.size(),
                "the nodes do not form a tree");
        const tinygltf::Node& source = Entry(file.nodes, index);
        // Called only for its check, so that `shape` is a valid index when it is set.
        if (source.mesh != ModelFile::None) Entry(file.meshes, source.mesh);
        ModelFile::Node node{.name = source.name, .parent = parent, .shape = source.mesh};
        ReadPose(source, node);
        nodes.push_back(std::move(node));
        // The parent is passed as an index because the vector may move its nodes as it grows.
        ReadNodes(file, source.children, static_cast<int>(nodes.size()) - 1, depth + 1, nodes);
    }
}

tinygltf::Model ParseContainer(std::string_view bytes) {
    tinygltf::TinyGLTF parser;
    // Reports success without decoding, so that embedded images cost no time and cannot make the
    // parse fail.
    const auto skipImage = [](tinygltf::Image*, int, std::string*, std::string*, int, int,
                              const unsigned char*, int, void*) { return true; };
    parser.SetImageLoader(skipImage, nullptr);
    tinygltf::Model file;
    std::string error;
    std::string warning;
    if (!parser.LoadBinaryFromMemory(&file, &error, &warning,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()))) {
        // Keeps the first line of the message, or all of it when there is no line break.
        throw std::runtime_error(error.substr(0, error.find('\n')));
    }
    return file;
}

}  // namespace

ModelFile ModelFile::Parse(std::string_view bytes) {
    const tinygltf::Model file = ParseContainer(bytes);
    ModelFile model;
    for (const auto& material : file.materials)
        model.surfaces.push_back(ReadSurface(material));
    // The last surface is for primitives that name no material.
    model.surfaces.emplace_back();
    // One shape for each mesh in the file's order, so that a node's mesh index also serves as its
    // shape index.
    for (const auto& mesh : file.meshes)
        model.shapes.push_back(ReadShape(file, mesh));
    // A file that names no default scene has a negative number here and gets its first scene; one
    // without scenes is refused.
    const tinygltf::Scene& scene = Entry(file.scenes, std::max(file.defaultScene, 0));
    ReadNodes(file, scene.nodes, None, 0, model.nodes);
    return model;
}

}  // namespace Korvane
