/*
 * Keeps the registered layers and hands out a sorted snapshot of them, so that registering or
 * flagging a layer during a pass leaves the order being walked alone.
 */
#include "engine/gui/layers.h"

#include <algorithm>
#include <tuple>

namespace Korvane::Gui {
namespace {

std::vector<std::shared_ptr<Layer>> registered;
std::vector<Layer*> sorted;
int lastSerial = 0;

}  // namespace

std::shared_ptr<Layer> Register(int depth, std::function<void()> draw) {
    return registered.emplace_back(
        std::make_shared<Layer>(Layer{depth, ++lastSerial, std::move(draw)}));
}

std::span<Layer* const> LayersBackToFront() {
    std::erase_if(registered, [](const auto& layer) { return layer->removed; });
    sorted.clear();
    for (const auto& layer : registered)
        sorted.push_back(layer.get());
    // Greater depth comes first, and at equal depth the lower serial: depth 5, then depth 1 with
    // serial 3, then depth 1 with serial 7.
    std::ranges::sort(sorted, [](const Layer* a, const Layer* b) {
        return std::tie(b->depth, a->serial) < std::tie(a->depth, b->serial);
    });
    return sorted;
}

void RemoveAllLayers() {
    registered.clear();
}

}  // namespace Korvane::Gui
