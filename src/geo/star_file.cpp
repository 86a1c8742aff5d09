#include "geo/star_file.h"

#include "core/bytes.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

constexpr std::string_view Magic = "S165";
constexpr int64_t HeaderSize = 12;
constexpr int64_t RecordSize = 8;
constexpr double RaStep = TwoPiDouble / 65536;
constexpr double DecStep = PiDouble / 2 / 32767;
constexpr float StepsPerMagnitude = 1000;

}  // namespace

SkyPlace Precess1650(SkyPlace j2000) {
    // The three angles of precession over those 350 years.
    constexpr double Zeta = -0.0391188256060701;
    constexpr double Z = -0.03907178408308058;
    constexpr double CosTheta = 0.9994211459917703;
    constexpr double SinTheta = -0.03402018436893554;

    const double across = std::cos(j2000.dec) * std::sin(j2000.ra + Zeta);
    const double along = std::cos(j2000.dec) * std::cos(j2000.ra + Zeta);
    const double up = std::sin(j2000.dec);
    return {std::atan2(across, along * CosTheta - up * SinTheta) + Z,
            std::asin(std::clamp(up * CosTheta + along * SinTheta, -1.0, 1.0))};
}

StarFile ReadStarFile(std::string_view file) {
    if (file.size() < HeaderSize || !file.starts_with(Magic)) {
        throw ParseError("bad header");
    }
    const int count = NumberAt<int32_t>(file, 4);
    if (count < 1 || std::ssize(file) < HeaderSize + RecordSize * count) {
        throw ParseError("bad size");
    }
    StarFile catalogue{NumberAt<float>(file, 8), {}};
    for (int star = 0; star < count; ++star) {
        const auto record = file.substr(HeaderSize + RecordSize * star);
        catalogue.stars.push_back({.place = {NumberAt<uint16_t>(record, 0) * RaStep,
                                             NumberAt<int16_t>(record, 2) * DecStep},
                                   .magnitude = NumberAt<int16_t>(record, 4) / StepsPerMagnitude,
                                   .bv = NumberAt<int16_t>(record, 6) / StepsPerMagnitude});
    }
    return catalogue;
}

std::string WriteStarFile(const StarFile& catalogue) {
    std::string file(Magic);
    AppendNumber<int32_t>(file, catalogue.stars.size());
    AppendNumber<float>(file, catalogue.epoch);
    for (const CatalogueStar& star : catalogue.stars) {
        AppendNumber<uint16_t>(file, std::lrint(star.place.ra / RaStep));  // Wraps at a turn.
        AppendNumber<int16_t>(file, std::lrint(star.place.dec / DecStep));
        AppendNumber<int16_t>(file, std::lrint(star.magnitude * StepsPerMagnitude));
        AppendNumber<int16_t>(file, std::lrint(star.bv * StepsPerMagnitude));
    }
    return file;
}

}  // namespace Korvane
