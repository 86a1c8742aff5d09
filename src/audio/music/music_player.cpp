// The soundtrack playing: its mood, its two sources crossfading, and the ducking under fire.
#include "audio/music/music_component.h"

#include "battle/film/battle_film.h"
#include "core/maths.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "stage/battle_screen.h"
#include "stage/game_ui.h"
#include "stage/port_harbor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Korvane::MusicPlayer {
namespace {

// Compared with a source's final volume, after ducking, master level and fade, so muted music does
// not count as heard.
constexpr float Audible = 0.002f;
constexpr int Priority = 50;

}  // namespace

void Boot() {
    if (!Enabled || I) return;
    SceneObject& object = SceneObject::Create("MusicPlayer");
    object.persistent = true;
    object.Add<Player>();
}

bool Playing() {
    return I && I->audible;
}

void NoteFire() {
    if (I) I->shots.push_back(Time::UnscaledNow());
}

// The order is the priority: a battle wins over a harbour, and the docked state is asked only when
// PortHarbor is not active and something is connected to answer.
std::string DetectMood() {
    if (BattleScreen::Active() || Battle::Director::BattleFilm::LiveInstance) return "battle";
    if (PortHarbor::Active) return "port";
    if (GameUI::IsDocked.Connected()) return GameUI::IsDocked() ? "port" : "world";
    return "world";
}

std::string CurrentTrack() {
    return I ? I->lastTrack : "";
}

Path CacheFolder() {
    return Folders::Data() / CacheFolderName;
}

void Player::OnCreate() {
    I = this;
    for (auto& source : src) {
        source = std::make_unique<Audio::Source>();
        source->SetLoop(false);
        source->SetVolume(0);
        source->SetPriority(Priority);
        source->SetIgnoreListenerVolume(true);  // the effects level does not scale the music
    }
    // With an error code the call reports failure instead of throwing; the folder then stays
    // empty, and Update keeps the music silent.
    std::error_code error;
    std::filesystem::create_directories(CacheFolder(), error);
    dir = error ? Path() : CacheFolder();
    const double now = Time::UnscaledNow();
    startAt = now + 4;
    nextManifest = now + 4;
}

void Player::OnDestroy() {
    if (I == this) I = nullptr;
}

// Leaves cur alone. Its source then has no clip, which NeedNext reports as a need, so music starts
// again once Enabled is set back.
void Player::Silence() {
    for (auto& source : src) {
        if (source->IsPlaying()) source->Stop();
        source->SetClip(nullptr);
    }
    audible = false;
}

bool Player::NearEnd(float seconds) const {
    if (cur < 0) return false;
    const Audio::Source& s = *src[cur];
    return s.Clip() && s.IsPlaying() && s.Clip()->Length() - s.Time() <= seconds;
}

// A playing track needs a successor when FadeS + 0.3 s remain, 2.3 s by default, and only once it
// has faded in fully, so that a very short track is not replaced during its own fade. A stopped
// one needs it when its position is at the start or within 0.5 s of the end; anywhere between,
// Crossfade resumes it instead.
bool Player::NeedNext() const {
    if (cur < 0 || curMood.empty()) return false;
    const Audio::Source& s = *src[cur];
    if (!s.Clip()) return true;
    if (s.IsPlaying()) return NearEnd(FadeS + 0.3f) && lev[cur] >= 0.99f;
    const float t = s.Time();
    return t <= 0.05f || s.Clip()->Length() - t <= 0.5f;
}

