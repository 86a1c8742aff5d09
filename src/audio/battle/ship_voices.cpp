// The loops that every ship carries (water along the hull, timber creak, sail flap and oars), which
// follow her speed and fall silent out of earshot, and the shouts of her crew as she fires.
#include "audio/battle/battle_audio.h"
#include "audio/battle/battle_audio_rec.h"
#include "audio/hull_pitch.h"
#include "audio/synth/kit.h"
#include "battle/film/battle_film.h"
#include "core/maths.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// The upper limit matters if the draw comes out as 1, or rounds up to bound: the result stays at
// bound - 1.
int Below(Synth::Noise& r, int bound) {
    return std::min(bound - 1, static_cast<int>(r.Rf() * static_cast<float>(bound)));
}

// Samples outside the clip are dropped, so a sound may be laid across its end.
void Add(std::vector<float>& d, int k, float value) {
    if (k >= 0 && k < static_cast<int>(d.size())) d[k] += value;
}

// An array read as a line over the clip, at t from 0 to 1.
float Along(std::span<const float> a, float t) {
    const int n = static_cast<int>(a.size());
    if (n == 0) return 0;
    if (n == 1) return a[0];
    const float x = t * static_cast<float>(n - 1);
    // Held at n - 2 so that t = 1 reads the last entry with a fraction of 1. For {1, 0.55, 0.35}
    // at t = 0.75, x is 1.5, j is 1 and the result is 0.45.
    const int j = std::min(static_cast<int>(std::floor(x)), n - 2);
    const float fraction = Clamp01(x - static_cast<float>(j));
    return a[j] + (a[std::min(j + 1, n - 1)] - a[j]) * fraction;
}

}  // namespace

// ---- Ships ----

std::unique_ptr<Audio::Source> BattleAudio::Loop(SceneObject& go, const ClipPtr& clip, float mn,
                                                 float mx, float vol, int k, float pitchMul) {
    auto s = std::make_unique<Audio::Source>();
    // Before SetLoop, because Setup3D turns looping off.
    Setup3D(*s, mn, mx, MakeCurve(mn, mx), 0.3f);
    s->SetPriority(PrioLoop);
    s->SetClip(clip);
    s->SetLoop(true);
    s->SetVolume(vol);
    s->SetPosition(go.Position());
    const float length = clip ? clip->Length() : 0;
    // Loops of the same clip start at different places, so that ships do not sound in step: k = 3
    // starts 1.11 s in if the clip is long enough. The lower limit keeps the divisor above zero
    // for a missing or very short clip.
    const float start = std::fmod(0.37f * static_cast<float>(k), std::max(length - 0.1f, 0.1f));
    // FloorMod keeps this within 0 to 9 for a negative k too, so the pitch runs from 0.92 to 1.064
    // before pitchMul; k = 3 gives 0.968.
    const int tenth = FloorMod(k, 10);
    s->SetPitch((0.92f + 0.016f * static_cast<float>(tenth)) * pitchMul);
    s->Play(0, start);
    return s;
}

// May be called often, since it makes only what is not there yet. Outside the light mode clipCreak
// stands for the whole set; clipWater is tested by itself because SeaAmbience may have filled it.
void BattleAudio::ShipClips() {
    if (Light) {
        if (!clipWater) clipWater = Res("hull_water");
        if (!clipWater) clipWater = GenWater();
    } else if (!clipCreak) {
        clipCreak = Res("ship_creak");
        if (!clipCreak) clipCreak = GenCreak();
        clipFlap = Res("sail_flap");
        if (!clipFlap) clipFlap = GenFlap();
        if (!clipWater) clipWater = Res("hull_water");
        if (!clipWater) clipWater = GenWater();
    }
}

BattleAudio::ShipVoice& BattleAudio::AttachShip(SceneObject& root, int id, std::string_view cls,
                                                bool oared) {
    ShipClips();
    // An id that is already there has its old voice replaced, loops included. The map holds
    // pointers, so the reference returned survives the adding of other ships.
    std::unique_ptr<ShipVoice>& slot = ships[id];
    slot = std::make_unique<ShipVoice>();
    ShipVoice& v = *slot;
    v.root = root;
    v.seed = 1.7f * static_cast<float>(id);
    if (Physical) {
        // Written out in full because the plain name BattleAudio means the class here, not the
        // namespace.
        v.hk = ::Korvane::BattleAudio::HullPitch(cls);
        // The root softens the effect: water along a hull of 0.75 plays at 0.87, while its timbers
        // creak at 0.75.
        v.wk = std::sqrt(v.hk);
        // The largest hulls are 1.2 times as loud, the smallest 0.85 times.
        v.vk = 0.85f + 0.35f * Clamp01((1.22f - v.hk) / 0.47f);
    }
    if (!Light) {
        // The numbers added to id give each of the ship's loops its own starting point and pitch.
        v.creak = Loop(root, clipCreak, 6, 140, creakVol, id, v.hk);
        v.flap = Loop(root, clipFlap, 8, 170, flapVol, id + 3, 1);
    }
    v.water = Loop(root, clipWater, 6, Light ? 70 : 200, waterVol, id + 5, 1);
    // Starts at volume 0; ShipState raises it once she moves.
    if (Physical && oared)
        v.oar = Loop(root, COar(), Light ? 5 : 6, Light ? 60 : 130, 0, id + 7, 1);
    v.last = root.Position();
    return v;
}

