// Lays a smaller picture of the cloud dome, taken with the same lens, over the sky.
#include "Sky/dome.glsl"

uniform sampler2D _MainTex;
uniform vec4 _CvA;  // yz: the sine and cosine of the horizon's dip

#ifdef VERTEX

void main() {
    gl_Position = SkyToClip(Dipped(aPosition, _CvA.yz));
}

#else

void main() {
    fragColor = textureLod(_MainTex, gl_FragCoord.xy * uViewport.zw, 0.0);
}

#endif
