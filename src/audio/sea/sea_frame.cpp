// What the sea's sound does each frame: it reads the world around the player's fleet, steers its
// beds, oars and music toward where they should be, and plays the harbour's and the ship's
// sounds as things happen. It all runs on the real clock, whatever the game's speed.
#include "audio/hull_pitch.h"
#include "audio/music/music_player.h"
#include "audio/sea/sea_sound.h"
#include "core/maths.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "model/ship_classes.h"
#include "navigation/seat.h"
#include "render/ships/ship_wake.h"
#include "render/sky/weather_view.h"
#include "simulation/core/human_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_audio.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/game_ui.h"

#include <algorithm>
#include <cmath>

namespace Korvane::SeaAudio {
namespace {

// Turns the player's surroundings into sound once a frame. Update moves the clip build on and,
// when the effect clips stand, calls Frame: InWorld reads speed, sea, wind and heading, sets
// target volumes and pitches and starts one-shots; Steer eases the running values toward those
// targets, and PlayDue plays delayed events whose time has come. Targets stay in the component
// between frames, so with no world to read Frame only zeroes them, and the same Steer fades the
// sound out.
float Rnd(float a, float b) {
    return Random::Unseeded().Range(a, b);
}

// Steers a long-running source; one too quiet to hear is paused.
void Drive(Audio::Source& source, float v, float p) {
    v = Clamp01(v);
    source.SetPitch(std::clamp(p, 0.5f, 1.5f));
    if (v < 0.003f) {
        source.SetVolume(0);
        if (source.IsPlaying()) source.Pause();
        return;
    }
    source.SetVolume(v);
    source.UnPause();
    if (!source.IsPlaying()) source.Play();
}

float Toward(float value, float target, float g) {
    return value + (target - value) * g;
}

// The signed turn from a to b, folded into (−180, 180].
float Turn(float a, float b) {
    // Taking off whole turns with floor puts d in [0, 360), even for a negative difference. From
    // 350 to 20 it is -330 + 360 = 30; from 20 to 350 it is 330, which the next line folds to -30.
    float d = (b - a) - std::floor((b - a) / 360) * 360;
    return d > 180 ? d - 360 : d;
}

}  // namespace

void Sound::Update() {
    // BuildStep advances buildStep_ itself; false means there is nothing more to build, and -1
    // ends the calls. It runs before ready is tested, so the update that finishes the effects also
    // runs the first Frame.
    if (buildStep_ >= 0 && !BuildStep(buildStep_)) buildStep_ = -1;
    if (!On || !ready) return;
    Frame(std::min(Time::UnscaledDelta(), 0.1f), Time::UnscaledNow());
}

void Sound::LateUpdate() {
    if (!On) return;
    const float gain = SfxGain();
    const float now = Audio::ListenerVolume();
    // Writes to the listener only on a real change. The tolerance is a millionth of the larger
    // value, with the smallest normal float as its floor: without that floor, two zeros would
    // compare as 0 >= 0 and be written every frame.
    if (std::abs(gain - now) >=
        std::max(1e-6f * std::max(std::abs(gain), std::abs(now)), 1.17549435e-38f)) {
        Audio::SetListenerVolume(gain);
    }
}

// Looks once a second for a listener other than its own and switches its own off when there is
// one. Otherwise it makes one on first need and reuses it afterwards.
void Sound::EnsureListener(double now) {
    if (now < listenT) return;
    listenT = now + 1;
    Audio::Listener* other = Audio::Listener::Other(myL);
    if (other) {
        if (myL) myL->SetEnabled(false);
        return;
    }
    if (!myL) myL = &Object().Add<Audio::Listener>();
    myL->SetEnabled(true);
}

void Sound::Frame(float dt, double now) {
    EnsureListener(now);
    WorldSim* sim = WorldSim::I;
    Seat* seat = sim && sim->Player ? SeatOf(*sim, *sim->Player) : nullptr;
    if (seat && HumanOf(*seat).nationChosen) {
        InWorld(dt, now);
    } else {
        // The history is dropped along with the targets, so that the next world is not measured
        // against this one's last position or heading. The volumes themselves are left for Steer
        // to bring down.
        havePos = haveH0 = wasDocked = false;
        spd = 0;
        abIdx = -1;
        oarT = 0;
        seaVT = windVT = 0;
        seaPT = windPT = 1;
        luteT = drumT = 0;
        shantyT = 0;
        shantyFading = true;
    }
    Steer(dt);
    PlayDue(now);
}

// Frame must have found the simulation, the player and the seat first: all three are dereferenced
// here without a test.
void Sound::InWorld(float dt, double now) {
    WorldSim& sim = *WorldSim::I;
    Captain& me = *sim.Player;
    Seat& seat = *SeatOf(sim, me);

    const bool battle = BattleScreen::Active();
    const bool docked = !me.dockedPort.empty() || GameUI::IsDocked();
    const bool deck = FleetCamera::Cine;
    const bool idle = TrailerDirector::IdleCinematicActive;

    // The flagship's hull, once a second.
    if (now >= hullT) {
        hullT = now + 1;
        const std::string cls = me.ships.empty() || !me.ships[0] ? "" : me.ships[0]->cls;
        hullK = BattleAudio::HullPitch(cls);
        hullWk = std::sqrt(hullK);
        // A hullK of 1.22 or more gives 0.85 and one of 0.75 or less gives 1.2; at 1.0 it comes to
        // about 1.01.
        hullVk = 0.85f + 0.35f * Clamp01((1.22f - hullK) / 0.47f);  // big ships creak louder
        oaredFlag = !cls.empty() && Eco::IsOared(cls);
    }

    // The fleet's speed, smoothed.
    const Vec2 pos = me.pos;
    const float ref = ShipWake::RefSpeed;
    // Needs an earlier position and a dt large enough to divide by. Half of RefSpeed already
    // counts as full speed, so a quarter of it gives a target of 0.5, which spd nears with a time
    // constant of 1.2 s.
    if (dt > 0.0001f && havePos) {
        float measured = glm::distance(pos, lastPos) / dt;
        if (measured > 4 * ref) measured = 0;  // a jump, not sailing
        const float target = Clamp01(measured / (0.5f * ref));
        spd += (1 - std::exp(-dt / 1.2f)) * (target - spd);
    }
    lastPos = pos;
    havePos = true;
    if (docked) spd = 0;

    if (now >= sampleT) {
        sampleT = now + 0.25;
        seaH = WeatherView::SeaAt(pos).height;
        windS = Clamp01(WeatherView::WindAt(pos).strength);
    }
    const float A = Clamp01(seaH / 6);
    const float W = windS;

    // The beds.
    if (docked) {
        seaVT = 0.1f + 0.035f * std::sin(0.8f * float(now)) * std::sin(0.31f * float(now) + 1);
        windVT = 0.05f + 0.14f * W;
        seaPT = 0.82f;
        // True only on the frame of arrival, as wasDocked still holds the last frame's value. The
        // gulls are put off by 12 to 20 s at the default multiplier of 2.
        if (!wasDocked && BellOnPort && !battle && now >= bellCool) {
            One(bellClip, 0.55f, 1, 0, true);
            bellCool = now + 20;
            nextGull = now + Rnd(6, 10) * GullIntervalMul;
            Queue(now + 1.4, Event::Anchor, 0.5f);
        }
    } else {
        const float k = 1 + 0.8f * (hullVk - 1);
        if (battle) {
            seaVT = (0.34f + 0.2f * A) * k;
            windVT = 0.12f + 0.4f * W;
            seaPT = hullWk * (0.9f + 0.12f * A);
        } else if (deck) {
            seaVT = (0.3f + 0.22f * A + 0.28f * spd) * (idle ? 1.12f : 1.0f) * k;
            windVT = 0.14f + 0.7f * std::pow(W, 1.2f);
            seaPT = hullWk * (0.88f + 0.06f * A + 0.14f * spd);
        } else {
            seaVT = (0.1f + 0.04f * A + 0.1f * spd) * k;
            windVT = 0.04f + 0.18f * W;
            seaPT = hullWk * (0.9f + 0.1f * spd);
        }
        // Forgets the heading sampled in port, so that leaving on another course does not count as
        // a sharp turn.
        if (wasDocked) haveH0 = false;
    }
    windPT = 0.86f + 0.3f * W;
    wasDocked = docked;

    // The sail gear: a pulley as sail is set, the anchor as she stops.
    const int mode = seat.fleet.ShownMode();
    if (mode >= 0) {
        // In port, in battle and at the first reading the mode is taken over in silence, so a
        // change made then is not sounded afterwards.
        if (docked || battle || lastMode == -1) {
            lastMode = mode;
        } else if (mode != lastMode) {
            if (mode != 0 && now >= pulleyCool) {
                const float pitch = Rnd(0.95f, 1.08f);
                One(pulleyClip, deck ? 0.6f : 0.35f, pitch, Rnd(-0.2f, 0.2f), true);
                pulleyCool = now + 1.2;
            } else if (mode == 0 && now >= anchorCool) {
                One(anchorClip, deck ? 0.6f : 0.4f, Rnd(0.95f, 1.05f), 0, true);
                anchorCool = now + 4;
            }
            // Stored even when a cooldown held the sound back; otherwise the same change would
            // sound late, once the cooldown ran out.
            lastMode = mode;
        }
    }

    // The oars.
    if (docked || battle || !oaredFlag || spd <= 0.05f) {
        oarT = 0;
    } else {
        // Half the level comes from being under way at all, half from speed: on deck at spd 0.4,
        // outside the idle cinematic, it is 0.45 * 0.7 = 0.315.
        oarT = (deck ? 0.45f : 0.1f) * (idle ? 1.1f : 1.0f) * (0.5f + 0.5f * Clamp01(spd));
    }
    oarP = 0.85f + 0.4f * Clamp01(spd);

    // The sea's own music, silent while the streamed music plays.
    if (MusicOn && musicReady) {
        const float mv = MusicMuted() || MusicPlayer::Playing() ? 0 : MusicVol();
        drumT = battle ? 0.55f * mv : 0;
        luteT = battle ? 0 : docked ? 0.5f * mv : deck ? 0.1f * mv : 0.32f * mv;
        if (idle && !wasCine) nextShanty = std::min(nextShanty, now + 6);
        wasCine = idle;
        if (!docked && !battle && spd > 0.08f && mv > 0.01f) {
            shantyT = (deck ? 0.75f : 0.38f) * mv;
            shantyFading = false;
            if (!shantySrc->IsPlaying() && now >= nextShanty && shantyClips[shantyI]) {
                StartShanty(now, deck);
            }
        } else {
            shantyFading = true;
            shantyT = 0;
        }
        // Lowers the lute under a shanty, from 0.32 to 0.08 on the map at full music level. luteT
        // is set afresh above, so the division does not pile up from frame to frame.
        if (shantySrc->IsPlaying() && luteT > 0) luteT /= 4;
    }

    // Gulls in harbour.
    if (docked && !battle && Gulls && now >= nextGull) {
        nextGull = now + Rnd(9, 18) * GullIntervalMul;
        const ClipPtr& gull = gullClips[rnd.Next(2)];
        const float v = Rnd(0.22f, 0.4f) * GullVolMul;
        const float pitch = Rnd(0.92f, 1.08f);
        One(gull, v, pitch, Rnd(-0.6f, 0.6f), true);
    }

    // The hull creaks on deck or in battle, never from the map's height.
    if (!docked && (battle || deck)) {
        const bool stirring = A > 0.05f || W > 0.1f || spd > 0.05f;
        if (stirring && Creaks && (!battle || BattleAudio::Light) && now >= nextCreak) {
            nextCreak = now + Rnd(5, 12);
            const ClipPtr& creak = creakClips[rnd.Next(3)];
            const float v =
                hullVk * (battle ? 0.7f : 1.0f) * (0.25f + 0.35f * Clamp01(A + 0.3f + 0.5f * W));
            const float pitch = Rnd(0.92f, 1.08f) * hullK;
            One(creak, v, pitch, Rnd(-0.3f, 0.3f), false);
        }
        const bool creaking = std::ranges::any_of(shots, [this](const auto& shot) {
            return shot->IsPlaying() &&
                   std::ranges::find(creakClips, shot->Clip()) != creakClips.end();
        });
        // A creak played above has moved nextCreak ahead, so this holds only when one is 20 s
        // overdue and still held back, by a calm or by a switch. It then gets a new time instead
        // of sounding the moment the hold ends.
        if (!creaking && now >= nextCreak + 20) nextCreak = now + Rnd(3, 6);
    }

    // A sail flaps on a sharp turn. Online the server steers the fleet, and its heading is the
    // server's report; offline the fleet's own. The captain's heading is written only for the
    // other captains.
    const float heading = seat.remote.On ? seat.remote.Heading : seat.fleet.Heading();
    if (now >= hT) {
        hT = now + 1;
        // The two headings are about a second apart, so only a quick turn passes 28 degrees; a
        // slow one through the same angle stays silent.
        if (haveH0 && !docked && spd > 0.05f && Flap && now >= flapCool &&
            std::abs(Turn(h0, heading)) > 28) {
            const float pitch = Rnd(0.95f, 1.05f);
            One(flapClip, 0.4f + 0.3f * Clamp01(W), pitch, Rnd(-0.2f, 0.2f), false);
            flapCool = now + 10;
        }
        h0 = heading;
        haveH0 = true;
    }

    if (AutoBattle) {
        AutoBattleTick(now);
    } else {
        // Makes AutoBattleTick find its place anew when switched on, instead of firing the volleys
        // missed meanwhile.
        abIdx = -1;
    }
}

// Starts at volume 0 and leaves the fade-in to Steer. The next start is reckoned from now as the
// whole clip plus a pause, so a shanty cut short does not bring the next one forward.
void Sound::StartShanty(double now, bool deck) {
    const ClipPtr& clip = shantyClips[shantyI];
    shantyV = 0;
    shantySrc->SetClip(clip);
    shantySrc->SetVolume(0);
    shantySrc->Play();
    shantyI = (shantyI + 1) % 2;
    nextShanty = now + clip->Length() + (deck ? Rnd(25, 55) : Rnd(70, 140));
}

void Sound::Steer(float dt) {
    // The exponential keeps the easing independent of the frame rate: two frames of 0.05 s move as
    // far as one of 0.1 s, and after a second about 63% of the gap to a steady target is closed.
    const float g = 1 - std::exp(-dt);
    seaV = Toward(seaV, seaVT, g);
    windV = Toward(windV, windVT, g);
    seaP = Toward(seaP, seaPT, g);
    windP = Toward(windP, windPT, g);
    Drive(*seaSrc, AmbientBedMul * seaV, seaP);
    Drive(*windSrc, AmbientBedMul * windV, windP);
    const float g2 = 1 - std::exp(-dt / 1.5f);
    oarV = Toward(oarV, oarT, g2);
    Drive(*oarSrc, oarV, oarP);
    if (!musicReady) return;
    luteV = Toward(luteV, luteT, g2);
    drumV = Toward(drumV, drumT, g2);
    Drive(*luteSrc, luteV, 1);
    Drive(*drumSrc, drumV, 1);
    // Kept out of Drive, which would play the shanty again as soon as it ended. Once faded it is
    // stopped, and StartShanty can begin the other one when nextShanty comes.
    if (shantySrc->IsPlaying()) {
        shantyV = Toward(shantyV, shantyT, 1 - std::exp(-dt / (shantyFading ? 0.8f : 0.5f)));
        shantySrc->SetVolume(Clamp01(shantyV));
        if (shantyFading && shantyV < 0.01f) shantySrc->Stop();
    }
}

void Sound::PlayDue(double now) {
    // From the last, so that removing one does not disturb the walk.
    for (size_t i = pend_.size(); i-- > 0;) {
        if (pend_[i].t > now) continue;
        // Copied before the erase, which would leave a reference into pend_ dangling.
        const Pend due = pend_[i];
        pend_.erase(pend_.begin() + static_cast<std::ptrdiff_t>(i));
        switch (due.kind) {
            case Event::Hit: PlayHit(due.v); break;
            case Event::Splash: PlaySplash(due.v); break;
            case Event::WaveEcho: {
                const float pitch = Rnd(0.8f, 0.95f);
                One(waveEchoClip, Clamp01(0.55f * due.v), pitch, Rnd(-0.3f, 0.3f), false);
                break;
            }
            case Event::Anchor: One(anchorClip, due.v, Rnd(0.95f, 1.05f), 0, true); break;
        }
    }
}

// From 24 pounds it picks one of the two heavy clips at random, from 12 the medium one, below that
// the light one. Loudness grows evenly up to 24 pounds: a 12-pounder gets 0.55 + 0.45 * 0.5 =
// 0.775.
void Sound::PlayCannon(float vol, int pounds) {
    MusicPlayer::NoteFire();
    const int clip = pounds >= 24 ? rnd.Next(2) : pounds >= 12 ? 2 : 3;
    const float w = static_cast<float>(pounds) / 24;
    const float level = w < 0 ? 0.55f : w > 1 ? 1.0f : 0.55f + 0.45f * w;
    float pitch = Rnd(0.93f, 1.07f);
    // The heavier the gun, the deeper: 24 pounds is held at 1.1, 32 gives 1.12 - 0.096 = 1.024,
    // and 48 is held at 0.85, each before the random factor.
    if (pounds >= 24) pitch *= std::clamp(1.12f - 0.012f * (pounds - 24), 0.85f, 1.1f);
    One(cannonClips[clip], vol * 0.9f * level, pitch, 0, false);
    if (waveEchoClip && pounds >= 4) {
        // The rougher the sea, the louder its echo.
        const double at = Time::UnscaledNow() + Rnd(0.045f, 0.09f);
        // For 12 pounds, vol 1 and a seaH of 2.5 this is 0.5 * (0.18 + 0.21) = 0.195, which
        // PlayDue scales by 0.55.
        Queue(at, Event::WaveEcho, Clamp01(w) * vol * (0.18f + 0.42f * Clamp01(seaH / 5)));
    }
}

// Walks the film's volleys by its clock, with abIdx as the next to fire. The walk stops at the
// first volley not yet due, so the list has to be in order of t.
void Sound::AutoBattleTick(double now) {
    const std::optional<double> clock = BattleAudio::FilmClock();
    const std::vector<BattleAudio::HeardVolley>* volleys = BattleAudio::FilmVolleys();
    if (!clock || !volleys) {
        abIdx = -1;
        return;
    }
    const double c = *clock;
    const int count = static_cast<int>(volleys->size());
    if (abIdx == -1) {
        // Volleys already past stay silent.
        abIdx = 0;
        while (abIdx < count && (*volleys)[abIdx].t <= c) {
            ++abIdx;
        }
    }
    while (abIdx < count && (*volleys)[abIdx].t <= c) {
        const BattleAudio::HeardVolley& volley = (*volleys)[abIdx++];
        // Five balls with three hits give a shot at 0.95, then a hit at 0.8 and, for the two
        // misses, a splash at 0.7.
        PlayCannon(0.45f + 0.1f * std::min(volley.balls, 6), 24);
        if (volley.hits > 0) Queue(now + 0.8, Event::Hit, 0.5f + 0.1f * std::min(volley.hits, 5));
        const int misses = volley.balls - volley.hits;
        if (misses > 0) Queue(now + 0.9, Event::Splash, 0.5f + 0.1f * std::min(misses, 5));
    }
}

}  // namespace Korvane::SeaAudio
