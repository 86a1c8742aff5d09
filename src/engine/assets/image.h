// Pixels in memory, and PNG and JPEG files of them. Row 0 is the bottom, as in a texture.
// Needs no graphics device, and may be used on any thread.
#pragma once

#include "core/color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class PixelFormat { Rgba8, R8 };

constexpr int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgba8 ? 4 : 1;
}

struct Image {
    Image() = default;
    // All zero.
    Image(int width, int height, PixelFormat format = PixelFormat::Rgba8);

    // Nothing if the data is damaged. A grey file without alpha gives R8 if `keepGrey` is set.
    static std::optional<Image> Decode(std::string_view file, bool keepGrey = false);
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality) const;

    uint8_t* Pixel(int x, int y) { return bytes.data() + Offset(x, y); }
    const uint8_t* Pixel(int x, int y) const { return bytes.data() + Offset(x, y); }
    // An R8 pixel reads as an opaque grey, and takes a colour's red.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    void Fill(Color color);
    void FlipRows();

    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    std::vector<uint8_t> bytes;

private:
    size_t Offset(int x, int y) const {
        return (static_cast<size_t>(y) * width + x) * BytesPerPixel(format);
    }
};

}  // namespace Korvane
