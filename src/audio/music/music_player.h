// The soundtrack: recorded tracks, listed by a manifest on the game's content host, downloaded
// once into a cache folder and played by the mood of the moment: "world" at sea, "port" in a
// harbour, "battle" in a battle. Two sources take turns, so each new track fades in over the old;
// under heavy gunfire the music ducks.
#pragma once

#include "core/files.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::MusicPlayer {

inline constexpr std::string_view PrefVolume = "kor_stream_vol";
inline constexpr std::string_view PrefMute = "kor_stream_mute";
inline constexpr std::string_view CacheFolderName = "music_cache";

inline bool Enabled = true;
inline float FadeS = 2.0f;  // the crossfade, at least 0.1 s
inline float DuckGain = 0.5f;
inline int DuckShots = 6;  // within DuckWindowS, they duck the music
inline float DuckWindowS = 3.0f;

struct Track {
    std::string id;
    std::string mood;
    std::string title;
    std::string composer;
    std::string url;
};

// The tracks of a manifest's text that may play, in its order; none for text that is not one.
std::vector<Track> Parse(std::string_view text);
// The id with all but ASCII letters, digits, "_" and "-" removed.
std::string Safe(std::string_view id);
// "https://" + the content host + "/music/manifest.json?t=", to be followed by the time.
std::string ManifestUrl();

// After the first scene has loaded: makes the hidden object "MusicPlayer" when Enabled.
void Boot();

float Volume();
void SetVolume(float volume);  // stores it
bool Muted();
void SetMuted(bool muted);
// While the slider moves: nothing is stored. At 0.005 or below it mutes and keeps the volume.
void SetLive(float volume);
void SaveNow();
std::string Label();  // "Music: 35%"
void Cycle();
void ForgetLevels();  // for tests

// A track is heard.
bool Playing();
// A gun fired: enough of them close together duck the music.
void NoteFire();
std::string DetectMood();

// For tests and the bench: the track that plays, and where the cache lies.
std::string CurrentTrack();
Path CacheFolder();

}  // namespace Korvane::MusicPlayer
