/*
 * Checks how materials, shaders and textures decide the colour of a pixel: draw order, stencil,
 * depth offset, uniforms, keywords, sampling and failure. A test writes a small shader into the
 * asset folder or takes a stock material, puts it on a square, draws a frame and reads the middle
 * of the picture. Values reach a shader from three places: the overrides of a renderer, its
 * material and the shared globals. Some tests draw several frames with changes between them,
 * because what one frame leaves behind is the thing under test.
 */
#include "core/log.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <array>

namespace Korvane {
namespace {

class MaterialTest : public RenderTest {
protected:
    // A shader whose every pixel is `color`. Shaders are kept by name, so each test needs its own.
    MaterialPtr WithShader(const std::string& name, const std::string& declarations,
                           const std::string& color) {
        // The declarations stand before the #ifdef, so the vertex and the fragment stage both see
        // them. The colour is pasted in as an expression for red, green and blue, and alpha is 1.
        // A shader that does not compile gives a null material.
        WriteFileAtomic(assets / ("shaders/" + name + ".shader"),
                        declarations + "\n#ifdef VERTEX\n" +
                            "void main() { gl_Position = ObjectToClip(aPosition); }\n#else\n" +
                            "void main() { fragColor = vec4(" + color + ", 1); }\n#endif\n");
        return Material::Create(name);
    }
};

TEST_F(MaterialTest, BlendingGoesByQueueThenOrderThenFarToNear) {
    MeshRenderer& near = AddSquare({0, 0, 0}, 8, Paint(Red.WithAlpha(0.5f), "Engine/Sprite"));
    MeshRenderer& far = AddSquare({0, 0, 5}, 8, Paint(Green.WithAlpha(0.5f), "Engine/Sprite"));
    AddSquare({0, 0, 10}, 8, Paint(Blue));
    // Green at half over blue gives (0, 0.5, 0.5), and red at half over that gives (0.5, 0.25,
    // 0.25).
    const Color redOnTop(0.5f, 0.25f, 0.25f);
    DrawFrame();
    EXPECT_THAT(At(0, 0), LooksLike(redOnTop));
    // A higher order draws later whatever the distance, so the far green now goes over the red:
    // (0.25, 0.5, 0.25).
    far.sortingOrder = 1;
    DrawFrame();
    EXPECT_THAT(At(0, 0), LooksLike(Color(0.25f, 0.5f, 0.25f)));
    // The queue outweighs the order, which is still higher on the green square.
    near.material->state.queue = Queue::Overlay;
    DrawFrame();
    EXPECT_THAT(At(0, 0), LooksLike(redOnTop));
}

TEST_F(MaterialTest, AStencilKeepsTheSeaOutOfAHullForOneFrameOnly) {
    const MaterialPtr cap =
        WithShader("Cap",
                   "#pragma queue 1999\n#pragma color_write off\n#pragma depth_write off\n"
                   "#pragma stencil always 3 replace",
                   "1, 1, 1");
    const MaterialPtr sea = Paint(Blue);
    // The cap has written 3. Masked with 2 that equals the reference 2, so the test for inequality
    // fails and the sea is left out there. Pixels without the cap pass.
    sea->state.stencil = {.test = Compare::NotEqual, .reference = 2, .readMask = 2, .writeMask = 0};
    AddSquare({0, 0, 10}, Side, sea);
    MeshRenderer& hull = AddSquare({0, 0, 10}, 8, cap);
    DrawFrame();
    EXPECT_EQ(At(0, 0), Colors::Black);
    EXPECT_EQ(At(10, 0), Blue);
    // With the cap gone the sea must come back, which it does only if the stencil is cleared
    // between frames.
    hull.hidden = true;
    DrawFrame();
    EXPECT_EQ(At(0, 0), Blue);
}

TEST_F(MaterialTest, RelayedUniformsKeepTheirValuesEvenWhenThereAreTooManyToRelay) {
    for (const int count : {1, 40}) {
        std::string declarations = "#pragma relay_uniforms\nuniform float _List[2];\n";
        std::string sum = "vec4(0, _List[1], 0, 0)";
        for (int i = 0; i < count; ++i) {
            // Each part adds 1 / count of red, so full red needs all of them. The comment inside
            // the declaration shows that the line is read correctly with trailing text.
            declarations += "uniform vec4 _Part" + std::to_string(i) + ";  // a share of red\n";
            sum += " + _Part" + std::to_string(i);
        }
        const MaterialPtr material =
            WithShader("Relay" + std::to_string(count), declarations, "(" + sum + ").rgb");
        ASSERT_TRUE(material);
        material->Set("_List", std::span<const float>(std::array{0.0f, 0.5f}));
        for (int i = 0; i < count; ++i)
            material->Set(UniformId::Of("_Part" + std::to_string(i)), Vec4(1.0f / count, 0, 0, 0));
        // The second square lies at -4, nearer than the first at -0.1, and covers it.
        AddSquare({0, 0, -0.1f * count}, 8, material);
        DrawFrame();
        EXPECT_THAT(At(0, 0), LooksLike(Color(1, 0.5f, 0))) << count;
    }
}

TEST_F(MaterialTest, ADepthOffsetSettlesWhichOfTwoLevelSurfacesShows) {
    AddSquare({0, 0, 10}, 8, Paint(Blue));
    const MaterialPtr foam = Paint(Red, "Engine/Sprite");
    AddSquare({0, 0, 10}, 8, foam);
    // Both squares lie at depth 10. Negative steps pull the foam nearer, so it shows; positive
    // ones push it behind the blue.
    for (const auto& [steps, shown] : {std::pair(-3, Red), std::pair(3, Blue)}) {
        foam->state.depthOffsetSteps = steps;
        DrawFrame();
        EXPECT_EQ(At(0, 0), shown);
    }
}

// Opaque draws of one shader go by material, and the materials by the order they were made, not by
// where they lie in memory: where two surfaces meet at one depth, the same one shows on every run.
TEST_F(MaterialTest, LevelSurfacesOfOneShaderDrawInTheOrderTheirMaterialsWereMade) {
    MaterialPtr freed = Paint(Green);
    const MaterialPtr older = Paint(Red);
    freed.reset();
    const MaterialPtr newer = Paint(Blue);  // most likely where the freed one lay, below the older
    // The newer is added first, so drawing in the order of adding would leave red on top.
    AddSquare({0, 0, 10}, 8, newer);
    AddSquare({0, 0, 10}, 8, older);
    DrawFrame();
    EXPECT_EQ(At(0, 0), Blue) << "the newer, drawn last at an equal depth";
}

TEST_F(MaterialTest, AValueComesFromTheOverridesElseTheMaterialElseTheGlobals) {
    const MaterialPtr plain = WithShader("Tint", "uniform vec3 _Tint;", "_Tint");
    const MaterialPtr green = plain->Copy();
    green->Set("_Tint", Green);
    AddSquare({-20, 0, 0}, 8, plain);
    AddSquare({0, 0, 1}, 8, green).overrides.Set("_Tint", Blue);
    AddSquare({20, 0, 2}, 8, green);
    // On white, the black of a value that was never set can be told from a square that is missing.
    camera->background = Colors::White;
    DrawFrame();
    // The second frame starts after green and blue were sent to the same shader. The plain square
    // must still come out black.
    DrawFrame();
    EXPECT_EQ(At(-20, 0), Colors::Black) << "nothing is left over from another draw";
    ShaderGlobals().Set("_Tint", Red);
    DrawFrame();
    EXPECT_EQ(At(-20, 0), Red);
    EXPECT_EQ(At(0, 0), Blue);
    EXPECT_EQ(At(20, 0), Green);
}

TEST_F(MaterialTest, OnlyUniformsThatAreUsedAndHaveChangedAreSent) {
    AddSquare(
        {0, 0, 0}, 8,
        WithShader("Lamps", "uniform vec4 _Lamps[4];\nuniform int _Lit;", "_Lamps[_Lit].rgb"));
    // Two values for an array of four are accepted. _Lit has not been set yet and reads as 0,
    // which picks the red lamp.
    const std::vector<Vec4> lamps{{1, 0, 0, 0}, {0, 1, 0, 0}};
    ShaderGlobals().Set("_Lamps", lamps);
    DrawFrame();
    EXPECT_EQ(At(0, 0), Red);
    ShaderGlobals().Set("_Lamps", lamps);
    ShaderGlobals().Set("_Unused", 1.0f);
    // The shader declares _Lit as an integer, though it is set here as a float. It is the one
    // upload expected: the lamps are unchanged and no shader here declares _Unused.
    ShaderGlobals().Set("_Lit", 1.0f);
    DrawFrame();
    EXPECT_EQ(At(0, 0), Green);
    EXPECT_EQ(Gpu::Stats().uniformUploads, 1);
}

TEST_F(MaterialTest, AKeywordPicksAVariant) {
    WriteFileAtomic(assets / "shaders/disk.glsl",
                    "#pragma keywords DISK\n#ifdef DISK\nconst float Disk = 1.0;\n#else\n"
                    "const float Disk = 0.0;\n#endif\n");
    // A second copy of the constant would not compile, so a file included twice must be taken in
    // once. The keyword is declared in the included file and still counts for the shader.
    const std::string includedTwice = "#include \"disk.glsl\"\n#include \"disk.glsl\"";
    AddSquare({0, 0, 0}, 8, WithShader("Map", includedTwice, "Disk, 1.0 - Disk, 0"));
    // Going back to true checks that the first variant is still at hand after the switch.
    for (const bool on : {true, false, true}) {
        ShaderGlobals().SetKeyword("DISK", on);
        DrawFrame();
        EXPECT_EQ(At(0, 0), on ? Red : Green);
    }
}

TEST_F(MaterialTest, ABadShaderLogsOneLineAndDrawsNothing) {
    WriteFileAtomic(assets / "shaders/typo.glsl", "\nvec9 wrong;\n");
    const struct {
        std::string name, declarations, complaint;
    } cases[] = {{"Typo", "#include \"typo.glsl\"", "typo.glsl:2"},
                 {"Lost", "#include \"lost.glsl\"", "lost.glsl is missing"},
                 {"Odd", "#pragma cull sideways", "cull does not know sideways"}};
    for (const auto& [name, declarations, complaint] : cases) {
        const Log::Capture log;
        AddSquare({0, 0, 0}, 8, WithShader(name, declarations, "1, 1, 1"));
        // Asking again for a shader that failed gives null again, without a second line in the
        // log.
        EXPECT_EQ(Material::Create(name), nullptr);
        DrawFrame();
        EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::AllOf(
                                     testing::HasSubstr(name), testing::HasSubstr(complaint))));
        EXPECT_EQ(Gpu::Stats().draws, 0);
    }
}

