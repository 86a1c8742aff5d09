/*
 * Creates and deletes device objects, each tied to the run of the device it was made on. The
 * destructor deletes only while that run lasts, since afterwards the same number may name
 * something else.
 */
#include "engine/render/gl_object.h"

#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <utility>

namespace Korvane {

GlObject::GlObject(Kind kind) : kind_(kind), device_(Gpu::Device()) {
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &name_); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name_); break;
        case Kind::Texture: glGenTextures(1, &name_); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
        case Kind::Program: name_ = glCreateProgram(); break;
    }
}

// The members start out empty, so the swap leaves `other` empty and its destructor does nothing.
GlObject::GlObject(GlObject&& other) noexcept {
    *this = std::move(other);
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    // The object held before passes to `other`, and is deleted when that is destroyed: at once,
    // for a temporary.
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    std::swap(device_, other.device_);
    return *this;
}

GlObject::~GlObject() {
    if (!*this) return;
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &name_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
        case Kind::Texture: glDeleteTextures(1, &name_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
        case Kind::Program: glDeleteProgram(name_); break;
    }
    // The device may hand the name out again.
    if (kind_ == Kind::Texture || kind_ == Kind::Program) Gpu::ForgetState();
}

GlObject::operator bool() const {
    // An object made on device 1 turns false at Stop, when the device is 0, and stays so once the
    // next Start makes it 2.
    return name_ != 0 && device_ != 0 && device_ == Gpu::Device();
}

}  // namespace Korvane
