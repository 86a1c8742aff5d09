// Picture files, as recipes read and write them.
#pragma once

#include "bake/recipe.h"

namespace Korvane::Bake {

// Row 0 is the bottom one, as in a texture. The files are ordinary ones, with the top row first.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 3 RGB or 4 RGBA
    std::vector<uint8_t> bytes;
};

// Reads a PNG or JPEG file. Throws SourceError when it is damaged.
Picture LoadPicture(const Source& file, int channels);

std::string EncodePng(const Picture& picture);

}  // namespace Korvane::Bake
