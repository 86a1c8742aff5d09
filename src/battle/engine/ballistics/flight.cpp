/*
 * Turns a gun's shot weight into a ball's mass, size and drag, then steps a ball through the air
 * to find its splash or the laying of its gun. WaterPoint and Elevation both move the ball by
 * Flight::Stepped, so a laying is found under the same drag and step length as the flight. The
 * water lies at z = 0.
 */
#include "battle/engine/ballistics/flight.h"

#include "core/maths.h"
#include "model/tables.h"

namespace Korvane::Battle::Gunnery {
namespace {

constexpr double KgPerLb = 0.4536;
constexpr double IronKgPerM3 = 7200;
constexpr double AirKgPerM3 = 1.2;
constexpr double SphereDrag = 0.47;
constexpr double DragMul = 2;
constexpr double BallMassMul = 1;

constexpr int LongestFlightSteps = 12'000;
constexpr double LongestAimedSeconds = 10;

struct Barrel {
    std::string_view gun;
    double v0;
    double scatterMul;
};

constexpr Barrel Barrels[] = {
    {"falconet", 300, 1.4},   {"minion", 330, 1.25},   {"saker", 380, 1.1},
    {"demiculverin", 400, 1}, {"culverin", 430, 0.95}, {"demicannon", 410, 1},
};

// The height that a ball has reached when it has covered `dh`, and when.
std::pair<double, double> HeightAfter(Flight ball, double dh) {
    double seconds = 0;
    // The height is taken at the first step at or beyond `dh`, not interpolated; a ball that falls
    // short gives its height when the time ran out.
    while (ball.position.x < dh && seconds < LongestAimedSeconds) {
        ball = ball.Stepped();
        seconds += StepSeconds;
    }
    return {ball.position.z, seconds};
}

}  // namespace

double DragC(double diamM, double massKg) {
    return 0.5 * AirKgPerM3 * SphereDrag * DragMul * (PiDouble * diamM * diamM / 4) / massKg;
}

GunBall BallOf(const GunSpec& gun) {
    const double ironKg = gun.shotLb * KgPerLb;
    // The diameter comes from the volume of an iron sphere: 9 lb is 4.08 kg, which gives about
    // 0.103 m. A gun not in the table keeps 300 m/s and an unchanged scatter.
    GunBall ball{.massKg = ironKg * BallMassMul,
                 .diamM = std::cbrt(6 * ironKg / (PiDouble * IronKgPerM3)),
                 .v0 = 300,
                 .scatterMul = 1};
    ball.dragC = DragC(ball.diamM, ball.massKg);
    for (const Barrel& barrel : Barrels) {
        if (barrel.gun != gun.id) continue;
        ball.v0 = barrel.v0;
        ball.scatterMul = barrel.scatterMul;
    }
    return ball;
}

std::optional<Splash> WaterPoint(Flight ball, std::vector<Vec3d>* path) {
    for (int step = 0; step < LongestFlightSteps; ++step) {
        if (path) path->push_back(ball.position);
        const Flight next = ball.Stepped();
        // Only a falling ball can splash, so one that starts at the waterline still rises.
        if (ball.velocity.z <= 0 && next.position.z <= 0) {
            const double drop = ball.position.z - next.position.z;
            // A step from 0.3 m above to 0.1 m below meets the water at 0.3 / 0.4 = 0.75 of its
            // length.
            const double share = drop > 1e-12 ? Clamp01(ball.position.z / drop) : 1;
            const Vec2d point(ball.position + (next.position - ball.position) * share);
            if (!IsFinite(point)) return std::nullopt;
            if (path) path->emplace_back(point, 0);
            return Splash{point, (step + share) * StepSeconds};
        }
        ball = next;
    }
    return std::nullopt;
}

Laying Elevation(double v0, double dragC, double dh, double dz) {
    constexpr int bisections = 40;
    double low = -0.2;
    double high = 0.6;
    double flightT = 0;
    // Halves the bracket on the footing that a higher elevation carries the ball higher at `dh`. A
    // height out of reach ends at a limit, -0.2 or 0.6 rad.
    for (int i = 0; i < bisections; ++i) {
        const double middle = (low + high) / 2;
        const Flight ball{{}, {v0 * std::cos(middle), 0, v0 * std::sin(middle)}, dragC};
        const auto [height, seconds] = HeightAfter(ball, dh);
        (height < dz ? low : high) = middle;
        flightT = seconds;
    }
    return {(low + high) / 2, flightT};
}

}  // namespace Korvane::Battle::Gunnery
