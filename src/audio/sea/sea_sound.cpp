// The sea's sound starting up: its sources, and its clips built over the first frames.
#include "audio/sea/sea_sound.h"

#include "audio/music/music_player.h"
#include "audio/sea/recipes.h"
#include "core/files.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Korvane::SeaAudio {
namespace {

constexpr int Rate = 22050;
constexpr int LoopPriority = 40;
constexpr int ShantyPriority = 60;
constexpr int OneShotPriority = 90;

ClipPtr Mk(std::string_view name, const Synth::Buffer& buffer) {
    return Audio::Clip::FromSamples(std::string(name), buffer, Rate);
}

// A packaged sample that stands in for a synthesised clip; none is no error.
ClipPtr Res(std::string_view name) {
    const auto bytes = TryReadFile(AssetsFolder() / "SeaSfx" / (std::string(name) + ".ogg"));
    return bytes ? Audio::Clip::FromVorbis(std::string(name), *bytes) : nullptr;
}

Synth::Buffer Creak0() { return SeaSfx::Creak(0); }
Synth::Buffer Creak1() { return SeaSfx::Creak(1); }
Synth::Buffer Creak2() { return SeaSfx::Creak(2); }
Synth::Buffer Gull0() { return SeaSfx::Gull(0); }
Synth::Buffer Gull1() { return SeaSfx::Gull(1); }

}  // namespace

void Boot() {
    if (!On || I) return;
    SceneObject& object = SceneObject::Create("SeaAudio");
    object.persistent = true;
    object.Add<Sound>();
}

bool Ready() {
    return I && I->ready;
}

bool MusicReady() {
    return I && I->musicReady;
}

void Sound::OnCreate() {
    I = this;
    seaSrc = MakeSrc(true, LoopPriority);
    windSrc = MakeSrc(true, LoopPriority);
    oarSrc = MakeSrc(true, LoopPriority);
    luteSrc = MakeSrc(true, LoopPriority);
    drumSrc = MakeSrc(true, LoopPriority);
    shantySrc = MakeSrc(false, ShantyPriority);
    // The music follows its own level and never the effects'.
    for (auto* music : {luteSrc.get(), drumSrc.get(), shantySrc.get()}) {
        music->SetIgnoreListenerVolume(true);
    }
    for (int i = 0; i < 8; ++i) {
        shots.push_back(MakeSrc(false, OneShotPriority));
    }
    for (int i = 0; i < 3; ++i) {
        longs.push_back(MakeSrc(false, OneShotPriority));
    }
    const double now = Time::UnscaledNow();
    nextCreak = now + 4;
    nextGull = now + 6 * GullIntervalMul;
    nextShanty = now + 25;
}

void Sound::OnDestroy() {
    if (I == this) I = nullptr;
}

std::unique_ptr<Audio::Source> Sound::MakeSrc(bool loop, int priority) {
    auto source = std::make_unique<Audio::Source>();
    source->SetLoop(loop);
    source->SetPriority(priority);
    source->SetVolume(0);
    return source;
}

ClipPtr Sound::LoadOrMake(std::string_view name, Synth::Buffer (*recipe)()) {
    if (ClipPtr packaged = Res(name)) return packaged;
    return Mk(name, recipe());
}

