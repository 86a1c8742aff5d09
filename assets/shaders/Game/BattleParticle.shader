// The battle's smoke, flashes and sparks: quads facing the camera, sorted back to front. The
// vertex colour tints; uv0 is the corner of the quad, uv1.x its kind (0 a soft round spot, 1 to 4
// the atlas's smoke, flame, splinter and spray cells) and uv1.y its half size in metres.
#pragma queue 3000
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off
#pragma cull none
#pragma default _V5 1
#pragma default _SeaZ 10

uniform sampler2D _MainTex;
uniform float _V5;
uniform float _SeaZ;  // the sea's plane in the film's world, whose z points down

// A puff that hugs the sea reaches below it, and the sea would cut it off along a hard line: it
// thins out over the lower half of its half size above the water instead.
const float SoftShare = 0.5;

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING float vKind;
VARYING vec2 vAbove;  // metres above the sea, and the height over which it thins out

#ifdef VERTEX
void main() {
    vUv = aUv0.xy;
    vColor = aColor;
    vKind = aUv1.x;
    vec3 fromEye = ObjectToEye(aPosition);
    vAbove = vec2(_SeaZ - EyeToWorld(fromEye).z, SoftShare * aUv1.y);
    gl_Position = EyeToClip(fromEye);
}
#else
void main() {
    float kind = floor(vKind + 0.5);
    vec4 texel;
    if (_V5 < 0.5 || kind < 0.5) {
        float d = length(vUv * 2.0 - 1.0);
        float spot = clamp(1.0 - d, 0.0, 1.0);
        texel = vec4(1.0, 1.0, 1.0, spot * spot * (3.0 - 2.0 * spot));
    } else {
        float cell = kind - 1.0;
        vec2 corner = vec2(mod(cell, 2.0), floor(cell / 2.0)) * 0.5;
        texel = texture(_MainTex, corner + clamp(vUv, 0.004, 0.996) * 0.5);
    }
    fragColor = texel * vColor;
    if (vAbove.y > 0.0) fragColor.a *= smoothstep(0.0, vAbove.y, vAbove.x);
}
#endif
