// The renderer's types by name only. Meshes, materials and textures are shared, and give their
// device memory back when the last holder lets go.
#pragma once

#include <memory>

namespace Korvane {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Model;
class RenderTexture;
class Shader;
class ShaderValues;
class SpriteRenderer;
class Texture;

using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Korvane
