// One ship's model in the scene, painted and ready to draw.
//
// Every part is an object with a renderer of its own, but as a rule those are hidden and a few
// merged meshes are drawn instead: fewer still when the ship is small on the screen, and none while
// she is out of the picture. Whoever wants to move, hide or hole single parts asks for
// `Detail::Parts`.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "render/ships/ship_batches.h"
#include "render/ships/ship_flags.h"

#include <functional>

namespace Korvane {

class ShipRig;

struct Livery {
    const Ship* record = nullptr;
    Color flag;
    std::string_view nation;
    std::optional<Color> sail;  // over the record's paint, though not over its skin
};

class ShipBody {
public:
    enum class Detail { Unseen, Speck, Distant, Near, Parts };
    // For a hull that is so many pixels long.
    static Detail DetailAt(float pixels);

    // The objects belong to `parent`.
    ShipBody(SceneObject& parent, const ShipModel& shipModel, const Livery& livery);

    void SetDetail(Detail wanted);
    // Draws her merged meshes at their coarsest levels whose error spans at most a pixel, where a
    // metre of the model spans `pixelsPerMetre` at her nearest to the camera.
    void ChooseLevel(float pixelsPerMetre);
    Detail GetDetail() const { return detail; }

    void PoseSails(const ShipRig& rig, float alpha);
    // `stroke` is in radians, and `amount` from 0, at rest, to 1.
    void PoseOars(float stroke, float amount);
    // Eases each mast and sail towards the alpha that is wanted for its box in the world.
    void FadeParts(const std::function<float(const Bounds&)>& alphaOf, float step);
    void ShowCap(bool shown);
    // Draws nothing for this frame, but readies the forms of her shaders that a battle calls for
    // later, torn and holed sails and oars at work, so that the frame that first shows one does
    // not stop to make it.
    void PrimeShaders() const;
    // Tints what lies below the model's height `level`, fully at 1 / `perMetre` below it.
    void TintUnderwater(float level, float perMetre);

    const ShipModel& model;
    SceneObject& root;
    ShipFlags flags;

private:
    struct Part {
        Handle<MeshRenderer> renderer;  // a film may destroy it
        MaterialPtr opaque;
        float fa = 1;  // its alpha near the camera
    };

    void PaintParts(const Livery& livery);
    void PaintSails(const Livery& livery);
    void AddBatches();
    MeshRenderer& AddRenderer(const char* name, MeshPtr mesh, MaterialPtr material);

    std::vector<Part> parts;
    std::vector<MeshRenderer*> nearBatches;
    MeshRenderer* distantBatch = nullptr;
    MeshRenderer* rigBatch = nullptr;
    MeshRenderer* oarBatch = nullptr;
    MeshRenderer* flagRenderer = nullptr;
    MeshRenderer* capR = nullptr;
    ShaderValues common;  // what all of them are told
    ShaderValues canvas;  // and the sails
    MaterialPtr sailMaterial;
    Detail detail = Detail::Parts;
    Vec2 tintSent{NotSet, -1};  // level and strength; none yet
};

}  // namespace Korvane
