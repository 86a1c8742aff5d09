/*
 * Appends sounds and humming balls to plain lists stamped from the installed clock, and extends
 * each live ball's path whenever it is sampled. AddHum puts in the first point itself, so
 * SampleHums has a last time to compare with.
 */
#include "audio/battle/battle_audio_rec.h"

#include "engine/scene/scene_object.h"

namespace Korvane::Battle::Director {

void BattleAudioRec::Add(Vec3 pos, const Audio::ClipPtr& clip, float pitch, float vol, float min,
                         float max, double delay) {
    if (!clip) return;
    Events.push_back({Now() + delay, pos, clip, pitch, vol, min, max});
}

void BattleAudioRec::AddHum(Handle<SceneObject> ball, const Audio::ClipPtr& clip, float pitch,
                            float vol, float min, float max, float offset) {
    if (!ball || !clip) return;
    const double t0 = Now();
    Hum& hum = Hums.emplace_back();
    hum.t0 = t0;
    hum.clip = clip;
    hum.pitch = pitch;
    hum.vol = vol;
    hum.min = min;
    hum.max = max;
    hum.offset = offset;
    hum.ts.push_back(t0);
    hum.ps.push_back(ball->Position());
    hum.ball = std::move(ball);
}

void BattleAudioRec::SampleHums(double t) {
    for (Hum& hum : Hums) {
        if (!hum.live) continue;
        if (!hum.ball || !hum.ball->ActiveInScene()) {
            hum.live = false;
            continue;
        }
        // Only a later time adds a point, so the times keep rising and a second sample at one
        // instant adds nothing.
        if (hum.ts.back() < t) {
            hum.ts.push_back(t);
            hum.ps.push_back(hum.ball->Position());
        }
    }
}

}  // namespace Korvane::Battle::Director