// One group of clips a frame, so that start-up never stalls; the music takes many frames.
bool Sound::BuildStep(int step) {
    using SeaSfx::Calibre;
    switch (step) {
    case 0: seaClip = LoadOrMake("sea_loop", SeaSfx::SeaLoop); break;
    case 1: windClip = LoadOrMake("wind_loop", SeaSfx::WindLoop); break;
    case 2: bellClip = LoadOrMake("bell", SeaSfx::Bell); break;
    case 3:
        gullClips = {LoadOrMake("gull0", Gull0), LoadOrMake("gull1", Gull1)};
        break;
    case 4:
        creakClips = {LoadOrMake("creak0", Creak0), LoadOrMake("creak1", Creak1),
                      LoadOrMake("creak2", Creak2)};
        break;
    case 5: flapClip = LoadOrMake("flap", SeaSfx::Flap); break;
    case 6:
        // The guns are always our own.
        cannonClips[0] = Mk("cannon_heavy0", SeaSfx::Cannon(Calibre::Heavy, 0));
        cannonClips[1] = Mk("cannon_heavy1", SeaSfx::Cannon(Calibre::Heavy, 1));
        break;
    case 7:
        cannonClips[2] = Mk("cannon_med", SeaSfx::Cannon(Calibre::Medium, 0));
        cannonClips[3] = Mk("cannon_light", SeaSfx::Cannon(Calibre::Light, 0));
        waveEchoClip = Mk("wave_echo", SeaSfx::WaveEcho());
        break;
    case 8:
        oarClip = LoadOrMake("oar_loop", SeaSfx::OarLoop);
        pulleyClip = LoadOrMake("pulley", SeaSfx::Pulley);
        anchorClip = LoadOrMake("anchor", SeaSfx::Anchor);
        break;
    case 9:
        hitClip = LoadOrMake("hit", SeaSfx::Hit);
        splashClip = LoadOrMake("splash", SeaSfx::Splash);
        seaSrc->SetClip(seaClip);
        windSrc->SetClip(windClip);
        oarSrc->SetClip(oarClip);
        seaSrc->Play();
        windSrc->Play();
        ready = true;
        return MusicOn;
    case 10:
    case 11:
    case 12:
    case 13: {
        // Each tune runs to its end over many frames before the next begins.
        if (!tune_) {
            tune_ = step == 10   ? Synth::LuteTheme()
                    : step == 11 ? Synth::BattleDrums()
                                 : Synth::Shanty(step - 12);
        }
        if (!tune_->Step()) return true;
        const Synth::Buffer made = tune_->Take();
        tune_.reset();
        if (step == 10) luteClip = Mk("lute_theme", made);
        if (step == 11) battleDrumClip = Mk("battle_drums", made);
        if (step >= 12) shantyClips[step - 12] = Mk(step == 12 ? "shanty0" : "shanty1", made);
        break;
    }
    case 14:
        luteSrc->SetClip(luteClip);
        drumSrc->SetClip(battleDrumClip);
        musicReady = true;
        return false;
    default: return false;
    }
    ++buildStep_;
    return true;
}

void Sound::One(const ClipPtr& clip, float v, float pitch, float pan, bool longer) {
    if (!On || !clip) return;
    auto& pool = longer ? longs : shots;
    int& next = longer ? longI : shotI;
    Audio::Source& source = *pool[next];
    next = (next + 1) % static_cast<int>(pool.size());
    source.Stop();
    source.SetClip(clip);
    source.SetVolume(std::clamp(v, 0.0f, 1.0f));
    source.SetPitch(pitch);
    source.SetPan(pan);
    source.Play();
}

void PlayCannon(float vol, int pounds) {
    if (I && I->ready) I->PlayCannon(vol, pounds);
}

void PlayHit(float vol) {
    if (I && I->ready) I->PlayHit(vol);
}

void PlaySplash(float vol) {
    if (I && I->ready) I->PlaySplash(vol);
}

void Sound::PlayHit(float vol) {
    Random& jitter = Random::Unseeded();
    const float pitch = jitter.Range(0.9f, 1.1f);
    One(hitClip, vol * 0.85f, pitch, jitter.Range(-0.3f, 0.3f), false);
}

void Sound::PlaySplash(float vol) {
    Random& jitter = Random::Unseeded();
    const float pitch = jitter.Range(0.85f, 1.15f);
    One(splashClip, vol * 0.6f, pitch, jitter.Range(-0.4f, 0.4f), false);
}

}  // namespace Korvane::SeaAudio
