/*
 * Measures frames and keeps a summary of the recent ones. Boot's recorder stores each frame's
 * length in the shared ring and refreshes the summary every few frames; Line only formats the last
 * summary, so it may lag slightly behind the ring.
 */
#include "tools/frame_diag.h"

#include "core/format.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "stage/frame_diag.h"

#include <algorithm>

namespace Korvane::FrameDiag {
namespace {

class Recorder final : public Component {
    void Update() override {
        if (!On) return;
        frames.Record(Time::UnscaledDelta() * 1000, Time::UnscaledNow());
        if (Time::FrameCount() % Ring::RefreshFrames == 0) frames.Summarise(Time::UnscaledNow());
    }
};

bool booted = false;

}  // namespace

void Ring::Record(float frameMs, double time) {
    ms[head] = frameMs;
    at[head] = time;
    head = (head + 1) % Size;
    // Stops at Size, after which each new frame replaces the oldest. Above about 68 frames a
    // second, 4096 entries cover less than 60 seconds.
    count = std::min(count + 1, Size);
}

void Ring::Summarise(double now) {
    summary = {};
    int visited = 0;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // Steps back from the newest entry; Size is added to keep the index positive, so head 0
        // and i 0 give 4095.
        const int index = (head - 1 - i + Size) % Size;
        // Times only get older from here, so the first one outside the window ends the walk.
        if (at[index] < now - WindowS) break;
        const float frameMs = ms[index];
        ++visited;
        sum += frameMs;
        summary.Worst = std::max(summary.Worst, frameMs);
        summary.Slow += frameMs >= SlowMs;
        // A frame of 120 ms adds to both counts.
        summary.Hitch += frameMs >= HitchMs;
    }
    summary.AvgMs = visited == 0 ? 0 : static_cast<float>(sum / visited);
}

void Ring::Reset() {
    // Old entries may stay in the arrays, since count hides them.
    head = count = 0;
    summary = {};
}

std::string Ring::Line() const {
    // A frame of exactly SlowMs is slow, and so the line says "≥".
    return Format("avg {0:0} ms · ≥{1:0}: {2} · ≥{3:0}: {4} · worst {5:0} ms / {6:0} s",
                  summary.AvgMs, SlowMs, summary.Slow, HitchMs, summary.Hitch, summary.Worst,
                  WindowS);
}

void Boot() {
    if (std::exchange(booted, true)) return;
    SceneObject& object = SceneObject::Create("FrameDiag");
    object.persistent = true;
    object.Add<Recorder>();
}

void Install() {
    FrameDiag::Line.Connect([] { return frames.Line(); });
    FrameDiag::Reset.Connect([] { frames.Reset(); });
}

}  // namespace Korvane::FrameDiag
