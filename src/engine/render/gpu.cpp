/*
 * Submits meshes to OpenGL ES and leaves out calls that would set a program or texture already in
 * place. Draw and DrawInstances both go through Prepare, which picks the program and sends state
 * and values, then bind the mesh and issue the call in DrawBound. What has been set is kept in
 * `remembered`, which must match the real device state or be forgotten. Counts gather in
 * `counting` and become the published Stats at EndFrame.
 */
#include "engine/render/gpu.h"

#include "engine/platform/window.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/program.h"
#include "engine/render/shader.h"
#include "engine/render/state_cache.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <array>
#include <utility>

namespace Korvane::Gpu {
namespace {

// OpenGL ES 3 promises a fragment shader 16 samplers; the unit after them is for uploads.
constexpr int SamplerUnits = 16;
constexpr int UploadUnit = SamplerUnits;
constexpr unsigned MatrixColumns = 4;
constexpr int TrianglesPerFlush = 3000;

// Zero stands for "not known".
struct Remembered {
    unsigned program = 0;
    std::array<unsigned, SamplerUnits> textures{};
    StateCache state;
};

// Not reset by Stop, so that a new device never gets the number of an earlier one.
int startCount = 0;
int device = 0;
bool inSoftware = false;
bool countingShading = false;
int unflushedTriangles = 0;
Remembered remembered;
GlObject instanceBuffer;
FrameStats counting;
FrameStats finished;

// Null when the shader has no program to give; the caller must then skip the draw.
Program* Prepare(const Material& material, const ShaderValues* overrides, bool instanced,
                 bool mirrored) {
    const ValueLookup values{overrides, &material};
    Program* program = material.GetShader().Select(values, instanced);
    if (!program) return nullptr;
    // Stores the new name and compares the old one. After ForgetState the old one is 0, so the
    // program is set again.
    if (std::exchange(remembered.program, program->Name()) != program->Name()) {
        glUseProgram(program->Name());
    }
    remembered.state.Apply(material.state, mirrored);
    counting.uniformUploads += program->SendValues(values);
    return program;
}

// The software renderer transforms vertices on this thread, and its other threads shade no pixel
// until a flush. With one now and then, both work at once.
void KeepRasteriserBusy(int triangles) {
    // 2000 triangles and then 1500 make 3500, which flushes and starts again from 0.
    unflushedTriangles += triangles;
    if (unflushedTriangles < TrianglesPerFlush) return;
    unflushedTriangles = 0;
    glFlush();
}

void DrawBound(const Mesh& mesh, int subMesh, int copies) {
    const SubMesh range = mesh.GetSubMesh(subMesh);
    const bool wide = mesh.HasWideIndices();
    // In bytes, as the device wants it: first index 300 lies at 600 with 16-bit indices and at
    // 1200 with 32-bit ones.
    const size_t offset = range.firstIndex * (wide ? sizeof(uint32_t) : sizeof(uint16_t));
    glDrawElementsInstanced(GL_TRIANGLES, range.indexCount,
                            wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                            reinterpret_cast<const void*>(offset), copies);
    const int shaded = countingShading ? mesh.ShadedVertices(subMesh) : 0;
    // Three indices to a triangle: 36 indices in 10 copies count as 120 triangles.
    CountDraw(static_cast<int>(range.indexCount / 3) * copies, shaded * copies);
}

// A matrix attribute takes one location per column, here at byte offsets 0, 16, 32 and 48, and the
// divisor of 1 moves on once per copy instead of once per vertex. These settings go into whichever
// vertex array is bound, so the mesh must be bound first.
void AttachInstances(std::span<const Mat4> models) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, models.size_bytes(), models.data(), GL_STREAM_DRAW);
    for (unsigned column = 0; column < MatrixColumns; ++column) {
        glEnableVertexAttribArray(InstanceMatrix + column);
        glVertexAttribPointer(InstanceMatrix + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(column * sizeof(Vec4)));
        glVertexAttribDivisor(InstanceMatrix + column, 1);
    }
}

// Must run while the same vertex array is bound, or a later plain draw with it would still fetch
// from the instance buffer.
void DetachInstances() {
    for (unsigned column = 0; column < MatrixColumns; ++column) {
        glDisableVertexAttribArray(InstanceMatrix + column);
    }
}

}  // namespace

void Start() {
    // Comes before the instance buffer is made, because GlObject notes the current device number
    // when constructed.
    device = ++startCount;
    inSoftware = Window::GraphicsDevice().starts_with("llvmpipe");
    ForgetState();
    instanceBuffer = GlObject(GlObject::Kind::Buffer);
    counting = finished = {};
    glDisable(GL_DITHER);
    // What a shader reads where the mesh has no such stream.
    glVertexAttrib4f(VertexColor, 1, 1, 1, 1);
    for (const Attribute attribute : {Normal, Uv0, Uv1})
        glVertexAttrib4f(attribute, 0, 0, 0, 0);
}

void Stop() {
    Texture::WithdrawAll();
    // Released before `device` becomes 0; after that GlObject would take its device for gone and
    // not delete the buffer.
    instanceBuffer = {};
    device = 0;
    inSoftware = false;
}

int Device() {
    return device;
}

bool InSoftware() {
    return inSoftware;
}

bool Use(const Material& material, const ShaderValues* overrides) {
    Program* program = Prepare(material, overrides, false, false);
    if (program) program->SendModel(Mat4(1));
    return program != nullptr;
}

void CountDraw(int triangles, int shadedVertices) {
    ++counting.draws;
    counting.triangles += triangles;
    counting.shadedVertices += shadedVertices;
    if (inSoftware) KeepRasteriserBusy(triangles);
}

void Draw(Mesh& mesh, int subMesh, const Material& material, const ShaderValues* overrides,
          const Mat4& model) {
    // A negative determinant means that the model mirrors, as a scale of (-1, 1, 1) does, which
    // reverses the winding of its triangles.
    Program* program = Prepare(material, overrides, false, glm::determinant(Mat3(model)) < 0);
    if (!program || !mesh.Bind()) return;
    program->SendModel(model);
    DrawBound(mesh, subMesh, 1);
}

void DrawInstances(Mesh& mesh, int subMesh, const Material& material, const ShaderValues* overrides,
                   std::span<const Mat4> models) {
    if (!Prepare(material, overrides, true, false) || !mesh.Bind()) return;
    AttachInstances(models);
    DrawBound(mesh, subMesh, Count(models));
    DetachInstances();
}

void ClearTarget(const Color* color) {
    // Clearing obeys the write masks, which the default state opens.
    remembered.state.Apply({}, false);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void BindTexture(int unit, unsigned name) {
    // A repeated binding returns before the unit is made active, so callers can't count on which
    // unit is active afterwards. A unit of 16 or more throws.
    if (std::exchange(remembered.textures.at(unit), name) == name) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

// Leaves `remembered` alone, which stays true because its textures cover only units 0 to 15.
void BindTextureToChange(unsigned name) {
    glActiveTexture(GL_TEXTURE0 + UploadUnit);
    glBindTexture(GL_TEXTURE_2D, name);
}

void ForgetState() {
    remembered = {};
}

void CountShadedVertices(bool on) {
    countingShading = on;
}

const FrameStats& Stats() {
    return finished;
}

void EndFrame() {
    // Forgotten first, so that the default state is applied without relying on what was
    // remembered.
    ForgetState();
    remembered.state.Apply({}, false);
    unflushedTriangles = 0;
    finished = std::exchange(counting, {});
}

}  // namespace Korvane::Gpu
