// Shows a ship of the map moving as a hull would, though the world moves her in steps: she steers
// towards her track, turns no faster than her class can, and rolls and crabs as she does.
//
// Ships are drawn larger than life, so two that the world has side by side would sail through each
// other on the screen: each stands aside from the others' hulls, and the player's flagship never
// does, so that the camera stays on her.
//
// Only what is shown changes. The object holds the shown pose from early in the late update, and
// has its owner's pose back before the next frame's updates.
#pragma once

#include "core/vector.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvane {

class ShipVisual;
class ShipWake;

class ShipSmooth final : public Component {
public:
    static inline bool Enabled = true;
    static inline bool ScaleFree = true;   // the leash is as long at every scale of the ships
    static inline bool DriftFix = true;    // the bow points along the shown track, and leads a turn
    static inline bool KeepsClear = true;  // stands aside from other hulls

    // Lengths marked L are in her lengths, or those a second; rates are per second.
    static inline float MaxErrL = 0.3f;            // how far the shown ship may trail her owner's
    static inline float SnapL = 6, SnapAbs = 150;  // a jump further than either is taken at once
    static inline float SteerLenL = 1.5f;          // the cross-track error that steers her a radian
    static inline float MaxSteerDeg = 35;
    static inline float AlongK = 2.5f;
    static inline float TurnBoost = 3;  // of her rate, at the full leash
    static inline float MaxLagDeg = 70;
    static inline float IdleSpeedL = 0.05f;
    static inline float CircleL = 2.5f;  // her turning circle, at the reference rate
    static inline float CircleFloor = 0.4f;
    // The rate of a hull missing from the table, by her length.
    static inline float RefTurnDegS = 30, RefLenM = 26, LenPow = 0.7f, OaredMul = 1.3f;
    static inline float RollPerDegS = 0.12f;  // of heel, for each degree a second of turn
    static inline float MaxTurnRollDeg = 5;
    static inline float RollRate = 2.5f;
    static inline float DriftTolDeg = 2.5f, DriftMaxFixDeg = 40;
    static inline float DriftSmooth = 10, DriftFixRate = 8;
    static inline float DriftMinSpeedL = 0.08f;
    static inline float PivotFromBowL = 0.3f;  // she turns about this share of her length aft
    static inline float DriftLeadK = 2, DriftLeadMaxDeg = 6, DriftLeadRate = 4;
    // Degrees a second, by base hull.
    static inline std::vector<std::pair<std::string, float>> TurnDegS = {
        {"fusta", 50}, {"sloop", 44},    {"galley", 42},  {"caravel", 34},
        {"fluyt", 26}, {"galleass", 24}, {"galleon", 20}, {"carrack", 18}};

    // In degrees a second.
    static float ClassRate(std::string_view cls, float hullLength);

    // None while the object shows its owner's pose.
    std::optional<Vec2> ShownPos() const;
    float TurnRoll() const { return track ? track->roll : 0; }

private:
    // Angles are degrees counter-clockwise from north.
    struct Track {
        Vec2d d;  // the shown position
        float h = 0;
        Vec2d lastP;  // the owner's
        Vec2 vel;
        Vec2 velShown;
        float omegaS = 0;  // the rate of turn
        float hFix = 0;
        float lead = 0;
        float roll = 0;
        Vec2 aside{0};  // how far she stands aside from the track, to clear the other hulls
    };

    // From stern to bow, on the track.
    struct Keel {
        Vec2 stern;
        Vec2 bow;
    };

    int UpdateOrder() const override { return -50; }
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Follow(Vec2d position, float angle, float length, float seconds);
    void Crab(float length, float seconds);
    Keel KeelOnTrack() const;
    Vec2 WayClear() const;

    Handle<ShipVisual> sv;
    Handle<ShipWake> wk;
    bool yields = true;  // false for the flagship
    std::optional<Track> track;
    bool restart = false;  // another moved her: start afresh where he put her
    int rateFor = -1;      // the build of the model that `turnBase` belongs to
    float turnBase = 0;

    bool applied = false;
    Vec3d logicPos;
    Quat logicRot;
    Vec3d wrotePos;
    Quat wroteRot;
};

}  // namespace Korvane