void Player::Update() {
    if (!MusicPlayer::Enabled || dir.empty()) {
        Silence();
        return;
    }
    const double now = Time::UnscaledNow();
    if (now < startAt) return;
    if (!busy && tracks.empty() && manifestTries <= 3 && now >= nextManifest) {
        StartRoutine(*this, LoadManifest());
    }

    if (!tracks.empty() && now >= nextCheck) {
        // Four looks a second are enough. A new mood must hold for 1.5 s before the track changes:
        // a battle seen at 10.0 s and gone at 11.0 s sets wantMood back and changes nothing.
        nextCheck = now + 0.25;
        const std::string m = DetectMood();
        if (m != wantMood) {
            wantMood = m;
            wantSince = now;
        }
        // Until a track plays, one is due: also when a mood found none, so that it tries again.
        const bool due = (m != curMood && !curMood.empty() && now - wantSince >= 1.5) ||
                         (cur < 0 && now - wantSince >= 1.0) || NeedNext();
        if (!busy) {
            if (due && now >= retryAt) {
                StartRoutine(*this, Advance(wantMood));
            } else if (!prefetching && !pendClip && curMood == wantMood && NearEnd(30)) {
                StartRoutine(*this, Prefetch(curMood));
            }
        }
    }

    // After a long frame the fades move on by 0.1 s at most instead of jumping.
    const float dt = std::min(Time::UnscaledDelta(), 0.1f);
    std::erase_if(shots, [&](double t) { return now - t > DuckWindowS; });
    const float duckTarget = static_cast<int>(shots.size()) >= DuckShots ? DuckGain : 1.0f;
    // Ducks fast and recovers slowly. With the sixth shot inside the window the target is 0.5, and
    // 0.3 s later duck has come from 1 to about 0.68. The exponential makes the pace independent
    // of the frame rate.
    const float tau = duckTarget < duck ? 0.3f : 2.0f;
    duck += (duckTarget - duck) * (1 - std::exp(-dt / tau));

    const float v = Muted() ? 0 : Volume();
    // The first frame takes the level as it is; later changes glide over about 0.08 s, which
    // avoids clicks.
    if (smMaster < 0) smMaster = v;
    smMaster += (1 - std::exp(-dt / 0.08f)) * (v - smMaster);
    // An exponential approach does not arrive by itself, so the last bit is snapped; muting thus
    // reaches exactly 0.
    if (std::abs(v - smMaster) < 0.0005f) smMaster = v;

    Crossfade(dt);
}

// Moves each level linearly towards 1 for the current source and 0 for the other; the sine is
// applied only to the volume. Halfway, both levels are 0.5 and both sines 0.707, whose squares add
// up to 1.
void Player::Crossfade(float dt) {
    const float step = dt / std::max(FadeS, 0.1f);
    audible = false;
    for (int i = 0; i < 2; ++i) {
        Audio::Source& source = *src[i];
        const float target = i == cur ? 1.0f : 0.0f;
        lev[i] =
            std::abs(target - lev[i]) <= step ? target : lev[i] + (target > lev[i] ? step : -step);
        source.SetVolume(duck * smMaster * std::sin(lev[i] * Pi / 2));  // equal power
        // The outgoing source is stopped only after its fade, and gives up its clip then.
        if (i != cur && lev[i] <= 0.001f && source.IsPlaying()) {
            source.Stop();
            source.SetClip(nullptr);
        }
    }
    if (cur >= 0) {
        // The platform paused it: play on, unless it was about to end anyway.
        Audio::Source& current = *src[cur];
        const float t = current.Time();
        if (current.Clip() && !current.IsPlaying() && t > 0.05f &&
            t < current.Clip()->Length() - 0.5f) {
            if (current.IsPaused()) {
                current.UnPause();
            } else {
                current.Play(0, t);
            }
        }
    }
    for (const auto& source : src) {
        if (source->IsPlaying() && source->Volume() > Audible) audible = true;
    }
}

