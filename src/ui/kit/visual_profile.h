// A visual profile: how much the views spend on their looks, and how they are tuned. Each field is
// a key of that name in assets/visual_settings.json. A name that ends in K is a factor, and one
// that ends in M is in metres.
#pragma once

#include <string>

namespace Korvane {

struct VsSea {
    int quality = 1;          // of the waves, 0 to 2
    bool realSurface = true;  // waves have height
    bool depthShoaling = true;
    bool autoDowngrade = true;  // slow frames lower the quality; on phones only
    bool resScaleOn = true;     // slow frames lower the render scale

    bool shoreWavesV2 = true;  // surf
    float shoreSlope = 0.08f;
    float shoreRefrW = 42;
    float shoreGamma = 0.78f;
    float shoreFoamK = 1;
    float shoreTrail = 0.14f;
    float shoreNoise = 0.6f;
    float shoreSwashK = 1.3f;

    bool fresnelPhys = true;  // how much the water mirrors at each angle
    float fresnelF0 = 0.02f;
    float fresnelBalance = 1;
    float fresnelCap = 0.95f;

    bool waterLightRefl = true;  // lamps on the water
    float waterLightK = 0.16f;
    int waterLightMax = 12;
    float waterLightSharp = 90;
    float waterLightReachM = 16;
    float waterLightCap = 0.3f;
    float waterLightFacing = 1;
    bool waterLightOcclude = true;
    float waterLightSoft = 1;

    bool seaAntiWaffle = true;  // warps the waves so that they do not repeat
    float seaWarpK = 0.55f;
    float seaGroupK = 0.35f;
    float seaWarpScaleM = 420;
    float seaWarpNearM = 120;
    float seaWarpFullM = 600;
    float seaSlopeFadeNearM = 150;
    float seaSlopeFadeFarM = 1500;
    float seaSlopeFarK = 0.2f;

    bool seaDeepOrganic = true;  // the same for deep water
    float seaDeepNearM = 8;
    float seaDeepCrossK = 0.55f;
    float seaDeepWarpK = 0.9f;

    bool hullWaterRefl = true;  // hulls on the water
    float hullReflK = 1;
    float hullShadowK = 1;
    float hullUnderK = 0.6f;

    bool seaLightV2 = true;
    float seaSlopeK = 1;
    float seaSssK = 1;  // light that shines through a wave
    bool mergeShipLamps = true;
};

struct VsHarbor {
    bool liveWater = true;
    bool physWaves = true;
    bool waterlinePivot = true;
    bool skyAtPort = true;
    bool liveClouds = true;
    float depthM = 6;
    float shelterK = 0.15f;
    float breakK = 0.78f;
    float fetchM = 400;  // how far the wind has blown over the water
    float windMs = 20;
};

struct VsAtmosphere {
    bool dayNightAtmo = true;
    bool seaLightTint = true;
    float seaNightMul = 0.38f;
    float seaStormMul = 0.62f;
    bool skyZoomFix = true;
    float dawnAzHeight = 0.3f;
    bool cloudsV2 = true;
    float cloudEvolve = 1;
    float cloudLightK = 1;
    float cloudHorizonFade = 0.55f;
};

struct VsWorld {
    float townsBuildDist = 1500;  // towns are built within this distance
};

struct VsShips {
    bool battleDeco = true;
    bool pirateBlackSails = true;
    bool recDeco = true;  // decorations come from the battle's recording
    bool convoyNavyGold = true;
    bool chaserDecor = true;
    bool rigDamageOn = true;
    bool powderBlastOn = true;
    bool premiumSkins = true;
    float rigDamageGain = 1.6f;
};

struct VsBattle {
    bool physMiss = true;  // shot that misses flies on
    bool sinkingV2 = true;
    bool surrenderFlag = true;

    bool fpvDrone = true;    // the film's drone camera
    bool holdPolish = true;  // held shots are smoothed
    float droneMaxSpeed = 60;
    float droneBankDeg = 10;
    float droneMinAlt = 4;
    float droneSmoothT = 0.9f;

    bool smokeSplitOn = true;
    int smokeSplitDepth = 2;
    int smokeSplitCap = 24000;
    float smokeSplitAlphaMul = 0.52f;

    bool magBlastOn = true;  // magazines explode
    float magBlastScale = 1.65f;
    float magBlastDur = 1.8f;  // seconds
    float magBlastMinK = 1;
};

struct VsAudio {
    bool mixRules = true;
    bool multiBarrelBlast = true;
};

// For recording the game on video.
struct VsCapture {
    int warmupMinFrames = 90;
    float warmupTimeoutS = 150;
    bool skyProbe = true;
    float forceHour = -1;  // -1 for none
    float supersample = 1;
    bool audio = true;
    int battleOverlay = 1;
    std::string music = "auto";
    float musicVolume = -1;  // -1 for the player's
};

struct VisualProfile {
    std::string name = "mobile";
    VsSea sea;
    VsHarbor harbor;
    VsAtmosphere atmosphere;
    VsWorld world;
    VsShips ships;
    VsBattle battle;
    VsAudio audio;
    VsCapture capture;
};

}  // namespace Korvane
