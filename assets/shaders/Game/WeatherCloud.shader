// One layer of cloud puffs: in the sky round the camera, or as a flat field over the sea.
// A vertex has a corner and a ring in its position, and its puff's dice in uv0 and the colour.
#pragma queue 2952
#pragma blend one one_minus_source_alpha
#pragma depth_write off

#include "Sky/cloud_light.glsl"

uniform sampler2D _WxCuTex;  // four clouds: density, light, rim
uniform vec4 _WxL;           // the inner ring's side, the layer's height, a puff's size
uniform vec4 _WxO;           // the drift, and the distances between which puffs fade
uniform vec4 _WxP;           // opacity, 1 for cirrus, its stretch, how much rain darkens
uniform vec4 _WxK;           // x: 1 in the sky, y: its distance; zw: the sine and cosine of the dip
uniform vec4 _WxK2;          // the eye's height, the weather's reach, rings' growth and overlap
uniform vec4 _WxK3;          // the heights of fading and of haze, the most haze, flatness
uniform vec4 _WxK4;          // how cover and rain thicken a puff, and how cover widens it
uniform vec4 _WxCu;          // the shapes are ready, puffs grow, their lean, their life in seconds
uniform vec4 _WxD;           // downwind, and the sky's centre on the map
uniform vec4 _WxCh;          // picks the layer's cover

VARYING vec2 vCorner;
VARYING vec2 vUv;
VARYING vec3 vLit;
VARYING vec3 vShade;
VARYING float vOpacity;

#ifdef VERTEX

float Hash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// 0..1, smooth across cells of one unit.
float Banks(vec2 at) {
    vec2 cell = floor(at);
    vec2 f = fract(at);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), f.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + vec2(1.0, 1.0)), f.x), f.y);
}

// Each ring hands over to the next, and the whole fades with distance.
float RingFade(vec2 offset, float side, float ring) {
    float across = 2.0 * length(offset) / side;
    float inner = ring > 0.0 ? smoothstep(0.5 * _WxK2.w, 0.5, across) : 1.0;
    float reach = min(_WxO.w, _WxK2.y);
    return inner * smoothstep(1.0, _WxK2.w, across) * smoothstep(reach, reach * _WxO.z / _WxO.w, length(offset));
}

void main() {
    float ring = aPosition.z;
    float side = _WxL.x * exp2(ring);
    vec2 offset = (fract(aUv0.xy + (_WxO.xy - _WxD.zw) / side) - 0.5) * side;
    vec4 weather = CoverAt(_WxD.zw + offset);
    float cover = dot(weather, _WxCh);
    if (_WxTexP.z == 0.0) {
        float period = dot(_WxNs.xyz, _WxCh.xyz);
        cover *= 0.45 + 1.1 * Banks((_WxD.zw + offset - _WxO.xy) / max(period, 1.0));
    }

    float life = mix(1.0, 0.82 + 0.18 * sin(6.2831853 * (uTime.x / _WxCu.w + aColor.a)), _WxCu.y);
    float width = _WxL.z * pow(_WxK2.z, 0.62 * ring) * (0.9 + 0.9 * aColor.g) * (1.0 + 2.0 * _WxK4.z * cover * cover);
    float tall = _WxK3.w + 0.3 * _WxK4.x * cover + 0.1 * _WxK4.y * weather.a;
    vec2 size = width * life * mix(vec2(1.0, tall), vec2(_WxP.z * 0.6, 0.2), _WxP.y);
    vOpacity = _WxP.x * smoothstep(0.0, 0.15, cover * 1.15 - aColor.r) * RingFade(offset, side, ring);

    vec3 centre = vec3(offset, min(_WxK2.x - _WxL.y, -1.0));
    vec3 direction = normalize(centre);
    vec3 right = normalize(cross(SkyUp, direction));
    vCorner = aPosition.xy;
    float lean = _WxCu.y * _WxCu.z * dot(right.xy, _WxD.xy) * vCorner.y;
    vec3 spread = right * (vCorner.x + lean) * size.x + cross(direction, right) * vCorner.y * size.y;
    spread *= step(0.003, vOpacity);

    float shape = floor(aColor.b * 3.999);
    vUv = (vCorner * 0.5 + 0.5 + vec2(mod(shape, 2.0), floor(shape / 2.0))) * 0.5;

    CloudLight light = LightOnCloud(direction, 0.02 + 0.025 * _WxL.w);
    float haze = _WxK3.z * smoothstep(3.0 * _WxK3.y, 0.0, -direction.z);
    float dark = 1.0 - 0.5 * _WxP.w * weather.a;
    vLit = mix(light.lit * dark, SkyAbove(direction), haze) + Lightning(offset);
    vShade = mix(light.shade * dark, SkyAbove(direction), haze) + 0.5 * Lightning(offset);
    vOpacity *= smoothstep(0.0, 2.0 * _WxK3.x, -direction.z);

    vec3 overSea = WorldToEye(vec3(_WxD.zw + offset, SeaLevelZ - _WxL.y)) + spread * 0.1;
    gl_Position = _WxK.x > 0.0 ? SkyToClip(Dipped(normalize(centre + spread), _WxK.zw)) : EyeToClip(Bend(overSea));
}

#else

void main() {
    float blob = Saturate(1.0 - dot(vCorner, vCorner));
    vec3 plain = vec3(blob * blob, 0.6 + 0.4 * vCorner.y, 0.0);
    vec3 puff = mix(plain, texture(_WxCuTex, vUv).rgb, _WxCu.x * (1.0 - _WxP.y));
    vec3 color = mix(vShade, vLit, Saturate(puff.g * 1.25 + 0.3 * puff.b));
    fragColor = vec4(color, 1.0) * puff.r * vOpacity;
}

#endif
