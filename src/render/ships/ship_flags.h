// The flags that stream in the apparent wind: a pennant at each masthead, and the ensign astern.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/render/fwd.h"

#include <string_view>
#include <vector>

namespace Korvane {

class ShipModel;
struct Ship;

// A flag that comes with the model, and cannot move.
bool IsPackagedFlag(std::string_view node);

// The wind as a ship feels it when she lies still.
struct ShipWind {
    float relDeg = 0;  // where it comes from: 0 ahead, 90 on the starboard beam
    float strength = 0;
};

class ShipFlags {
public:
    // As shares of the model's length.
    static inline float EnsignLen = 0.075f;
    static inline float EnsignWid = 0.05f;
    static inline float PennantLen = 0.22f;
    static inline float PennantWid = 0.0125f;
    static inline float FlagRollDeg = 10;  // of the flags' width out of the vertical
    static inline float FlagFlutter = 1;

    explicit ShipFlags(const ShipModel& model);

    // Whether these flags take the place of that packaged one.
    bool Replace(std::string_view node) const;
    // Gives the renderer the mesh and its two materials.
    void Hoist(MeshRenderer& renderer, Color color, std::string_view nation,
               const Ship* record) const;
    void UpdateFlags(ShipWind wind, float speedShare, int fallenMasts, float seconds);

private:
    struct FlagDef {
        Vec3 hoist;
        float len = 0;  // along the fly
        float wid = 0;
        float ph = 0;  // of its flutter
        int segs = 0;
        int mastIdx = -1;
        bool pennant = false;
    };

    void AddPennants(const ShipModel& model, float length);
    void MakeMesh(float length);

    std::vector<FlagDef> flagDefs;
    MeshPtr flagMesh;
    bool lateen = false;
    float flagAng = NotSet;  // where they stream to, in degrees from the bow
    float flutter = 0;       // radians
};

}  // namespace Korvane
