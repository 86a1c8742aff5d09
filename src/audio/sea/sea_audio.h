// The sound of the sea around the player: its beds of sea and wind, the harbour, the ship, the
// guns near her, and the sea's own music. One hidden component plays it for the whole run, and
// builds its clips over the first frames after start-up.
//
// The two levels that the player sets (effects, and music with shanties) are stored preferences,
// loaded on first use; the effects level is the listener's volume, so it scales every sound of
// the world, the battle's too.
#pragma once

#include "engine/audio/clip.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvane::SeaAudio {

inline constexpr std::string_view PrefVolume = "kor_vol";
inline constexpr std::string_view PrefMute = "kor_mute";
inline constexpr std::string_view PrefMusicVolume = "kor_music_vol";
inline constexpr std::string_view PrefMusicMute = "kor_music_mute";

// ---- Switches, for the developer's tools ----

inline bool On = true;           // without it no object is made and no sound plays
inline bool MusicOn = true;      // the lute, the drums and the shanties are built and played
inline bool AutoBattle = false;  // the guns, hits and splashes follow the film's volleys
inline float AmbientBedMul = 0.35f;
inline float GullVolMul = 0.28f;
inline float GullIntervalMul = 2;
inline bool BellOnPort = true;
inline bool Gulls = true;
inline bool Creaks = true;
inline bool Flap = true;

// ---- The effects level ----

float MasterVol();
void SetMasterVol(float volume);  // stores it
bool Muted();
void SetMuted(bool muted);  // stores it
float SfxGain();            // 0 when muted
// While the slider moves: nothing is stored. At 0.005 or below it mutes and keeps the volume.
void SetSfxLive(float volume);
void SaveSfx();
std::string Label();  // "Sound: 70%", "Sound: Off"
void Cycle();

// ---- The music-and-shanties level ----

float MusicVol();
void SetMusicVol(float volume);
bool MusicMuted();
void SetMusicMuted(bool muted);
void SetMusicLive(float volume);
void SaveMusic();
std::string MusicLabel();  // "Music & Shanties: 55%"
void CycleMusic();

// For tests: forget what was loaded, as at start-up.
void ForgetLevels();
// For tests: where the packaged samples are looked for; empty for the assets' own "SeaSfx".
inline std::filesystem::path SamplesFolder;

// ---- The sound itself ----

// After the first scene has loaded: makes the hidden object "SeaAudio" when On.
void Boot();
// The sound exists and its effect clips stand.
bool Ready();
bool MusicReady();
// Every clip of the catalogue by name, in the order of the build; none where it is not made yet.
std::vector<std::pair<std::string_view, Audio::ClipPtr>> Clips();

// A gun of `pounds` fires near the player; `vol` 0 to 1.
void PlayCannon(float vol, int pounds);
void PlayHit(float vol);
void PlaySplash(float vol);

}  // namespace Korvane::SeaAudio