// Starts or stops the loops when the ship crosses the edge of earshot, then sets their volume and
// pitch from her speed. FollowFilm must have updated v->last first, as the distance is measured
// from it.
void BattleAudio::ShipState(ShipVoice* v, float speed, float t) {
    if (!v || !v->water) return;
    // In the light mode this equals the range at which the water loop's curve reaches zero.
    const float limit = Light ? 70 : AmbRange;
    const bool inside = glm::distance(v->last, Object().Position()) < limit;
    Audio::Source* loops[] = {v->creak.get(), v->flap.get(), v->water.get(), v->oar.get()};
    // Only a change starts or stops anything. A ship that comes into range goes on to the lines
    // below, so her levels are right in the same frame.
    if (inside != v->on) {
        v->on = inside;
        for (Audio::Source* s : loops) {
            if (!s) continue;
            if (inside) {
                s->Play();
            } else {
                s->Stop();
            }
        }
        if (!inside) return;
    } else if (!inside) {
        return;
    }
    // Full effect from a speed of 7 on. At 3.5 the water has 0.575 of its full level and 1.05
    // times its base pitch.
    const float c = Clamp01(speed / 7);
    v->water->SetVolume((0.15f + 0.85f * c) * v->vk * waterVol);
    v->water->SetPitch((0.9f + 0.3f * c) * v->wk);
    if (v->oar) {
        // At 0.2 or slower the oars rest. The sine of the seed gives each crew a fixed pitch of
        // its own, within 3 % either side.
        v->oar->SetVolume(speed > 0.2f ? (0.45f + 0.55f * c) * oarVol : 0);
        v->oar->SetPitch((0.85f + 0.4f * c) * (0.97f + 0.06f * std::sin(v->seed)));
    }
    // The creak swells and sinks between 0.1 and 1 of its level about every nine seconds; the seed
    // shifts the phase from ship to ship.
    if (v->creak)
        v->creak->SetVolume(v->vk * creakVol * (0.55f + 0.45f * std::sin(0.7f * t + v->seed)));
    if (v->flap) {
        // Sails flap loudest when the ship lies still.
        const float q = Clamp01(1.1f - 0.8f * c);
        v->flap->SetVolume(flapVol * q * (0.6f + 0.4f * std::sin(0.43f * t + 2 * v->seed)));
    }
}

// Brings each ship's loops to her place and speed at film time t. It uses film without a test, so
// callers must have one.
void BattleAudio::FollowFilm(float t) {
    const BattleRecording* rec = film->Rec();
    for (const std::unique_ptr<ShipObj>& ship : film->Ships()) {
        if (!ship || !ship->root) continue;
        auto found = ships.find(ship->s.id);
        // A ship met for the first time gets her loops here, so ships that join later need no call
        // of their own.
        if (found == ships.end()) {
            AttachShip(*ship->root, ship->s.id, ship->s.type, ship->s.oared);
            found = ships.find(ship->s.id);
        }
        ShipVoice& v = *found->second;
        const Vec3 p = ship->root->Position();
        const float dt = Time::UnscaledDelta();
        // On the first pass there is no earlier place to compare with; without the test on placed,
        // the jump could be heard as a Doppler shift.
        const Vec3 velocity = dt > 0 && v.placed ? (p - v.last) / dt : Vec3(0);
        v.last = p;
        v.placed = true;
        for (Audio::Source* s : {v.creak.get(), v.flap.get(), v.water.get(), v.oar.get()}) {
            if (s) s->SetPosition(p, velocity);
        }
        // A lost ship counts as lying still, and so does one without a recording: oars silent,
        // water at its lowest, sails at their loudest.
        const bool sinking = ship->lostReal >= 0;
        const float speed =
            sinking || !rec ? 0 : static_cast<float>(rec->PoseAt(ship->s.id, t).speed);
        ShipState(&v, speed, t);
    }
    // Dropping the entry ends her loops as well. It comes after the loop above, which still holds
    // references into the map.
    std::erase_if(ships, [](const auto& entry) { return !entry.second->root; });
}

