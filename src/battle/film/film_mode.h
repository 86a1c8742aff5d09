// Film mode: a recording file turned into pictures and logs, for anyone who wants to look at a
// battle without playing it. The film runs silent, at a fixed rate of frames per film second,
// whatever the machine's speed.
#pragma once

#include "core/files.h"

namespace Korvane::Battle::Director {

struct FilmModeOptions {
    Path recording;  // whole, or in segments as `ellowmere-sim battle N` writes them
    Path out;        // gets frames/ and frames.zip, and NAME_cam.json with its three tables
    int fps = 25;
    double start = 0;   // film seconds; with length 0 as well, the director's choice
    double length = 0;  // 0 for the whole recording
};

// Needs a running engine. Gives the number of pictures made; throws ParseError or FileError.
int RunFilmMode(const FilmModeOptions& options);

}  // namespace Korvane::Battle::Director
