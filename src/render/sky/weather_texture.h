// The server's grid of cloud round the player, as the texture "_WxTex": a texel to a cell, holding
// low, middle and high cloud and precipitation. Each cell eases towards what the server last said.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"

#include <optional>
#include <vector>

namespace Korvane::WeatherView {

struct Layers;

class WeatherTexture {
public:
    // Brings it up to date, and places it on the viewer's side of the world's seam.
    void Update(Vec2 viewer, float seconds);

    bool HasCloud() const { return hasCloud; }
    // Where it lies on the map.
    Vec2 Corner() const { return corner; }
    Vec2 Size() const;

private:
    void TakeGrid();
    void ShowPreset(const Layers& layers, Vec2i viewerCell);
    void MoveWindow(Vec2i newOrigin, Vec2i newCells);
    void Morph(float seconds);
    void Upload();
    void Place(Vec2 viewer);

    TexturePtr texture;
    Vec2i origin{0};  // the world's column and row of the first cell
    Vec2i cells{0};
    std::vector<Vec4> shown;
    std::vector<Vec4> target;
    std::optional<int> gridVersion;
    int presetShown = 0;
    bool morphing = false;
    bool hasCloud = false;
    Vec2 corner{0};
};

}  // namespace Korvane::WeatherView
