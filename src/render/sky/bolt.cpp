/*
 * Makes the shape of a lightning bolt from a hash and draws it as chains of small glows. The
 * constructor walks the channel first, then starts the branch from one of its points; both draw on
 * one random sequence, so a change in the order of draws changes the shape for a given hash. Draw
 * only places the stored points, and up is -z.
 */
#include "render/sky/bolt.h"

#include "core/random.h"
#include "render/sky/thunder.h"

#include <span>

namespace Korvane::Thunder {
namespace {

constexpr int ChannelSteps = 22;
constexpr int BranchSteps = 8;
constexpr float BranchStrength = 0.55f;

// The channel is a chain of glows, as close as a third of their size.
constexpr float LinkSpacing = 0.3f;
constexpr float LinkRadius = 0.08f;
constexpr float LinkPx = 1.3f;

// Within -0.5 to 0.5 each way.
Vec2 Scatter(Random& random) {
    // Drawn on its own line because C++ does not fix the order in which arguments are evaluated.
    const float x = random.NextFloat();
    return Vec2(x, random.NextFloat()) - 0.5f;
}

// A random walk that is pinned at both ends.
std::vector<Vec3> Path(Random& random, Vec3 from, Vec3 to, int steps, float jag) {
    std::vector<Vec3> points;
    Vec2 wander(0);
    for (int step = 0; step <= steps; ++step) {
        const float along = static_cast<float>(step) / static_cast<float>(steps);
        wander += Scatter(random) * 2.0f * jag;
        // The sine is 0 at both ends, which pins them however far the walk has strayed. The offset
        // is level, so the height changes evenly.
        points.push_back(Lerp(from, to, along) + Vec3(wander * std::sin(Pi * along), 0));
    }
    return points;
}

void DrawChain(NightLights::GlowBatch& glows, std::span<const Vec3> points, Vec3 anchor, float size,
               float strength) {
    if (strength <= 0.001f) return;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 run = points[i] - points[i - 1];
        // A run of 2 at size 1 takes ceil(2 / 0.3) = 7 links. Size must be above 0, and even a run
        // of no length gets one.
        const int links = Max(1, static_cast<int>(std::ceil(Length(run) / (size * LinkSpacing))));
        for (int link = 0; link < links; ++link) {
            const float along = static_cast<float>(link) / static_cast<float>(links);
            if (!glows.Add({.p = anchor + points[i - 1] + run * along,
                            .c = BoltColor.WithAlpha(strength),
                            .r = size * LinkRadius,
                            .px = LinkPx})) {
                return;
            }
        }
    }
}

}  // namespace

Bolt::Bolt(std::uint32_t hash, float cloudHeight, float strikeHeight) {
    Random random(hash & 0x7FFFFFFF);
    const Vec3 top(Scatter(random) * cloudHeight / 2.0f, -cloudHeight);
    channel = Path(random, top, {0, 0, -strikeHeight}, ChannelSteps, 0.09f * cloudHeight);

    const Vec3 fork = channel[random.Next(5, 11)];
    // As far down as sideways. A fork at point 11 of 22 is half way down, so the tip still ends
    // 0.2 of the cloud's height or more above the sea.
    const Vec3 tip = fork + Vec3(Normalized(Scatter(random)), 1) * 0.3f * cloudHeight;
    branch = Path(random, fork, tip, BranchSteps, 0.05f * cloudHeight);
}

void Bolt::Draw(NightLights::GlowBatch& glows, Vec3 anchor, float size, float brightness) const {
    // The channel goes first, so if the batch stops taking glows the branch is what suffers.
    DrawChain(glows, channel, anchor, size, brightness);
    DrawChain(glows, branch, anchor, size, brightness * BranchStrength);
    glows.Add({.p = anchor + channel.back(),
               .c = BoltColor.WithAlpha(0.7f * brightness),
               .r = 2 * size,
               .px = 3});
}

}  // namespace Korvane::Thunder
