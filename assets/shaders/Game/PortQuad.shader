// A flat sheet of the old port view: ground, quay, water, sparkle or foam. A texture that repeats
// `_Tiling.xy` times across the sheet and drifts by `_Tiling.zw`, times a colour, blended.
#pragma queue 3000
#pragma blend source_alpha one_minus_source_alpha
#pragma depth_write off
#pragma default _Color 1 1 1 1
#pragma default _Tiling 1 1 0 0

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Tiling;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv0.xy * _Tiling.xy + _Tiling.zw;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, vUv) * _Color;
}
#endif
