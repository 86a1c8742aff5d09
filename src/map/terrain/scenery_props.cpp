/*
 * Scatters mountains, hills, dunes and trees round a centre and collects their shapes in blocks of
 * the map. Placer::Run walks the mountain grid and then, if the settings ask for it, the tree
 * grid; Walk shifts each node, drops spots outside the map or the radius, and passes the rest to a
 * method that tests the land and adds the shape. All chances come from one generator, so the order
 * and number of draws are part of the result. With Geo::WorldGrid it is seeded anew at each node;
 * without it, one draw more shifts everything after it.
 */
#include "map/terrain/scenery_props.h"

#include "core/noise.h"
#include "map/geo/geo_grids.h"
#include "map/geo/relief_height.h"
#include "map/terrain/biome.h"
#include "map/terrain/cell_random.h"
#include "model/geo_math.h"
#include "navigation/chart.h"

#include <algorithm>

namespace Korvane {
namespace {

// A jittered grid of candidate spots, `half` cells each way from the middle one.
struct Scatter {
    float cell;
    int half;
    std::uint32_t salt;
    float radius;
};

constexpr float MountR = 1700;
constexpr float ForestR = 450;
// The cells must about cover the radius: 121 * 14 = 1694 for 1700, and 50 * 9 = 450 below. Raise
// `half` along with the radius.
constexpr Scatter Mountains{14, 121, 1, MountR};
constexpr Scatter Trees{9, 50, 2, ForestR};
constexpr std::uint32_t UnseededStart = 7;

constexpr int MostMountains = 9000;
constexpr int MostDunes = 5000;
constexpr int MostTrees = 7001;

// By how far the peaks rise above the valleys.
constexpr float HillMin = 4;
constexpr float MountMin = 9;
constexpr float DuneMax = 3;
constexpr float TreeRough = 6;

constexpr float HillR = 700;  // hills farther off would not show
constexpr float DuneDry = 0.85f;
constexpr float DuneChance = 0.12f;
constexpr float DuneTop = 0.32f;  // of its foot's radius
constexpr float TreeDry = 0.6f;
constexpr float PalmCold = 0.1f;
constexpr float MountainPortGap = 30;
constexpr float TreePortGap = 26;
constexpr float InlandMargin = 0.05f;  // of the coast field
constexpr float FootMargin = 0.012f;
constexpr int Sides = 6;

constexpr Color Rock{0.44f, 0.4f, 0.34f};
constexpr Color PaleRock{0.58f, 0.55f, 0.52f};
constexpr Color Grass{0.36f, 0.46f, 0.28f};
constexpr Color Snow{0.96f, 0.97f, 1};
constexpr Color Sand{0.88f, 0.74f, 0.46f};

// Cold is tested before drought, so ground that is both gets the cold colour.
Color TurfOf(const Geo::Climate& climate) {
    if (climate.cold > 0.8f) return {0.5f, 0.5f, 0.42f};
    if (climate.dry > 0.75f) return {0.74f, 0.62f, 0.42f};
    return climate.dry > 0.4f ? Color(0.56f, 0.52f, 0.33f) : Grass;
}

// Asks at four points on the rim, wrapping x because a foot may cross the date line even when the
// middle does not.
bool LandAround(Vec2 point, float radius, float margin) {
    return std::ranges::all_of(std::array{Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)},
                               [&](Vec2 side) {
                                   const Vec2 foot = point + side * radius;
                                   return Biome::Land({WorldMap::WrapX(foot.x), foot.y}, margin);
                               });
}

// Props stand at `spot`, which may lie beyond the date line; the land is asked at `at`, the same
// point within the map.
struct Spot {
    Vec2 spot;
    Vec2 at;
};

class Placer {
public:
    // The chart and the generator are held by reference: they must outlive the placer, and its
    // draws advance the caller's generator.
    Placer(Vec2 centre, const Chart& chart, CellRandom& random)
        : centre_(centre), chart_(chart), random_(random) {}

