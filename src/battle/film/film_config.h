// The developer's tuning of a battle film: a file of "key = value" lines beside the data folder,
// or the packaged one when there is none. Without either every value keeps its default.
#pragma once

#include <string_view>

namespace Korvane::Battle::Director {

struct FilmConfig {
    float dist = 48;     // the follow camera's distance from its ship, metres
    float ahead = 0.8f;  // its look-ahead point, as a share of that distance
    float pitch = 18;    // degrees
    float yaw = 14;      // the amplitude of its slow sweep, degrees
    float fov = 55;
    float closeFrom = 260;  // between the ships, where the close framing begins and ends, metres
    float closeTo = 100;
    float closeDist = 150;
    float smooth = 2.5f;   // per film second
    float height = 20;     // above the water, metres
    float director = 1;    // above 0.5: the camera director runs
    float shipVisual = 1;  // above 0.5: the full ship models are shown
    float wakeRef = 6;
    float fx = 1;        // above 0.5: the effects run
    float kick = 1;      // the recoil rock; 0 or less is none
    float kickSign = 1;  // its factor in the roll
    float salvo = 0;     // above 0.5: every volley has that firing style
    float drone = 0;     // above 0.5: the director flies its drone rather than cutting
};

// Reads the lines over `config`. Keys are matched with their case, a value must be a number
// in the C locale, and a line that is not understood is skipped.
void ReadFilmConfig(std::string_view text, FilmConfig& config);

// From the file, else the packaged text; logs what the camera takes.
FilmConfig LoadFilmConfig();

}  // namespace Korvane::Battle::Director