// ---- Crews ----

void BattleAudio::Crew(int shipId, Vec3 pos, bool reloadToo) {
    const Spent spent;
    if (Light) return;
    const double t = Time::Now();
    const auto last = lastShout.find(shipId);
    // A call within six seconds of the ship's last shout is dropped and does not prolong the wait,
    // because the time is noted only afterwards. The generated shouts take about five seconds, 3.5
    // of delay and 1.5 of reloading, so one ship's do not overlap.
    if (last != lastShout.end() && t - last->second < 6) return;
    lastShout[shipId] = t;
    CrewClips();
    const float firePitch = 0.97f + 0.1f * U();
    VoiceAt(pos, clipFire, 0, 1, firePitch);
    const float gruntPitch = 0.9f + 0.2f * U();
    VoiceAt(pos + Vec3(3, 2, 0), clipGrunt, 0.9f, 0.6f, gruntPitch);
    if (reloadToo) {
        const float reloadPitch = 0.95f + 0.1f * U();
        VoiceAt(pos, clipReload, 3.5f, 0.9f, reloadPitch);
    }
}

void BattleAudio::CrewClips() {
    // clipFire stands for all three clips, which are made together.
    if (clipFire) return;
    // Loudness and the two resonances in Hz, spread evenly over the clip and joined by lines in
    // Along. The first resonance of the fire shout is 700 at the start, 300 halfway and 500 at the
    // end.
    static constexpr float FireA[]{1, 0.55f, 0.35f}, FireF1[]{700, 300, 500},
        FireF2[]{1200, 2300, 1500};
    static constexpr float ReloadA[]{0.7f, 0.9f, 0.8f, 0.5f}, ReloadF1[]{300, 500, 650, 650},
        ReloadF2[]{2200, 900, 1200, 1100};
    static constexpr float GruntA[]{0.8f, 0.4f}, GruntF1[]{550, 450}, GruntF2[]{1100, 1000};
    clipFire = Res("crew_fire");
    if (!clipFire) clipFire = GenVoice(FireA, FireF1, FireF2, 120, 1.0f);
    clipReload = Res("crew_reload");
    if (!clipReload) clipReload = GenVoice(ReloadA, ReloadF1, ReloadF2, 105, 1.5f);
    clipGrunt = Res("crew_grunt");
    if (!clipGrunt) clipGrunt = GenVoice(GruntA, GruntF1, GruntF2, 95, 0.5f);
}

void BattleAudio::VoiceAt(Vec3 pos, const ClipPtr& clip, float delay, float vol, float pitch) {
    Voice* v = NextVoice(PrioHit);
    // With no voice to be had, or no clip, the shout is simply left out.
    if (!v || !clip) return;
    v->src->Stop();
    // Before Start, because Setup3D stops the source.
    Setup3D(*v, 8, crewMax, MakeCurve(8, crewMax), 0);
    Start(*v, pos, clip, crewVol * vol, pitch, delay);
}

// ---- The clips of ships and crews ----

ClipPtr BattleAudio::GenWater() {
    Synth::Noise r(23);
    constexpr int N = 352800;
    std::vector<float> d(N);
    float lo = 0, band = 0;
    for (int i = 0; i < N; ++i) {
        const float x = r.Nz();
        // What is left after taking away the slow part is smoothed again, which keeps a middle
        // band of the noise.
        lo += (x - lo) * 0.03f;
        band += (x - lo - band) * 0.45f;
        const float phi = TwoPi * static_cast<float>(i) / N;
        // The swells make two and three whole turns over the clip, so the level at its end meets
        // the level at its start when it loops.
        d[i] = (0.3f + 0.4f * (0.5f + 0.5f * std::sin(2 * phi)) +
                0.3f * (0.5f + 0.5f * std::sin(3 * phi + 1.3f))) *
               band * 0.55f;
    }
    // Slaps of water against the hull.
    for (int slap = 0; slap < 7; ++slap) {
        const int a = Below(r, 308700);
        const int n = static_cast<int>((0.25f + 0.35f * r.Rf()) * SR);
        const float gain = 0.25f + 0.25f * r.Rf();
        float s = 0;
        for (int k = 0; k < n; ++k) {
            const float x = r.Nz();
            s += (x - s) * 0.18f;
            // Squared below, so each slap rises from nothing and returns to it without a click.
            const float w = std::sin(Pi * static_cast<float>(k) / static_cast<float>(n));
            Add(d, a + k, gain * w * w * s);
        }
    }
    return Make("gen_water", Fade(d));
}

