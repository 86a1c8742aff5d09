// The guns of one ship as they move: lids swing, guns run out and recoil, and all of them train on
// one point. However many there are they are one mesh, which is made again only while they move.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "render/ships/gun_meshes.h"
#include "render/ships/ship_batches.h"

#include <optional>
#include <span>
#include <string>

namespace Korvane {

namespace ShipGuns {

inline bool AimOn = true;
inline float LidOpenDeg = 80;
inline float LidSpeedDegS = 160;
inline float KickBackK = 0.3f;  // of the barrel's length
inline float KickOutS = 0.07f;
inline float KickBackS = 1.1f;
inline float AimYawDegS = 14;
inline float AimPitchDegS = 6;
inline float AimOutDeg = 20;  // a target this far beyond the arc is still followed
inline float DefaultHalfArcDeg = 40;

// The angle at which that gun throws a ball `dh` metres out and `dz` up.
float ElevationRad(std::string_view gunId, float dh, float dz);
// The launch angle that brings a ball back to its own height `dh` metres out.
double Elev0(double v0, double dragC, double dh);

}  // namespace ShipGuns

// An armed place. Its objects look along their z, with y up; angles are degrees.
struct GunMount {
    std::string gun;
    float len = 1;
    Vec3 muzzle;  // in the tube's frame
    float geoYaw = 40;
    float maxUp = 10;
    float maxDown = 6;

    // Each is a child of the one before.
    SceneObject* root = nullptr;
    SceneObject* yaw = nullptr;
    SceneObject* barrel = nullptr;  // recoils
    SceneObject* pitch = nullptr;
    SceneObject* tube = nullptr;
    SceneObject* lid = nullptr;  // null on deck
};

class ShipGunsState final : public Component {
public:
    enum class Look { Hidden, Coarse, Fine };

    explicit ShipGunsState(const ShipPalette& colors) : palette(colors) {}

    // For the builder: the next mount, a shape to draw at an object's pose, and the end.
    void Add(GunMount mount);
    void Show(SceneObject& object, const ShipGuns::GunShape& shape);
    void Finish();

    void SetLook(Look wanted);
    void BatchTick() { Update(); }

    // An index that names no mount does nothing, or gives nothing.
    int MountCount() const { return Count(mounts); }
    SceneObject* MountTransform(int index) const;
    // In the world.
    std::optional<Ray> Muzzle(int index) const;
    void Kick(int index, float strength);

    // Closed, the guns run in and take no aim.
    void SetOpen(bool open);
    // How far each may train to either side; negative for the usual arc.
    void SetArcs(std::span<const float> halfArcs);
    void AimAll(std::optional<Vec3> worldPoint, Vec3 worldUp = SkyDirection);

private:
    struct Rt : GunMount {
        float amp = 0;  // of the recoil
        float t = 9;    // seconds since it began
        float lidCur = ShipGuns::LidOpenDeg;
        float outCur = 1;  // 0 run in, 1 run out
        float arc = -1;
        Vec2 lay{0};  // traverse and elevation
    };
    struct Piece {
        Handle<SceneObject> object;
        const ShipGuns::GunShape* shape;
    };

    void Update() override;
    bool Work(Rt& mount, float seconds) const;
    void Pose(const Rt& mount) const;
    Vec2 WantLay(const Rt& mount) const;
    void Merge();

    ShipPalette palette;
    std::vector<Rt> mounts;
    std::vector<Piece> pieces;
    MeshRenderer* renderer = nullptr;
    Look look = Look::Fine;
    bool peace = false;
    std::optional<Vec3> aimPt;
    Vec3 aimUp{0, 1, 0};
};

}  // namespace Korvane
