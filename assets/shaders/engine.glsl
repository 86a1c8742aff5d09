// What the engine gives every shader. It is included without being asked for.
//
// The world is left-handed: x east, y north, z down. World coordinates are too large for a float to
// hold a steady picture, so positions reach the shader RELATIVE TO THE EYE: the world's axes, with
// the camera at the origin. Do lighting, fog and the earth's curve in that space, and add uEye only
// to look something up on the map.
//
//     vec3 fromEye = ObjectToEye(aPosition);
//     gl_Position = EyeToClip(fromEye);

precision highp float;
precision highp int;
precision mediump sampler2D;

uniform mat4 uViewProjection;  // eye-relative world -> clip
uniform mat4 uView;            // eye-relative world -> view (x right, y up, looking along -z)
uniform mat4 uProjection;      // view -> clip
uniform vec3 uEye;             // the camera's place in the world, rounded to floats
uniform vec3 uEyeRemainder;    // what that rounding dropped
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
uniform vec3 uLens;      // near plane, far plane, 1 if orthographic
uniform vec4 uViewport;  // width and height in pixels, then their reciprocals
uniform vec2 uTime;      // seconds: game time, unscaled time

vec4 EyeToClip(vec3 fromEye) {
    return uViewProjection * vec4(fromEye, 1.0);
}

// For a position that a uniform gives in world coordinates.
vec3 WorldToEye(vec3 world) {
    return (world - uEye) - uEyeRemainder;
}

// Steps by 0.004 at the map's eastern edge: good for sampling the map, not for placing vertices.
vec3 EyeToWorld(vec3 fromEye) {
    return (fromEye + uEyeRemainder) + uEye;
}

// VARYING declares a value that the vertex stage hands to the fragment stage.
#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;  // zero if the mesh has none
layout(location = 2) in vec4 aColor;   // white if the mesh has none
layout(location = 3) in vec4 aUv0;
layout(location = 4) in vec4 aUv1;

// uModel: object -> eye-relative world. Its last column is the object's origin as the eye sees it.
#ifdef INSTANCED
layout(location = 5) in mat4 aInstanceModel;
#define uModel aInstanceModel
#else
uniform mat4 uModel;
#endif

vec3 ObjectToEye(vec3 position) {
    return (uModel * vec4(position, 1.0)).xyz;
}

vec4 ObjectToClip(vec3 position) {
    return EyeToClip(ObjectToEye(position));
}

// Right under any scale. Of unit length, or zero for a zero normal.
vec3 NormalToWorld(vec3 normal) {
    mat3 axes = mat3(uModel);
    mat3 cofactors = mat3(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1]));
    vec3 turned = cofactors * normal * sign(dot(axes[0], cofactors[0]));
    return turned * inversesqrt(max(dot(turned, turned), 1e-30));
}

#else
#define VARYING in

out vec4 fragColor;

// The triangle's own normal, on the side that the eye sees: for a mesh without normals.
vec3 FaceNormal(vec3 fromEye) {
    return normalize(cross(dFdy(fromEye), dFdx(fromEye)));
}

#endif
