// Ships, their crews, and plain-coloured models. Both sides of a face are lit, and a mesh without
// normals is shaded flat. render/ships/ship_batches.h says what merged meshes carry in their uvs.
//
//   _UseTex  the colour is multiplied by _MainTex
//   _SailOn  the mesh is a rig, posed by _Sails
//   _OarOn   it is a bank of oars
//   TORN     the sails show _DmgK of damage
//   _HoleN   they have the holes of _Holes
#pragma keywords _UseTex _SailOn _OarOn TORN _HoleN NO_FOG_OF_WAR NO_CLOUD_SHADOW NO_HAZE
// Bit 4 marks a ship's pixels for Game/ShipCap. Materials under water add the sea's bit 1.
#pragma stencil always 4 replace
#pragma default _Color 1 1 1 1
#pragma default _Alpha 1

#include "world.glsl"

uniform float _Studio;  // 1 in the viewer, which stands far from the world: no curve, haze or fog

// Without haze and cloud shadows the daylight and the direct light are the same at every corner of
// a draw: the software renderer then need not set them up for each triangle, nor blend them in
// every pixel.
#if defined(NO_HAZE) && defined(NO_CLOUD_SHADOW)
#define PER_DRAW flat
#else
#define PER_DRAW
#endif

VARYING vec4 vPaint;          // w: opacity
VARYING vec4 vNormal;         // w: how much light comes through from behind
VARYING vec3 vFromEye;
PER_DRAW VARYING vec4 vTint;  // the daylight that the haze leaves; w: the direct light
VARYING vec3 vAdded;          // haze and lamplight
VARYING vec4 vUv;             // z: 1 on a sail; w: which one

#ifdef VERTEX

uniform vec4 _Color;
uniform float _Alpha;
uniform float _Cloth;
uniform float _ShipSmoothN;
uniform vec4 _Palette[10];  // alpha: how it shines at night
uniform float _RopeRadius;

uniform float _ShipNight;
uniform vec4 _LampAstern;  // in the model; w: 1 if there is one
uniform vec4 _LampOnDeck;

uniform float _WatZ;
uniform float _WatK;
uniform vec4 _WatCol;

// For each piece: its mast's x and y, its trim in radians and the share that is set; then its kind
// (0 square, 1 headsail, 2 fore-and-aft), its belly, its flapping in metres, and 1 unless it is a spar.
uniform vec4 _Sails[64];
// For each piece whose foot is laced to a spar: one end of it, with w 1, then the other.
uniform vec4 _SailFeet[64];

uniform float _OarPhase;
uniform float _OarAmp;

const vec3 Flame = vec3(1.0, 0.66, 0.3);

mat2 Turn(float angle) {
    vec2 turned = vec2(cos(angle), sin(angle));
    return mat2(turned.x, turned.y, -turned.y, turned.x);
}

// A headsail stays on its stay, and only its foot swings.
vec3 Trimmed(vec4 mast, vec4 cloth, vec3 head, vec3 position) {
    vec2 pivot = abs(cloth.x - 1.0) < 0.5 ? head.xy : mast.xy;
    position.xy = pivot + Turn(mast.z) * (position.xy - pivot);
    return position;
}

// `uv` is the cloth's: x across, y from the head down, w which piece.
void PoseSail(vec4 mast, vec4 cloth, vec3 head, vec4 uv, inout vec3 position, inout vec3 normal) {
    vec3 hanging = position - head;
    vec3 bellyAxis = cloth.x < 0.5 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    float belly = cloth.y * (cloth.x < 0.5 ? 1.0 : 1.3) * mast.w;
    float ripple = sin(uTime.x * 7.0 - uv.x * 9.0 - uv.y * 5.0 + uv.w);
    float breath = 1.0 + 0.05 * sin(uTime.x * 1.3 + uv.w * 1.7 - uv.y * 2.0);

    // Furled cloth is a roll along the yard, pinched where it is tied.
    float furled = cloth.w * (1.0 - smoothstep(0.06, 0.2, mast.w));
    float roll = 0.22 + 0.07 * cos(uv.x * 31.416);
    vec3 around = bellyAxis * sin(uv.y * 6.283) + vec3(0.0, 0.0, 1.0 - cos(uv.y * 6.283));
    hanging *= mix(vec3(mast.w), vec3(belly * breath), bellyAxis);
    hanging += bellyAxis * (cloth.w * cloth.z * uv.y * ripple);
    hanging = mix(hanging, around * roll * min(0.3 * length(position - head) / max(uv.y, 0.05), 1.0), furled);
    normal *= mix(vec3(mix(1.0, belly, cloth.w)), vec3(1.0), bellyAxis);
    normal.xz += cloth.w * cloth.z * 0.5 * ripple;

    position = Trimmed(mast, cloth, head, head + hanging);
    normal.xy = Turn(mast.z) * normal.xy;
}

