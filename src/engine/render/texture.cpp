/*
 * Keeps a texture's pixels and sampling in step with the device, as late as possible. A whole
 * Upload and SetSampling only store the new value and mark it stale; Bind, a partial Upload or a
 * read from the device then goes through Prepare, which creates the object and sends what is
 * stale. Two sets of plain pointers list the textures on the device and those that can be made
 * again, for WithdrawAll and RestAll to walk.
 */
#include "engine/render/texture.h"

#include "core/log.h"
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Korvane {
namespace {

// Never destroyed, since textures in static caches leave it as the program ends.
std::set<Texture*>& OnDevice() {
    static auto& textures = *new std::set<Texture*>;
    return textures;
}

std::set<Texture*>& Remakeable() {
    static auto& textures = *new std::set<Texture*>;
    return textures;
}

GLenum ChannelsOf(PixelFormat format) {
    return format == PixelFormat::R8 ? GL_RED : GL_RGBA;
}

GLint WrapCode(Wrap wrap) {
    constexpr GLint Codes[] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
    return Codes[static_cast<int>(wrap)];
}

GLint MagnifyCode(Filter filter) {
    return filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
}

GLint MinifyCode(const Sampling& sampling) {
    // With mipmaps, Bilinear reads the nearest level, and Trilinear blends between two levels.
    constexpr GLint WithMipmaps[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_LINEAR};
    return sampling.mipmaps ? WithMipmaps[static_cast<int>(sampling.filter)]
                            : MagnifyCode(sampling.filter);
}

TexturePtr LoadFile(std::string_view path, Sampling sampling, Resources::Need need) {
    const auto file = Resources::Read(path, need);
    if (!file) return nullptr;
    auto image = Image::Decode(*file, true);
    if (!image) {
        Log::Warn("[Texture] {0} is not a readable picture", path);
        return nullptr;
    }
    TexturePtr texture = Texture::Create(std::move(*image), sampling);
    texture->name = path;
    return texture;
}

// Five bits of red, six of green and five of blue.
std::vector<uint16_t> InSixteenBits(const Image& image) {
    // Adding 127 rounds to the nearest step instead of down: 128 of 255 becomes (128 * 31 + 127) /
    // 255 = 16 of 31.
    const auto scaled = [](unsigned byte, unsigned most) { return (byte * most + 127) / 255; };
    std::vector<uint16_t> packed(image.bytes.size() / 4);
    for (size_t i = 0; i < packed.size(); ++i) {
        const uint8_t* pixel = &image.bytes[i * 4];
        packed[i] = scaled(pixel[0], 31) << 11 | scaled(pixel[1], 63) << 5 | scaled(pixel[2], 31);
    }
    return packed;
}

// Of the device's filtering, where it has the extension; 1 where it has none.
float MostAnisotropy() {
    constexpr GLenum MaxAnisotropy = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
    static int device = 0;
    static float most = 1;
    // The answer is kept for as long as the device stays the same; another device is asked afresh.
    if (device == Gpu::Device()) return most;
    device = Gpu::Device();
    most = 1;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        // The limit may only be queried where the extension exists; elsewhere the query is a GL
        // error.
        if (name && std::string_view(name) == "GL_EXT_texture_filter_anisotropic") {
            glGetFloatv(MaxAnisotropy, &most);
            break;
        }
    }
    return most;
}

// Reading RGBA is the one format that every device supports.
Image RedChannelOf(const Image& image) {
    Image red(image.width, image.height, PixelFormat::R8);
    for (size_t i = 0; i < red.bytes.size(); ++i)
        red.bytes[i] = image.bytes[i * 4];
    return red;
}

}  // namespace

TexturePtr Texture::Create(Image image, Sampling sampling) {
    return std::make_shared<Texture>(std::move(image), sampling);
}

TexturePtr Texture::Load(std::string_view path, Sampling sampling, Resources::Need need) {
    static std::map<std::string, TexturePtr, std::less<>> loaded;
    auto found = loaded.find(path);
    // A null result is stored too, so an unreadable file is not tried again. The map keeps a
    // reference, so a loaded texture stays alive after its users let go.
    if (found == loaded.end()) found = loaded.emplace(path, LoadFile(path, sampling, need)).first;
    return found->second;
}

const TexturePtr& Texture::White() {
    static const TexturePtr white = [] {
        Image pixel(1, 1);
        pixel.Fill(Colors::White);
        return Create(std::move(pixel), {Filter::Nearest});
    }();
    return white;
}

void Texture::WithdrawAll() {
    for (Texture* texture : OnDevice()) {
        // Reading back and uploading again puts the pixels into unsent_. Textures that can be made
        // again skip this wait on the device, and RestAll drops their pixels below.
        if (!texture->remake_) texture->Upload(texture->ReadBack());
    }
    OnDevice().clear();
    // Comes after the walk, because Rest erases from the set that the walk goes through.
    RestAll();
}

void Texture::RestAll() {
    for (Texture* texture : Remakeable())
        texture->Rest();
}

Texture::~Texture() {
    // The sets hold plain pointers, so a texture must leave both before its memory goes.
    OnDevice().erase(this);
    Remakeable().erase(this);
}

Texture::Texture(Image image, Sampling sampling) : sampling_(sampling) {
    Upload(std::move(image));
}

Texture::Texture(int width, int height, Sampling sampling)
    : width_(width), height_(height), sampling_(sampling) {}

void Texture::SetSampling(Sampling sampling) {
    sampling_ = sampling;
    samplingStale_ = true;
}

