// Stretches a texture over the whole target. Draw it on the unit quad.
#pragma depth_test always
#pragma depth_write off

uniform sampler2D _MainTex;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv0.xy;
    gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}
#else
void main() {
    fragColor = texture(_MainTex, vUv);
}
#endif
