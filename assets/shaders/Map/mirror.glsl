// What the water shows of the hulls and lamps near by. Points are relative to the eye.
#include "Map/waves.glsl"

uniform vec4 _WHullPar;   // count, and the strength of the image, the shadow and the dark beneath
uniform vec4 _WHullA[8];  // centre and forward direction
uniform vec4 _WHullB[8];  // half length, half beam, height, weight

uniform vec4 _WLPar;      // count, intensity, sharpness, gain
uniform vec4 _WLPar2;     // brightness cap, weight of a lamp's facing, whether hulls hide lamps, softness
uniform vec4 _WLPos[12];  // and the reach
uniform vec4 _WLCol[12];
uniform vec4 _WLDir[12];  // the way it faces; z is 0 if it shines all round
uniform vec4 _WLHul[12];  // the hull it hangs on: centre, half length and half beam; z is 0 for none

// How squarely the stretch from `start` to `start + run` crosses the unit circle.
float Crossing(vec2 start, vec2 run) {
    vec2 nearest = start + run * Saturate(-dot(start, run) / (dot(run, run) + 1e-4));
    return Saturate((1.15 - dot(nearest, nearest)) * 2.5);
}

// The loops below test at their end. The software renderer runs the rest of a loop's body once
// more after a test at its top has failed.

// x: how much of the mirrored sky a hull hides; y: how much it darkens the water.
// `mirrorRun` and `lightRun` are how far those two rays travel sideways for each unit they rise.
vec2 HullCover(vec2 point, vec2 mirrorRun, vec2 lightRun) {
    vec2 cover = vec2(0.0);
    int i = 0;
    do {
        vec4 pose = _WHullA[i];
        vec4 size = _WHullB[i];
        vec2 scale = 1.0 / size.xy;
        mat2 toHull = mat2(vec2(pose.z, -pose.w) * scale, pose.wz * scale);
        vec2 here = toHull * (point - (pose.xy - uEye.xy));
        float image = _WHullPar.y * Crossing(here, toHull * mirrorRun * size.z);
        float shadow = _WHullPar.z * Crossing(here, toHull * lightRun * size.z);
        float beneath = _WHullPar.w * Saturate(1.4 - 0.7 * dot(here, here));
        cover = max(cover, size.w * vec2(image, max(0.6 * shadow, beneath)));
    } while (++i < int(_WHullPar.x));
    return _WHullPar.x > 0.0 ? min(cover, 1.0) : vec2(0.0);
}

// How much of the way from a point of the water to its lamp the lamp's own hull stands in. The
// lamp hangs at the hull's edge, so the last stretch of the way does not count.
float HullHides(vec2 point, vec2 lamp, vec4 hull, vec2 astern) {
    if (hull.z <= 0.0) return 0.0;
    vec2 scale = 1.0 / hull.zw;
    mat2 toHull = mat2(vec2(-astern.x, astern.y) * scale, -astern.yx * scale);
    vec2 start = toHull * (point - (hull.xy - uEye.xy));
    vec2 run = toHull * (lamp - point);
    vec2 nearest = start + run * clamp(-dot(start, run) / (dot(run, run) + 1e-4), 0.0, 0.85);
    return Saturate((1.0 - dot(nearest, nearest)) * 2.5);
}

// `mirrored` is the direction in which the water looks.
vec3 LampStreaks(vec3 point, vec3 mirrored) {
    vec3 light = vec3(0.0);
    int i = 0;
    do {
        vec3 toLamp = _WLPos[i].xyz - uEye - point;
        float range2 = dot(toLamp, toLamp);
        toLamp *= inversesqrt(range2);
        float miss = 1.0 + (1.0 - dot(toLamp, mirrored)) * _WLPar.z;
        float near = Saturate(1.0 - range2 / (9.0 * _WLPos[i].w * _WLPos[i].w));
        float behind = _WLPar2.y * _WLDir[i].z * Saturate(dot(toLamp.xy, _WLDir[i].xy) * 2.0);
        float hidden = _WLPar2.z * HullHides(point.xy, _WLPos[i].xy - uEye.xy, _WLHul[i], _WLDir[i].xy);
        float fade = pow(near, 1.0 + Saturate(_WLPar2.w));
        light += _WLCol[i].rgb * (fade * (1.0 - max(behind, hidden)) * (1.0 / (miss * miss) + 0.02));
    } while (++i < int(_WLPar.x));
    return min(light * _WLPar.y * _WLPar.w, 2.0 * _WLPar2.x);
}
