// What the GUI pass costs: a busy screen, and measuring text.
#include "engine/gui/gui.h"
#include "core/clock.h"
#include "core/format.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/render/gpu.h"
#include "engine/render/texture.h"
#include "support/allocations.h"
#include "support/offscreen_engine.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

constexpr int Cards = 100;
constexpr int LabelsPerCard = 3;
constexpr int PipsPerCard = 10;  // with a nine-slice and an icon, 20 quads

struct Page {
    Page() {
        Image image(16, 16);
        image.Fill({0.1f, 0.2f, 0.3f, 0.9f});
        body = Texture::Create(image);
        for (TexturePtr& icon : icons)
            icon = Texture::Create(image);
        for (int i = 0; i < Cards * LabelsPerCard; ++i)
            labels.push_back(Format("Pepper {0} gold", i));
    }

    void Draw() const {
        for (int card = 0; card < Cards; ++card) {
            const Rect area(card % 10 * 128, card / 10 * 72, 124, 68);
            Gui::NineSlice(area, body, 6, Colors::White);
            Gui::Picture({area.x + 100, area.y + 4, 20, 20}, icons[card % std::size(icons)]);
            for (int pip = 0; pip < PipsPerCard; ++pip) {
                Gui::Fill({area.x + 4 + pip * 11, area.y + 56, 9, 8}, Colors::Grey);
            }
            for (int line = 0; line < LabelsPerCard; ++line) {
                Gui::Label(area.Moved(4, 2 + 17 * line), labels[card * LabelsPerCard + line],
                           {.size = 13}, Colors::White);
            }
        }
    }

    TexturePtr body;
    TexturePtr icons[8];
    std::vector<std::string> labels;
};

// 2,000 quads and 300 labels. The time is the whole frame's; `record_ms` is the part that is spent
// in the engine's drawing calls, before the graphics driver gets anything.
void BusyScreen(benchmark::State& state) {
    OffscreenEngine engine;
    Gui::RecordTexts = false;
    const Page page;
    double recordMs = 0;
    Gui::AddLayer(0, [&] {
        const Stopwatch watch;
        page.Draw();
        recordMs += watch.Milliseconds();
    });
    engine.Frame(3);
    recordMs = 0;
    const long allocationsBefore = allocations;
    for (auto _ : state)
        engine.Frame();
    const double allocated = allocations - allocationsBefore;
    state.counters["allocations"] = {allocated, benchmark::Counter::kAvgIterations};
    state.counters["record_ms"] = {recordMs, benchmark::Counter::kAvgIterations};
    state.counters["draws"] = Gpu::Stats().draws;
}
BENCHMARK(BusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// As a screen does that shrinks its labels to fit.
void RememberedMeasurement(benchmark::State& state) {
    const Page page;
    std::size_t i = 0;
    for (auto _ : state) {
        const TextStyle style{.size = 20 - static_cast<int>(i % 8)};
        benchmark::DoNotOptimize(Gui::TextSize(page.labels[i++ / 8 % page.labels.size()], style));
    }
}
BENCHMARK(RememberedMeasurement);

void FirstMeasurement(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Gui::TextSize("Pepper for " + std::to_string(i++), {}));
    }
}
BENCHMARK(FirstMeasurement);

}  // namespace
}  // namespace Korvane
