/*
 * Reads pictures through stb and writes PNG files by hand. EncodePng filters the rows, compresses
 * them with zlib and wraps the result in chunks, each with its length and checksum. In memory the
 * bottom row comes first and in a file the top one, so both directions turn the picture over.
 */
#include "bake/picture.h"

#include "core/files.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

// stb's PNG writer takes many seconds over a map of the world, so this one uses zlib.

namespace Korvane::Bake {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t DifferenceFromAbove = 2;  // a PNG row filter
constexpr int CompressionLevel = 2;

// Writes the low 32 bits, highest byte first: 13 becomes 0, 0, 0, 13.
void PutBigEndian(Bytes& bytes, uint64_t word) {
    for (const int shift : {24, 16, 8, 0}) {
        bytes.push_back(static_cast<uint8_t>(word >> shift));
    }
}

void PutChunk(Bytes& file, std::string_view type, const Bytes& data) {
    PutBigEndian(file, data.size());
    const size_t start = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, hence the start taken after
    // it.
    PutBigEndian(file, crc32_z(0, &file[start], file.size() - start));
}

Bytes Header(const Picture& picture) {
    // Indexed by channels less one, so channels must be 1 to 4: grey, grey with alpha, RGB, RGBA.
    constexpr uint8_t ColourTypes[] = {0, 4, 2, 6};
    Bytes header;
    PutBigEndian(header, picture.width);
    PutBigEndian(header, picture.height);
    header.insert(header.end(), {8, ColourTypes[picture.channels - 1], 0, 0, 0});
    return header;
}

Bytes FilteredRows(const Picture& picture) {
    const size_t length = static_cast<size_t>(picture.width) * picture.channels;
    // The top row has none above it, and PNG counts the missing one as zeros.
    const Bytes black(length);
    const uint8_t* above = black.data();
    // One byte more for each row, to name its filter.
    Bytes filtered((length + 1) * picture.height);
    auto out = filtered.begin();
    for (int row = picture.height - 1; row >= 0; --row) {
        const uint8_t* line = &picture.bytes[row * length];
        *out++ = DifferenceFromAbove;
        // The difference wraps at 256: 3 under 5 is stored as 254, and a reader gets 254 + 5 =
        // 259, which is 3 again.
        out = std::transform(line, line + length, above, out, std::minus<uint8_t>());
        above = line;
    }
    return filtered;
}

Bytes Compressed(const Bytes& bytes) {
    // An upper bound at first; compress2 sets it to the size really used.
    uLongf size = compressBound(bytes.size());
    Bytes packed(size);
    if (compress2(packed.data(), &size, bytes.data(), bytes.size(), CompressionLevel) != Z_OK) {
        throw std::runtime_error("cannot compress a picture");
    }
    packed.resize(size);
    return packed;
}

}  // namespace

Picture LoadPicture(const Source& file, int channels) {
    Picture picture{0, 0, channels, {}};
    const std::string encoded = ReadFile(file.path);
    // The setting holds for this thread alone, so it is made at each load, whichever worker runs
    // it.
    stbi_set_flip_vertically_on_load_thread(1);
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                              static_cast<int>(encoded.size()), &picture.width, &picture.height,
                              nullptr, channels),
        stbi_image_free);
    if (!pixels) {
        throw SourceError(file, "not a picture that can be read");
    }
    const size_t size = static_cast<size_t>(picture.width) * picture.height * channels;
    picture.bytes.assign(pixels.get(), pixels.get() + size);
    return picture;
}

std::string EncodePng(const Picture& picture) {
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutChunk(file, "IHDR", Header(picture));
    PutChunk(file, "IDAT", Compressed(FilteredRows(picture)));
    PutChunk(file, "IEND", {});
    return {file.begin(), file.end()};
}

}  // namespace Korvane::Bake
