/*
 * Turns the time echoed by a pong into smoothed network and server times, ignoring impossible
 * round trips.
 */
#include "online/session.h"

#include "core/maths.h"

namespace Korvane {
namespace {

float Smoothed(float average, float sample) {
    constexpr float SampleWeight = 0.4f;
    return average < 0 ? sample : Lerp(average, sample, SampleWeight);
}

}  // namespace

void Latency::Measure(const Wire::Pong& pong, double now) {
    constexpr double LongestMs = 60'000;
    if (!pong.echoedMs) return;
    const double roundTrip = now * 1000 - *pong.echoedMs;
    if (roundTrip < 0 || roundTrip >= LongestMs) return;
    // A round trip of 120 ms with 20 in the server is a sample of 100, which moves an average of
    // 50 to 70.
    pingMs = Smoothed(pingMs, Max(static_cast<float>(roundTrip) - pong.serverMs, 0));
    srvMs = Smoothed(srvMs, pong.serverMs);
}

}  // namespace Korvane