    SceneryProps Run() {
        Walk(Mountains, [this](const Spot& where) {
            if (!OnLandCell(where.at) || !Biome::Land(where.at, InlandMargin)) return;
            // The two ways differ in their source: heights and climate, or the painted biomes.
            Geo::On ? PlaceByRelief(where) : PlaceByBiome(where);
        });
        if (Geo::OldConifers && !Geo::ForestsOn()) {
            Walk(Trees, [this](const Spot& where) { PlaceTree(where); });
        }
        // Moves the props out, so a placer is good for one run.
        return std::move(props_);
    }

private:
    template <class Place>
    void Walk(const Scatter& scatter, Place place) {
        // Snapping puts the origin up to a cell short of the centre, and the extra cell makes up
        // for it. With a centre at 20 and cells of 14, the origin is 14, 6 units short.
        const int half = scatter.half + (Geo::WorldGrid ? 1 : 0);
        const Vec2 origin =
            Geo::WorldGrid ? glm::floor(centre_ / scatter.cell) * scatter.cell : centre_;
        for (int row = -half; row <= half; ++row) {
            for (int column = -half; column <= half; ++column) {
                const Vec2 node = origin + Vec2(column, row) * scatter.cell;
                // Seeded before the first draw, so that a node's props do not depend on which
                // nodes came before it.
                if (Geo::WorldGrid) SeedFor(node, scatter);
                // Drawn in a statement of its own, because the order in which arguments are
                // evaluated is not fixed, and east and north could change places.
                const float east = Draw();
                const Vec2 spot = node + (Vec2(east, Draw()) - 0.5f) * scatter.cell;
                if (spot.y >= GeoMath::WorldHeight || spot.y < 0) continue;
                if (Distance(spot, centre_) > scatter.radius) continue;
                place(Spot{spot, {WorldMap::WrapX(spot.x), spot.y}});
            }
        }
    }

    void SeedFor(Vec2 node, const Scatter& scatter) {
        // The seed comes from the node's place on the map, not from its row and column about the
        // fleet, so it holds as the origin moves. The salt keeps mountains and trees apart where
        // their numbers agree.
        random_ = CellRandom(CellHash(RoundToInt(WorldMap::WrapX(node.x) / scatter.cell),
                                      RoundToInt(node.y / scatter.cell), scatter.salt));
    }

    float Draw() { return random_.NextFloat(); }
    Color Jitter(Color color, float amount) { return MB::Jit(color, random_, amount); }

    MB& BlockAt(Vec2 spot) {
        // Taken from the unwrapped spot, so props beyond the date line go into blocks there and
        // not to the far side of the map.
        const Vec2i block(glm::floor(spot / SceneryProps::BlockSide));
        return props_.blocks[{block.x, block.y}];
    }

    bool OnLandCell(Vec2 spot) const {
        return chart_.grid.ClassAt(spot.x, spot.y) == CellClass::Land;
    }

    bool NearPort(Vec2 spot, float radius) const {
        return std::ranges::any_of(chart_.ports.All(), [&](const PortData& port) {
            return Distance(port.Town(), spot) < radius;
        });
    }

    void PlaceByRelief(const Spot& where) {
        const float ramp = Geo::CoastK(where.at);
        if (ramp <= 0.02f) return;
        const Geo::Relief relief = Geo::CoarseRelief(where.at);
        // With a ramp of 0.5 and 20 units between base and peak, the rise lies from 8 up to 12: a
        // hill or a mountain, as the draw decides.
        const float rise = ramp * (relief.peak - relief.base) * (0.8f + 0.4f * Draw());
        if (Geo::SolidOn() && rise >= HillMin) return;
        // Once the mountains are used up, such a rise places nothing, as it is also too high for a
        // dune.
        if (rise >= HillMin && props_.mountains < MostMountains) {
            PlaceSummit(where, rise);
        } else if (Geo::ClimateAt(where.at).dry > DuneDry && rise < DuneMax &&
                   Draw() < DuneChance) {
            PlaceDune(where);
        }
    }

