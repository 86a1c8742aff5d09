/*
 * Parses a tiny model from memory and checks that its node, vertices and normals arrive in the
 * game's axes, then spoils one spot at a time and expects a throw.
 */
#include "engine/assets/model_file.h"

#include "support/tiny_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Korvane {
namespace {

TEST(ModelFile, IsTurnedIntoTheGamesFrame) {
    ModelFile model = ModelFile::Parse(TinyModelFile());
    const ModelFile::Node& deck = model.nodes.at(1);
    EXPECT_EQ(deck.position, Vec3(0, 0, -3));
    // Judges the rotation by what it does to a vector, within rounding, rather than by its stored
    // numbers.
    EXPECT_LT(Distance(deck.rotation * Vec3(0, 1, 0), Vec3(-1, 0, 0)), 1e-5f);

    MeshData& mesh = model.shapes.at(deck.shape).data;
    EXPECT_EQ(mesh.positions, (std::vector<Vec3>{{0, 0, 0}, {0, 2, 0}, {-1, 0, 0}}));
    mesh.ComputeNormals();
    EXPECT_EQ(mesh.normals.front(), SkyDirection);
}

TEST(ModelFile, DamageIsRefused) {
    const std::pair<std::string, std::string> damages[] = {
        {R"("count": 3)", R"("count": 6)"},       {R"("count": 3)", R"("count": 2)"},
        {R"("mesh": 0)", R"("mesh": 4)"},         {R"("children": [1])", R"("children": [0])"},
        {R"("POSITION": 0)", R"("POSITION": 9)"}, {R"("material": 0)", R"("mode": 1)"},
    };
    for (const auto& [sound, damaged] : damages) {
        std::string json(TinyModelJson);
        // The sound text must occur in the JSON: otherwise find gives npos and replace throws
        // std::out_of_range outside the EXPECT_THROW.
        json.replace(json.find(sound), sound.size(), damaged);
        EXPECT_THROW(ModelFile::Parse(TinyModelFile(json)), std::runtime_error) << damaged;
    }
    EXPECT_THROW(ModelFile::Parse(TinyModelFile().substr(0, 100)), std::runtime_error);
    EXPECT_THROW(ModelFile::Parse(""), std::runtime_error);
}

}  // namespace
}  // namespace Korvane
