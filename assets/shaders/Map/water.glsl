// The colour of water, from above or from the deck: its body, its ripples, its foam and its surf.
#include "Map/land.glsl"
#include "Map/waves.glsl"

const vec2 SwellTiles = vec2(19.0, 3.0);
const vec2 ChopTiles = vec2(43.0, -17.0);
const vec2 FineTiles = vec2(127.0, 43.0);
const vec3 FoamColor = vec3(0.94, 0.97, 0.98);

uniform vec4 _Sea;
uniform vec4 _Coast;
uniform vec4 _SeaLitT;     // dims the water at night and in storms
uniform vec4 _SeaVis;      // switches: haze, surf, shading by slope, whitecaps
uniform vec4 _SeaDetailK;  // ripples: on, strength, contrast
uniform vec4 _SeaDeep;     // z: the cross sea; w: how far the swell pushes the ripples about
uniform vec4 _SeaWarp;     // how much far waves are bent and grouped, and (w) from where, in metres
uniform vec4 _SeaWarp2;    // where they fully are; where their slopes fade, and to what share
uniform vec4 _ShoreV2;     // breakers: on, the bed's slope, their reach in metres, the swash
uniform vec4 _ShoreV2b;    // when they break, their foam, its trail, their raggedness
uniform sampler2D _SeaDetailNorm;
uniform float _SeaDbg;         // 1 shows the water's tiles, 2 how precise its coordinates are
uniform sampler2D _SeaDbgTex;  // eight greys, a texel each, over and over

VARYING vec4 vRippleUv;  // the swell's layer and the chop's
VARYING vec2 vFineUv;
VARYING vec3 vCycles;  // of the three trains
VARYING vec3 vTrains;  // their steepness, how far they are bent, how easily they break
VARYING vec3 vBody;    // the water's own colour, lit

#ifdef VERTEX

vec3 SeaLight() {
    // The square root, and the floor, keep waves in sight on the darkest night.
    vec3 tint = sqrt(mix(vec3(1.0), _SeaLitT.rgb, _SeaLitT.a));
    return max(Daylight() * tint, vec3(0.24, 0.15, 0.19));
}

// Ink blue over the deeps, greener over the shelf, and turquoise in warm shallows.
vec3 BodyColor(vec2 world, float offshore) {
    float warmth = smoothstep(5800.0, 2400.0, abs(world.y - 0.5 * WorldSize.y));
    float shelf = 1.0 - smoothstep(4.0, 42.0, sqrt(SeaDepth(world)));
    float shallow = 1.0 / (1.0 + 0.012 * offshore * offshore);
    vec3 deep = _Sea.rgb * mix(vec3(1.0, 0.95, 0.74), vec3(0.5, 1.05, 1.08), warmth);
    vec3 coastal = _Coast.rgb * mix(vec3(0.85, 0.74, 0.62), vec3(0.7, 1.08, 0.98), warmth);
    return mix(deep, coastal, Saturate(0.26 * shelf + 0.62 * shallow));
}

uniform float _SeaRel;  // 1: the ripples are placed from the eye; 0: from the world's coordinates

// Where the water's phases are taken from. The world's coordinates step by millimetres out east,
// which the sea shows as a shimmer; the form from the eye is there to be compared with it.
vec2 SeaFromAnchor(vec3 fromEye) {
    if (_SeaRel > 0.5) return FromAnchor(fromEye);
    return ToWindFrame(EyeToWorld(fromEye).xy - _SeaAnchor.xy);
}

// Sets the varyings above, but for vBody. `range` is from the eye, in map units.
void PlaceRipples(vec2 fromAnchor, float range) {
    vRippleUv = vec4(RippleLayer(fromAnchor, SwellTiles, 0.0125), RippleLayer(fromAnchor, ChopTiles, 0.019));
    vFineUv = RippleLayer(fromAnchor, FineTiles, 0.03);
    vCycles = TrainCycles(fromAnchor);

    float metres = range / max(_SeaLam.w, 0.01);
    // Short waves fade sooner than long ones, before they can shimmer.
    float seenAs = metres * 36.0 / Wavelengths().x;
    float far = _SeaWarp.z > 0.0 ? smoothstep(_SeaWarp2.y, _SeaWarp2.z, seenAs) : 0.0;
    float steepness = min(_SeaQ, 1.0) * _SeaVis.z * Tau * _SeaWind.w / Wavelengths().x;
    float bent = _SeaWarp.x * (1.0 + 2.0 * Saturate((metres - _SeaWarp.w) / (_SeaWarp2.x - _SeaWarp.w + 1e-3)));
    float rough = 0.62 * _SeaWind.z + 0.07 * _SeaWind.w / max(_SeaLam.w, 0.01);
    vTrains = vec3(steepness * mix(1.0, _SeaWarp2.w, far), bent, min(_SeaQ, 1.0) * _SeaVis.w * min(rough, 1.1));
}

#else

