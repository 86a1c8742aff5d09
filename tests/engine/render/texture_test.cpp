#include "engine/render/texture.h"

#include "render_fixture.h"

namespace Korvane {
namespace {

using TextureTest = RenderTest;

Image Filled(Color color, int side = 2) {
    Image image(side, side);
    image.Fill(color);
    return image;
}

// A view that stands back lets its remade pictures go; the next draw brings them back as they
// were, and a texture that cannot make its pixels again keeps them.
TEST_F(TextureTest, ARestedTextureMakesItsPixelsAgainAtItsNextUse) {
    int made = 0;
    const TexturePtr remade = Texture::Create(Filled(Red), {Filter::Nearest});
    remade->RemakeWith([&made] {
        ++made;
        return Filled(Red);
    });
    const TexturePtr kept = Texture::Create(Filled(Green), {Filter::Nearest});
    AddSquare({-10, 0, 0}, 8, Paint(Colors::White)).material->SetTexture(remade);
    AddSquare({10, 0, 0}, 8, Paint(Colors::White)).material->SetTexture(kept);

    DrawFrame();
    EXPECT_THAT(At(-10, 0), LooksLike(Red));
    EXPECT_EQ(made, 0);

    Texture::RestAll();
    DrawFrame();
    EXPECT_THAT(At(-10, 0), LooksLike(Red));
    EXPECT_THAT(At(10, 0), LooksLike(Green));
    EXPECT_EQ(made, 1);
    DrawFrame();
    EXPECT_EQ(made, 1);

    // Read back while resting, it is made without going to the device.
    Texture::RestAll();
    EXPECT_EQ(remade->ReadBack().At(1, 1), Red);
    EXPECT_EQ(made, 2);
}

TEST_F(TextureTest, PixelsMadeAgainAtAnotherSizeAreAnError) {
    const TexturePtr texture = Texture::Create(Filled(Red));
    texture->RemakeWith([] { return Filled(Red, 4); });
    texture->Rest();
    EXPECT_THROW(texture->Bind(0), std::logic_error);
}

}  // namespace
}  // namespace Korvane
