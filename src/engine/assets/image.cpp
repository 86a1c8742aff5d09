/*
 * Pixels are held bottom row first, while stb reads and writes the top row first, so Decode flips
 * what it has read and the encoders flip a copy. Decode looks at the header before it lets stb
 * allocate the pixels. Access to single pixels goes through Offset, which packs the rows without
 * padding.
 */
#include "engine/assets/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace Korvane {
namespace {

// No device takes a longer side, and a damaged header must not ask for gigabytes.
constexpr int LongestSide = 16384;

// stb hands over the file in pieces, with the string as its context, so each piece is added to the
// end.
void AppendToString(void* text, void* data, int size) {
    static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
}

// Takes a copy, which leaves the caller's pixels as they were.
Image TopRowFirst(Image image) {
    image.FlipRows();
    return image;
}

}  // namespace

// Offset reads width, height and format, so these must stay declared before `bytes`. The offset of
// the row past the last is the size of the whole image.
Image::Image(int width, int height, PixelFormat format)
    : width(width), height(height), format(format), bytes(Offset(0, height)) {}

std::optional<Image> Image::Decode(std::string_view file, bool keepGrey) {
    if (file.size() > INT_MAX) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return std::nullopt;
    if (width > LongestSide || height > LongestSide) return std::nullopt;

    // Grey with alpha has two channels and so becomes Rgba8. stb converts to the channel count it
    // is asked for.
    const PixelFormat format = keepGrey && channels == 1 ? PixelFormat::R8 : PixelFormat::Rgba8;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, BytesPerPixel(format)),
        stbi_image_free);
    if (!pixels) return std::nullopt;
    Image image(width, height, format);
    std::copy_n(pixels.get(), image.bytes.size(), image.bytes.begin());
    image.FlipRows();
    return image;
}

std::string Image::EncodePng() const {
    std::string file;
    // The flipped copy lives until the call returns. The last 0 tells stb that the rows are
    // packed.
    stbi_write_png_to_func(AppendToString, &file, width, height, BytesPerPixel(format),
                           TopRowFirst(*this).bytes.data(), 0);
    return file;
}

std::string Image::EncodeJpeg(int quality) const {
    std::string file;
    stbi_write_jpg_to_func(AppendToString, &file, width, height, BytesPerPixel(format),
                           TopRowFirst(*this).bytes.data(), quality);
    return file;
}

Color Image::At(int x, int y) const {
    const auto channel = [pixel = Pixel(x, y)](int index) { return pixel[index] / 255.0f; };
    if (format == PixelFormat::R8) return {channel(0), channel(0), channel(0), 1};
    return {channel(0), channel(1), channel(2), channel(3)};
}

void Image::Set(int x, int y, Color color) {
    const uint8_t channels[] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // For R8 only the first byte, red, is copied.
    std::copy_n(channels, BytesPerPixel(format), Pixel(x, y));
}

void Image::Fill(Color color) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            Set(x, y, color);
    }
}

void Image::FlipRows() {
    // Stops at the middle: of five rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(Pixel(0, y), Pixel(0, y + 1), Pixel(0, height - 1 - y));
    }
}

}  // namespace Korvane
