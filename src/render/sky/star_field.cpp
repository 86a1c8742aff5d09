/*
 * Builds one mesh of star quads, from the catalogue when it yields any stars and otherwise from a
 * seeded random sky. Both paths go through AddStar, which gives a star four vertices at one
 * direction and leaves their spreading to whoever draws them. The catalogue and the galactic axes
 * stay in function statics after their first use. The two rotations turn the mesh's directions
 * into the scene's axes or the galaxy's.
 */
#include "render/sky/star_field.h"

#include "core/format.h"
#include "core/parse.h"
#include "core/random.h"
#include "engine/assets/resources.h"
#include "geo/star_file.h"
#include "render/sky/viewpoint.h"

#include <algorithm>

namespace Korvane::SkyBodies {
namespace {

constexpr SkyPlace GalacticCentre{4.649644219242568, -0.5050314394168076};
constexpr SkyPlace GalacticPole{3.366032919684153, 0.4734772828041517};

Vec3 DirectionOf(SkyPlace place) {
    const double level = std::cos(place.dec);
    return {std::cos(place.ra) * level, std::sin(place.ra) * level, std::sin(place.dec)};
}

std::vector<CatalogueStar> LoadReal() {
    const auto bytes = Resources::Read("Data/stars_1650", Resources::Need::Optional);
    if (!bytes) {
        RealStarState = "no file";
        return {};
    }
    try {
        StarFile file = ReadStarFile(*bytes);
        RealStarN = Count(file.stars);
        RealStarState = Format("loaded {0} (epoch {1:0.0})", RealStarN, file.epoch);
        // The count must be taken before this move empties the list. A plain return would copy,
        // since the list is a member of a local.
        return std::move(file.stars);
    } catch (const ParseError& error) {
        RealStarState = error.what();
        return {};
    }
}

void AddStar(MeshData& mesh, SkyPlace place, float magnitude, Color color, float twinkle) {
    for (const Vec2& corner : QuadCorners) {
        mesh.positions.push_back(DirectionOf(place));
        mesh.uv0.emplace_back(corner, 0, 0);
        mesh.uv1.emplace_back(magnitude, twinkle * TwoPi, 0, 0);
        mesh.colors.push_back(color);
    }
    CloseQuad(mesh);
}

MeshData BuildReal(std::span<const CatalogueStar> stars) {
    MeshData mesh;
    // A fixed seed and one draw for each star keep its twinkle the same whenever the mesh is
    // rebuilt.
    Random random(16500101);
    for (const CatalogueStar& star : stars) {
        AddStar(mesh, star.place, star.magnitude, StarColor(star.bv), random.NextFloat());
    }
    return mesh;
}

Color MadeUpColor(float draw) {
    if (draw < 0.25f) return {0.78f, 0.86f, 1};
    if (draw < 0.75f) return Colors::White;
    return draw < 0.92f ? Color(1, 0.93f, 0.8f) : Color(1, 0.8f, 0.62f);
}

// As in the real sky, 5000 stars reach magnitude 6, and each magnitude has four times the last.
MeshData BuildMadeUp(int count) {
    MeshData mesh;
    Random random(20261116);
    for (int i = 0; i < count; ++i) {
        SkyPlace place;
        place.ra = TwoPi * random.NextDouble();
        // An even draw of the sine spreads the stars evenly over the sphere; an even draw of the
        // angle would crowd them at the poles.
        place.dec = std::asin(2 * random.NextDouble() - 1);
        // This is the star's rank by brightness. With 1400 stars a draw of 1 gives magnitude 6 +
        // log10(0.28) / 0.6, about 5.1, and a draw of 0.1 gives about 3.4. The least draw keeps
        // the logarithm from a zero.
        const float brighter = Max(random.NextFloat(), 1e-6f) * static_cast<float>(count);
        const float magnitude = Max(6 + std::log10(brighter / 5000) / 0.6f, -1.2f);
        const float twinkle = random.NextFloat();
        AddStar(mesh, place, magnitude, MadeUpColor(random.NextFloat()), twinkle);
    }
    return mesh;
}

// 0 to 1, at a temperature in hundreds of kelvin.
Vec3 BlackBody(float heat) {
    // Up to a heat of 11 the logarithm is held at 0, and the negative result is clamped to no blue
    // at the end.
    const float blue = heat >= 66 ? 255 : 138.5177f * std::log(Max(heat - 10, 1)) - 305.0448f;
    const Vec3 levels = heat <= 66 ? Vec3(255, 99.4708f * std::log(heat) - 161.1196f, blue)
                                   : Vec3(329.6987f * std::pow(heat - 60, -0.1332f),
                                          288.1222f * std::pow(heat - 60, -0.0755f), blue);
    return glm::clamp(levels / 255.0f, 0.0f, 1.0f);
}

}  // namespace

MeshData BuildStars(int quality) {
    quality = Clamp(quality, 0, Count(StarCounts) - 1);
    if (RealStars1650) {
        // Read once, on the first call that wants it. A failed read is kept as an empty list, so
        // later calls do not try again.
        static const std::vector<CatalogueStar> catalogue = LoadReal();
        const int count = Min(StarCountsReal[quality], Count(catalogue));
        // The front of the list is taken, so the file's order decides which stars a lower quality
        // keeps.
        if (count > 0) return BuildReal(std::span(catalogue).first(count));
    }
    return BuildMadeUp(StarCounts[quality]);
}

Color StarColor(float colorIndex) {
    // The lower limit keeps both divisors below above zero. Index 0 gives 46 * (1 / 1.7 + 1 /
    // 0.62), about 101, which is 10100 kelvin.
    const float index = Clamp(colorIndex, -0.4f, 2) * 0.92f;
    const Vec3 body = BlackBody(46 * (1 / (index + 1.7f) + 1 / (index + 0.62f)));
    const Vec3 hue =
        Lerp(body / std::max({body.x, body.y, body.z, 0.001f}), Vec3(1), Clamp01(StarDesat));
    return {hue.x, hue.y, hue.z};
}

Mat3 SkyRotation(float siderealAngle, float latitude) {
    const Vec3 meridian(std::cos(siderealAngle), std::sin(siderealAngle), 0);
    const Vec3 pole(0, 0, 1);
    const Vec3 east(-meridian.y, meridian.x, 0);
    const Vec3 north = pole * std::cos(latitude) - meridian * std::sin(latitude);
    const Vec3 up = pole * std::sin(latitude) + meridian * std::cos(latitude);
    // The axes are unit vectors at right angles, so as rows they measure a direction along each.
    // The last one is negated because the scene's z grows downwards.
    return glm::transpose(Mat3(east, north, -up));
}

Mat3 ToGalactic() {
    static const Vec3 centre = DirectionOf(Precess1650(GalacticCentre));
    static const Vec3 pole = DirectionOf(Precess1650(GalacticPole));
    return glm::transpose(Mat3(centre, Cross(pole, centre), pole));
}

}  // namespace Korvane::SkyBodies
