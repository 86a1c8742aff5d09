/*
 * Checks coast distances against exact geometry, and the errors raised for damaged source files.
 * The distance test outlines a round island in a mask, fills it and compares a sampled raster with
 * the true circle. The file test reads the installed data, so that must be present, and writes its
 * halved copies to a temporary folder.
 */
#include "bake/picture.h"
#include "bake/world/coast_distance.h"
#include "bake/world/elevation.h"
#include "bake/world/land_cover.h"
#include "bake/world/shoreline.h"
#include "core/files.h"

#include <gmock/gmock.h>

namespace Korvane::Bake {
namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST(CoastDistance, MeasuresToAnIslandOnTheDateLine) {
    constexpr int Corners = 90;
    constexpr float Radius = 30;
    const auto corner = [&](int index) {
        // The modulo makes the last edge end exactly on corner 0, so the outline is closed before
        // FillOutlines runs.
        const double angle = index % Corners * TwoPiDouble / Corners;
        return glm::dvec2(Radius * std::cos(angle), 5000 + Radius * std::sin(angle));
    };
    LandMask mask;
    for (int index = 0; index < Corners; ++index) {
        mask.MarkEdge(corner(index), corner(index + 1));
    }
    mask.FillOutlines();

    const MaskWindow window{.west = -60, .south = 4940, .columns = 40, .rows = 40, .stride = 3};
    const Raster<float> inland = CoastDistance(mask, window, 20);
    for (int row = 0; row < window.rows; ++row) {
        for (int column = 0; column < window.columns; ++column) {
            // Samples sit half a unit inside their stride: column 20 lies at x = -60 + 60 + 0.5 =
            // 0.5. Inland is positive and sea negative; near the centre the exact 29.3 is cut to
            // the limit of 20.
            const float exact = Radius - glm::length(Vec2(column, row) * 3.0f - 59.5f);
            ASSERT_NEAR(inland(column, row), std::clamp(exact, -20.0f, 20.0f), 0.7f);
        }
    }
}

TEST(Sources, AFileCutShortIsNamedWithItsPackage) {
    const SourceFolders installed{{}, "/usr/share"};
    const std::pair<Source, std::function<void(const Source&)>> readers[] = {
        {ShorelineFile(installed), ReadShoreline},
        {Elevation::File(installed), [](const Source& file) { Elevation{file}; }},
        {LandCover::File(installed), [](const Source& file) { LoadPicture(file, 3); }},
    };
    const TempFolder folder;
    for (const auto& reader : readers) {
        const std::string whole = ReadFile(reader.first.path);
        // The copy keeps its file name and package, since the message must contain both.
        const Source damaged{folder / reader.first.path.filename(), reader.first.package};
        WriteFileAtomic(damaged.path, whole.substr(0, whole.size() / 2));
        EXPECT_THAT([&] { reader.second(damaged); },
                    testing::ThrowsMessage<SourceError>(
                        AllOf(HasSubstr(damaged.path.string()), HasSubstr(damaged.package))));
    }
}

}  // namespace
}  // namespace Korvane::Bake
