// A mark on a ship's hull in a battle: a flat colour in the day's light and haze, drawn in front
// of the planking under it. _OffF and _OffU, both negative, draw it that many steps nearer the eye.
#pragma keywords NO_FOG_OF_WAR NO_HAZE
#pragma cull none
#pragma default _Color 1 1 1 1

#include "world.glsl"

uniform vec4 _Color;
uniform float _OffF;
uniform float _OffU;

VARYING vec4 vVeil;

#ifdef VERTEX
void main() {
    vec3 fromEye = ObjectToEye(aPosition);
    // A centimetre a step towards the eye, so that a core lies over its ring and both over the
    // planking, however far off they are seen.
    float nearer = -(_OffF + _OffU) * 0.005 * (1.0 + length(fromEye) * 0.002);
    fromEye -= normalize(fromEye) * nearer;
    vVeil = Veil(fromEye);
    gl_Position = EyeToClip(Bend(fromEye));
}
#else
void main() {
    vec3 paint = _Color.rgb * (0.55 + 0.45 * LightStrengths().x) * Daylight();
    fragColor = vec4(Veiled(paint, vVeil), 1.0);
}
#endif