void Texture::Upload(Image image) {
    const size_t pixelCount = static_cast<size_t>(image.width) * image.height;
    // Checked before a member changes, so a refused image leaves the texture as it was, and
    // SendPixels can rely on the size later.
    if (image.bytes.size() != pixelCount * BytesPerPixel(image.format)) {
        throw std::invalid_argument("the bytes of texture " + name + " do not match its size");
    }
    width_ = image.width;
    height_ = image.height;
    format_ = image.format;
    unsent_ = std::move(image);
    pixelsStale_ = true;
}

void Texture::Upload(int x, int y, int width, int height, const uint8_t* pixels) {
    // Subtracting avoids the overflow that x + width could have. In a texture 256 wide, an upload
    // at x 200 may be up to 56 wide.
    if (x < 0 || y < 0 || width < 0 || height < 0 || width > width_ - x || height > height_ - y) {
        throw std::out_of_range("an upload lies outside texture " + name);
    }
    // Comes first: it binds the texture, gives it storage, and sends a waiting whole image that
    // would otherwise overwrite this part later.
    Prepare();
    // GL expects rows to start at multiples of 4 bytes by default; a tightly packed R8 row 5 wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, ChannelsOf(format_), GL_UNSIGNED_BYTE,
                    pixels);
    PixelsChanged();
}

void Texture::RemakeWith(std::function<Image()> make) {
    // An empty function takes the ability to rest away again.
    remake_ = std::move(make);
    if (remake_) {
        Remakeable().insert(this);
    } else {
        Remakeable().erase(this);
    }
}

void Texture::Rest() {
    // Without a way to make the pixels again, letting go would lose them.
    if (!remake_) return;
    OnDevice().erase(this);
    object_ = {};
    unsent_ = {};
    pixelsStale_ = true;
}

Image Texture::ReadBack() {
    // Pixels not yet sent are the newest, so they come first. A rested texture has no copy at all
    // and is made again without the device. Otherwise the pixels are read through a temporary
    // framebuffer, and the previous one is bound again afterwards.
    if (!unsent_.bytes.empty()) return unsent_;
    if (!object_ && remake_) return remake_();
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    const GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Prepare(), 0);
    Image image(width_, height_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    if (format_ == PixelFormat::R8) return RedChannelOf(image);
    return image;
}

void Texture::Bind(int unit) {
    // Stale mipmaps alone cost nothing while the sampling does not use them; the flag stays set
    // until it does.
    const bool needsMipmaps = sampling_.mipmaps && mipmapsStale_;
    if (pixelsStale_ || samplingStale_ || needsMipmaps) {
        Prepare();
        if (sampling_.mipmaps && std::exchange(mipmapsStale_, false)) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    Gpu::BindTexture(unit, object_.Name());
}

unsigned Texture::Prepare() {
    if (!object_) {
        object_ = GlObject(GlObject::Kind::Texture);
        OnDevice().insert(this);
    }
    Gpu::BindTextureToChange(object_.Name());
    // Pixels go before sampling, because SendPixels marks the sampling stale. The storage must
    // also exist before mipmaps can be generated from it.
    if (std::exchange(pixelsStale_, false)) SendPixels();
    if (std::exchange(samplingStale_, false)) SendSampling();
    return object_.Name();
}

void Texture::SendPixels() {
    // Moves the pixels out, so the copy in main memory is freed when this method returns.
    Image image = std::exchange(unsent_, {});
    if (image.bytes.empty() && remake_) {
        image = remake_();
        if (image.width != width_ || image.height != height_ || image.format != format_) {
            throw std::logic_error("texture " + name + " was made again at another size");
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sampling_.sixteenBits && format_ == PixelFormat::Rgba8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width_, height_, 0, GL_RGB,
                     GL_UNSIGNED_SHORT_5_6_5, InSixteenBits(image).data());
    } else {
        // A null pointer reserves storage with undefined pixels, as for a texture constructed from
        // a size alone.
        glTexImage2D(GL_TEXTURE_2D, 0, format_ == PixelFormat::R8 ? GL_R8 : GL_RGBA8, width_,
                     height_, 0, ChannelsOf(format_), GL_UNSIGNED_BYTE,
                     image.bytes.empty() ? nullptr : image.bytes.data());
    }
    // The swizzle depends on the format, which a new image may have changed.
    samplingStale_ = true;
    PixelsChanged();
}

void Texture::SendSampling() {
    const bool grey = format_ == PixelFormat::R8;
    const std::pair<GLenum, GLint> parameters[] = {
        {GL_TEXTURE_MIN_FILTER, MinifyCode(sampling_)},
        {GL_TEXTURE_MAG_FILTER, MagnifyCode(sampling_.filter)},
        {GL_TEXTURE_WRAP_S, WrapCode(sampling_.wrapU)},
        {GL_TEXTURE_WRAP_T, WrapCode(sampling_.wrapV)},
        {GL_TEXTURE_SWIZZLE_G, grey ? GL_RED : GL_GREEN},
        {GL_TEXTURE_SWIZZLE_B, grey ? GL_RED : GL_BLUE},
        {GL_TEXTURE_SWIZZLE_A, grey ? GL_RED : GL_ALPHA},
    };
    for (const auto& [parameter, value] : parameters) {
        glTexParameteri(GL_TEXTURE_2D, parameter, value);
    }
    if (sampling_.anisotropy > 1 && sampling_.mipmaps) {
        constexpr GLenum Anisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY_EXT
        const float most = MostAnisotropy();
        // The wish is capped at the device's limit: 16 asked where 8 is the most gives 8.
        if (most > 1)
            glTexParameterf(GL_TEXTURE_2D, Anisotropy, std::min(most, float(sampling_.anisotropy)));
    }
}

}  // namespace Korvane
