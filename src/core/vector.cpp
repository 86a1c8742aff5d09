/*
 * Rotations, headings and nearest points, built so that directions without length and parallel
 * vectors give a defined result. Normalized returns zero for a vector too short to have a
 * direction, and the functions that build rotations test for that or let it fall through to the
 * identity. Angles come in degrees and are turned into radians at the call that needs them.
 */
#include "core/vector.h"

namespace Korvane {
namespace {

// Near the vertical, a cross product with +y would be too short to trust, so another axis is used
// there.
Vec3 AnyPerpendicular(const Vec3& unit) {
    return Normalized(Cross(std::abs(unit.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, -1), unit));
}

}  // namespace

Vec2 Rotated(Vec2 v, float degrees) {
    const float sine = std::sin(degrees * DegToRad);
    const float cosine = std::cos(degrees * DegToRad);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

Vec2 HeadingVector(float degrees) {
    return {std::sin(degrees * DegToRad), std::cos(degrees * DegToRad)};
}

float HeadingOf(Vec2 direction) {
    // With x as the first argument the angle runs from +y towards +x. For (-1, 0) it is -90, which
    // Repeat brings to 270.
    return Repeat(std::atan2(direction.x, direction.y) * RadToDeg, 360);
}

Vec2 ClosestOnSegment(Vec2 point, Vec2 from, Vec2 to) {
    const float lengthSquared = LengthSquared(to - from);
    if (lengthSquared == 0) return from;
    // Lerp clamps, so a point beyond either end gives that end.
    return Lerp(from, to, Dot(point - from, to - from) / lengthSquared);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(degrees * DegToRad, unit);
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};
    Vec3 x = Normalized(Cross(up, z));
    // `up` is zero or parallel to `forward`, which leaves the roll open.
    if (x == Vec3(0)) x = AnyPerpendicular(z);
    return glm::quat_cast(Mat3(x, Cross(z, x), z));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 start = Normalized(from);
    const Vec3 end = Normalized(to);
    const float cosine = Dot(start, end);
    // For opposite directions both parts of the quaternion below vanish, so a half turn about any
    // perpendicular is chosen.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(start));
    // Normalizing halves the angle: at 90 degrees it is (1, axis), which becomes cos 45 and sin
    // 45. A zero input leaves (1, 0), the identity.
    return glm::normalize(Quat(1 + cosine, Cross(start, end)));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns applies the scale before the rotation.
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis] *= scale[axis];
    matrix[3] = Vec4(position, 1);
    return matrix;
}

// By the region of the triangle's plane that the point lies over.
Vec3 NearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are proportional to the weights of c, b and a. One that is not positive puts
    // the point beyond the opposite edge, and the sign tests beside it keep it between that edge's
    // ends.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

}  // namespace Korvane
