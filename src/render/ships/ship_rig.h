// How a ship's sails stand: each set or furled by the speed mode, braced and filled by the wind.
#pragma once

#include "core/vector.h"
#include "render/ships/ship_flags.h"

#include <array>
#include <span>
#include <vector>

namespace Korvane {

struct Captain;
struct RigPiece;
struct SeaState;

class ShipRig {
public:
    static inline bool SailFlagsV2 = true;  // moving flags, and sails of cloth that swell in a wind
    static inline bool SailsBySpeed = true;  // the player's ships shorten sail in a heavy sea
    static inline bool RigDamageOn = true;
    static inline float RigDamageGain = 1.6f;
    // The ship's set share in speed modes 0 to 3, and how fast per second it moves.
    static inline std::array<float, 4> SetByMode = {0.06f, 0.45f, 0.75f, 1};
    static inline float SetSpeed = 0.5f;
    static inline float MinSailShare = 0.2f;  // the speed share at which only mode 1 is set
    static inline float StormWave = 6;        // the wave height and wind from which likewise
    static inline float StormWind = 0.9f;
    static inline float BulgeK = 1.05f;
    static inline float SailBulgeBoost = 0.35f;  // more billow on a set sail at full wind
    static inline float MirrorX = -1;            // the sign of the model's x against the lee side

    // The highest speed mode, 1 to 3, whose sails the captain's fleet can carry.
    static float SeaStateLevel(const Captain& captain, SeaState sea, float windStrength);

    struct Orders {
        int mode = 3;       // 0 stopped to 3 full sail
        float highest = 3;  // see SeaStateLevel
        bool instant = false;
        ShipWind wind;
        float damage = 0;
    };

    // The pieces must outlive their use here.
    void Rig(std::span<const RigPiece> modelRig);
    void Sails(const Orders& orders, float seconds);
    // Everything that the shader needs to pose the pieces.
    void WriteTo(ShaderValues& values) const;

    // From 0.06, furled, to 1.
    float SetShare(int piece) const { return cur[piece]; }
    // The share of their full drive that the sails give; -1 for a ship without any.
    float Drive() const { return rigDrive; }

private:
    float WorkSail(int piece, float level, bool instant, float seconds);

    std::span<const RigPiece> pieces;
    std::vector<float> cur;
    std::vector<Vec4> poses;  // two to a piece, as the shader describes them
    std::vector<Vec4> feet;   // two to a piece too; empty when no foot is laced
    float setNow = 1;
    int lastMode = -1;
    float sinceMode = 0;
    float leeNow = NotSet;  // -1 to port, 1 to starboard
    float sailDmgNow = 0;
    float rigDrive = -1;
};

}  // namespace Korvane