TEST_F(MaterialTest, ASpriteShowsRowZeroToTheSouthAndFollowsUploads) {
    Image flag(1, 2);
    flag.Set(0, 0, Red);
    flag.Set(0, 1, Green);
    const TexturePtr texture = Texture::Create(flag, {Filter::Nearest});
    // At 0.1 pixels to a unit each texel is 10 units wide. The pivot is the middle of the left
    // side, so the sprite spans 0 to 10 in x and -10 to 10 in y.
    SceneObject::Create("flag").Add<SpriteRenderer>(Sprite::Of(texture, 0.1f, {0, 0.5f}));
    DrawFrame();
    EXPECT_EQ(At(5, -5), Red);
    EXPECT_EQ(At(5, 5), Green);
    EXPECT_EQ(At(-2, 5), Colors::Black);

    const uint8_t blue[] = {0, 0, 255, 255};
    texture->Upload(0, 1, 1, 1, blue);
    // The image has rows 0 and 1. Row 2 is refused with an exception, and the picture below shows
    // no trace of it.
    EXPECT_THROW(texture->Upload(0, 2, 1, 1, blue), std::out_of_range);
    DrawFrame();
    EXPECT_EQ(At(5, -5), Red);
    EXPECT_EQ(At(5, 5), Blue);
}