    void PlaceSummit(const Spot& where, float rise) {
        const Vec2 spot = where.spot;
        const bool hill = rise < MountMin;
        // Higher ground is kept more often: a rise of 4 passes with a chance of 0.57, one of 10
        // with 0.75, and from about 18.4 on all pass.
        if (Draw() > 0.45f + 0.03f * rise || (hill && Distance(spot, centre_) > HillR)) return;
        // A rise of 4 gives 8, a rise of 10 gives 11, and from 24 on it stays at 18.
        const float radius = Clamp(0.5f * rise + 6, 7, 18);
        if (!LandAround(where.at, radius, FootMargin) || NearPort(spot, radius + MountainPortGap)) {
            return;
        }

        const float ground = Geo::Ground(where.at);
        // The ground is measured only in the middle, so the foot is sunk to leave no gap on a
        // slope: 2.65 deep for a radius of 11, but never below the sea.
        const MB::Tier foot{radius, Max(ground - 0.15f * radius - 1, 0)};
        const float rotation = Draw();
        const Geo::Climate climate = Geo::ClimateAt(where.at);
        const float snowLine = Geo::SnowLine(climate.cold);
        // Ground well above the snow line turns the whole mountain white. With ground at 10, a
        // rise of 12 and the line at 15, only the cap is white.
        const bool snowbound = ground > snowLine + 2;
        const Color turf = snowbound ? Snow : TurfOf(climate);
        if (hill) {
            AddHill(spot, foot, ground, rise, rotation, turf);
        } else {
            const Color flank = snowbound ? Snow : Jitter(Rock, 0.2f);
            const Color cap = ground + rise > snowLine ? Snow : Jitter(PaleRock, 0.15f);
            AddMountain(spot, foot, ground, rise, rotation, {turf, flank, cap});
        }
    }

    void PlaceByBiome(const Spot& where) {
        const float mountain = Biome::Mountain(where.at);
        const float desert = Biome::Desert(where.at);
        // At a mountain value of 0.5 the chance is 0.625, and the rise below then falls between
        // 17.4 and 23.9.
        if (mountain > 0.28f && Draw() < 0.55f * mountain + 0.35f &&
            props_.mountains < MostMountains) {
            const float rise = 26 * mountain * (0.8f + 0.5f * Draw()) + 7;
            const float rotation = Draw();
            const Color flank = Jitter(Rock, 0.2f);
            const Color cap = mountain > 0.55f ? Snow : Jitter(PaleRock, 0.15f);
            // This way has no relief, so both foot and ground are at sea level.
            AddMountain(where.spot, {9 * mountain + 7, 0}, 0, rise, rotation, {Grass, flank, cap});
        } else if (desert > 0.45f && mountain < 0.2f && Draw() < desert * DuneChance) {
            PlaceDune(where);
        }
    }

    void AddHill(Vec2 spot, MB::Tier foot, float ground, float rise, float rotation, Color turf) {
        // With ground at 5, a foot radius of 10 and a rise of 8, the shoulder is 5 wide at height
        // 11 and the top is at 13.
        const MB::Tier shoulder{0.5f * foot.radius, ground + 0.75f * rise};
        MB& block = BlockAt(spot);
        block.Frustum(spot, Sides, foot, shoulder, rotation, Jitter(turf, 0.12f));
        block.Frustum(spot, Sides, shoulder, {0, ground + rise}, rotation, Jitter(turf, 0.2f));
        // Hills share the mountains' budget and their count.
        ++props_.mountains;
    }

    // The colours are from the foot up.
    void AddMountain(Vec2 spot, MB::Tier foot, float ground, float rise, float rotation,
                     const std::array<Color, 3>& colors) {
        // One tier more than there are colours. Each stretch starts at the tier where the last one
        // ended, so the flanks close, and the radius of 0 makes the peak.
        const std::array<MB::Tier, 4> tiers{{foot,
                                             {0.82f * foot.radius, ground + 0.18f * rise},
                                             {0.4f * foot.radius, ground + 0.66f * rise},
                                             {0, ground + rise}}};
        for (std::size_t i = 0; i < colors.size(); ++i)
            BlockAt(spot).Frustum(spot, Sides, tiers[i], tiers[i + 1], rotation, colors[i]);
        ++props_.mountains;
    }

