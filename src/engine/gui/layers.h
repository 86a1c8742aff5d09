// The layers that take part in the GUI pass. Private to the GUI module.
#pragma once

#include "engine/gui/draw_list.h"

#include <functional>
#include <memory>
#include <span>

namespace Korvane::Gui {

struct Layer {
    int depth = 0;
    int serial = 0;
    std::function<void()> draw;
    bool removed = false;
    DrawList list;
};

std::shared_ptr<Layer> Register(int depth, std::function<void()> draw);

// Stays as it is until the next call, whatever the layers add or remove meanwhile.
std::span<Layer* const> LayersBackToFront();

void RemoveAllLayers();

}  // namespace Korvane::Gui
