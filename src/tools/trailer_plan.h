// Trailer plans: a list of shots, each a camera move of the cinema with a weather, an hour, a
// length and the scene it waits for, filmed with every frame saved at a fixed rate. The plan is
// trailer_plan.json in the data folder, or the built-in one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Korvane::TrailerDirector {

struct PlanShot {
    std::string name;
    std::string cam = "deck";
    std::string weather;  // a preset's name; empty leaves the weather be
    std::string waitFor = "sea";
    float hour = -1;
    float seconds = 6;
    float blend = 2.5f;
};

struct Plan {
    int fps = 30;
    bool capture = false;
    std::string aspect = "16x9";  // for whoever makes the video
    std::vector<PlanShot> shots;
};

inline int planI = 0;
inline float planT = 0;
inline std::string planWait;
inline bool capturing = false;
inline int frameN = 0;

Plan DefaultPlan();
// Throws ParseError.
Plan ParsePlan(const std::string& text);
std::filesystem::path PlanPath();
std::filesystem::path FramesDir();
// "f_00000.png" and on.
std::string FrameName(int frame);
int CamIndex(const std::string& cam);
// The preset of that name, ignoring case; -1 for none.
int WeatherIndex(const std::string& name);

void PlayPlan(bool capture);
void NextShot();
void PlanTick(float dt);
// Ends a running plan: called as the cinema stops.
void EndPlan();
// At the end of each frame: writes the frame that the plan asked for.
void SaveFrame();

}  // namespace Korvane::TrailerDirector
