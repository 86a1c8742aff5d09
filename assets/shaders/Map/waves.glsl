// The shape of the sea: the three wave trains of map/sea/sea_waves.cpp, whose constants these
// must equal, and where the layers of ripples lie on them.
#include "world.glsl"

const float Tau = 6.2831853;
const vec3 AmpK = vec3(0.2874, 0.1797, 0.1006);
const vec3 Side = vec3(0.0, 0.35, -0.45);
const float TrochoidK = 0.35;
const float DetailPeriod = 1920.0;

uniform float _SeaQ;      // 0 for a level sea
uniform vec4 _SeaWind;    // the way the waves run, the wind's strength, the waves' height
uniform vec4 _SeaAnchor;  // the point of the map at which the phases are given
uniform vec4 _SeaLam;     // the wavelengths, and map units to a metre
uniform vec4 _SeaPhase;   // in cycles
uniform vec4 _SeaDetOff;  // how far the anchor has travelled along and across the wind
uniform vec4 _SeaReal;    // whether the water is displaced, and how the grid's spacing grows
uniform vec4 _SeaGrid;    // least spacing, angle of a segment, and the radii of that growth
uniform vec4 _SeaShoreR;  // xy: the fade towards the shore; zw: grid steps that a train needs

vec2 Downwind() {
    return _SeaQ > 0.0 ? _SeaWind.xy : vec2(0.0, 1.0);
}

// The sea is shaded in the wind's frame: x downwind, y to its left.
vec2 ToWindFrame(vec2 step) {
    vec2 wind = Downwind();
    return vec2(dot(step, wind), wind.x * step.y - wind.y * step.x);
}

vec3 ToWindFrame(vec3 direction) {
    return vec3(ToWindFrame(direction.xy), direction.z);
}

// The trains' directions in that frame.
const vec3 TrainX = inversesqrt(1.0 + Side * Side);
const vec3 TrainY = Side * TrainX;

vec2 FromAnchor(vec3 fromEye) {
    return ToWindFrame(fromEye.xy - WorldToEye(_SeaAnchor.xyz).xy);
}

vec3 Wavelengths() {
    return max(_SeaLam.xyz, 0.1);
}

vec3 TrainCycles(vec2 fromAnchor) {
    return (fromAnchor.x * TrainX + fromAnchor.y * TrainY) / Wavelengths() + _SeaPhase.xyz;
}

// How far the grid lifts the water, `range` from its centre.
float Lift(vec3 cycles, float range) {
    float spacing = max(_SeaGrid.x, range * _SeaGrid.y) *
                    (1.0 + _SeaReal.y * smoothstep(_SeaGrid.z, _SeaGrid.w, range));
    vec3 carried = (Wavelengths() / spacing - _SeaShoreR.z) / (_SeaShoreR.w - _SeaShoreR.z);
    vec3 angle = Tau * fract(cycles);
    vec3 heights = AmpK * sin(angle + TrochoidK * cos(angle));
    return _SeaReal.x * _SeaWind.w * dot(heights, clamp(carried, 0.0, 1.0));
}

// Texture coordinates of a layer that repeats `tiles` times in a DetailPeriod. Whole numbers keep
// it in place when the travel wraps; a second one turns it off the wind. `speed` is in tiles.
vec2 RippleLayer(vec2 fromAnchor, vec2 tiles, float speed) {
    mat2 toTiles = mat2(tiles.x, -tiles.y, tiles.y, tiles.x) / DetailPeriod;
    return toTiles * fromAnchor + fract(toTiles * _SeaDetOff.xy - vec2(speed * uTime.x, 0.0));
}

// A slope that was read from such a layer, in the wind's frame.
vec2 RippleSlope(vec4 texel, vec2 tiles) {
    vec2 along = normalize(tiles);
    return mat2(along.x, along.y, -along.y, along.x) * (texel.xy * 2.0 - 1.0);
}

// Close to sin(Tau * cycles), and much cheaper.
vec3 Wave(vec3 cycles) {
    vec3 saw = 1.0 - 2.0 * fract(cycles);
    return 4.0 * saw * (1.0 - abs(saw));
}