ClipPtr BattleAudio::GenCreak() {
    Synth::Noise r(21);
    constexpr int N = 264600;
    std::vector<float> d(N);
    // Creaks start at random places and are added together, so they may overlap.
    for (int creak = 0; creak < 7; ++creak) {
        const int a = Below(r, 220500);
        const int n = static_cast<int>((0.5f + 0.9f * r.Rf()) * SR);
        const float b = 140 + 220 * r.Rf();
        const float end = b * (0.7f + 0.6f * r.Rf());
        const float gain = 0.25f + 0.25f * r.Rf();
        // A gliding tone with a sawtooth edge, a slight wobble and a breath of noise.
        float p = 0;
        // A creak that would run past the end of the clip is cut there.
        for (int j = 0; j < n && a + j < N; ++j) {
            const float e = static_cast<float>(j) / static_cast<float>(n);
            // The pitch slides from b to end, so the phase is summed step by step. The sawtooth is
            // taken from the same phase and stays in tune with the sine.
            p += (1 + 0.04f * std::sin(90 * e)) * (b + (end - b) * e) * TwoPi / SR;
            const float w = std::fmod(p / TwoPi, 1.0f);
            const float x = r.Nz();
            const float env = std::sin(Pi * e);
            d[a + j] += gain * env * env * (0.6f * std::sin(p) + 0.25f * (2 * w - 1) + 0.075f * x);
        }
    }
    return Make("gen_creak", Fade(d));
}

ClipPtr BattleAudio::GenFlap() {
    Synth::Noise r(22);
    constexpr int N = 220500;
    std::vector<float> d(N);
    float A = 0, s = 0;
    int gustEnd = 0;
    for (int i = 0; i < N; ++i) {
        // Since gustEnd starts at 0, the first sample opens the first gust. Each new end lies
        // ahead of i, so the equality is met again.
        if (i == gustEnd) {
            A = 0.6f + 0.4f * r.Rf();
            gustEnd = i + static_cast<int>((0.25f + 1.4f * r.Rf()) * SR);
        }
        const float x = r.Nz();
        s += (x - s) * 0.07f;
        // The gust loses half its strength in about 1980 samples, so each is a sharp flap with a
        // quiet tail.
        A *= 0.99965f;
        d[i] = A * s * 2.2f * (0.5f + 0.5f * std::sin(0.0012f * static_cast<float>(i)));
    }
    return Make("gen_flap", Fade(d));
}

ClipPtr BattleAudio::GenVoice(std::span<const float> amp, std::span<const float> f1,
                              std::span<const float> f2, float f0, float dur) {
    Synth::Noise r(31);
    const int L = static_cast<int>(dur * SR);
    // A negative length would turn into a huge size without the limit.
    std::vector<float> d(static_cast<size_t>(std::max(L, 0)));
    float p = 0;
    float y1a = 0, y1b = 0, y2a = 0, y2b = 0;
    for (int i = 0; i < L; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(L);
        const float A = Along(amp, t), F1 = Along(f1, t), F2 = Along(f2, t);
        // It starts a quarter higher, settles within about 0.12 s and sinks by 15 %.
        p += f0 * (1 + 0.25f * std::exp(-static_cast<float>(i) / 5292)) * (1 - 0.15f * t) / SR;
        if (p >= 1) p -= 1;
        // The voice's pulse is open for 0.4 of each turn and shut for the rest. Its mean is about
        // 0.25, most of which the 0.2 below takes off.
        const float g = p < 0.4f ? std::sin(Pi * p / 0.4f) : 0;
        const float x = g - 0.2f + 0.08f * r.Nz();
        // Two resonators tuned to F1 and F2. The factors belong together: 1.97 is twice 0.985 and
        // 0.970225 its square, likewise 1.95 and 0.950625 for 0.975. That radius must stay below
        // 1, or the sound would grow without end.
        const float y1 = 1.97f * std::cos(TwoPi * F1 / SR) * y1a - 0.970225f * y1b + x;
        const float y2 = 1.95f * std::cos(TwoPi * F2 / SR) * y2a - 0.950625f * y2b + x;
        // The older value is taken over before the newer one is overwritten.
        y1b = y1a;
        y1a = y1;
        y2b = y2a;
        y2a = y2;
        // It rises over the first 1323 samples and dies away over the last 6615.
        d[i] = A * (0.02f * y1 + 0.012f * y2) * std::min(1.0f, static_cast<float>(i) / 1323) *
               std::min(1.0f, static_cast<float>(L - i) / 6615);
    }
    // The loudest sample is brought to 0.8. Starting above zero avoids dividing by zero for a
    // silent clip.
    float m = 0.001f;
    for (const float x : d)
        m = std::max(m, std::abs(x));
    for (float& x : d)
        x *= 0.8f / m;
    return Make("gen_voice", d);
}

}  // namespace Korvane::Battle::Director
