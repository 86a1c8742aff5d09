// The captain built from the player's look, and the look preview's studio figure.
#include "engine/render/mesh.h"
#include "model/avatar_state.h"
#include "render/characters/crew_figures.h"
#include "render/characters/ship_crew.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using namespace Deckhands;

// Builds a new figure for each look, so that boxes found with one look cannot be left over from
// another.
Figures Dressed(const AvatarState& look) {
    Figures figures;
    figures.AddCaptainAvatar(ShipCrew::StudioGeo(), look);
    return figures;
}

// Counts the boxes of one bone and colour whose centre is within 0.0001 of the place. The margin
// has to stay this small: the eyepatch sits just 0.001 from the eye it covers, and a wider one
// would take one for the other.
int BoxesAt(const Figures& figures, int bone, Vec3 centre, int colour) {
    return static_cast<int>(std::ranges::count_if(figures.boxes, [&](const Box& box) {
        return box.bone == bone && glm::distance(box.c, centre) < 1e-4f && box.col == colour;
    }));
}

TEST(AvatarFigure, EachSlotOfTheLookDressesTheCaptain) {
    const Vec3 leftEye(-0.04f, 0.1165f, 0.15f);
    const Vec3 patch(-0.04f, 0.1175f, 0.15f);
    AvatarState plain;
    EXPECT_EQ(BoxesAt(Dressed(plain), 1, leftEye, CBlack), 1);

    AvatarState patched;
    ASSERT_TRUE(patched.Set("accessory", "eyepatch"));
    // The patch takes the place of the eye's box and is not laid over it.
    EXPECT_EQ(BoxesAt(Dressed(patched), 1, leftEye, CBlack), 0);
    EXPECT_EQ(BoxesAt(Dressed(patched), 1, patch, CBlack), 1);

    // The admiral's coat has cuffs on both arms in the palette's trim, and so do his limbs.
    AvatarState admiral;
    ASSERT_TRUE(admiral.Set("coat", "admiral_coat"));
    ASSERT_TRUE(admiral.Set("palette", "crimson"));
    const Figures dressed = Dressed(admiral);
    for (const int arm : {2, 3}) {
        EXPECT_EQ(BoxesAt(dressed, arm, Vec3(0, 0, -0.48f), PalTrim(1)), 1) << arm;
        EXPECT_EQ(BoxesAt(dressed, arm, Vec3(0, 0, -0.55f), PalTrim(1)), 1) << arm;
    }
    EXPECT_EQ(PalMain(9), 41);
    // A negative palette number still gives a colour.
    EXPECT_EQ(PalMain(-2), 26);
}

TEST(AvatarFigure, TheStudioFigureIsBuiltBeforeItMovesAndNotAfterRelease) {
    // The mesh is shared with the crew, so the test can read what the studio writes into it.
    const MeshPtr mesh = Mesh::Create();
    ShipCrew studio(mesh);
    studio.StudioStep(1, 1, 1);
    EXPECT_TRUE(mesh->Data().positions.empty()) << "nothing moves before it is built";

    ASSERT_TRUE(studio.StudioSet(std::nullopt));
    // This has to be a copy, because the next step writes new positions into the same mesh.
    const std::vector<Vec3> standing = mesh->Data().positions;
    // Each box has eight corners.
    EXPECT_EQ(standing.size(), studio.Figures().boxes.size() * 8);
    studio.StudioStep(1.3f, 1, 1);
    EXPECT_NE(mesh->Data().positions, standing) << "he breathes and his coat sways";

    studio.StudioRelease();
    EXPECT_FALSE(studio.StudioSet(std::nullopt));
}

}  // namespace
}  // namespace Korvane
