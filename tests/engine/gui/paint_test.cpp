/*
 * Draws through the Gui into a 200 by 200 offscreen engine and judges the outcome by the pixels
 * and by the number of GPU draws. A test hands its drawing to Show, which runs it as a layer for
 * one frame, and then reads the picture with At. Screen positions count down from the top left,
 * while image rows count up from the bottom.
 */
#include "engine/gui/paint.h"

#include "core/random.h"
#include "engine/gui/gui.h"
#include "engine/gui/scopes.h"
#include "engine/gui/text.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Korvane {
namespace {

constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};
constexpr Color Blue{0, 0, 1};

class PaintTest : public testing::Test {
protected:
    // The layer lives only as long as this call, so a later frame no longer draws it, while the
    // finished picture stays readable. Lambdas may therefore capture a test's locals by reference.
    void Show(std::function<void()> draw) {
        const GuiLayer layer(0, std::move(draw));
        engine.Frame();
    }
    Color At(int x, int y) { return ToColor(engine.Pixel(x, y)); }

    OffscreenEngine engine{200, 200};
};

// Red in the top row, blue in the bottom row, green between.
TexturePtr Stripes(int width, int height) {
    Image image(width, height);
    image.Fill(Green);
    for (int x = 0; x < width; ++x) {
        image.Set(x, height - 1, Red);
        image.Set(x, 0, Blue);
    }
    // Nearest filtering mixes no neighbouring rows, so stretched stripes can be compared for exact
    // colours.
    return Texture::Create(image, {.filter = Filter::Nearest});
}

TEST_F(PaintTest, LowerDepthLiesOnTopEvenWhenSetAfterDrawing) {
    // This layer starts at 5 and moves itself to -5 only after its fill. Half red over blue gives
    // 0.5 of each; had the blue of depth 0 come last, the pixel would be pure blue.
    Gui::AddLayer(5, [] {
        Gui::Fill({0, 0, 20, 20}, Red.WithAlpha(0.5f));
        Gui::SetDepth(-5);
    });
    Show([] { Gui::Fill({0, 0, 40, 40}, Blue); });
    EXPECT_NEAR(At(10, 10).r, 0.5f, 0.01f);
    EXPECT_NEAR(At(10, 10).b, 0.5f, 0.01f);
    EXPECT_EQ(At(30, 30), Blue);

    engine.Frame();
    EXPECT_EQ(At(30, 30), Colors::Black);
}

TEST_F(PaintTest, GroupsMoveAndClipWhatIsTurnedInThem) {
    Show([] {
        const Gui::Group outer({50, 50, 100, 100});
        {
            // Measured from the outer group, this covers x 130 to 230 and y 50 to 70 on the
            // screen. The outer group ends at 150, so (149, 69) is the last red pixel.
            const Gui::Group inner({80, 0, 100, 20});
            Gui::Fill({0, 0, 500, 500}, Red);
        }
        // The pivot is (60, 60) on the screen. The quarter turn stands the bar upright, x 55 to 65
        // from y 60 down, and the outer group cuts it at 150.
        const Gui::Rotated quarter(90, {10, 10});
        Gui::Fill({10, 5, 500, 10}, Green);
    });
    EXPECT_EQ(At(149, 69), Red);
    EXPECT_EQ(At(150, 69), Colors::Black);
    EXPECT_EQ(At(149, 70), Colors::Black);
    EXPECT_EQ(At(129, 60), Colors::Black);
    EXPECT_EQ(At(60, 149), Green);
    EXPECT_EQ(At(60, 150), Colors::Black);
}