// A foot laced to a spar neither swells nor flaps off it; the cloth above takes up the difference.
// Clewed up, it comes away.
vec3 HeldByFoot(vec4 mast, vec4 cloth, vec4 spar, vec3 sparEnd, vec3 head, vec4 uv) {
    vec3 foot = mix(spar.xyz, sparEnd, uv.x);
    vec3 posed = foot;
    vec3 unused = vec3(0.0);
    PoseSail(mast, cloth, head, vec4(uv.x, 1.0, uv.zw), posed, unused);
    float held = uv.y * uv.y * smoothstep(0.06, 1.0, mast.w);
    return held * (Trimmed(mast, cloth, head, foot) - posed);
}

// The blades pull aft through the water, and come forward above it.
void PoseOar(inout vec3 position) {
    float side = sign(position.x);
    float outboard = abs(position.x) - aUv0.y;
    float phase = _OarPhase - 0.012 * aUv0.x;
    vec2 arm = Turn(0.36 * _OarAmp * cos(phase)) * vec2(outboard, position.y - aUv0.x);
    position.xy = vec2(side * (aUv0.y + arm.x), aUv0.x + arm.y);
    position.z += outboard * mix(-0.13, 0.085 * sin(phase) - 0.035, _OarAmp);
}

float LampLight(vec4 lamp, vec3 position) {
    vec3 away = position - lamp.xyz;
    return lamp.w / (1.0 + 0.05 * dot(away, away));
}

void main() {
    vec3 position = aPosition;
    vec3 normal = aNormal;
    float isSail = 0.0;
#ifdef _SailOn
    int piece = 2 * int(aUv0.w + 0.5);
    vec4 mast = _Sails[piece];
    vec4 cloth = _Sails[piece + 1];
    PoseSail(mast, cloth, aUv1.xyz, aUv0, position, normal);
    vec4 spar = _SailFeet[piece];
    if (spar.w > 0.5) position += HeldByFoot(mast, cloth, spar, _SailFeet[piece + 1].xyz, aUv1.xyz, aUv0);
    isSail = cloth.w;
#endif
#ifdef _OarOn
    PoseOar(position);
#endif
    int slot = int(aUv0.z + 0.5);
    vec4 paint = slot == 0 ? vec4(_Color.rgb, 0.0) : _Palette[slot];
    paint.rgb = mix(paint.rgb, _WatCol.rgb, _WatCol.a * Saturate((position.z - _WatZ) * _WatK));

    vec3 fromEye = ObjectToEye(position);
    normal = NormalToWorld(normal);

    float pixel = 2.0 * mix(length(fromEye), 1.0, uLens.z) * uViewport.w / uProjection[1][1];
    float rope = _RopeRadius * length(uModel[0].xyz);
    float swollen = rope > 0.0 ? max(0.62 * pixel - rope, 0.0) : 0.0;
    fromEye += normal * swollen;
    float coverage = rope > 0.0 ? 0.9 * rope / (rope + swollen) : 1.0;

    float world = 1.0 - _Studio;
    vec4 veil = Veil(fromEye) * world;
    float lamps = 0.5 * LampLight(_LampAstern, position) + 0.45 * LampLight(_LampOnDeck, position);
    vPaint = vec4(paint.rgb, _Alpha * coverage);
    vNormal = vec4(normal * max(_ShipSmoothN, _Studio), slot == 0 ? _Cloth : 0.0);
    vFromEye = fromEye;
    float sunlit = mix(1.0, CloudShadow(EyeToWorld(fromEye).xy), world);
    vTint = vec4(Daylight() * (1.0 - veil.a), LightStrengths().y * sunlit);
    vAdded = veil.rgb + Flame * (paint.rgb * lamps + paint.a) * (_ShipNight * world * (1.0 - veil.a));
    vUv = vec4(aUv0.xy, isSail, aUv0.w);
    gl_Position = EyeToClip(mix(fromEye, Bend(fromEye), world));
}

