/*
 * Checks the geometry and the scene model of the port picture. PortLayout::Compute turns a view
 * size and a number of ships into a square zone cut into bands, Obb gives each ship its turned
 * box, and PortSceneModel::Build sets ships and building places on such a layout and answers hits.
 * Layout and model both have a SelfTest that returns nothing when their rules hold and otherwise
 * names a fault. Overrides live outside the model, so a test that sets one has to clear it again.
 */
#include "render/harbour/port_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane {
namespace {

TEST(PortLayout, ASquareOfThreeBandsCentredInAWiderScene) {
    const PortLayout tall = PortLayout::Compute(1080, 1920, 54, 8, 3);
    // The width less a margin of 8 on both edges: 1080 - 2 * 8 = 1064.
    EXPECT_FLOAT_EQ(tall.side, 1064);
    EXPECT_NEAR(tall.sceneW, 1909.92f, 1e-2f);
    // Scrolling covers what the view cannot show, 1909.92 - 1080 = 829.92, and the centred
    // position is half of that. ClampScroll keeps any position between 0 and this maximum.
    EXPECT_NEAR(tall.ScrollMax(), 829.92f, 1e-2f);
    EXPECT_NEAR(tall.CenteredScroll(), 414.96f, 1e-2f);
    EXPECT_EQ(tall.ClampScroll(-5), 0);
    EXPECT_NEAR(tall.ClampScroll(2000), 829.92f, 1e-2f);
    // The ships lie in the bottom band, the others stack above it.
    EXPECT_FLOAT_EQ(tall.bands[0].Bottom(), tall.zone.Bottom());
    EXPECT_FLOAT_EQ(tall.bands[2].y, tall.zone.y);
    EXPECT_FLOAT_EQ(tall.shoreY, tall.bands[0].y);
    EXPECT_LT(tall.baseCells[0].Right(), tall.baseCells[1].x);

    // Narrower than its margins, a view still gets a picture of 10.
    EXPECT_FLOAT_EQ(PortLayout::Compute(12, 400, 54, 8, 1).side, 10);
    // A view of 20 is lower than the 54 passed in, and its height still comes out as 1, not as
    // zero or less.
    EXPECT_EQ(PortLayout::Compute(800, 20, 54, 8, 1).view.height, 1);

    // Six is one more than a layout holds, so the loop also covers a count that Compute cuts down.
    for (int ships = 0; ships <= 6; ++ships) {
        for (const Vec2& size : {Vec2(1280, 720), Vec2(720, 1280), Vec2(320, 240)}) {
            const PortLayout layout = PortLayout::Compute(size.x, size.y, 54, 8, ships);
            EXPECT_EQ(layout.SelfTest(), std::nullopt) << ships << " ships in " << size.x;
        }
    }
    // One ship lies in the middle; five fill the row about it.
    const PortLayout one = PortLayout::Compute(1280, 720, 54, 8, 1);
    EXPECT_FLOAT_EQ(one.ships[0].c.x, one.zone.x + one.side / 2);
    const PortLayout five = PortLayout::Compute(1280, 720, 54, 8, 5);
    EXPECT_FLOAT_EQ(five.ships[2].c.x, five.zone.x + five.side / 2);
    EXPECT_EQ(PortLayout::Compute(1280, 720, 54, 8, 9).shipCount, 5);
}

// Each fault is made in a fresh copy of a sound layout, so only the altered value can be what
// SelfTest reports.
TEST(PortLayout, SelfTestNamesTheFirstFault) {
    PortLayout layout = PortLayout::Compute(1280, 720, 54, 8, 3);
    PortLayout crowded = layout;
    crowded.ships[1].c = crowded.ships[0].c + Vec2(1, 0);
    EXPECT_EQ(crowded.SelfTest(), "ships 0 and 1 overlap");
    PortLayout flat = layout;
    flat.ships[0].ax = {1, 0};
    EXPECT_EQ(flat.SelfTest(), "ship 0 angle 0");
    PortLayout astern = layout;
    // y runs down and the shore is the top edge of the ship band, so a bow with a positive y, here
    // at 60 degrees, points away from it.
    astern.ships[0].ax = {0.5f, 0.8660254f};
    EXPECT_EQ(astern.SelfTest(), "ship 0 bow is not towards the shore");
    PortLayout adrift = layout;
    adrift.ships[1].c.y = adrift.bands[1].y;
    EXPECT_EQ(adrift.SelfTest(), "ship 1 leaves the ship band");
    PortLayout skewed = layout;
    skewed.zone.width += 1;
    EXPECT_EQ(skewed.SelfTest(), "zone is not square");
}

// Centres 2 apart equal the two half lengths, 1 + 1, so the ends only meet; at 1.99 the boxes
// share 0.01.
TEST(Obb, BoxesThatOnlyTouchAreApart) {
    const Obb a{.c = {0, 0}, .hl = 1, .hb = 0.5f};
    Obb b = a;
    b.c = {2, 0};
    EXPECT_FALSE(Obb::Overlap(a, b));
    b.c = {1.99f, 0};
    EXPECT_TRUE(Obb::Overlap(a, b));
    // Turned, the corners reach past the axis-aligned bounds of the other.
    Obb turned{.c = {1.9f, 0.9f},
               .ax = {0.7071068f, 0.7071068f},
               .nx = {-0.7071068f, 0.7071068f},
               .hl = 0.2f,
               .hb = 0.2f};
    EXPECT_FALSE(Obb::Overlap(a, turned));
    // Contains counts the edge itself as inside, where Overlap does not count touching.
    EXPECT_TRUE(a.Contains({1, 0.5f}));
    EXPECT_FALSE(a.Contains({1.01f, 0}));
    EXPECT_EQ(a.Corners()[0], Vec2(1, 0.5f));
    EXPECT_EQ(a.Bow(), Vec2(1, 0));
}

TEST(PortSceneModel, ShipsWinOverBuildingsAndEmptyPlacesAreNeverHit) {
    const PortFacts facts{.level = 1, .shop = true, .palace = true, .carriage = true};
    PortSceneModel model = PortSceneModel::Build(nullptr, facts, 2, 1280, 720, 54, 8);
    EXPECT_EQ(model.culture, "");
    EXPECT_EQ(model.town, &CityTemplate::For(""));
    ASSERT_EQ(model.ships.size(), 2u);
    EXPECT_EQ(model.ships[1].label, "Ship 2");

    // A bow reaching into the base band still belongs to its ship.
    const PortSceneObject& ship = model.ships[0];
    // Half a unit back from the tip, so that the point lies within the ship's box.
    const Vec2 bow = ship.obb.Bow() - ship.obb.ax * 0.5f;
    EXPECT_EQ(model.HitTest(bow), &ship);

    for (const PortSceneObject& slot : model.baseSlots) {
        const Vec2 inside = slot.rect.Center();
        EXPECT_EQ(model.HitTest(inside) != nullptr, slot.occupied) << slot.label;
        // The right edge is the next place's margin, or nothing.
        EXPECT_EQ(model.HitTest({slot.rect.Right(), inside.y}), nullptr);
    }
    EXPECT_EQ(model.HitTest({model.layout.zone.x - 1, model.layout.zone.Center().y}), nullptr);

    // A palace that is not there gives its place to the carriage.
    const auto palace =
        std::ranges::find(model.optSlots, PortElem::Palace, &PortSceneObject::slotKind);
    // The iterator is used again after SetVisible, which must therefore change the slots in place.
    ASSERT_NE(palace, model.optSlots.end());
    EXPECT_EQ(palace->elem, PortElem::Palace);
    const int clickable = model.ClickableCount();
    model.SetVisible(PortElem::Palace, false);
    EXPECT_EQ(palace->elem, PortElem::Carriage);
    EXPECT_TRUE(palace->occupied);
    // The carriage had no place while the palace stood, so one clickable building replaces another
    // and the count stays.
    EXPECT_EQ(model.ClickableCount(), clickable);
    model.SetVisible(PortElem::Carriage, false);
    EXPECT_FALSE(palace->occupied);
    EXPECT_EQ(model.HitTest(palace->rect.Center()), nullptr);
    EXPECT_EQ(model.ClickableCount(), clickable - 1);
    EXPECT_EQ(model.revision, 2);
    EXPECT_EQ(model.SelfTest(), std::nullopt);
}

// Even default facts give three buildings, and with no ships these are all that can be clicked.
TEST(PortSceneModel, WithoutAPortTheVillageStands) {
    const PortSceneModel model = PortSceneModel::Build(nullptr, {}, 0, 720, 1280, 54, 8);
    EXPECT_EQ(model.buildings.Text(), "market,pier,tavern");
    EXPECT_EQ(model.ClickableCount(), 3);
}

TEST(PortSceneModel, AnOverrideRenamesOneBuildingOfOnePort) {
    PortScene::SetOverride("", PortElem::Market, {.label = "Fish market", .variant = 2});
    const PortSceneModel model = PortSceneModel::Build(nullptr, {}, 0, 1280, 720, 54, 8);
    // Build has already copied the override into the model, so it can go now. Clearing it before
    // the expectations matters: a failed ASSERT_NE leaves the test at once, and the override would
    // then reach later tests in the same process.
    PortScene::ClearOverride("", PortElem::Market);
    const auto market =
        std::ranges::find(model.baseSlots, PortElem::Market, &PortSceneObject::elem);
    ASSERT_NE(market, model.baseSlots.end());
    EXPECT_EQ(market->label, "Fish market");
    EXPECT_EQ(market->look, "market");
    EXPECT_EQ(market->variant, 2);
}

}  // namespace
}  // namespace Korvane
