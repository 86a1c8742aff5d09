// The switches and numbers of the sea's look. The waves publish them in every frame.
#pragma once

namespace Korvane::SeaWaves {

inline bool HorizonFogOn = true;
inline bool ShoreFoamOn = true;
inline bool SlopeShadeOn = true;
inline bool WhitecapsOn = true;
inline bool DepthShoaling = true;  // waves die down towards the beach

// The breakers that roll in to the shore.
inline bool ShoreWavesV2 = true;
inline float ShoreSlope = 0.08f;  // of the sea bed
inline float ShoreRefrW = 42;     // metres from the shore at which they turn to face it
inline float ShoreGamma = 0.78f;  // their height over the depth at which they break
inline float ShoreFoamK = 1;
inline float ShoreTrail = 0.14f;  // the foam left behind one, as a share of the gap to the next
inline float ShoreNoise = 0.6f;
inline float ShoreSwashK = 1.3f;

// Far waves are bent and grouped, or they would line up like a waffle. Distances in metres.
inline bool AntiWaffle = true;
inline float WarpK = 0.55f;
inline float GroupK = 0.35f;
inline float WarpScaleM = 420;
inline float WarpNearM = 120;
inline float WarpFullM = 600;
inline float SlopeFadeNearM = 150;
inline float SlopeFadeFarM = 1500;
inline float SlopeFarK = 0.2f;

// A cross sea that breaks up the ripples' pattern.
inline bool DeepOrganic = true;
inline float DeepNearM = 8;
inline float DeepCrossK = 0.55f;
inline float DeepWarpK = 0.9f;

// The ripples.
inline bool DetailNormOn = true;
inline bool ThreeLayerOn = true;
inline bool AntiTileOn = true;
inline float DetailStrength = 0.85f;
inline float ColorContrast = 1;
inline bool UseFftTex = true;  // prefer a packaged texture to the generated one

void SetVis();
void ApplyWarp();
void SetDetail();
void ForgetDetail();

}  // namespace Korvane::SeaWaves
