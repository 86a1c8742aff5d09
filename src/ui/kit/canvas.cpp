/*
 * Turns a function of position into an image by asking it for a value at one or more points inside
 * each pixel. The constructor reduces the painter's corners to an origin and a pixel size, and
 * PointAt does every conversion from those two. Paint averages several samples and then recolours
 * the clear pixels; Mask goes through Paint, while Shape goes through Alpha, which takes one
 * sample and needs no recolouring because its pixels are all white.
 */
#include "ui/kit/canvas.h"

#include "engine/render/texture.h"

namespace Korvane {
namespace {

// Averages colours so that each counts by its opacity.
class ColorMean {
public:
    // A clear sample adds no colour but still counts towards the opacity: one white and one clear
    // sample give white at half opacity, not grey.
    void Add(const Color& color) {
        weighted_ = weighted_ + color.Shaded(color.a);
        ++count_;
    }
    bool Clear() const { return weighted_.a <= 0; }
    Color Mean() const {
        // Keeps Mean from dividing by zero, also when nothing was added.
        if (Clear()) return Colors::Clear;
        return weighted_.Shaded(1 / weighted_.a).WithAlpha(weighted_.a / count_);
    }

private:
    Color weighted_;
    int count_ = 0;
};

// Both corners are inclusive and may lie outside the image; a corner pixel simply has fewer
// neighbours to average.
ColorMean MeanOver(const Image& image, Vec2i first, Vec2i last) {
    ColorMean mean;
    for (int row = Max(first.y, 0); row <= Min(last.y, image.height - 1); ++row) {
        for (int column = Max(first.x, 0); column <= Min(last.x, image.width - 1); ++column)
            mean.Add(image.At(column, row));
    }
    return mean;
}

// Filtering mixes in the colour of clear pixels too, so give them their neighbours'.
void ColorClearPixels(Image& image) {
    const Color overall = MeanOver(image, {0, 0}, {image.width, image.height}).Mean();
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            if (image.At(column, row).a > 0) continue;
            // Working in place is sound: pixels already recoloured keep opacity 0, so they weigh
            // nothing here and colour does not creep from one clear pixel to the next.
            const ColorMean near = MeanOver(image, {column - 1, row - 1}, {column + 1, row + 1});
            image.Set(column, row, (near.Clear() ? overall : near.Mean()).WithAlpha(0));
        }
    }
}

}  // namespace

Canvas::Canvas(int width, int height, Vec2 bottomLeft, Vec2 topRight)
    : width_(width),
      height_(height),
      origin_(bottomLeft),
      pixel_((topRight - bottomLeft) / Vec2(width, height)) {}

// Row 0 is the bottom row, so y runs from `side` down to 0: with 64 pixels, the centre of row 0
// has y 63.5.
Canvas Canvas::TopDown(int side) {
    return {side, side, Vec2(0, side), Vec2(side, 0)};
}

Canvas Canvas::BottomUp(int side) {
    return {side, side, Vec2(0), Vec2(side)};
}

Canvas Canvas::Indexed(int side) {
    return {side, side, Vec2(-0.5f), Vec2(side - 0.5f)};
}

Canvas Canvas::Centered(int side) {
    return {side, side, Vec2(-1), Vec2(1)};
}

Canvas Canvas::Unit(int width, int height) {
    return {width, height, Vec2(0), Vec2(1)};
}

Canvas Canvas::UnitTopDown(int side) {
    return {side, side, Vec2(0, 1), Vec2(1, 0)};
}

Canvas Canvas::Finer(int factor) const {
    // The far corner is recomputed from the old size, so the coordinates stay put while each pixel
    // shrinks.
    return {width_ * factor, height_ * factor, origin_, PointAt(width_, height_)};
}

float Canvas::Coverage(float distance) const {
    // Distances are negative inside the shape. With pixels one unit wide, -0.5 gives 1, 0 gives
    // 0.5 and 0.5 gives 0. Only the width is used, so pixels should be square.
    return Clamp01(0.5f - distance / pixel_.x);
}

Image Canvas::Paint(const std::function<Color(Vec2)>& colorAt, int samples) const {
    Image image(width_, height_);
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column)
            image.Set(column, row, MeanAt(column, row, colorAt, samples));
    }
    ColorClearPixels(image);
    return image;
}

Image Canvas::Shape(const std::function<float(Vec2)>& distanceAt) const {
    return Alpha([&](Vec2 p) { return Coverage(distanceAt(p)); });
}

Image Canvas::Mask(const std::function<bool(Vec2)>& inside, int samples) const {
    return Paint([&](Vec2 p) { return inside(p) ? Colors::White : Colors::Clear; }, samples);
}

Image Canvas::Alpha(const std::function<float(Vec2)>& alphaAt) const {
    Image image(width_, height_);
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            const float alpha = alphaAt(PointAt(column + 0.5f, row + 0.5f));
            image.Set(column, row, Colors::White.WithAlpha(alpha));
        }
    }
    return image;
}

Vec2 Canvas::PointAt(float column, float row) const {
    return origin_ + pixel_ * Vec2(column, row);
}

Color Canvas::MeanAt(int column, int row, const std::function<Color(Vec2)>& colorAt,
                     int samples) const {
    ColorMean mean;
    for (int up = 0; up < samples; ++up) {
        for (int across = 0; across < samples; ++across) {
            // The middles of equal cells: 3 samples lie at 1/6, 1/2 and 5/6 of the pixel.
            const Vec2 within = (Vec2(across, up) + 0.5f) / static_cast<float>(samples);
            mean.Add(colorAt(PointAt(column + within.x, row + within.y)));
        }
    }
    return mean.Mean();
}

TexturePtr IconTexture(Image image) {
    return Texture::Create(std::move(image), {.filter = Filter::Trilinear, .mipmaps = true});
}

}  // namespace Korvane
