// The sea's sound starting up: its sources, and its clips built over the first frames.
#include "audio/sea/sea_sound.h"

#include "audio/music/music_player.h"
#include "audio/sea/recipes.h"
#include "audio/synth/kit.h"
#include "core/files.h"
#include "core/tasks.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <map>

namespace Korvane::SeaAudio {
namespace {

constexpr int Rate = Synth::SeaRate;
constexpr int LoopPriority = 40;
constexpr int ShantyPriority = 60;
constexpr int OneShotPriority = 90;

// A packaged sample that stands in for a synthesised clip; none is no error.
ClipPtr Res(std::string_view name) {
    const Path folder = SamplesFolder.empty() ? AssetsFolder() / "SeaSfx" : SamplesFolder;
    const auto bytes = TryReadFile(folder / (std::string(name) + ".ogg"));
    return bytes ? Audio::Clip::FromVorbis(std::string(name), *bytes) : nullptr;
}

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
    // Two pools, so that a burst of guns, hits and splashes cannot cut off the bell, the gulls,
    // the pulley or the anchor, which play from longs.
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
    // Tested so that the end of an older component does not clear the pointer to a newer one.
    if (I == this) I = nullptr;
}

std::unique_ptr<Audio::Source> Sound::MakeSrc(bool loop, int priority) {
    auto source = std::make_unique<Audio::Source>();
    source->SetLoop(loop);
    source->SetPriority(priority);
    // Silent until Drive, Steer or One sets a level, so the beds that BuildStep starts fade in
    // from nothing.
    source->SetVolume(0);
    return source;
}

namespace {

// The name is at once the clip's name, the packaged file's stem and the key in Slot, so a new
// recipe needs an entry there too. make is a plain pointer to a function without parameters;
// recipes that have any, even defaulted ones like OarLoop's, need a lambda around them.
struct Recipe {
    std::string_view name;
    Synth::Buffer (*make)();
    bool packaged;  // a packaged sample of the name may stand in for it
};

using SeaSfx::Calibre;

// What each step of the build makes, in order: the effects first, then the music.
const std::vector<std::vector<Recipe>> Steps = {
    {{"sea_loop", SeaSfx::SeaLoop, true}},
    {{"wind_loop", SeaSfx::WindLoop, true}},
    {{"bell", SeaSfx::Bell, true}},
    {{"gull0", [] { return SeaSfx::Gull(0); }, true},
     {"gull1", [] { return SeaSfx::Gull(1); }, true}},
    {{"creak0", [] { return SeaSfx::Creak(0); }, true},
     {"creak1", [] { return SeaSfx::Creak(1); }, true},
     {"creak2", [] { return SeaSfx::Creak(2); }, true}},
    {{"flap", SeaSfx::Flap, true}},
    // The guns and their echo are always our own.
    {{"cannon_heavy0", [] { return SeaSfx::Cannon(Calibre::Heavy, 0); }, false},
     {"cannon_heavy1", [] { return SeaSfx::Cannon(Calibre::Heavy, 1); }, false}},
    {{"cannon_med", [] { return SeaSfx::Cannon(Calibre::Medium, 0); }, false},
     {"cannon_light", [] { return SeaSfx::Cannon(Calibre::Light, 0); }, false},
     {"wave_echo", SeaSfx::WaveEcho, false}},
    {{"oar_loop", [] { return SeaSfx::OarLoop(); }, true},
     {"pulley", SeaSfx::Pulley, true},
     {"anchor", SeaSfx::Anchor, true}},
    {{"hit", SeaSfx::Hit, true}, {"splash", SeaSfx::Splash, true}},
    {{"lute_theme", [] { return Synth::LuteTheme()->Build(); }, false}},
    {{"battle_drums", [] { return Synth::BattleDrums()->Build(); }, false}},
    {{"shanty0", [] { return Synth::Shanty(0)->Build(); }, false}},
    {{"shanty1", [] { return Synth::Shanty(1)->Build(); }, false}},
};
// The number of rows in Steps before the music. An effect row added there must raise it, or ready
// would be set before the last effects are built.
constexpr int EffectSteps = 10;

}  // namespace

// Returns the member itself, so BuildStep and BeginStep can assign through it and Clips can read
// it. A name without an entry makes at() throw.
ClipPtr& Sound::Slot(std::string_view name) {
    static const std::map<std::string_view, ClipPtr& (*)(Sound&), std::less<>> slots = {
        {"sea_loop", [](Sound& s) -> ClipPtr& { return s.seaClip; }},
        {"wind_loop", [](Sound& s) -> ClipPtr& { return s.windClip; }},
        {"bell", [](Sound& s) -> ClipPtr& { return s.bellClip; }},
        {"gull0", [](Sound& s) -> ClipPtr& { return s.gullClips[0]; }},
        {"gull1", [](Sound& s) -> ClipPtr& { return s.gullClips[1]; }},
        {"creak0", [](Sound& s) -> ClipPtr& { return s.creakClips[0]; }},
        {"creak1", [](Sound& s) -> ClipPtr& { return s.creakClips[1]; }},
        {"creak2", [](Sound& s) -> ClipPtr& { return s.creakClips[2]; }},
        {"flap", [](Sound& s) -> ClipPtr& { return s.flapClip; }},
        {"cannon_heavy0", [](Sound& s) -> ClipPtr& { return s.cannonClips[0]; }},
        {"cannon_heavy1", [](Sound& s) -> ClipPtr& { return s.cannonClips[1]; }},
        {"cannon_med", [](Sound& s) -> ClipPtr& { return s.cannonClips[2]; }},
        {"cannon_light", [](Sound& s) -> ClipPtr& { return s.cannonClips[3]; }},
        {"wave_echo", [](Sound& s) -> ClipPtr& { return s.waveEchoClip; }},
        {"oar_loop", [](Sound& s) -> ClipPtr& { return s.oarClip; }},
        {"pulley", [](Sound& s) -> ClipPtr& { return s.pulleyClip; }},
        {"anchor", [](Sound& s) -> ClipPtr& { return s.anchorClip; }},
        {"hit", [](Sound& s) -> ClipPtr& { return s.hitClip; }},
        {"splash", [](Sound& s) -> ClipPtr& { return s.splashClip; }},
        {"lute_theme", [](Sound& s) -> ClipPtr& { return s.luteClip; }},
        {"battle_drums", [](Sound& s) -> ClipPtr& { return s.battleDrumClip; }},
        {"shanty0", [](Sound& s) -> ClipPtr& { return s.shantyClips[0]; }},
        {"shanty1", [](Sound& s) -> ClipPtr& { return s.shantyClips[1]; }},
    };
    return slots.at(name)(*this);
}

std::vector<std::pair<std::string_view, ClipPtr>> Clips() {
    std::vector<std::pair<std::string_view, ClipPtr>> clips;
    if (!I) return clips;
    for (const auto& step : Steps) {
        for (const Recipe& recipe : step) {
            clips.emplace_back(recipe.name, I->Slot(recipe.name));
        }
    }
    return clips;
}

// One group of clips at a time, in order. The synthesis runs on a worker, so that a frame of the
// game pays only for handing the finished samples to the mixer.
bool Sound::BuildStep(int step) {
    // One past the last row: the music clips all stand, so their sources get them and the build
    // ends.
    if (step >= static_cast<int>(Steps.size())) {
        luteSrc->SetClip(luteClip);
        drumSrc->SetClip(battleDrumClip);
        musicReady = true;
        return false;
    }
    // The same step comes back frame after frame while its clips are made and handed over; the
    // flag keeps BeginStep to one run per row.
    if (!stepBegun_) {
        BeginStep(step);
        stepBegun_ = true;
    }
    if (made_.empty() && making_.Active()) {
        // Polls instead of waiting, so a slow recipe delays its clip but not the frame.
        if (!making_.Done()) return true;
        made_ = making_.Take();
        // Reversed so that taking from the back hands the clips over in the order of the recipes.
        std::reverse(made_.begin(), made_.end());
    }
    // A clip a frame: handing one to the mixer takes up to half a millisecond.
    if (!made_.empty()) {
        const Made next = std::move(made_.back());
        made_.pop_back();
        Slot(next.name) = Audio::Clip::FromPcm16(std::string(next.name), next.pcm, Rate);
        if (!made_.empty()) return true;
    }
    stepBegun_ = false;
    ++buildStep_;
    // Passes only for the last effect row, whose step is 9. buildStep_ has already moved on, so
    // the test uses the row just finished.
    if (step + 1 != EffectSteps) return true;
    // The oars get their clip but no Play: Drive starts them once their level is high enough to
    // hear.
    seaSrc->SetClip(seaClip);
    windSrc->SetClip(windClip);
    oarSrc->SetClip(oarClip);
    seaSrc->Play();
    windSrc->Play();
    ready = true;
    // With the music switched off this ends the build here, so musicReady stays false and Steer
    // leaves the lute, drums and shanties alone.
    return MusicOn;
}

// Takes the step's packaged samples at once, and sets a worker to make the rest.
void Sound::BeginStep(int step) {
    std::vector<Recipe> todo;
    for (const Recipe& recipe : Steps[step]) {
        ClipPtr packaged = recipe.packaged ? Res(recipe.name) : nullptr;
        if (packaged) {
            Slot(recipe.name) = std::move(packaged);
        } else {
            todo.push_back(recipe);
        }
    }
    if (todo.empty()) return;
    making_ = TaskPool::Shared().Run([todo] {
        std::vector<Made> made;
        for (const Recipe& recipe : todo) {
            made.push_back({recipe.name, Audio::Clip::ToPcm16(recipe.make())});
        }
        return made;
    });
}

// Takes the pool's sources in turn, busy or not: a ninth short sound stops the first of the eight
// before it. An empty clip leaves both the turn and the sources as they were.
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
    // A shot fired before the effect clips stand is dropped, not kept for later.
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
    // Drawn before the call because C++ does not fix the order in which arguments are evaluated;
    // with both draws inside it, pitch and pan could swap their random numbers.
    const float pitch = jitter.Range(0.9f, 1.1f);
    One(hitClip, vol * 0.85f, pitch, jitter.Range(-0.3f, 0.3f), false);
}

void Sound::PlaySplash(float vol) {
    Random& jitter = Random::Unseeded();
    const float pitch = jitter.Range(0.85f, 1.15f);
    // Quieter than a hit at the same vol, 0.6 against 0.85, and with a wider spread of pitch and
    // pan.
    One(splashClip, vol * 0.6f, pitch, jitter.Range(-0.4f, 0.4f), false);
}

}  // namespace Korvane::SeaAudio
