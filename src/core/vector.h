// Vectors, quaternions and matrices: GLM's types, with the operations that must be safe at zero.
// The build makes GLM zero its vectors by default, and set quaternions and matrices to identity.
#pragma once

#include "core/maths.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Korvane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Vec2d = glm::dvec2;
using Vec3d = glm::dvec3;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;
using Mat4d = glm::dmat4;

template <glm::length_t N, class T>
T Dot(const glm::vec<N, T>& a, const glm::vec<N, T>& b) {
    return glm::dot(a, b);
}

template <class T>
T Cross(const glm::vec<2, T>& a, const glm::vec<2, T>& b) {
    return a.x * b.y - a.y * b.x;
}

template <class T>
glm::vec<3, T> Cross(const glm::vec<3, T>& a, const glm::vec<3, T>& b) {
    return glm::cross(a, b);
}

template <glm::length_t N, class T>
T LengthSquared(const glm::vec<N, T>& v) {
    return glm::dot(v, v);
}

template <glm::length_t N, class T>
T Length(const glm::vec<N, T>& v) {
    return std::sqrt(LengthSquared(v));
}

template <glm::length_t N, class T>
T Distance(const glm::vec<N, T>& a, const glm::vec<N, T>& b) {
    return Length(b - a);
}

// A vector too short to have a direction gives zero, where glm::normalize gives NaN.
template <glm::length_t N, class T>
glm::vec<N, T> Normalized(const glm::vec<N, T>& v) {
    const T length = Length(v);
    return length > T(1e-5) ? v / length : glm::vec<N, T>(0);
}

template <glm::length_t N>
glm::vec<N, float> LerpUnclamped(const glm::vec<N, float>& from, const glm::vec<N, float>& to,
                                 float t) {
    return from + (to - from) * t;
}

template <glm::length_t N>
glm::vec<N, float> Lerp(const glm::vec<N, float>& from, const glm::vec<N, float>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <glm::length_t N>
glm::vec<N, float> ClampLength(const glm::vec<N, float>& v, float maxLength) {
    return LengthSquared(v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

template <glm::length_t N>
glm::vec<N, float> MoveTowards(const glm::vec<N, float>& current, const glm::vec<N, float>& target,
                               float maxStep) {
    const float distance = Distance(current, target);
    if (distance == 0 || distance <= maxStep) return target;
    return current + (target - current) / distance * maxStep;
}

// The unsigned angle between two directions in degrees; 0 when either has no length.
template <glm::length_t N>
float AngleBetween(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    const float lengths = std::sqrt(LengthSquared(a) * LengthSquared(b));
    return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * RadToDeg;
}

template <glm::length_t N, class T>
bool IsFinite(const glm::vec<N, T>& v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

// Turns counter-clockwise when x is right and y is up.
Vec2 Rotated(Vec2 v, float degrees);

// The unit vector of a compass heading (0 is +y, 90 is +x), and the heading of a vector in 0..360.
Vec2 HeadingVector(float degrees);
float HeadingOf(Vec2 direction);

Vec2 ClosestOnSegment(Vec2 point, Vec2 from, Vec2 to);
// The nearest point of the triangle a, b, c to `point`.
Vec3 NearestOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c);

// A positive angle about +z takes +x towards +y.
Quat AngleAxis(float degrees, const Vec3& axis);

// Turns about z first, then about x, then about y. In degrees.
Quat Euler(float x, float y, float z);

// Takes +z to `forward`, and +y as near to `up` as that allows.
Quat LookRotation(const Vec3& forward, const Vec3& up);

// The shortest rotation that takes one direction to the other.
Quat FromToRotation(const Vec3& from, const Vec3& to);

Quat Slerp(const Quat& from, const Quat& to, float t);

// Scales, then rotates, then moves.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);

inline Vec3 TransformPoint(const Mat4& matrix, const Vec3& point) {
    return Vec3(matrix * Vec4(point, 1));
}

}  // namespace Korvane
