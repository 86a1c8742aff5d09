// The level of the soundtrack, a stored preference.
#include "audio/music/music_player.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/platform/preferences.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::MusicPlayer {
namespace {

float vol = 0.35f;
// Doubles as the loaded flag: 0 or 1 means that both values have been read.
int mute = -1;  // -1 before loading

// The functions that read or change the level call this first; a later load would otherwise
// overwrite a change with the stored value.
void Load() {
    if (mute == 0 || mute == 1) return;
    vol = std::clamp(Preferences::GetFloat(PrefVolume, GameSettings::MusicVolume), 0.0f, 1.0f);
    mute = Preferences::GetInt(PrefMute, 0) != 0 ? 1 : 0;
}

}  // namespace

float Volume() {
    Load();
    return vol;
}

void SetVolume(float volume) {
    Load();
    vol = std::clamp(volume, 0.0f, 1.0f);
    Preferences::SetFloat(PrefVolume, vol);
    Preferences::Save();
}

bool Muted() {
    Load();
    return mute == 1;
}

void SetMuted(bool muted) {
    Load();
    mute = muted ? 1 : 0;
    Preferences::SetInt(PrefMute, mute);
    Preferences::Save();
}

void SetLive(float volume) {
    Load();
    // A negative volume mutes and leaves vol as it was, so that unmuting brings the old level
    // back.
    if (volume < 0) {
        mute = 1;
        return;
    }
    volume = std::min(volume, 1.0f);
    if (volume <= 0.005f) {
        mute = 1;
    } else {
        mute = 0;
        vol = volume;
    }
}

void SaveNow() {
    Load();
    Preferences::SetFloat(PrefVolume, vol);
    Preferences::SetInt(PrefMute, mute);
    Preferences::Save();
}

std::string Label() {
    Load();
    return mute == 1 ? "Music: Off" : Format("Music: {0}%", RoundToInt(vol * 100));
}

// Steps 100, 60, 35, 15 per cent, off, then 100 again. The thresholds lie between the steps, so a
// level set by the slider joins in too: 0.5 is above 0.45 and becomes 0.35.
void Cycle() {
    Load();
    if (mute == 1) {
        mute = 0;
        vol = 1;
    } else if (vol > 0.8f) {
        vol = 0.6f;
    } else if (vol > 0.45f) {
        vol = 0.35f;
    } else if (vol > 0.25f) {
        vol = 0.15f;
    } else {
        mute = 1;
    }
    SaveNow();
}

// The next Load reads both values anew, which drops a level set by SetLive but not saved.
void ForgetLevels() {
    mute = -1;
}

}  // namespace Korvane::MusicPlayer
