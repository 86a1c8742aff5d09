/*
 * Keeps the one list of discovery points, looked up by id. The first call to Points, Find or
 * Register builds it from the built-in points and then the catalogue's entries, which PointOf
 * converts. Both these entries and later registrations go through Put, so an id occurs once and
 * the latest point for it wins. Positions are stored as latitude and longitude, while the
 * catalogue uses map units; At and MoveTo convert between the two.
 */
#include "quests/discovery_points.h"

#include "core/log.h"
#include "model/geo_math.h"
#include "model/sea_regions.h"
#include "quests/discoveries_catalog.h"

#include <algorithm>

namespace Korvane::Discovery {
namespace {

// Fields left out keep the defaults of Point: the Rock of Gibraltar is thus geography of rank 0
// seen from the sea, and the dolphins have a radius of 50.
std::vector<Point> BuiltInPoints() {
    return {
        {.id = "hagia_sophia",
         .name = "Hagia Sophia",
         .text = "The great dome seems to hang from heaven on a ring of windows. Four minarets now "
                 "stand around the old church.",
         .hint = "The great church of Constantinople, a mosque since 1453. Every guild novice is "
                 "sent to see it first.",
         .port = "constantinopla",
         .region = Region::EastMed,
         .cat = int(DiscCat::Architecture),
         .rank = int(DiscRank::B),
         .mode = Mode::InPort,
         .lat = 41.01f,
         .lon = 28.98f,
         .radius = 30},
        {.id = "colosseum",
         .name = "The Colosseum",
         .text =
             "The arena of the emperors, half quarried away for the palaces of the popes. Grass "
             "grows where the crowds once roared.",
         .hint =
             "Rome is no port for ships like yours. Land at the mouth of the Tiber and walk the "
             "old road to the city.",
         .region = Region::CentralMed,
         .cat = int(DiscCat::Architecture),
         .rank = int(DiscRank::S),
         .mode = Mode::OnFoot,
         .lat = 41.73f,
         .lon = 12.28f,
         .radius = 45},
        {.id = "rock_gibraltar",
         .name = "The Rock of Gibraltar",
         .text = "A wall of grey limestone rises out of the strait: the northern Pillar of "
                 "Hercules, the end of the old world.",
         .hint = "One of the Pillars of Hercules, seen from far out in the strait.",
         .region = Region::Iberia,
         .lat = 36.1f,
         .lon = -5.35f,
         .radius = 60},
        {.id = "messina_dolphins",
         .name = "Dolphins of the Strait of Messina",
         .text = "A school of dolphins plays in the bow wave, leaping between the whirlpools of "
                 "Scylla and Charybdis.",
         .hint = "Sailors say the dolphins race every ship between Scylla and Charybdis.",
         .region = Region::CentralMed,
         .cat = int(DiscCat::Animals),
         .lat = 38.2f,
         .lon = 15.62f},
        {.id = "san_marco_treasury",
         .name = "The Treasury of San Marco",
         .text = "Chalices of sardonyx, Byzantine enamels and the relics brought from "
                 "Constantinople in 1204.",
         .hint = "Only through a quest: the procurators show the treasure to the guild's envoys "
                 "alone.",
         .port = "venezia",
         .region = Region::CentralMed,
         .cat = int(DiscCat::Art),
         .rank = int(DiscRank::A),
         .mode = Mode::InPort,
         .lat = 45.43f,
         .lon = 12.34f,
         .radius = 30}};
}

// The sea test comes first, so a quest whose spot is Sea is also seen from the ship. What remains
// are quests: Port is visited in port, Coast and Inland on foot.
Mode ModeOf(const DiscoveryDef& entry) {
    if (entry.IsSea() || entry.spot == DiscSpot::Sea) return Mode::FromSea;
    return entry.spot == DiscSpot::Port ? Mode::InPort : Mode::OnFoot;
}

// The hint stays empty, and ExploreJob then writes a line of its own.
Point PointOf(const DiscoveryDef& entry) {
    Point point{.id = entry.id,
                .name = entry.nameEn,
                .text = entry.cardEn.empty() ? entry.cardRu : entry.cardEn,
                .port = entry.port,
                .region = entry.region,
                .cat = int(entry.cat),
                .rank = int(entry.rank),
                .mode = ModeOf(entry)};
    // Quests may have no radius; the default of 50 then stays, as a radius of 0 would leave
    // nothing to come within.
    if (entry.radius > 0) point.radius = entry.radius;
    point.MoveTo({entry.x, entry.y});
    return point;
}

// Replacing in place keeps the order of the list. Adding may move the whole vector, which ends the
// life of pointers that Find gave out.
void Put(std::vector<Point>& points, Point point) {
    if (point.id.empty()) return;
    const auto same = std::ranges::find(points, point.id, &Point::id);
    if (same == points.end()) {
        points.push_back(std::move(point));
    } else {
        *same = std::move(point);
    }
}

// The explorers' guild offers only points: the five alone would give a novice three offers in all,
// and no rank above him.
std::vector<Point>& Registry() {
    // Built once, on first use. Nothing called in here may come back to Registry, since entering a
    // static's initialiser again is undefined.
    static std::vector<Point> registry = [] {
        std::vector<Point> points = BuiltInPoints();
        for (const DiscoveryDef& entry : DiscoveriesCatalog::All()) {
            Put(points, PointOf(entry));
        }
        // Must follow All(), which triggers the load; Errors() loads nothing and would be empty
        // before it.
        for (const std::string& error : DiscoveriesCatalog::Errors()) {
            Log::Warn("[Discoveries] {0}", error);
        }
        return points;
    }();
    return registry;
}

}  // namespace

Vec2 Point::At() const {
    return {GeoMath::XOfLon(lon), GeoMath::YOfLat(lat)};
}

// The inverse of At(): x gives only the longitude and y only the latitude.
void Point::MoveTo(Vec2 position) {
    lon = GeoMath::LonOfX(position.x);
    lat = GeoMath::LatOfY(position.y);
}

const std::vector<Point>& Points() {
    return Registry();
}

void Register(Point point) {
    Put(Registry(), std::move(point));
}

// A linear search. The pointer leads into the registry itself, so copy the point if it must
// outlast a Register.
const Point* Find(std::string_view id) {
    const auto found = std::ranges::find(Points(), id, &Point::id);
    return found == Points().end() ? nullptr : &*found;
}

}  // namespace Korvane::Discovery
