// What the server link costs a frame, and what a snapshot costs the server to write.
#include "core/format.h"
#include "online/remote_world.h"
#include "simulation/core/seats.h"
#include "support/allocations.h"
#include "support/test_world.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

constexpr int ContactCount = 200;

// Contacts keep the numbers 1 to 200 in each snapshot, while `seq` shifts their positions: the
// first contact's x is 18001.25 for `seq` 1 and 18002.25 for 2. Successive snapshots thus describe
// the same ships, moved a little.
Wire::Snapshot CrowdedSea(int seq) {
    Wire::Snapshot snapshot{.seq = seq, .day = 12.3456, .date = "15 March 1580"};
    snapshot.status = {
        .pos = {18962.25f, 13733.5f}, .dock = "lisboa", .helm = {{5.4f, 1, "french"}}};
    auto& contacts = snapshot.contacts.emplace();
    for (int i = 0; i < ContactCount; ++i) {
        contacts.push_back({.number = i + 1,
                            .pos = Vec2(18000.25f, 13000.75f) + static_cast<float>(i * 5 + seq),
                            .angle = -135.5f,
                            .culture = "spanish",
                            .shipCount = 2,
                            .name = "Diego Ruiz de Luna",
                            .ships = {{"caravel", 25}, {"fluyt", 30}}});
    }
    return snapshot;
}

// A client brought to the state the loops start from: seated, attached, welcomed, given its own
// state, then one full snapshot with `seq` 1 applied. `world` is declared before `link`, so the
// link attached to it is destroyed first.
struct Client {
    Client() {
        SeatPlayer(world.sim);
        link.Attach(world.sim);
        link.Handle("welcome|");
        link.Handle(
            "state|1|Ana|fish:10|carrack:Aurora:1:60;caravel:Luz:1:22|0|0|0|0|0|0|||3120;104;9000\n"
            "me|0|1|Ana Reis de Albuquerque|10|0,1|spyglass|2|1\nttl|0|0|0|0|70|0|0|-\nkn|lisboa");
        link.Handle(Write(CrowdedSea(1)));
        link.ApplyTo(world.sim);
    }

    TestWorld world;
    RemoteWorld link{{}};
};

// From the text of the message to the contacts in the world.
void ApplySnapshotOf200(benchmark::State& state) {
    Client client;
    std::vector<std::string> messages;
    // Written before the loop, so that only reading and applying are timed. The 64 messages run
    // from `seq` 2 to 65, following the one that the client already holds, and are then used again
    // from the first.
    for (int seq = 2; seq < 66; ++seq) {
        messages.push_back(Write(CrowdedSea(seq)));
    }
    size_t next = 0;
    for (auto _ : state) {
        client.link.Handle(messages[next++ % messages.size()]);
        client.link.ApplyTo(client.world.sim);
    }
}
BENCHMARK(ApplySnapshotOf200)->Unit(benchmark::kMicrosecond);

void QuietFrame(benchmark::State& state) {
    Client client;
    // Counted from here, so that building the client is left out.
    const long before = allocations;
    for (auto _ : state) {
        client.link.ApplyTo(client.world.sim);
    }
    const auto made = static_cast<double>(allocations - before);
    // The total of the whole run, not a mean per iteration.
    state.counters["allocations"] = made;
}
BENCHMARK(QuietFrame)->Unit(benchmark::kMicrosecond);

void WriteSnapshotOf200(benchmark::State& state) {
    // Built once outside the loop, which therefore times the writing alone.
    const Wire::Snapshot snapshot = CrowdedSea(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Write(snapshot));
    }
}
BENCHMARK(WriteSnapshotOf200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Korvane
