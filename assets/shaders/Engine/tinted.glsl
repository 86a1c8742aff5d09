// A texture times a colour times the vertex colour, unlit.
#pragma default _Color 1 1 1 1

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv0.xy;
    vColor = aColor * _Color;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, vUv) * vColor;
}
#endif
