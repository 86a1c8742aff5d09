// The parts description and the hit geometry. Both hold the same guns in the same order, since a
// battle recording names a barrel by its index.
#include "bake/ships/files.h"
#include "core/format.h"
#include "core/json.h"

#include <algorithm>

namespace Korvane::Shipwright {
namespace {

constexpr int HitDetail = 3;
// The profile includes both ends, so 12 steps write 13 points.
constexpr int DeckProfileSteps = 12;
// The share of a sail that still shows when it is put away.
constexpr float Furled = 0.06f;

// Rounds to three decimals but stays in metres: 1.23456 becomes 1.235. Adding 0.0 turns a negative
// zero into a plain one, so mirrored points on the centre line are not written as -0.0. Shares and
// angles pass through here as well.
double Millimetres(float metres) {
    return std::round(metres * 1000.0) / 1000 + 0.0;
}

Json Point(Vec3 point) {
    return {Millimetres(point.x), Millimetres(point.y), Millimetres(point.z)};
}

// Unlike the other points, a sail's foot is given with x to port and z down, as the game reads it.
Json FootPoint(Vec3 point) {
    return Point({-point.x, point.y, -point.z});
}

// Topsails are the working canvas, set first and furled last; courses and topgallants follow.
Json SailEntry(const Sail& sail, bool onlySquareTier) {
    // One row for each tier and one column for each of four sail settings, from furled to full. In
    // the second column only the topsails, tier 1, are open, at 0.8. There are three rows, so
    // tiers must stay within 0 to 2; the limit of three sails to a mast in design.cpp matches
    // this.
    constexpr float setByTier[3][4] = {
        {Furled, Furled, 0.75f, 1}, {Furled, 0.8f, 1, 1}, {Furled, Furled, Furled, 1}};
    // Used by sails that are not square, and by square ones on a ship with no upper tier, where
    // there is no topsail to do the work at the lower settings.
    constexpr float reefed[4] = {Furled, 0.5f, 0.78f, 1};
    const bool square = sail.kind == SailKind::Square;
    Json set;
    for (const float share : square && !onlySquareTier ? setByTier[sail.tier] : reefed) {
        set.push_back(Millimetres(share));
    }
    Json entry = {{"name", sail.name},
                  {"kind", static_cast<int>(sail.kind)},
                  {"amp", Millimetres(sail.billow)},
                  {"mx", Millimetres(sail.pivot.x)},
                  {"my", Millimetres(sail.pivot.y)},
                  {"rise", sail.tier == 0 ? 2.5 : 1.8},
                  {"delay_set", sail.tier == 1 ? 0 : 0.6},
                  {"delay_furl", sail.tier == 1 ? 0.8 : 0},
                  {"trim", square ? 1 : 0.7},
                  {"fill", 1},
                  {"set", set}};
    // Only a sail with a laced foot has these two keys.
    if (sail.lacedFoot) {
        entry["foot_a"] = FootPoint((*sail.lacedFoot)[0]);
        entry["foot_b"] = FootPoint((*sail.lacedFoot)[1]);
    }
    return entry;
}

// Calls `visit` with the side, id and position of each broadside gun.
template <class Visit>
void ForEachBroadsideGun(const Ship& ship, Visit visit) {
    // The starboard guns all come first, then the port ones in the same order: with 10 a side,
    // gunport_port_03 has index 13. `visit` gets the starboard record for both sides and only the
    // position passed beside it is mirrored, so a port gun's position must not be read from `gun`.
    for (const std::string_view side : {"starboard", "port"}) {
        for (const GunPlace& gun : ship.starboardGuns) {
            visit(gun, side, Format("gunport_{0}_{1}", side, gun.id),
                  side == "port" ? ToPort(gun.position) : gun.position);
        }
    }
}

Json Chasers(const std::vector<GunPlace>& guns) {
    // Starting from an array makes a ship without chasers write an empty list and not null.
    Json entries = Json::array();
    for (const GunPlace& gun : guns) {
        entries.push_back({{"id", gun.id},
                           {"kind", gun.mount},
                           {"pos", Point(gun.position)},
                           {"yaw_deg", gun.yaw}});
    }
    return entries;
}

// Used for both files, which is what keeps their guns in step. "gunports" comes into being with
// the first gun, so a ship without broadside guns lacks the key, while "endguns" is always there.
void AddGuns(Json& description, const Ship& ship) {
    ForEachBroadsideGun(ship, [&](const GunPlace& gun, auto side, const auto& id, Vec3 position) {
        description["gunports"].push_back({{"id", id},
                                           {"side", side},
                                           {"mount", gun.mount},
                                           {"row", gun.row},
                                           {"pos", Point(position)},
                                           {"width", Millimetres(GunPortSize.x)},
                                           {"height", Millimetres(GunPortSize.y)},
                                           {"yaw_fwd_deg", Millimetres(gun.yaw)}});
    });
    description["endguns"] = {{"bow", Chasers(ship.bowGuns)}, {"stern", Chasers(ship.sternGuns)}};
}

// Its reader needs "name" first and "yzw" last.
Json DeckEntry(const Ship& ship, const Castle& deck, bool internal) {
    Json entry = {{"name", deck.name}};
    // Written only when true, and placed here so that it falls between the two keys whose places
    // are fixed.
    if (internal) entry["internal"] = true;
    for (int step = 0; step <= DeckProfileSteps; ++step) {
        const float station = Lerp(deck.from, deck.to, static_cast<float>(step) / DeckProfileSteps);
        const Vec3 edge = ship.lines.Skin(station, deck.level);
        // The order is turned to match the key: distance along the hull, then height, then half
        // breadth. Only the starboard edge is written.
        entry["yzw"].push_back(Point({edge.y, edge.z, edge.x}));
    }
    return entry;
}

// The gun decks inside the hull, then the main deck, then the castles.
std::vector<Castle> Decks(const Design& design) {
    // A battery's level is that of its ports, so its deck lies this far below: ports at -0.9 stand
    // over a deck at -1.5.
    constexpr float portAboveDeck = 0.6f;
    std::vector<Castle> decks;
    for (const Battery& battery : design.batteries) {
        // Guns at or above the main deck's level stand on a deck that is listed anyway.
        if (battery.level >= 0) continue;
        // The name takes the size of the list before this deck joins it, so gun decks count from 0
        // without gaps, even when batteries have been skipped. Castle serves here as a plain
        // record of a stretch of deck.
        decks.push_back(
            {Format("gun_deck_{0}", decks.size()), 0.04f, 0.94f, battery.level - portAboveDeck});
    }
    decks.push_back({"deck", 0, 1, 0});
    decks.insert(decks.end(), design.castles.begin(), design.castles.end());
    return decks;
}

// Flattens the hull's parts into one mesh: three numbers for each vertex in "verts", three indices
// for each triangle in "tris", and one entry for each triangle in "tri_group", which points into
// "groups".
Json HullMesh(const Design& design) {
    Json mesh;
    int firstVertex = 0;
    for (const Part& part : HullShell(design, HitDetail)) {
        // Taken before the name is added, so it is this part's own index. On the first pass the
        // value is still null, whose size is 0.
        const size_t group = mesh["groups"].size();
        mesh["groups"].push_back(part.name);
        for (const Vertex& vertex : part.surface.vertices) {
            for (const Json& coordinate : Point(vertex.position))
                mesh["verts"].push_back(coordinate);
        }
        for (size_t i = 0; i < part.surface.indices.size(); ++i) {
            // Each part numbers its vertices from 0. After a first part of 100 vertices, index 5
            // of the second becomes 105.
            mesh["tris"].push_back(firstVertex + part.surface.indices[i]);
            if (i % 3 == 0) mesh["tri_group"].push_back(group);
        }
        // Must follow the index loop, which needs the count of the parts before this one.
        firstVertex += Count(part.surface.vertices);
    }
    mesh["deck_z"] = Millimetres(design.freeboard);
    return mesh;
}

Json HitBoxEntry(const HitShape& shape) {
    // A radius makes the shape a capsule with a and b as the ends of its axis. Without one they
    // are opposite corners of a box, in either order, since the half size takes the absolute
    // difference.
    if (shape.radius > 0) {
        return {{"name", shape.name},   {"part", shape.name},
                {"shape", "capsule"},   {"p0", Point(shape.a)},
                {"p1", Point(shape.b)}, {"radius", Millimetres(shape.radius)}};
    }
    return {{"name", shape.name},
            {"part", shape.name},
            {"shape", "box"},
            {"center", Point((shape.a + shape.b) / 2.0f)},
            {"half", Point(glm::abs(shape.b - shape.a) / 2.0f)}};
}

// The box over a stretch of deck, as wide as the deck's middle less `inset` of that.
Json Zone(const Ship& ship, const Castle& deck, float height, float inset) {
    // Width and height come from the middle station alone, so the box ignores the sheer and the
    // narrowing towards the ends. A half breadth of 3 m with an inset of 0.1 gives 2.7 m to each
    // side.
    const Vec3 middle = ship.lines.Skin(Lerp(deck.from, deck.to, 0.5f), deck.level);
    const float half = middle.x * (1 - inset);
    return {{"name", deck.name},
            {"min", Point({-half, ship.lines.Middle(deck.from, deck.level).y, middle.z})},
            {"max", Point({half, ship.lines.Middle(deck.to, deck.level).y, middle.z + height})}};
}

Json CrewZones(const Ship& ship) {
    constexpr float manHeight = 1.8f;
    Json zones;
    for (const Castle& deck : Decks(ship.design)) {
        // Comparing with 0 exactly is sound because Decks writes the main deck's level as a
        // literal 0.
        const bool rowers = ship.design.oars > 0 && deck.level == 0;
        Json zone = Zone(ship, deck, manHeight, 0.1f);
        // Benches are the most crowded at 1.2; gun decks and an ordinary main deck get 0.4, and
        // raised decks 0.2.
        zone["density_per_m2"] = rowers ? 1.2 : deck.level <= 0 ? 0.4 : 0.2;
        zones.push_back(std::move(zone));
    }
    return zones;
}

Json CriticalZones(const Ship& ship) {
    const Design& design = ship.design;
    // Levels count down from the main deck, so -freeboard is the waterline amidships. With a
    // freeboard of 2.5 and a draught of 3 the hold is at -4.3, and the magazine's box, 2.3 m high,
    // ends at -2, half a metre above the water.
    const float hold = -design.freeboard - 0.6f * design.draught;
    Json zones = {Zone(ship, {"magazine", 0.62f, 0.72f, hold}, 0.6f * design.draught + 0.5f, 0.4f),
                  Zone(ship, {"steering", 0, 0.07f, -1}, 1.6f, 0.5f)};
    for (Json& zone : zones)
        zone["kind"] = Json(zone["name"]);
    return zones;
}

}  // namespace

std::string PartsJson(const Ship& ship) {
    // One upper sail anywhere is enough to put every square sail of the ship on the table by tier.
    const bool hasTopsails =
        std::ranges::any_of(ship.sails, [](const Sail& sail) { return sail.tier > 0; });
    Json description;
    for (const Sail& sail : ship.sails)
        description["sails"].push_back(SailEntry(sail, !hasTopsails));
    AddGuns(description, ship);
    for (const Castle& deck : Decks(ship.design))
        description["decks"].push_back(DeckEntry(ship, deck, deck.level < 0));
    return JsonText(description);
}

std::string HitGeometryJson(const Ship& ship) {
    Json boxes;
    for (const HitShape& shape : ship.hitShapes)
        boxes.push_back(HitBoxEntry(shape));
    ForEachBroadsideGun(ship, [&](const GunPlace& gun, auto, const auto& id, Vec3 position) {
        // A box 0.2 m thick across the ship's side and as large as the port.
        const Vec3 half(0.1f, GunPortSize / 2.0f);
        // Only guns behind ports add a box, so an index into "hitboxes" is not a gun's index.
        if (gun.mount == "port")
            boxes.push_back(HitBoxEntry({id, position - half, position + half}));
    });
    Json description = {{"hullmesh", HullMesh(ship.design)},
                        {"hitboxes", boxes},
                        {"crew_zones", CrewZones(ship)},
                        {"critical_zones", CriticalZones(ship)}};
    AddGuns(description, ship);
    return JsonText(description);
}

}  // namespace Korvane::Shipwright
