// The developer's tuning of a battle film: a file of "key = value" lines beside the data folder,
// or the packaged one when there is none. Without either every value keeps its default.
#pragma once

#include <string_view>

namespace Korvane::Battle::Director {

struct FilmConfig {
    float pDist = 48;     // the follow camera's distance from its ship, metres
    float pAhead = 0.8f;  // its look-ahead point, as a share of that distance
    float pPitch = 18;    // degrees
    float pYaw = 14;      // the amplitude of its slow sweep, degrees
    float pFov = 55;
    float pCloseFrom = 260;  // between the ships, where the close framing begins and ends, metres
    float pCloseTo = 100;
    float pCloseDist = 150;
    float pSmooth = 2.5f;  // per film second
    float pHeight = 20;    // above the water, metres
    float pDirector = 1;   // above 0.5: the camera director runs
    float pShipVis = 1;    // above 0.5: the full ship models are shown
    float pWakeRef = 6;
    float pFx = 1;        // above 0.5: the effects run
    float pKick = 1;      // the recoil rock; 0 or less is none
    float pKickSign = 1;  // its factor in the roll
    float pSalvo = 0;     // above 0.5: every volley has that firing style
    float pDrone = 0;     // above 0.5: the director flies its drone rather than cutting
};

// Reads the lines over `config`. Keys are matched with their case, a value must be a number
// in the C locale, and a line that is not understood is skipped.
void ReadFilmConfig(std::string_view text, FilmConfig& config);

// From the file, else the packaged text; logs what the camera takes.
FilmConfig LoadFilmConfig();

}  // namespace Korvane::Battle::Director