// Draws from a shuffled bag for each mood, so that its tracks take turns before one repeats.
// Tracks that failed lately are taken out and passed over until the next refill.
std::optional<Track> Player::PickTrack(const std::string& mood) {
    std::vector<Track>& bag = bags[mood];
    const double now = Time::UnscaledNow();
    // The first pass may use up a bag that holds only failed tracks; the second refills it once.
    // If that yields nothing either, no track can play now.
    for (int pass = 0; pass < 2; ++pass) {
        if (bag.empty()) {
            for (const Track& track : tracks) {
                if (track.mood == mood) bag.push_back(track);
            }
            for (int n = static_cast<int>(bag.size()); n >= 2; --n) {
                std::swap(bag[n - 1], bag[rnd.Next(n)]);
            }
            // The track played last never starts a new bag.
            const auto last = lastId.find(mood);
            if (last != lastId.end() && bag.size() > 1 && bag.back().id == last->second) {
                std::swap(bag.back(), bag.front());
            }
        }
        while (!bag.empty()) {
            Track track = std::move(bag.back());
            bag.pop_back();
            const auto fail = failUntil.find(track.id);
            if (fail != failUntil.end() && fail->second > now) continue;
            return track;
        }
    }
    return std::nullopt;
}

// A mood without a playable track borrows from the "world" bag, and so uses up that bag's turns.
std::optional<Track> Player::PickWithFallback(const std::string& mood) {
    std::optional<Track> track = PickTrack(mood);
    if (!track && mood != "world") track = PickTrack("world");
    return track;
}

// The mood is taken by value, because wantMood can change while the routine waits. Each way out
// clears busy; if one did not, Update would start no further change of track.
Routine Player::Advance(std::string mood) {
    busy = true;
    // A prefetch for this very mood is awaited, so that its clip is used rather than a second
    // track loaded beside it.
    while (prefetching && fetchMood == mood) {
        co_await Wait::NextFrame();
    }
    ClipPtr clip;
    std::optional<Track> track;
    if (pendClip && pendMood == mood) {
        clip = std::exchange(pendClip, nullptr);
        track = std::exchange(pendTrack, std::nullopt);
        pendMood.clear();
    } else {
        pendClip = nullptr;
        pendTrack.reset();
        pendMood.clear();
        track = PickWithFallback(mood);
        if (!track) {
            // Taking the mood as current stops the change from staying due; the old track, if
            // there is one, plays on.
            curMood = mood;
            retryAt = Time::UnscaledNow() + 5;
            busy = false;
            co_return;
        }
        Loader loader(*track, FilePath(*track));
        while (!loader.Step()) {
            co_await Wait::NextFrame();
        }
        // The track is passed over for ten minutes, and the next attempt draws another.
        if (loader.Failed()) failUntil[track->id] = Time::UnscaledNow() + 600;
        clip = loader.Clip();
        if (!clip) {
            retryAt = Time::UnscaledNow() + 2;
            busy = false;
            co_return;
        }
    }
    // The situation may have moved on while the track loaded.
    if (mood != DetectMood() && mood != wantMood) {
        busy = false;
        co_return;
    }
    // The idle source takes the new clip, source 0 the first time. Setting cur is what turns the
    // fade around: from the next Crossfade on, the old source sinks and this one rises from 0.
    const int k = cur < 0 ? 0 : 1 - cur;
    src[k]->Stop();
    src[k]->SetClip(clip);
    src[k]->SetVolume(0);
    src[k]->Play();
    lev[k] = 0;
    cur = k;
    curMood = mood;
    lastId[mood] = track->id;
    lastTrack = track->id;
    busy = false;
}

// Does not set busy, so a change of mood need not wait for it. The clip is kept only if its mood
// is still wanted and no other clip is pending.
Routine Player::Prefetch(std::string mood) {
    prefetching = true;
    fetchMood = mood;
    std::optional<Track> track = PickWithFallback(mood);
    if (track) {
        Loader loader(*track, FilePath(*track));
        while (!loader.Step()) {
            co_await Wait::NextFrame();
        }
        if (loader.Failed()) failUntil[track->id] = Time::UnscaledNow() + 600;
        if (loader.Clip() && wantMood == mood && !pendClip) {
            pendClip = loader.Clip();
            pendTrack = track;
            pendMood = mood;
        }
    }
    prefetching = false;
}

}  // namespace Korvane::MusicPlayer