    void PlaceDune(const Spot& where) {
        // Stops before any draw is spent.
        if (props_.dunes >= MostDunes) return;
        // The radius runs from 8 to 15, and the rise below from 1.6 to 3.8.
        const float radius = 8 + 7 * Draw();
        const float rise = 1.6f + 2.2f * Draw();
        if (Geo::On && !LandAround(where.at, radius, FootMargin)) return;
        const float ground = Geo::Ground(where.at);
        const float rotation = Draw();
        BlockAt(where.spot)
            .Frustum(where.spot, Sides, {radius, Max(ground - 1, 0)},
                     {DuneTop * radius, ground + rise}, rotation, Jitter(Sand, 0.12f));
        ++props_.dunes;
    }

    bool TreeCanGrow(Vec2 spot) const {
        // Asks more than the coarse land cells can tell: the cells 6 units to either side must be
        // land too, and the coast field must clear its margin at the spot and at four points round
        // it.
        const bool firm = OnLandCell(spot) && OnLandCell(spot + Vec2(6, 0)) &&
                          OnLandCell(spot - Vec2(6, 0)) && Biome::Land(spot, 0.09f) &&
                          LandAround(spot, 5, 0.07f);
        if (!firm) return false;
        // Without the relief, the painted biomes stand in for height and climate.
        if (!Geo::On) return Biome::Desert(spot) <= 0.25f && Biome::Mountain(spot) <= 0.3f;
        const Geo::Relief relief = Geo::CoarseRelief(spot);
        const Geo::Climate climate = Geo::ClimateAt(spot);
        return relief.peak - relief.base <= TreeRough && climate.dry <= TreeDry &&
               climate.cold <= Geo::TreeCold && relief.base <= Geo::TreeLine(climate.cold);
    }

    void PlaceTree(const Spot& where) {
        const Vec2 spot = where.spot;
        const Vec2 wrapped = where.at;
        if (!TreeCanGrow(wrapped)) return;
        // The noise is stretched so that one of its cells spans about 286 units, which gathers
        // trees into broad woods.
        const bool wooded = PerlinNoise(wrapped.x * 0.0035f + 11, wrapped.y * 0.0035f + 5) >= 0.46f;
        // The draw comes only after the woods test, so bare land uses none, and the search through
        // all the ports comes last.
        if (!wooded || Draw() > 0.55f || props_.trees >= MostTrees || NearPort(spot, TreePortGap)) {
            return;
        }
        const float ground = Geo::On ? Geo::Ground(wrapped) : 0;
        MB& block = BlockAt(spot);
        // Warm places get a palm of two shapes, a trunk sunk by 0.3 and a flat crown from 2.3 to
        // 2.9 above the ground.
        if (Geo::On && Geo::ClimateAt(wrapped).cold < PalmCold) {
            block.Frustum(spot, 4, {0.22f, ground - 0.3f}, {0.15f, ground + 2.3f}, 0.3f,
                          {0.4f, 0.3f, 0.2f});
            block.Frustum(spot, Sides, {1.5f, ground + 2.3f}, {0.2f, ground + 2.9f}, 0,
                          Jitter({0.25f, 0.5f, 0.2f}, 0.2f));
        } else {
            // The towns' own tree stands on the ground itself.
            const float foot = Geo::On ? ground - 0.3f : 0;
            block.Frustum(spot, 4, {0.2f, foot}, {0.2f, ground + 0.7f}, 0, {0.35f, 0.25f, 0.15f});
            // Between 3 and 4 above the ground, drawn before the call so that it always precedes
            // the draws for the colour.
            const float top = ground + 3 + Draw();
            block.Frustum(spot, Sides, {1.1f, ground + 0.6f}, {0, top}, 0,
                          Jitter({0.2f, 0.42f, 0.2f}, 0.25f));
        }
        ++props_.trees;
    }

    Vec2 centre_;
    const Chart& chart_;
    CellRandom& random_;
    SceneryProps props_;
};

}  // namespace

SceneryProps PlaceProps(Vec2 centre, const Chart& chart, CellRandom& random) {
    return Placer(centre, chart, random).Run();
}

SceneryProps PlaceProps(Vec2 centre, const Chart& chart) {
    // Starting from a fixed number, the same centre, chart and settings give the same props at
    // each call, even on a grid that follows the centre.
    CellRandom random(UnseededStart);
    return PlaceProps(centre, chart, random);
}

}  // namespace Korvane
