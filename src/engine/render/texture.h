// A picture that shaders sample. Row 0 is the bottom. The pixels go to the device on first use,
// and no copy is kept. An R8 texture samples as (r, r, r, r), so it serves as a field or a mask.
// One whose pixels can be made again may rest: it then holds nothing until its next use.
#pragma once

#include "engine/assets/image.h"
#include "engine/assets/resources.h"
#include "engine/render/fwd.h"
#include "engine/render/gl_object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Korvane {

enum class Filter { Nearest, Bilinear, Trilinear };
enum class Wrap { Clamp, Repeat, Mirror };

struct Sampling {
    Filter filter = Filter::Bilinear;
    Wrap wrapU = Wrap::Clamp;
    Wrap wrapV = Wrap::Clamp;
    bool mipmaps = false;
    // Halves the memory of a large, opaque RGBA picture, which is then only ever uploaded whole.
    bool sixteenBits = false;
    // Samples taken along a surface seen at a slant, with mipmaps; as many as the device allows.
    int anisotropy = 1;
};

// For a surface pattern that repeats and is seen from any distance.
inline constexpr Sampling Tiling{Filter::Trilinear, Wrap::Repeat, Wrap::Repeat, true};

class Texture {
public:
    static TexturePtr Create(Image image, Sampling sampling = {});
    // A packaged PNG or JPEG, or null. Loaded once: the first caller's sampling holds. A grey file
    // gives an R8 texture.
    static TexturePtr Load(std::string_view path, Sampling sampling = {},
                           Resources::Need need = Resources::Need::Required);
    static const TexturePtr& White();
    // Takes all pixels back from a device that is about to stop, for the next one to get.
    static void WithdrawAll();
    // Lets every texture that can make its pixels again rest: for the pictures of a view that
    // stands back for a while.
    static void RestAll();

    Texture(Image image, Sampling sampling);
    virtual ~Texture();

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }

    const Sampling& GetSampling() const { return sampling_; }
    void SetSampling(Sampling sampling);

    // Replaces the pixels; the size may change.
    void Upload(Image image);
    // Replaces a part, given as tightly packed rows of the texture's format. Throws
    // std::out_of_range if it does not lie within the texture.
    void Upload(int x, int y, int width, int height, const uint8_t* pixels);
    // Waits for the device.
    Image ReadBack();

    // Gives the pixels as they stand whenever the texture, having rested, is used again; it must
    // own or reach what it reads, and give an image of the texture's size and format.
    void RemakeWith(std::function<Image()> make);
    // Lets go of the pixels, here and on the device, if they can be made again.
    void Rest();

    // Makes this the texture of a sampler unit.
    void Bind(int unit);

    std::string name;

protected:
    // With undefined pixels.
    Texture(int width, int height, Sampling sampling);
    // Binds the texture for changing, and brings the device's copy up to date.
    unsigned Prepare();
    void PixelsChanged() { mipmapsStale_ = true; }

private:
    void SendPixels();
    void SendSampling();

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Rgba8;
    Sampling sampling_;
    Image unsent_;
    std::function<Image()> remake_;
    GlObject object_;
    bool pixelsStale_ = true;
    bool samplingStale_ = true;
    bool mipmapsStale_ = true;
};

}  // namespace Korvane
