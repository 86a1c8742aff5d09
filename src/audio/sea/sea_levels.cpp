// The two levels that the player sets, and their stored preferences.
#include "audio/sea/sea_audio.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/platform/preferences.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::SeaAudio {
namespace {

// Holds two pairs of volume and mute flag in memory and writes them to the preferences. The free
// functions choose a pair and pass the call to its Level, which reads the store on first use.
// Setting a volume or mute and cycling store at once; the live setters change memory alone, so a
// slider's drag needs SaveSfx or SaveMusic at its end.
constexpr float LiveMute = 0.005f;  // a slider at or below this mutes

// A level with its mute flag, loaded on first use.
struct Level {
    std::string_view volumeKey;
    std::string_view muteKey;
    const float& fallback;  // the settings' default, read when loading
    float volume;
    // Also tells whether volume has been loaded, which is why ForgetLevels resets nothing else.
    int mute = -1;  // -1 before loading

    void Load() {
        if (mute == 0 || mute == 1) return;
        volume = std::clamp(Preferences::GetFloat(volumeKey, fallback), 0.0f, 1.0f);
        mute = Preferences::GetInt(muteKey, 0) != 0 ? 1 : 0;
    }
    // Load must have run, or this would store a volume that was never read and a mute of 0.
    void Save() const {
        Preferences::SetFloat(volumeKey, volume);
        Preferences::SetInt(muteKey, mute == 1 ? 1 : 0);
        Preferences::Save();
    }
    // Leaves the mute flag alone: a volume set while muted is stored but not heard.
    void SetVolume(float v) {
        Load();
        volume = std::clamp(v, 0.0f, 1.0f);
        Preferences::SetFloat(volumeKey, volume);
        Preferences::Save();
    }
    // Loading comes first because a mute of 0 or 1 marks the level as loaded, and the stored
    // volume would then never be read.
    void SetMuted(bool muted) {
        Load();
        mute = muted ? 1 : 0;
        Preferences::SetInt(muteKey, mute);
        Preferences::Save();
    }
    void SetLive(float v) {
        Load();
        if (v < 0 || v <= LiveMute) {
            mute = 1;
            return;
        }
        // Any value above the threshold lifts the mute, so dragging the slider up is enough to
        // hear it again.
        mute = 0;
        volume = std::min(v, 1.0f);
    }
    std::string Label(std::string_view name) {
        Load();
        // Only the mute flag reads as "Off"; an unmuted volume of 0 shows "0%".
        if (mute == 1) return std::string(name) + "Off";
        return Format("{0}{1}%", name, RoundToInt(volume * 100));
    }
    // Muted goes to full; above `high` steps to `highTo`, above `low` to `lowTo`, else mutes.
    void Cycle(float high, float highTo, float low, float lowTo) {
        Load();
        if (mute == 1) {
            mute = 0;
            volume = 1;
        } else if (volume > high) {
            volume = highTo;
        } else if (volume > low) {
            volume = lowTo;
        } else {
            mute = 1;
        }
        Save();
    }
};

// The last number in each is overwritten by Load before a getter returns it; the default that
// counts is the settings' own.
Level sfx{PrefVolume, PrefMute, GameSettings::SfxVolume, 0.7f};
Level music{PrefMusicVolume, PrefMusicMute, GameSettings::ShantiesVolume, 0.55f};

}  // namespace

float MasterVol() {
    sfx.Load();
    return sfx.volume;
}

void SetMasterVol(float volume) {
    sfx.SetVolume(volume);
}

bool Muted() {
    sfx.Load();
    return sfx.mute == 1;
}

void SetMuted(bool muted) {
    sfx.SetMuted(muted);
}

float SfxGain() {
    // LateUpdate asks for this every frame while the sound is on, so a changed level needs no
    // notice to be heard.
    return Muted() ? 0 : MasterVol();
}

void SetSfxLive(float volume) {
    sfx.SetLive(volume);
}

void SaveSfx() {
    sfx.Load();
    sfx.Save();
}

std::string Label() {
    return sfx.Label("Sound: ");
}

void Cycle() {
    // Repeated calls go 100%, 70%, 35%, Off and back to 100%; a slider's 60% steps to 35%.
    sfx.Cycle(0.85f, 0.7f, 0.5f, 0.35f);
}

float MusicVol() {
    music.Load();
    return music.volume;
}

void SetMusicVol(float volume) {
    music.SetVolume(volume);
}

bool MusicMuted() {
    music.Load();
    return music.mute == 1;
}

void SetMusicMuted(bool muted) {
    music.SetMuted(muted);
}

void SetMusicLive(float volume) {
    music.SetLive(volume);
}

void SaveMusic() {
    music.Load();
    music.Save();
}

std::string MusicLabel() {
    return music.Label("Music & Shanties: ");
}

void CycleMusic() {
    // Here the round is 100%, 55%, 25%, Off.
    music.Cycle(0.8f, 0.55f, 0.4f, 0.25f);
}

void ForgetLevels() {
    sfx.mute = -1;
    music.mute = -1;
}

}  // namespace Korvane::SeaAudio