TEST_F(PaintTest, PicturesStandUprightInEveryMode) {
    const TexturePtr stripes = Stripes(4, 4);
    Show([&] {
        Gui::Picture({0, 0, 20, 40}, stripes);
        Gui::PicturePart({20, 0, 20, 40}, stripes, {0, 1, 1, -1});
        Gui::PictureFitted({40, 0, 20, 40}, stripes);
        Gui::PictureCropped({60, 0, 80, 40}, stripes);
        Gui::NineSlice({140, 0, 20, 40}, stripes, 1, Colors::White);
        Gui::NineSliceRim({160, 0, 20, 40}, stripes, 1, Colors::White);
    });
    // Plain stretching gives each of the four rows 10 pixels, and the negative height turns them
    // over. Fitting leaves a 20 by 20 square between y 10 and 30. Cropping scales to 80 by 80 and
    // shows the middle 40 pixels, which are all green. The slices keep a border of one pixel, and
    // the rim leaves its middle undrawn.
    const std::tuple<int, int, Color> expected[] = {
        {10, 5, Red},    {10, 35, Blue},  {30, 5, Blue},   {50, 5, Colors::Black},
        {50, 11, Red},   {100, 1, Green}, {150, 0, Red},   {150, 1, Green},
        {150, 39, Blue}, {170, 0, Red},   {160, 9, Green}, {170, 9, Colors::Black}};
    for (const auto& [x, y, color] : expected)
        EXPECT_EQ(At(x, y), color) << x << ", " << y;
}

TEST_F(PaintTest, MaterialIsUsedAsItWasWhenDrawn) {
    const MaterialPtr material = Material::Create("Engine/Sprite");
    Show([&] {
        material->SetColor(Red);
        Gui::PictureThrough({0, 0, 20, 20}, Texture::White(), *material);
        // Changes the material that the first picture has already used; that picture has to stay
        // red where the second does not cover it.
        material->SetColor(Green);
        Gui::PictureThrough({10, 0, 20, 20}, Texture::White(), *material);
    });
    EXPECT_EQ(At(5, 5), Red);
    EXPECT_EQ(At(15, 5), Green);
}

TEST_F(PaintTest, PageOfCardsTakesADrawForEachPaint) {
    const TexturePtr body = Stripes(4, 4);
    const TexturePtr icon = Stripes(2, 2);
    Show([&] {
        for (int card = 0; card < 100; ++card) {
            // Card 37 lands at (140, 60). The cards do not overlap, so equal paints can be drawn
            // together across all of them: body, fill, icon and label make 4 draws in place of
            // 400.
            const Rect area(card % 10 * 20, card / 10 * 20, 20, 20);
            Gui::NineSlice(area, body, 1, Colors::White);
            Gui::Fill(area.Inset(3), Blue);
            Gui::Picture(area.Inset(5), icon);
            Gui::Label(area, "a", {.size = 10, .anchor = Anchor::MiddleCenter}, Colors::White);
        }
    });
    EXPECT_EQ(Gpu::Stats().draws, 4);
}

TEST_F(PaintTest, BatchingNeverChangesWhatLiesOnTop) {
    // A second texture with the same white pixels: swapping it in changes how shapes can be
    // batched but not how they look.
    const TexturePtr white = Texture::Create(Texture::White()->ReadBack());
    // The fixed seed gives the same crowd of overlapping shapes on each run.
    Random random(7);
    std::vector<std::pair<Rect, Color>> shapes;
    for (int i = 0; i < 600; ++i) {
        const int x = random.Next(200);
        const int y = random.Next(200);
        shapes.emplace_back(Rect(x, y, 14, 14), Color::Hex(random.Next(0x1000000)));
    }
    Show([&] {
        for (const auto& [area, color] : shapes)
            Gui::Fill(area, color);
    });
    const Image inOrder = engine.Picture();

    Show([&] {
        const TexturePtr textures[] = {nullptr, white, Texture::White()};
        for (int i = 0; const auto& [area, color] : shapes) {
            const TexturePtr& texture = textures[i++ % 3];
            texture ? Gui::Picture(area, texture, color) : Gui::Fill(area, color);
        }
    });
    // Compared inside EXPECT_TRUE, so a failure does not print both pictures' bytes.
    EXPECT_TRUE(engine.Picture().bytes == inOrder.bytes);
    EXPECT_LT(Gpu::Stats().draws, 100);
}

}  // namespace
}  // namespace Korvane
