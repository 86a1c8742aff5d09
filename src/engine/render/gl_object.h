// Owns one object of the graphics device. It may outlive the device, as one in a static cache does.
#pragma once

namespace Korvane {

class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

    GlObject() = default;
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept;
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject();

    unsigned Name() const { return name_; }
    // False when empty, or when the device it was made on has stopped.
    explicit operator bool() const;

private:
    Kind kind_ = Kind::Buffer;
    unsigned name_ = 0;
    int device_ = 0;
};

}  // namespace Korvane