#else

uniform sampler2D _MainTex;
uniform float _SailUvFull;  // the texture is a whole painted sail, seams and all
uniform float _Gloss;
uniform float _DmgK;
uniform float _DmgSeed;
uniform vec4 _Holes[16];  // the middle and the radii of each, in uv

// 1 on every whole `position`, and fading away where the lines would crowd.
float Seam(float position) {
    float pixel = fwidth(position);
    return Saturate(1.0 - abs(fract(position + 0.5) - 0.5) / (0.03 + pixel)) * Saturate(1.0 - 3.0 * pixel);
}

// Negative where the cloth is gone, and below 1 along a scorched edge.
float ClothLeft() {
    float left = 1.0;
#ifdef TORN
    vec2 point = vUv.xy * vec2(17.0, 9.0) + _DmgSeed + vUv.w * 7.31;
    vec2 waves = sin(point + 1.6 * sin(point.yx * vec2(1.7, 0.9)));
    float weakness = 0.5 + 0.36 * waves.x * waves.y + 0.3 * (vUv.y - 0.55);
    left = mix(1.0, (1.02 - 0.55 * _DmgK - weakness) * 20.0, vUv.z);
#endif
#ifdef _HoleN
    for (int i = 0; i < 16; ++i) {
        float away = length((vUv.xy - _Holes[i].xy) / max(_Holes[i].zw, 1e-6));
        left = min(left, (away - 1.0) * 3.0);
    }
#endif
    return left;
}

void main() {
    vec3 paint = vPaint.rgb;
#if defined(_UseTex) && defined(_SailOn)
    float seams = (0.11 * Seam(vUv.x * 10.0) + 0.05 * Seam(min(vUv.y, 0.45) * 6.0)) * (1.0 - _SailUvFull);
    vec3 bleach = mix(vec3(1.3, 1.35, 1.46), vec3(1.0), _SailUvFull);
    paint *= mix(vec3(1.0), texture(_MainTex, vUv.xy).rgb * (1.0 - seams) * bleach, vUv.z);
#elif defined(_UseTex)
    paint *= texture(_MainTex, vUv.xy).rgb;
#endif
#if defined(TORN) || defined(_HoleN)
    float left = ClothLeft();
    if (left < 0.0) discard;
    paint *= 0.45 + 0.55 * Saturate(left);
#endif

    vec3 face = FaceNormal(vFromEye);
    vec3 normal = normalize(vNormal.xyz * sign(dot(vNormal.xyz, face)) + face * 0.02);
    vec3 light = LightDirection();
    float facing = dot(normal, light);

    // The sky lights what looks up, the sea what looks down, and cloth glows from behind.
    float ambient = LightStrengths().x * (1.3 - 0.2 * normal.z + 0.15 * vNormal.w);
    float direct = max(facing, 0.0) + vNormal.w * (0.22 * (1.0 - abs(facing)) + 0.62 * max(-facing, 0.0));
    float glint = Saturate(dot(normal, normalize(light - normalize(vFromEye))));
    glint *= glint;
    glint *= glint;
    vec3 lit = paint * (ambient + vTint.w * direct * (1.0 - 0.25 * vNormal.w)) +
               (paint + 0.3) * (_Gloss * vTint.w * glint * glint * glint);
    fragColor = vec4(lit * vTint.rgb + vAdded, vPaint.a);
}

#endif