struct Water {
    vec2 slope;    // in the wind's frame
    float height;  // about -1 in a trough to 1 on a crest
    float lace;    // the pattern in which foam lies, 0 to 1
    float noise;   // slow and smooth, about -1 to 1
};

vec4 Ripples(vec2 uv) {
    // Sharper than the device would choose, which blurs what is seen at a slant.
    return texture(_SeaDetailNorm, uv, -0.9);
}

Water WaterHere() {
    vec4 swell = Ripples(vRippleUv.xy);
    float noise = (swell.a * 2.0 - 1.0) * _SeaDetailK.x;
    vec4 chop = Ripples(vRippleUv.zw + vec2(0.004 * _SeaDeep.w * noise, 0.0));
    vec2 ripples = RippleSlope(swell, SwellTiles) + RippleSlope(chop, ChopTiles) * (0.55 + 0.5 * _SeaDeep.z);
    float lace = chop.b;
#ifdef FINE
    vec4 fine = Ripples(vFineUv);
    ripples += RippleSlope(fine, FineTiles) * 0.95;
    lace = 0.5 * (lace + fine.b);
#endif
    ripples *= _SeaDetailK.x * _SeaDetailK.y * (0.16 + 0.2 * _SeaWind.z);

    vec3 cycles = vCycles + vTrains.y * noise * vec3(0.35, -0.55, 0.8);
    vec3 sine = Wave(cycles);
    vec3 cosine = Wave(cycles + 0.25);
    float group = 1.0 + 2.0 * _SeaWarp.y * noise;
    vec3 slopes = vTrains.x * group * vec3(0.2874, 0.2995, 0.2896) * cosine * (1.0 - 2.0 * TrochoidK * sine);
    vec2 slope = ripples + vec2(dot(slopes, TrainX), dot(slopes, TrainY));
    float height = dot(sine, AmpK) * min(vTrains.x * 4.0, 1.0) + 0.75 * noise + 0.45 * (chop.a * 2.0 - 1.0) * _SeaDetailK.x;
    return Water(slope, height, mix(0.5, lace, _SeaDetailK.x), noise);
}

// Foam is solid where there is much of it, and wears to threads where there is little.
float Foam(float amount, float lace) {
    amount = min(amount, 1.0);
    return Saturate((amount * 0.9 + lace - 0.92) * 1.9) * Saturate(amount * 2.2);
}

float Whitecaps(Water water) {
    // They spill down the face of the wave.
    float crest = water.height - 0.7 * water.slope.x;
    return (crest - 1.22 + 0.95 * vTrains.z) * 1.5 * Saturate(vTrains.z * 4.0 - 0.8);
}

// Breakers roll in along the lines of equal distance from the shore, `offshore` units away.
float Surf(Water water, float offshore) {
    float reach = _ShoreV2.z * (0.055 + 0.03 * min(_SeaWind.w, 2.0) / _ShoreV2b.x);
    float ragged = offshore + _ShoreV2b.w * water.noise * 1.3;
    float behind = fract(ragged * _ShoreV2.y * 7.5 + uTime.x / 6.0);
    float front = Saturate(behind * 14.0) * _ShoreV2b.z / (_ShoreV2b.z + behind * behind * 1.6);
    float breakers = _ShoreV2.x * front * Saturate(1.25 - ragged / reach) * 0.95;
    float edge = Saturate(1.0 - ragged * 1.5);
    return _SeaVis.y * _ShoreV2b.y * max(breakers, 0.85 * edge);
}

// The sand shows through the last of the water.
vec3 Shallows(vec3 body, float offshore, vec3 light) {
    float clear = Saturate(1.0 - offshore / 7.0);
    clear *= clear;
    return mix(body, vec3(0.42, 0.72, 0.68) * light, 0.7 * clear * clear + 0.15 * clear);
}

// 1 on dry land. The swash runs up the beach and back.
float Ashore(Water water, float inland, float pixel) {
    float swash = 0.09 * _ShoreV2.x * _ShoreV2.w * (Wave(vec3(uTime.x / 6.0 + water.noise * 0.4)).x + 1.0);
    return Saturate((inland - swash) / max(pixel * 1.5, 0.08));
}

#endif

// The water as the developer's debug mode shows it, or else `color`: a checker with a square to each
// repeat of the chop's ripple texture, or the grey ramp, 64 texels to a square, whose steps smear or
// jump where the ripples' coordinates run out of precision.
vec3 SeaDebugView(vec3 color) {
    if (_SeaDbg > 1.5) {
        float across = texture(_SeaDbgTex, vec2(vRippleUv.z / 64.0, 0.5)).r;
        float along = texture(_SeaDbgTex, vec2(vRippleUv.w / 64.0, 0.5)).r;
        return vec3(across, along, 0.5 * (across + along));
    }
    if (_SeaDbg > 0.5) {
        vec2 tile = floor(vRippleUv.zw);
        return mod(tile.x + tile.y, 2.0) < 1.0 ? vec3(0.15, 0.2, 0.3) : vec3(0.85, 0.8, 0.6);
    }
    return color;
}
