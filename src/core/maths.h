// Scalar maths: rounding, clamping, interpolation and angles. Angles are in degrees.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>
#include <type_traits>

namespace Korvane {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2 * Pi;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
// The same in double precision, for the code that works in doubles: the battle's film and its
// breaking sounds. Each is rounded once, so `degrees * DegToRadDouble` may differ in its last bit
// from `degrees * PiDouble / 180`.
inline constexpr double PiDouble = std::numbers::pi;
inline constexpr double TwoPiDouble = 2 * PiDouble;
inline constexpr double DegToRadDouble = PiDouble / 180;

// An angle in the precision of its argument: floats through the rounded constants above, doubles
// as `degrees * PiDouble / 180`, which the battle's frame works in. A whole number is ambiguous.
constexpr float Radians(float degrees) {
    return degrees * DegToRad;
}
constexpr float Degrees(float radians) {
    return radians * RadToDeg;
}
constexpr double Radians(double degrees) {
    return degrees * PiDouble / 180;
}
constexpr double Degrees(double radians) {
    return radians * 180 / PiDouble;
}

inline constexpr float NotSet = std::numeric_limits<float>::quiet_NaN();  // Test with std::isnan.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Drops the fraction. Saturates at the ends of the range, and gives 0 for NaN.
constexpr int TruncToInt(double value) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    if (value != value) return 0;
    if (value <= lowest) return lowest;
    return value >= highest ? highest : static_cast<int>(value);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
template <std::floating_point T>
T Round(T value) {
    return std::rint(value);
}

inline int RoundToInt(double value) {
    return TruncToInt(std::rint(value));
}
inline int FloorToInt(double value) {
    return TruncToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return TruncToInt(std::ceil(value));
}

constexpr int SaturateToInt(std::int64_t value) {
    return TruncToInt(static_cast<double>(value));
}

// The size of a container as the `int` that the game counts in.
template <class Container>
constexpr int Count(const Container& items) {
    return static_cast<int>(std::size(items));
}

template <class Container>
constexpr bool HasIndex(const Container& items, int index) {
    return index >= 0 && index < Count(items);
}

// The remainder with the sign of the divisor: FloorMod(-1, 5) is 4.
template <std::integral T>
constexpr T FloorMod(T value, std::type_identity_t<T> divisor) {
    const T rest = value % divisor;
    return rest != 0 && (rest < 0) != (divisor < 0) ? rest + divisor : rest;
}

// Min, Max and Clamp take the type of their first argument, so Max(speed, 0) is a float.
// The constraint refuses Max(0, speed), which would silently drop the fraction.
template <class From, class To>
concept KeepsFraction = std::is_floating_point_v<To> || !std::is_floating_point_v<From>;

template <class T, KeepsFraction<T> U>
constexpr T Min(T a, U b) {
    return a < static_cast<T>(b) ? a : static_cast<T>(b);
}

template <class T, KeepsFraction<T> U>
constexpr T Max(T a, U b) {
    return a > static_cast<T>(b) ? a : static_cast<T>(b);
}

// Unlike std::clamp this allows low > high; the lower bound is tested first. NaN passes through.
template <class T, KeepsFraction<T> Low, KeepsFraction<T> High>
constexpr T Clamp(T value, Low low, High high) {
    if (value < static_cast<T>(low)) return static_cast<T>(low);
    return value > static_cast<T>(high) ? static_cast<T>(high) : value;
}

template <std::floating_point T>
constexpr T Clamp01(T value) {
    return Clamp(value, 0, 1);
}

template <class T>
constexpr T Square(T value) {
    return value * value;
}

// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

template <std::floating_point T>
T Fraction(T value) {
    return value - std::floor(value);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr double LerpUnclamped(double from, double to, double t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// How far `value` lies from `from` to `to`, within 0..1; 0 when the two are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// The S-curve 3t² - 2t³ of `t` clamped to 0..1.
constexpr float Smooth01(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

constexpr double Smooth01(double t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Goes from `from` to `to` along the S-curve as `t` goes from 0 to 1.
constexpr float SmoothLerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Smooth01(t));
}

// Rises from 0 to 1 along the S-curve as `value` goes from one edge to the other, as in shaders.
constexpr float SmoothEdge(float edge0, float edge1, float value) {
    return Smooth01(InverseLerp(edge0, edge1, value));
}

inline float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + Sign(target - current) * maxStep;
}

// Wraps `value` into 0..length.
template <std::floating_point T>
T Repeat(T value, std::type_identity_t<T> length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

// The shortest turn from one angle to another, in -180..180.
template <std::floating_point T>
T DeltaAngle(T from, std::type_identity_t<T> to) {
    const T turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

inline float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

inline float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) < maxStep ? target : MoveTowards(current, current + turn, maxStep);
}

// One step of a critically damped spring that reaches `target` in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds);

// Equal but for the last few bits.
bool Approximately(float a, float b);

}  // namespace Korvane
