// Rain or snow: a box of streaks or flakes that keeps round the camera.
#pragma once

#include "engine/render/material.h"
#include "model/wind.h"
#include "render/sky/viewpoint.h"

namespace Korvane::WeatherView {

class Precipitation {
public:
    // False without its shader.
    bool Usable() const { return material != nullptr; }
    // `amount` is 0 to 1, and `scale` the view's size relative to that of ships at their base
    // scale.
    void Draw(const SkyView& view, WindSample wind, float amount, bool snow, float scale);

private:
    MaterialPtr material = Material::Create("Game/WeatherRain");
    MeshPtr drops;
    int dropCount = 0;
    // In boxes. Summed by the frame, so that a change of wind turns the rain without moving it.
    Vec3 fallen{0};
    float rainT = 0;  // seconds, wrapping every hour
};

}  // namespace Korvane::WeatherView
