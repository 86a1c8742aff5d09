// Feeds the game's link arbitrary server messages, separated by zero bytes, and ticks a mirrored
// world after each. corpus/dispatcher/ has the seeds, and every input that once failed.
//
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_dispatcher
//   build/fuzz/tests/fuzz_dispatcher -max_total_time=600 SCRATCH tests/fuzz/corpus/dispatcher
#include "core/log.h"
#include "core/scope.h"
#include "core/text.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "online/game_link.h"
#include "online/remote.h"
#include "simulation/core/seats.h"
#include "simulation/core/tick.h"
#include "simulation/core/world_sim.h"
#include "support/temp_profile.h"

namespace Korvane {
namespace {

constexpr float FrameSeconds = 0.25f;

// Two ports on a world of water.
ChartPtr OpenSea() {
    const auto port = [](const std::string& id, PortType type, float x) {
        return PortData{.id = id,
                        .name = id,
                        .type = type,
                        .culture = "portuguese",
                        .region = std::string(Ports::startKnownRegion),
                        .owner = "portuguese",
                        .dockX = x,
                        .dockY = 13000};
    };
    std::vector<uint8_t> water(WorldMap::CellCount, static_cast<uint8_t>(CellClass::Deep));
    return std::make_shared<Chart>(*WorldMap::FromBytes(std::move(water)),
                                   PortRegistry({port("lisboa", PortType::Capital, 19000),
                                                 port("ceuta", PortType::City, 19400)}));
}

void Play(std::string_view messages) {
    static const TempProfile profile;
    static const ChartPtr chart = OpenSea();

    ManualClock clock;
    GameLink link({.clock = &clock});
    WorldSim sim(chart);
    const ScopedValue current(WorldSim::I, &sim);
    Seat& seat = SeatPlayer(sim);
    link.Attach(sim);
    sim.inited = true;
    link.Handle("welcome|");
    link.Handle("snap|1|0|May|19000,13000,0,0,0,lisboa,0");

    for (const std::string_view message : Split(messages, '\0')) {
        clock.Advance(FrameSeconds);
        link.Handle(message);
        Update(sim, FrameSeconds);
        Navigate(seat, FrameSeconds);
        Remote::HoldUsed(*sim.Player);
        Remote::FameText(*sim.Player, true);
        Remote::CareerName(*sim.Player);
    }
    link.Logout();
    Update(sim, FrameSeconds);
}

}  // namespace
}  // namespace Korvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Korvane::Log::SetConsoleLevel(Korvane::Log::Level::Error);
    Korvane::Play({reinterpret_cast<const char*>(data), size});
    return 0;
}
