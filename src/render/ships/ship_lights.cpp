/*
 * Turns the boxes of a ship model's named parts into points for lamps, and hangs lamps there by
 * rank and distance. A model is measured at its first request and the answer kept, even when there
 * is none; Lamps then picks from those points and moves them into the world through the ship's
 * object. A far ship gets a single stern lantern, a closer one may show several and her windows,
 * and the binnacle and gangway wait for a near request.
 */
#include "render/ships/ship_lights.h"

#include "engine/scene/scene_object.h"
#include "render/ships/ship_model.h"
#include "render/sky/night_lights.h"

#include <algorithm>
#include <map>

namespace Korvane::ShipLights {
namespace {

using NightLights::Kind;

Numbers NumbersOf(std::string_view model) {
    // The pairs are windows, gangway and binnacle, each with the first rank's number before the
    // higher ranks'. A row without a fourth value keeps a scale of 1.
    static const std::pair<std::vector<std::string_view>, Numbers> Table[] = {
        {{"galleon", "carrack", "galeon_race"}, {{3, 4}, {1, 2}, {1, 1}}},
        {{"galeon_armada", "galeao_pt"}, {{4, 4}, {2, 2}, {1, 1}}},
        {{"caravel", "xebec", "fluyt"}, {{2, 2}, {1, 2}, {1, 1}}},
        {{"fusta", "sloop", "kalite", "sambuk"}, {{1, 1}, {0, 1}, {0, 0}}},
        {{"galley", "mahone", "kadirga", "galleass"}, {{1, 2}, {0, 0}, {0, 0}, 1.4f}},
        {{"reale_fr", "galeazza_venice"}, {{4, 4}, {0, 0}, {0, 0}, 1.4f}},
    };
    for (const auto& [models, numbers] : Table) {
        if (std::ranges::count(models, model) > 0) return numbers;
    }
    return {};
}

std::optional<Bounds> FirstBox(const ShipModel& model, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        if (const auto box = model.BoxOf(part)) return box;
    }
    return std::nullopt;
}

float HalfWidth(const Bounds& box) {
    return Max(std::abs(box.min.x), std::abs(box.max.x));
}

std::optional<Pts> Measure(const ShipModel& model) {
    const auto lanterns = model.BoxOf("stern_lanterns");
    if (!lanterns) return std::nullopt;
    Pts points;
    points.numbers = NumbersOf(model.name);
    // z runs down, so min.z is the top of the lanterns and the point lies 0.2 m below it.
    points.kMid = {0, lanterns->Center().y, lanterns->min.z + 0.2f};
    points.kSide = Max(HalfWidth(*lanterns) - 0.17f, 0.2f);

    if (const auto cabin =
            FirstBox(model, {"stern_gallery", "cabin", "poop_deck", "quarterdeck"})) {
        const float spread = Max(0.6f * cabin->HalfSize().x, 0.3f);
        for (const float across : {0.0f, -0.5f, 0.5f, -1.0f, 1.0f}) {
            points.win.emplace_back(across * spread, cabin->min.y - 0.05f,
                                    Lerp(cabin->min.z, cabin->max.z, 0.55f));
        }
    }
    if (const auto deck = model.BoxOf("deck")) {
        const auto castle = FirstBox(model, {"quarterdeck", "poop_deck"});
        // The binnacle stands half a metre ahead of the castle, or 2 m ahead of the lanterns if
        // there is no castle. It is left out where that falls beyond the deck's fore end.
        const float helm = castle ? castle->max.y + 0.5f : points.kMid.y + 2;
        if (helm < deck->max.y) points.bin = Vec3(0, helm, deck->min.z - 1);
        points.gang = Vec3(Max(HalfWidth(*deck) - 0.4f, 0.3f),
                           deck->Center().y - 0.3f * deck->HalfSize().y, deck->min.z - 1.3f);
    }
    return points;
}

}  // namespace

const Pts* For(const ShipModel& model) {
    // An empty entry records a model that can't be measured, so it isn't tried again. The key is
    // an address, so a model must stay where it is.
    static std::map<const ShipModel*, std::optional<Pts>> cache;
    const auto [entry, isNew] = cache.try_emplace(&model);
    if (isNew) entry->second = Measure(model);
    return entry->second ? &*entry->second : nullptr;
}

void Lamps(std::vector<NightLights::Lamp>& lamps, const Pts& points, const SceneObject& model,
           std::uint32_t seed, const LampRequest& request) {
    // The number shifts the seed, so that one ship's lamps don't share it: lanterns use 0 to 2,
    // windows count from 10, the binnacle has 20 and the gangway 21 and 22.
    const auto hang = [&](Kind kind, Vec3 point, int number, float strength = 1, float size = 1) {
        lamps.push_back(NightLights::Make(kind, model.PointToWorld(point), request.scale,
                                          seed + number, 0, strength, size));
    };
    const Numbers& numbers = points.numbers;
    const int rank = Clamp(request.rank, 1, 3);
    const Vec3 aside(points.kSide, 0, 0);
    const bool onQuarter = rank == 1 && Rank1Side;
    if (request.far) {
        hang(Kind::Stern, onQuarter ? points.kMid + aside : points.kMid, 0, 0.9f + 0.15f * rank,
             numbers.kScale);
        lamps.back().px = NightLights::ShipDotR + NightLights::ShipDotRankPx * (rank - 1);
        return;
    }

    if (rank == 3) hang(Kind::Stern, points.kMid, 0, 1.15f, 1.25f * numbers.kScale);
    if (rank == 1 && !onQuarter) hang(Kind::Stern, points.kMid, 0, 1, numbers.kScale);
    if (rank > 1 || onQuarter) hang(Kind::Stern, points.kMid + aside, 1, 1, numbers.kScale);
    if (rank > 1) hang(Kind::Stern, points.kMid - aside, 2, 1, numbers.kScale);

    const int standing = rank > 1;
    const int windows = Min(Count(points.win), numbers.windows[standing]);
    // An even number leaves out the middle window: two windows light points 1 and 2, three light 0
    // to 2.
    const int first = windows % 2 == 0 ? 1 : 0;
    for (int window = 0; window < windows; ++window)
        hang(Kind::Window, points.win[first + window], 10 + window);

    if (!request.near) return;
    if (points.bin && numbers.binnacle[standing] > 0) hang(Kind::Binnacle, *points.bin, 20);
    // The point was measured to starboard, and the second lamp mirrors it in x.
    for (int side = 0; points.gang && side < numbers.gangway[standing]; ++side)
        hang(Kind::Gangway, *points.gang * Vec3(side == 0 ? 1 : -1, 1, 1), 21 + side);
}

}  // namespace Korvane::ShipLights