TEST_F(MaterialTest, WhatWasMadeForOneDeviceDrawsOnTheNext) {
    Image pixel(1, 1);
    pixel.Fill(Green);
    AddSquare({0, 0, 0}, 8, Paint(Colors::White)).material->SetTexture(Texture::Create(pixel));
    DrawFrame();
    // The mesh, material and texture stay alive while the device goes, so they have to be set up
    // again on the new one.
    CloseWindow();
    OpenWindow();
    DrawFrame();
    EXPECT_EQ(At(0, 0), Green);
}

TEST_F(MaterialTest, AGreyTextureWrapsPerAxisAndHasMipmaps) {
    Image field(2, 2, PixelFormat::R8);
    field.bytes = {0, 0, 255, 102};
    WriteFileAtomic(assets / "field.png", field.EncodePng());
    const TexturePtr texture = Texture::Load("field", {Filter::Nearest, Wrap::Repeat, Wrap::Clamp});
    ShaderGlobals().Set("_Field", texture);
    AddSquare({0, 0, 0}, 8,
              WithShader("Field", "uniform sampler2D _Field;",
                         "textureLod(_Field, vec2(1.25), 1.0).rgb"));
    DrawFrame();
    // At 1.25 x repeats to 0.25, the left column, while y is clamped to the last row: that texel
    // is 255. Swapped axes would give 0 or 102.
    EXPECT_EQ(At(0, 0), Colors::White);
    EXPECT_EQ(texture->ReadBack().bytes, field.bytes);
    texture->SetSampling(Tiling);
    DrawFrame();
    // The smaller level holds the mean of the four texels: (0 + 0 + 255 + 102) / 4 is about 89, or
    // 0.35.
    EXPECT_THAT(At(0, 0), LooksLike(Color(0.35f, 0.35f, 0.35f)));
}

}  // namespace
}  // namespace Korvane
