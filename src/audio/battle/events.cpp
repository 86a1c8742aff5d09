// What the film reports, turned into sounds: each event picks its clips, gains, pitches, delays
// and distances, and plays them on voices of the pool at the event's place. A salvo's many guns in
// one instant are thinned out and softened so that the mix stays clear.
//
// The draws of `rnd` are part of the sound: each is taken in its own statement, in the order the
// layers name them.
#include "audio/battle/battle_audio.h"
#include "audio/battle/battle_audio_rec.h"
#include "audio/music/music_player.h"
#include "core/maths.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/sky/weather_view.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Korvane::Battle::Director {
namespace {}  // namespace

namespace {

// The calling thread's processor time, which other programs on the machine do not stretch.
double Millis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

namespace {
int spentDepth = 0;  // an event that calls another is counted once
}  // namespace

// The depth goes up whether or not Timing is set, so it stays balanced if Timing changes during an
// event. A start of -1 marks a nested or untimed one, which the destructor leaves out. When
// Explosion hands over to Shot, only Explosion adds its time.
BattleAudio::Spent::Spent() : began(spentDepth++ == 0 && Timing ? Millis() : -1) {}

BattleAudio::Spent::~Spent() {
    if (--spentDepth == 0 && began >= 0) SpentMs += Millis() - began;
}

// ---- The pool ----

int BattleAudio::CatDensity(std::vector<float>& list, float now) {
    // Counts the events of the last 0.08 s, this one included, so the result is at least 1. Times
    // more than half a second ahead are left over from a clock that was set back, and would
    // otherwise be counted until it caught up.
    std::erase_if(list, [now](float t) { return now - t > 0.08f || t > now + 0.5f; });
    list.push_back(now);
    return static_cast<int>(list.size());
}

// Lets one event through every 0.25 s and notes its time. If the clock has been set back, so that
// the last time lies ahead, the event passes at once.
bool BattleAudio::FoldAllowed(float& last, float now) {
    if (now - last < 0.25f && last <= now) return false;
    last = now;
    return true;
}

// Picks the voice for a new sound, where a lower number is more important. With the rules off it
// just goes round the pool and cuts off whatever is playing. The result may be null and may still
// be sounding, so callers check it and stop it before changing its distances.
BattleAudio::Voice* BattleAudio::NextVoice(int priority) {
    const int n = static_cast<int>(voices.size());
    if (n == 0) return nullptr;
    int taken = -1;
    if (!MixRulesOn) {
        taken = vi;
    } else {
        // Whether each voice is playing is asked once a frame and then kept, so a salvo does not
        // question the whole pool for every gun.
        if (busyFrame != Time::FrameCount() || static_cast<int>(busy.size()) != n) {
            busyFrame = Time::FrameCount();
            busy.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                busy[i] = voices[i].src->IsPlaying();
        }
        for (int k = 0; k < n && taken < 0; ++k) {
            const int i = (vi + k) % n;
            if (!busy[i]) taken = i;
        }
        // All busy: the least important of those no more important than this one gives way.
        for (int k = 0; k < n && taken < 0; ++k) {
            const int i = (vi + k) % n;
            // Voices before the first match are more important than the newcomer, so the inner
            // search can start here. Among equals the first from vi is taken. For a priority of 20
            // and voices at 10, 30 and 40, the 10 is passed over and the 40 gives way.
            if (voices[i].prio < priority) continue;
            int best = i;
            for (int j = k + 1; j < n; ++j) {
                const int other = (vi + j) % n;
                if (voices[other].prio > voices[best].prio) best = other;
            }
            taken = best;
        }
        // Everything playing matters more, so the new sound is dropped.
        if (taken < 0) return nullptr;
    }
    vi = (taken + 1) % n;
    // Marked by hand because the list is not read again this frame; without it the next event
    // could take the same voice. With the rules off the list may never have been sized, hence the
    // test.
    if (static_cast<int>(busy.size()) == n) busy[taken] = 1;
    Voice& v = voices[taken];
    Fresh(v);
    v.prio = priority;
    v.src->SetPriority(priority);
    return &v;
}

// Delays of a millisecond or less count as none, for the record and the source alike, so that the
// two agree. The voice's min and max are recorded as they stand, so its distances must be set
// before this call.
void BattleAudio::Start(Voice& v, Vec3 pos, const ClipPtr& clip, float vol, float pitch,
                        float delay) {
    v.src->Stop();
    v.pos = pos;
    v.src->SetPosition(pos);
    v.src->SetClip(clip);
    v.src->SetVolume(vol);
    v.src->SetPitch(pitch);
    if (Rec) Rec->Add(pos, clip, pitch, vol, v.min, v.max, delay > 0.001f ? delay : 0);
    v.src->Play(delay > 0.001f ? delay : 0);
}

// The clip is tested before a voice is asked for, so a missing clip never cuts off another sound.
// Callers have made their draws by then, so a layer dropped for want of a voice does not shift the
// later ones.
void BattleAudio::PlayLayer(Vec3 pos, const ClipPtr& clip, float minD, float maxD,
                            const CurvePtr& curve, float vol, float pitch, float delay, int prio) {
    if (!clip) return;
    Voice* v = NextVoice(prio);
    if (!v) return;
    Setup3D(*v, minD, maxD, curve, 0);
    Start(*v, pos, clip, vol, pitch, delay);
}

// Hums play on sources of their own and are not counted here.
int BattleAudio::BusyVoices() const {
    int busy = 0;
    for (const std::vector<Voice>* list : {&voices, &echoVoices}) {
        for (const Voice& v : *list)
            busy += v.src->IsPlaying();
    }
    return busy;
}

// ---- Shots and flights ----

float BattleAudio::SeaH() {
    const double now = Time::UnscaledNow();
    if (now < seaHT) return seaHv;
    // The next reading is put off before the player is looked for, so with no player the old
    // height stands for another second.
    seaHT = now + 1;
    if (WorldSim::I && WorldSim::I->Player)
        seaHv = WeatherView::SeaAt(WorldSim::I->Player->pos).height;
    return seaHv;
}

// Thins the salvo first, then plays the gun, a grape layer if loaded with it, and an echo off the
// water. Each part asks for its own voice, but if the gun gets none the others are skipped too.
void BattleAudio::Shot(Vec3 pos, int pounds, int ammo) {
    const Spent spent;
    MusicPlayer::NoteFire();
    const float now = NowT();
    const float lb = static_cast<float>(pounds);
    int a = 1;
    float b = 1;
    if (MixRulesOn) {
        a = CatDensity(catShot, now);
        // From the seventh shot within 0.08 s the gun itself is silent, and one echo each quarter
        // of a second speaks for the rest.
        if (a >= 7) {
            // One rolling echo stands for the rest of a great salvo.
            if (!Physical || !FoldAllowed(massShotLast, now)) return;
            const ClipPtr& clip = CWaveEcho();
            const float pitch = 0.72f + 0.12f * U();
            PlayLayer(pos, clip, 1.3f * cfg.shotMin, cfg.shotMax, shotCurve, 0.85f * cfg.shotVol,
                      pitch, 0.03f, PrioShot);
            return;
        }
        // Dividing by the root keeps the summed power of a salvo about that of one gun: the fourth
        // shot plays at 1 / 2 of its gain.
        b = 1 / std::sqrt(static_cast<float>(std::max(a, 1)));
    }
    Voice* v = NextVoice(PrioShot);
    if (!v) return;
    // A voice taken over may still be sounding, and the new distances would be heard on its old
    // clip.
    v->src->Stop();
    Setup3D(*v, cfg.shotMin, cfg.shotMax, shotCurve, 0.3f * cfg.doppler);
    // Each gun is late by up to a quarter of a second, so a broadside rolls and does not strike as
    // one. A dense one is spread by 15 to 75 ms more.
    float delay = 0.25f * U();
    const bool dense = MixRulesOn && a >= 4;
    const float e = dense ? 0.92f + 0.16f * U() : 0.96f + 0.08f * U();
    if (dense) delay += 0.015f + 0.06f * U();

    if (!Physical) {
        // A 24-pounder plays at 0.88, and from 33 pounds up the pitch rests on its floor of 0.62.
        const float f = Clamp(1.6f - 0.03f * lb, 0.62f, 1.6f);
        const float q = Clamp01(lb / 21);
        Start(*v, pos, clipShot, b * cfg.shotVol * (0.3f + 0.7f * q), e * f, delay);
        return;
    }
    ClipPtr clip;
    float f = 1;
    // One packaged sample serves all weights, so its pitch has to cover the whole range. The three
    // made shots already differ in depth and need only a slight bend within their class: a
    // 32-pounder gives 1.12 - 0.096 = 1.024, an 18-pounder 1.0, a 9-pounder 1.012.
    if (sampleShot) {
        clip = sampleShot;
        f = Clamp(1.6f - 0.03f * lb, 0.62f, 1.6f);
    } else if (pounds >= 24) {
        clip = CShotHeavy();
        f = Clamp(1.12f - 0.012f * (lb - 24), 0.8f, 1.1f);
    } else if (pounds >= 12) {
        clip = CShotMed();
        f = Clamp(1.06f - 0.01f * (lb - 12), 0.9f, 1.1f);
    } else {
        clip = CShotLight();
        f = Clamp(1.12f - 0.012f * lb, 0.95f, 1.15f);
    }
    // Full loudness is reached at 24 pounds; a 12-pounder has 0.35 + 0.325 = 0.675 of it.
    const float w = Clamp01(lb / 24);
    Start(*v, pos, clip, b * cfg.shotVol * (0.35f + 0.65f * w), e * f, delay);

    if (ammo == 2) {
        if (Voice* grape = NextVoice(PrioShot)) {
            Setup3D(*grape, cfg.shotMin, cfg.shotMax, shotCurve, 0);
            const float pitch = 0.96f + 0.1f * U();
            // The floor of 0.5 lifts small guns: a 4-pounder would have 0.46. The blast follows
            // its gun by 10 ms.
            Start(*grape, pos, CShotGrape(),
                  b * std::max(0.35f + 0.65f * w, 0.5f) * 0.7f * cfg.shotVol, pitch, delay + 0.01f);
        }
    }
    // The shot rolls back off the water: louder in a high sea, deeper from a heavy gun.
    if (pounds >= 4 && (now - echoLast >= 0.15f || echoLast > now) && !echoVoices.empty()) {
        // At most one echo starts every 0.15 s, and a clock set back opens the gate at once.
        echoLast = now;
        Voice& echo = echoVoices[ei];
        // The index runs from 0 to 7, so a list that is not empty must hold at least eight voices.
        // They are used in turn with no test for busy ones, and the oldest echo is cut off.
        ei = (ei + 1) % 8;
        Fresh(echo);
        echo.prio = PrioDetail;
        echo.src->SetPriority(PrioDetail);
        // The gun's own variation e is carried over, so the echo answers the shot that was heard.
        const float pitch = e * Clamp(0.95f - 0.006f * lb, 0.72f, 0.98f);
        const float s = Clamp01(SeaH() / 5);
        // A calm sea gives 0.18 and one of 5 or more 0.6; at 2.5 it is 0.39. The gun's weight
        // scales this again.
        float gain = (0.18f + 0.42f * s) * cfg.shotVol * w;
        if (Light) gain *= 1.15f;
        // Counted from the shot's own delay, so the echo follows its gun by 45 to 90 ms and cannot
        // come first.
        const float later = delay + 0.045f + 0.045f * U();
        Start(echo, pos, CWaveEcho(), gain, pitch, later);
    }
}

void BattleAudio::BallStart(Handle<SceneObject> ball, int pounds, int ammo) {
    const Spent spent;
    // Hums whose ball is gone are cleared before the count against maxHum, or finished flights
    // would keep new ones silent.
    std::erase_if(hums, [](const Hum& hum) { return !hum.ball || !hum.ball->ActiveInScene(); });
    if (Light || !ball || !ball->ActiveInScene() || static_cast<int>(hums.size()) >= cfg.maxHum)
        return;
    const float lb = static_cast<float>(pounds);
    // Round shot, and every shot when Physical is off, uses this clip. Without it those balls fly
    // silently.
    ClipPtr clip = clipHum;
    float pitch = Clamp(cfg.humBasePitch - cfg.humPitchPerLb * lb, 0.4f, 2.0f);
    float gain = cfg.humVol;
    if (Physical && ammo == 1) {
        clip = CChainHum();
        pitch = Clamp(1.12f - 0.012f * lb, 0.8f, 1.15f);
        gain = 1.7f * cfg.humVol;
    } else if (Physical && ammo == 2) {
        clip = CGrapeScatter();
        pitch = 1;
        gain = 1.3f * cfg.humVol;
    }
    if (!clip) return;
    Hum& hum = hums.emplace_back();
    hum.ball = ball;
    hum.last = ball->Position();
    hum.src = std::make_unique<Audio::Source>();
    Setup3D(*hum.src, cfg.humMin, cfg.humMax, humCurve, cfg.doppler);
    hum.src->SetPriority(PrioHum);
    hum.src->SetClip(clip);
    hum.src->SetLoop(true);
    hum.src->SetVolume(gain);
    hum.src->SetPitch(pitch);
    hum.src->SetPosition(hum.last);
    // A random place in the loop keeps balls fired together from humming in step. A clip of 2 s
    // starts somewhere in its first 1.9 s. The recorder gets the same offset, so that the hum can
    // be rebuilt exactly.
    const float offset = U() * std::max(clip->Length() - 0.1f, 0.1f);
    hum.src->Play(0, offset);
    if (Rec) Rec->AddHum(ball, clip, pitch, gain, cfg.humMin, cfg.humMax, offset);
}

// ---- Impacts ----

int BattleAudio::OakTier(double cm) {
    // The tier falls as the timber thickens: 30 cm gives 0, 20 cm gives 1 and 10 cm gives 2. It
    // later indexes the oak clips.
    return cm >= 28 ? 0 : cm >= 14 ? 1 : 2;
}

// Kind 0 is a fall into the water and is dealt with first. The others share one path: thinning by
// density, the main hit, splinters where timber is pierced, and last the fall of a mast. Kind 1
// plays the sail clips, 3 the mast, 4 a ricochet, 5 the superstructure and 6 a yard; anything else
// sounds as oak.
void BattleAudio::ImpactEx(Vec3 pos, int kind, bool pierce, int pounds, int ammo, double thickCm) {
    const Spent spent;
    const float now = NowT();
    const int tier = OakTier(thickCm);
    const float lb = static_cast<float>(pounds);

    if (kind == 0) {
        float d = 1;
        int a = 0;
        if (MixRulesOn) {
            a = CatDensity(catSplash, now);
            if (a >= 7) {
                if (!Physical || !FoldAllowed(massSplashLast, now)) return;
                const ClipPtr& clip = CSplashHeavy();
                const float pitch = 0.8f + 0.14f * U();
                PlayLayer(pos, clip, cfg.hitMin, 0.6f * cfg.hitMax,
                          MakeCurve(cfg.hitMin, 0.6f * cfg.hitMax), 1.15f * cfg.splashVol, pitch,
                          0.02f, PrioDetail);
                return;
            }
            d = 1 / std::sqrt(static_cast<float>(std::max(a, 1)));
        }
        Voice* v = NextVoice(PrioDetail);
        if (!v) return;
        v->src->Stop();
        const bool dense = MixRulesOn && a >= 4;
        const float delay = dense ? 0.015f + 0.06f * U() : 0;
        const float l = dense ? 0.92f + 0.16f * U() : 0.95f + 0.1f * U();
        // Splashes carry half as far as hits.
        Setup3D(*v, cfg.hitMin, 0.5f * cfg.hitMax, MakeCurve(cfg.hitMin, 0.5f * cfg.hitMax), 0);
        if (!Physical) {
            // The variation l is drawn above even when it is not used here, so the draw for this
            // pitch keeps its place.
            const float pitch = (0.85f + 0.3f * U()) * (dense ? l : 1);
            Start(*v, pos, clipSplash, d * cfg.splashVol, pitch, delay);
        } else if (pounds <= 17) {
            // Loudness grows up to 12 pounds and then stays: 6 pounds gives 0.85, 12 to 17 give 1.
            const float p = Clamp01(lb / 12);
            const float pitch = l * (0.85f + 0.3f * U());
            Start(*v, pos, clipSplash, d * cfg.splashVol * (0.7f + 0.3f * p), pitch, delay);
        } else {
            Start(*v, pos, CSplashHeavy(), 1.3f * d * cfg.splashVol, 0.92f * l, delay);
        }
        return;
    }

    int m = 1;
    float g = 1;
    float delay = 0;
    // The pitch is drawn as e plus up to f, so 0.94 to 1.06 here, and 0.92 to 1.08 in a dense
    // moment.
    float e = 0.94f, f = 0.12f;
    bool folded = false;
    if (MixRulesOn) {
        m = CatDensity(catHit, now);
        if (m >= 7) {
            // A folded hit does not return as a folded splash does, because a mast that it brings
            // down must still be heard below.
            folded = true;
            if (Physical && FoldAllowed(massHitLast, now)) {
                const ClipPtr& clip = CStructGroan();
                const float pitch = 0.88f + 0.14f * U();
                PlayLayer(pos, clip, cfg.hitMin, cfg.hitMax, hitCurve, 0.95f * cfg.hitVol, pitch,
                          0.02f, PrioHit);
            }
        } else {
            if (m >= 4) {
                delay = 0.015f + 0.06f * U();
                e = 0.92f;
                f = 0.16f;
            }
            g = 1 / std::sqrt(static_cast<float>(std::max(m, 1)));
        }
    }
    const bool dense = MixRulesOn && m >= 4;
    if (!folded) {
        // Drawn before a voice is sought, so the sequence does not depend on whether one is free.
        const float t = e + f * U();
        Voice* v = NextVoice(PrioHit);
        // Without a voice only the main hit is lost. In the physical mix the splinters and the
        // falling mast ask for voices of their own.
        if (v) {
            v->src->Stop();
            Setup3D(*v, cfg.hitMin, cfg.hitMax, hitCurve, 0);
        }
        if (!Physical) {
            if (!v) return;
            // PierceT may take a draw for its variant, so the clip is fetched in a statement ahead
            // of the pitch.
            const ClipPtr& clip = pierce ? PierceT(0) : BounceT(0);
            const float pitch = 0.9f + 0.2f * U();
            Start(*v, pos, clip, g * cfg.hitVol, pitch, delay);
            return;
        }
        const float o = Clamp01(lb / 32);
        // The gain runs from 0.7 for the lightest shot to 1.2 at 32 pounds; 16 pounds gives 0.95.
        const float u = g * (0.7f + 0.5f * o) * cfg.hitVol;
        // A 4-pounder gives 1.088 and a 24-pounder 0.928.
        const float r = Clamp(1.12f - 0.008f * lb, 0.82f, 1.1f);
        const float p1 = dense ? t : 0.96f + 0.08f * U();
        if (v) {
            // Lighter shot sounds higher on timber; sails, masts and yards keep their own pitch.
            switch (kind) {
                case 1:
                    Start(*v, pos, ammo == 1 ? CSailChain() : CSailRound(), 0.95f * u, p1, delay);
                    break;
                case 3: Start(*v, pos, CMastHit(), 1.05f * u, p1, delay); break;
                case 4: {
                    const ClipPtr& clip = RicT(tier);
                    const float pitch = 0.92f + 0.16f * U();
                    Start(*v, pos, clip, 0.9f * u, pitch, delay);
                    break;
                }
                case 5:
                    Start(*v, pos, ammo == 2 ? CGrapeHit() : CSuper(), 0.9f * u, t * r, delay);
                    break;
                case 6: Start(*v, pos, CYardHit(), u, p1, delay); break;
                // Kind 2 comes here, as does any kind not named above. Grape is asked about first,
                // so it keeps its own clip even when it pierces.
                default: {
                    const ClipPtr& clip = ammo == 2 ? CGrapeHit()
                                          : pierce  ? PierceT(tier)
                                                    : BounceT(tier);
                    Start(*v, pos, clip, u, t * r, delay);
                    break;
                }
            }
        }
        // Only shot through the hull or the superstructure throws splinters, and grape throws
        // none.
        if (pierce && ammo != 2 && (kind == 2 || kind == 5)) {
            // Heavy shot, or a third hit within the 0.08 s window, gets a shower and a groan in
            // place of a single splinter.
            if (pounds >= 24 || (MixRulesOn && m >= 3)) {
                const ClipPtr& shower = CSplinterShower();
                const float pitch = 0.92f + 0.16f * U();
                // The splinters are timed from the hit's own delay, so they follow it by 100 to
                // 180 ms.
                const float later = delay + 0.1f + 0.08f * U();
                PlayLayer(pos, shower, cfg.hitMin, 0.8f * cfg.hitMax, hitCurve,
                          0.55f * g * cfg.hitVol, pitch, later, PrioDetail);
                const ClipPtr& groan = CStructGroan();
                const float deep = Clamp(1.08f - 0.006f * lb, 0.8f, 1.05f) * (0.95f + 0.1f * U());
                const float after = delay + 0.03f + 0.03f * U();
                PlayLayer(pos, groan, cfg.hitMin, cfg.hitMax, hitCurve, 0.5f * g * cfg.hitVol, deep,
                          after, PrioHit);
            } else {
                const ClipPtr& single = CSplinterSingle();
                const float pitch = 0.92f + 0.16f * U();
                const float later = delay + 0.08f + 0.07f * U();
                PlayLayer(pos, single, cfg.hitMin, 0.7f * cfg.hitMax, hitCurve,
                          0.48f * g * cfg.hitVol, pitch, later, PrioDetail);
            }
        }
    }
    // A mast shot through, or cut by chain, comes down.
    if (kind == 3 && Physical && (pierce || ammo == 1)) {
        // Reached by folded hits too, and played without the thinning gain, so a mast falling in
        // the thick of a salvo keeps its full weight.
        const ClipPtr& clip = CMastFall();
        const float pitch = 0.95f + 0.1f * U();
        PlayLayer(pos, clip, cfg.hitMin, cfg.hitMax, hitCurve, 1.1f * cfg.hitVol, pitch, 0.35f,
                  PrioBlast);
    }
}

// ---- Blasts and sinkings ----

void BattleAudio::Explosion(Vec3 pos, double scaleIn, int barrels) {
    const Spent spent;
    const float scale = static_cast<float>(scaleIn);
    if (!Physical) {
        // Shot notes the fire for the music itself, which is why this branch leaves before the
        // call below.
        Shot(pos, scale >= 0.8f ? 64 : 40, 0);
        return;
    }
    MusicPlayer::NoteFire();
    if (!MultiBarrelOn) {
        Voice* v = NextVoice(PrioBlast);
        if (!v) return;
        v->src->Stop();
        Setup3D(*v, cfg.shotMin, cfg.shotMax, shotCurve, 0);
        const ClipPtr& clip = CExplosion();
        const float gain = cfg.shotVol * (0.7f + 0.3f * Clamp(scale, 0.4f, 1.2f));
        // Bigger blasts sound lower: a scale of 1 gives 1, while 0.5 would give 1.41 and is held
        // at 1.3.
        const float pitch =
            Clamp(1 / std::sqrt(std::max(scale, 0.3f)), 0.85f, 1.3f) * (0.98f + 0.04f * U());
        Start(*v, pos, clip, gain, pitch, 0);
        return;
    }
    // With no count given, one is worked out from the scale: 1 gives 5, and 0.5 gives 2.5, which
    // rounds to the even 2. A count passed in is not capped here, only where the layers are made.
    if (barrels < 1) {
        barrels = std::min(12, static_cast<int>(std::nearbyint(5 * scale)));
        if (barrels < 2) barrels = 1;
    }
    const float nb = static_cast<float>(barrels);
    {
        const ClipPtr& clip = CExplosion();
        const float gain = cfg.shotVol * Clamp(0.72f + 0.25f * scale + 0.03f * nb, 0.5f, 1.35f);
        // Five barrels at scale 1 make the root 1, so the pitch is 1.02 before its variation; more
        // barrels or a larger scale lower it.
        const float pitch =
            Clamp(1.02f / std::sqrt(std::max((0.85f + 0.03f * nb) * scale, 0.35f)), 0.78f, 1.25f) *
            (0.97f + 0.06f * U());
        PlayLayer(pos, clip, cfg.shotMin, cfg.shotMax, shotCurve, gain, pitch, 0, PrioBlast);
    }
    // One barrel after another, each later one lower.
    const auto barrel = [&](int variant, float gain, float pitchBase, float delayBase,
                            float delaySpread, float pitchSpread, float pitchFrom) {
        const ClipPtr& clip = ExplBarrel(variant);
        // The delay is drawn before the pitch, and swapping these lines would change both.
        const float delay = delayBase + delaySpread * U();
        const float pitch = pitchBase * (pitchFrom + pitchSpread * U());
        PlayLayer(pos, clip, cfg.shotMin, cfg.shotMax, shotCurve, gain, pitch, delay, PrioBlast);
    };
    if (barrels <= 2) {
        {
            const ClipPtr& clip = ExplBarrel(0);
            const float delay = 0.09f + 0.09f * U();
            const float pitch = 1 + 0.14f * U();
            PlayLayer(pos, clip, cfg.shotMin, cfg.shotMax, shotCurve,
                      0.72f * cfg.shotVol * Clamp(scale, 0.6f, 1.1f), pitch, delay, PrioBlast);
        }
        const ClipPtr& clip = CSplinterSingle();
        const float pitch = 0.94f + 0.12f * U();
        const float delay = 0.2f + 0.1f * U();
        PlayLayer(pos, clip, cfg.hitMin, 0.8f * cfg.hitMax, hitCurve, 0.65f * cfg.hitVol, pitch,
                  delay, PrioDetail);
        return;
    }
    if (barrels <= 6) {
        // At least three barrels reach this point, so n - 2 is never zero. Five give four layers
        // after the main blast, at about 0.08, 0.27, 0.46 and 0.65 s, with the pitch falling from
        // 1.06 to 0.86.
        const int n = std::min(barrels, 5);
        for (int i = 0; i <= n - 2; ++i) {
            const float d = static_cast<float>(i) / static_cast<float>(n - 2);
            barrel(i % 3, cfg.shotVol * (0.78f + 0.14f * d) * Clamp(scale, 0.75f, 1.2f),
                   1.06f - 0.2f * d, 0.08f + 0.57f * d, 0.05f, 0.1f, 0.95f);
        }
        {
            const ClipPtr& clip = CStructGroan();
            const float pitch = 0.94f + 0.1f * U();
            PlayLayer(pos, clip, 1.2f * cfg.hitMin, cfg.hitMax, hitCurve, 0.95f * cfg.hitVol, pitch,
                      0.04f, PrioBlast);
        }
        const ClipPtr& clip = CSplinterShower();
        const float pitch = 0.94f + 0.12f * U();
        PlayLayer(pos, clip, cfg.hitMin, 0.9f * cfg.hitMax, hitCurve, 0.85f * cfg.hitVol, pitch,
                  0.28f, PrioDetail);
        return;
    }
    // A great store: more barrels over a longer time, and the debris falls into the sea.
    const int c = std::min(barrels, 10);
    // Here c is 7 to 10, so the divisor is at least 4 and there are c - 2 layers, eight at the
    // most.
    for (int i = 0; i <= c - 3; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(c - 3);
        // The power draws the middle layers forward: halfway through, y is 0.45, so that barrel
        // sounds at 0.67 s and not 0.73 s. The last is at 1.38 s before its spread.
        const float y = Clamp01(std::pow(x, 1.15f));
        // The variants move from 0 and 1 through 1 and 2 to 2 alone, so the end differs from the
        // start.
        const int v = x < 0.35f ? i % 2 : x < 0.7f ? i % 2 + 1 : 2;
        barrel(v, cfg.shotVol * (0.76f + 0.29f * x) * Clamp(scale, 0.85f, 1.3f), 1.08f - 0.36f * x,
               0.08f + 1.3f * y, 0.07f, 0.1f, 0.95f);
    }
    {
        const ClipPtr& clip = CStructGroan();
        const float pitch = 0.78f + 0.1f * U();
        PlayLayer(pos, clip, 1.4f * cfg.hitMin, cfg.hitMax, hitCurve, 1.15f * cfg.hitVol, pitch,
                  0.05f, PrioBlast);
    }
    {
        const ClipPtr& clip = CSplinterShower();
        const float pitch = 0.88f + 0.12f * U();
        PlayLayer(pos, clip, cfg.hitMin, cfg.hitMax, hitCurve, cfg.hitVol, pitch, 0.35f,
                  PrioDetail);
    }
    const CurvePtr splashes = MakeCurve(cfg.hitMin, 0.6f * cfg.hitMax);
    for (int k = 0; k < 3; ++k) {
        const ClipPtr& clip = CSplashHeavy();
        const float gain = cfg.splashVol * (0.95f + 0.15f * U());
        const float pitch = 0.8f + 0.18f * U();
        // The splashes start from 0.7, 0.98 and 1.26 s. The random part is at most 0.14 s, half
        // the step between them, so they keep their order.
        const float delay = 0.7f + 0.28f * static_cast<float>(k) + 0.14f * U();
        PlayLayer(pos, clip, cfg.hitMin, 0.6f * cfg.hitMax, splashes, gain, pitch, delay,
                  PrioDetail);
    }
}

// Kind 2 plays steam with fire and kind 1 a long groan; other kinds are silent. A hull of 34 gives
// a pitch of 1.22 - 0.3 = 0.92, and the limits are met just above 15 and just above 47.
void BattleAudio::SinkStart(Vec3 pos, int kind, double hullLength) {
    const Spent spent;
    if (!Physical) return;
    // Shorter hulls sound higher.
    const float s = Clamp(1.22f - 0.015f * (static_cast<float>(hullLength) - 14), 0.72f, 1.2f);
    if (kind == 2) {
        // Maps the hull's pitch range of 0.72 to 1.2 back onto 0 to 1. A pitch of 0.92 gives 0.42,
        // and so steam at 0.98.
        const float b = Clamp01((s - 0.72f) / 0.48f);
        PlayLayer(pos, CSteamHiss(), 1.2f * cfg.hitMin, 0.85f * cfg.hitMax, hitCurve,
                  0.9f * cfg.hitVol, 0.88f + 0.24f * b, 0.05f, PrioBlast);
        const ClipPtr& clip = CFireCrackle();
        const float pitch = 0.94f + 0.12f * U();
        PlayLayer(pos, clip, cfg.hitMin, 0.8f * cfg.hitMax, hitCurve, 0.78f * cfg.hitVol, pitch, 0,
                  PrioHit);
    } else if (kind == 1) {
        const ClipPtr& clip = CSinkGroan();
        const float pitch = s * (0.96f + 0.08f * U());
        PlayLayer(pos, clip, 1.4f * cfg.hitMin, cfg.hitMax, hitCurve, 1.05f * cfg.hitVol, pitch, 0,
                  PrioBlast);
    }
}

// Tries the named guns first, then the first run of digits, so "12-pdr" gives 12. An empty name,
// one with neither, or a weight of zero counts as 24 pounds.
int BattleAudio::ParsePounds(std::string_view gun) {
    if (gun.empty()) return 24;
    static constexpr std::pair<std::string_view, int> Named[]{
        {"falconet", 1},  {"minion", 4},      {"saker", 5},   {"demiculverin", 9},
        {"culverin", 18}, {"demicannon", 32}, {"cannon", 42},
    };
    for (const auto& [name, pounds] : Named) {
        // The whole name must match, capitals included. A search within the text would take
        // "demiculverin" for a "culverin".
        if (gun == name) return pounds;
    }
    const size_t first = gun.find_first_of("0123456789");
    if (first == std::string_view::npos) return 24;
    long long value = 0;
    for (size_t i = first; i < gun.size() && gun[i] >= '0' && gun[i] <= '9'; ++i) {
        // The cap is applied at each digit, so a long run of them can overflow neither this value
        // nor the int returned.
        value = std::min<long long>(value * 10 + (gun[i] - '0'), 1'000'000);
    }
    return value < 1 ? 24 : static_cast<int>(value);
}

}  // namespace Korvane::Battle::Director
