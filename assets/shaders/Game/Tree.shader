// A tree: flat faces in their vertex colour, each tree a little different from its neighbours.
#pragma queue 1980

#include "world.glsl"

VARYING vec4 vVeil;
VARYING vec4 vColor;  // w: the sunlight
VARYING vec3 vFromEye;

#ifdef VERTEX

void main() {
    // Squat trees make the hills under them look taller.
    vFromEye = ObjectToEye(aPosition * vec3(0.9, 0.9, 0.72));
    // Each tree has a turn of its own, which serves as its seed.
    vec2 own = fract(uModel[0].xy * 37.0) - 0.5;
    vec3 tint = vec3(1.1 + 0.55 * own.x, 1.05 + 0.12 * own.x, 0.95) * (1.0 + 0.25 * own.y);
    float crown = mix(0.72, 1.2, Saturate(-aPosition.z / 3.0));
    vColor = vec4(aColor.rgb * tint * crown * Daylight(), CloudShadow(EyeToWorld(vFromEye).xy));
    vVeil = Veil(vFromEye);
    gl_Position = EyeToClip(Bend(vFromEye));
}

#else

void main() {
    // Leaves scatter the light, so no face of a crown is as dark as a wall's.
    vec3 normal = normalize(FaceNormal(vFromEye) + 0.45 * SkyUp);
    fragColor = vec4(Veiled(vColor.rgb * SunShade(normal, vColor.a), vVeil), 1.0);
}

#endif
