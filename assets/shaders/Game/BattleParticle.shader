// The battle's smoke, flashes and sparks: quads facing the camera, sorted back to front. The
// vertex colour tints; uv0 is the corner of the quad and uv1.x its kind: 0 a soft round spot,
// 1 to 4 the atlas's smoke, flame, splinter and spray cells.
#pragma queue 3000
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off
#pragma cull none
#pragma default _V5 1

uniform sampler2D _MainTex;
uniform float _V5;

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING float vKind;

#ifdef VERTEX
void main() {
    vUv = aUv0.xy;
    vColor = aColor;
    vKind = aUv1.x;
    gl_Position = ObjectToClip(aPosition);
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
}
#endif
