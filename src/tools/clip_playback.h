// Gameplay clips as the director records, exports and plays them.
#pragma once

#include "core/vector.h"
#include "stage/directors.h"
#include "stage/sea_tools.h"
#include "tools/gameplay_clip.h"
#include "tools/intro_card.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Korvane {
struct Ship;
}  // namespace Korvane

namespace Korvane::TrailerDirector {

inline bool CloudUploadOn = true;
inline constexpr const char* ExportedKey = "kor_rec_exported_ticks";
inline constexpr const char* ExportFolder = "ELWM_SAV";

// ---- Recording ----
inline Clip rec;
void RecToggle();
void RecTick(float now);
float RecSeconds();
// gameplay_clip.json in the player's data folder.
std::filesystem::path ClipPath();
std::string DecoOf(const Ship* ship);

// ---- Export ----
// The folders that the player's file manager shows: his downloads and pictures.
std::filesystem::path DownloadsFolder();
std::filesystem::path PicturesFolder();
// Copies the text into each, under ELWM_SAV; returns the places that took it, or none.
std::optional<std::string> SaveToScreenshots(const std::string& json, const std::string& fileName);
// A name fit for a copy: "rec_" and the local time, to the second.
std::string CopyName(const std::string& prefix);
void MarkExported();
// Exports, once at start, a clip whose export never happened.
void RescueClip();
// Posts the clip to the game's web host, in the background.
// The token is the operator's, given to the developer's game in its environment; never shown.
inline constexpr const char* UploadTokenVariable = "ELLOWMERE_REC_TOKEN";
inline constexpr const char* UploadPath = "/rec_upload";
void CloudUpload(const std::string& json, const std::string& name);
// Hands finished uploads' notes to the status line.
void PollUploads();
inline std::string cloudNote;

// ---- Playback ----
inline int playI = 0;
inline float playT = 0;
inline int clipI = 0;
inline constexpr int ClipOrder[5]{1, 0, 2, 3, 4};
void PlayClip();
void PlayTick(float dt);
void StopPlay();
// Keeps the hour and the weather, once, for StopPlay to give back.
void Keep();
inline bool Playing() {
    return playOn;
}
// The length of each shot of a clip recorded without the cinema.
float ShotLenFor(float clipSeconds);
// The short way round, from `a` to `b` in degrees.
float AngleStep(float a, float b);
// The pose between two samples.
Sample Between(const Sample& a, const Sample& b, float t);
std::string CleanCls(const std::string& cls);
// Takes the computer's own fleets off the sea, when the world is run here.
void RemoveLocalBots();

// For the let's-play replay: the recorded fleet and the recorded captain, in place and back.
void LpPlaceFleet(const Clip& clip, const Sample& s0);
void LpRestoreFleet();
void LpApplyPlayer(const Clip& clip);
void LpRestorePlayer();

}  // namespace Korvane::TrailerDirector
