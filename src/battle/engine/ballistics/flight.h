// The flight of a ball under gravity and air drag, in fixed steps.
#pragma once

#include "core/vector.h"

#include <optional>
#include <vector>

namespace Korvane {
struct GunSpec;
}

namespace Korvane::Battle::Gunnery {

constexpr double G = 9.81;
constexpr double StepSeconds = 0.01;

struct GunBall {
    double massKg = 0;
    double diamM = 0;
    double v0 = 0;     // Muzzle speed, m/s.
    double dragC = 0;  // The air slows it by this times its speed squared.
    double scatterMul = 0;
};

GunBall BallOf(const GunSpec& gun);
double DragC(double diamM, double massKg);

struct Flight {
    Vec3d position;
    Vec3d velocity;
    double dragC = 0;

    // The same ball one step later.
    Flight Stepped() const {
        const double braking = dragC * Length(velocity);
        const Vec3d next = velocity - (velocity * braking + Vec3d(0, 0, G)) * StepSeconds;
        return {position + (velocity + next) / 2.0 * StepSeconds, next, dragC};
    }
};

struct Splash {
    Vec2d point;
    double flightT = 0;
};

// Where the ball comes down on the water, if it does within two minutes. With `path`, also every
// point that it passes, from its start to the splash.
std::optional<Splash> WaterPoint(Flight ball, std::vector<Vec3d>* path = nullptr);

struct Laying {
    double elevation = 0;  // Radians.
    double flightT = 0;
};

// How to lay a gun so that its ball is `dz` higher after `dh` metres.
Laying Elevation(double v0, double dragC, double dh, double dz);

}  // namespace Korvane::Battle::Gunnery
