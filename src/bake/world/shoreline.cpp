#include "bake/world/shoreline.h"

#include "bake/world/netcdf_file.h"

#include <stdexcept>

// The file cuts each outline into segments at the borders of two-degree bins, which run east from
// Greenwich and south from the North Pole. A parity fill needs only the edges, so the segments
// are never joined up again.

namespace Korvane::Bake {
namespace {

constexpr int BinDegrees = 2;
constexpr int BinsAround = 360 / BinDegrees;
constexpr double StepsPerBin = 65535;
constexpr float SmallestIslandKm2 = 10;
constexpr float SmallestLakeKm2 = 9000;  // Larger than any modern reservoir.

enum Level { SeaShore = 1, LakeShore = 2, IceFront = 5 };

struct Bins {
    explicit Bins(const NetcdfFile& file)
        : firstSegment(file.Integers("Id_of_first_segment_in_a_bin")),
          segmentCount(file.Integers("N_segments_in_a_bin")),
          segmentInfo(file.Integers("Embedded_npts_levels_exit_entry_for_a_segment")),
          firstPoint(file.Integers("Id_of_first_point_in_a_segment")),
          outline(file.Integers("Id_of_GSHHS_ID")),
          outlineKm2(file.Reals("The_km_squared_area_of_polygons")),
          east(file.Integers("Relative_longitude_from_SW_corner_of_bin")),
          north(file.Integers("Relative_latitude_from_SW_corner_of_bin")) {}

    int PointCount(int segment) const { return segmentInfo.at(segment) >> 9; }

    bool IsWanted(int segment) const {
        const int level = segmentInfo.at(segment) >> 6 & 7;
        const float area = outlineKm2.at(outline.at(segment));
        if (level == LakeShore) {
            return area >= SmallestLakeKm2;  // A river's area is negative.
        }
        return (level == SeaShore || level == IceFront) && area >= SmallestIslandKm2;
    }

    // In doubles, so that both bins place a point on their border at the same spot.
    glm::dvec2 MapPoint(int bin, int point) const {
        const auto within = [](int step) { return static_cast<uint16_t>(step) / StepsPerBin; };
        const int binsFromDateLine = (bin + BinsAround / 2) % BinsAround;
        const double longitude = (binsFromDateLine + within(east.at(point))) * BinDegrees;
        const double latitude =
            90 + (within(north.at(point)) - (bin / BinsAround + 1)) * BinDegrees;
        return glm::dvec2(longitude, latitude + 85) * (LandMask::Width / 360.0);
    }

    std::vector<int> firstSegment;
    std::vector<int> segmentCount;
    std::vector<int> segmentInfo;
    std::vector<int> firstPoint;
    std::vector<int> outline;
    std::vector<float> outlineKm2;
    std::vector<int> east;
    std::vector<int> north;
};

void MarkBin(const Bins& bins, int bin, LandMask& mask) {
    const int end = bins.firstSegment.at(bin) + bins.segmentCount.at(bin);
    for (int segment = bins.firstSegment.at(bin); segment < end; ++segment) {
        if (!bins.IsWanted(segment)) {
            continue;
        }
        const int first = bins.firstPoint.at(segment);
        for (int point = first + 1; point < first + bins.PointCount(segment); ++point) {
            mask.MarkEdge(bins.MapPoint(bin, point - 1), bins.MapPoint(bin, point));
        }
    }
}

}  // namespace

Source ShorelineFile(const SourceFolders& folders) {
    return {folders.system / "gmt-gshhg/binned_GSHHS_h.nc", "gmt-gshhg-high"};
}

LandMask ReadShoreline(const Source& binnedFile) {
    const Bins bins{NetcdfFile(binnedFile)};
    LandMask mask;
    try {
        for (int bin = 0; bin < BinsAround * BinsAround / 2; ++bin) {
            MarkBin(bins, bin, mask);
        }
    } catch (const std::out_of_range&) {
        throw SourceError(binnedFile, "its tables do not fit together");
    }
    mask.FillOutlines();
    return mask;
}

}  // namespace Korvane::Bake
