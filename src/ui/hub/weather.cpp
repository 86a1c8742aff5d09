// What the fleet needs to know of wind, sea and storms: the wind and sea where it is, its speed as
// the server reckons it, the server's weather at the fleet, its storm orders and every storm it
// knows of.
#include "core/format.h"
#include "core/maths.h"
#include "model/captain.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "model/storm.h"
#include "model/weather_net.h"
#include "model/wind.h"
#include "navigation/sea.h"
#include "online/mirror.h"
#include "online/remote.h"
#include "online/switches.h"
#include "protocol/action_signature.h"
#include "render/sky/weather_view.h"
#include "ui/game/sea/compass.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

#include <cmath>

namespace Korvane::Hub {
namespace {

constexpr Color RedEdge{1, 0.4f, 0.3f, 0.9f};
// A speed report this many seconds old or older is no longer shown.
constexpr double SpeedLineSeconds = 30;
// The index is the order's number: it is compared with WeatherNet::Rule and sent to the server by
// StormRule. Keep these in step with that numbering, and with StormOrderSaid, which is read by the
// same index.
constexpr std::array<std::string_view, 3> StormOrders{"By class", "Heave to", "Push through"};
constexpr std::array<std::string_view, 3> StormOrderSaid{
    "In a storm: small ships heave to, large ones push through.",
    "In a storm the fleet heaves to (small ships only).", "In a storm the fleet pushes through."};

// To the nearest integer, halves to even.
int Round(float value) {
    // So 2.5 gives 2 and 3.5 gives 4, under the default floating-point rounding mode.
    return int(std::nearbyint(value));
}

std::string X(float factor) {
    return Format("{0:0.00}", factor);
}

bool ServerWeather() {
    return Remote::On && Remote::WeatherOn && WeatherNet::HaveWl;
}

// The first match wins, so a fleet both aground and in a storm area reads "aground". InStorm is
// not among the flags tested for a docked fleet, which therefore still reads "in port" during a
// storm.
std::string FleetState(bool inPort) {
    using namespace WeatherNet;
    if (inPort && (Flags & (HoveTo | Aground | StormSails)) == 0) return "in port";
    if (Flags & Aground) return "aground";
    if (Flags & HoveTo) return "heaving to, drifting";
    if (Flags & StormSails) return "storm sails";
    if (Flags & InStorm) return "in a storm area";
    return "under way";
}

// Adds both cards or neither: they need a speed report that is fresh and a fleet that is not
// docked.
void SpeedCards(std::vector<ICardE>& cards) {
    const Mirror& mirror = Remote::State();
    if (!Remote::On || !Remote::SpdNet || !mirror.speed || GameUI::Docked()) return;
    if (Remote::RealTime() - mirror.SpdAt >= SpeedLineSeconds) return;
    const Wire::SpeedFactors& s = *mirror.speed;
    using F = Wire::SpeedFactors;
    const auto f = [&](F::Factor i) { return s.factors[size_t(i)]; };
    // The warning goes by the worst single factor, not by their combined effect: four factors of
    // 0.8 leave the card plain, while one of 0.69 colours it.
    const float worstSea = std::min({s.hull, f(F::Wind), f(F::Sea), f(F::Weather)});
    cards.push_back(E(Format("Top speed {0:0.0} kn", GameUI::Knots(s.topSpeed)),
                      "Slowest ship: " + s.slowestShip + " x" + X(s.hull) + "\nWind x" +
                          X(f(F::Wind)) + " · Sea x" + X(f(F::Sea)) + " · Weather x" +
                          X(f(F::Weather)),
                      nullptr, {}, worstSea < 0.7f ? std::optional(iWarn) : std::nullopt));
    // Skill is shown below but left out here, so a low skill factor does not colour the card.
    const float worstFleet =
        std::min({f(F::Load), f(F::Command), f(F::Crew), f(F::Food), f(F::Oars)});
    cards.push_back(E("Speed: fleet and crew",
                      "Load x" + X(f(F::Load)) + " · Command x" + X(f(F::Command)) + " · Crew x" +
                          X(f(F::Crew)) + "\nFood x" + X(f(F::Food)) + " · Oars x" + X(f(F::Oars)) +
                          " · Skill x" + X(f(F::Skill)),
                      nullptr, {}, worstFleet < 0.9f ? std::optional(iWarn) : std::nullopt));
}

void WeatherCards(std::vector<ICardE>& cards, bool inPort) {
    using namespace WeatherNet;
    if (!ServerWeather()) {
        cards.push_back(E("Weather now", "Not sent by the server", nullptr, {}, iWarn));
        return;
    }
    // Rain is a share from 0 to 1; below 0.02 it counts as dry, and 0.45 reads as 45%.
    const std::string fall = Rain < 0.02f
                                 ? std::string("dry")
                                 : Format("{0}{1}%", Snow() ? "snow " : "rain ", Round(Rain * 100));
    cards.push_back(E(Format("Weather now: waves {0:0.0} m", Hs),
                      "Wind from " + Compass(WFrom) + ", " + Wind::Force(WStr) +
                          Format("\nClouds {0}% · ", Round(Cloud * 100)) + fall));
    // R is a share too, and the test uses it unrounded: 0.996 is shown as 100% but does not yet
    // turn the edge red.
    const bool red = (Flags & Aground) != 0 || R >= 1;
    cards.push_back(E("Fleet: " + FleetState(inPort),
                      Format("Waves {0}% of what your weakest ship can take", Round(R * 100)),
                      nullptr, {}, red ? std::optional(RedEdge) : std::nullopt));
}

}  // namespace

// Treats the stretch between fleet and storm as flat, with one east-west scale for all of it.
std::string StormCardLine(const WeatherNet::StormIcon& storm, Vec2 fleet) {
    const float east0 = GeoMath::WrapDx(storm.x - fleet.x);
    // The latitude halfway between the two, so that neither end alone decides how far a step east
    // counts.
    const float lat = GeoMath::LatOfY((storm.y + fleet.y) / 2);
    // Steps east shrink with the cosine of the latitude. The floor, reached at about 85 degrees,
    // keeps them from vanishing near the poles.
    const float cosLat = std::max(0.087f, std::cos(Radians(lat)));
    const float east = east0 * cosLat * GeoMath::KmPerUnitNS;
    const float north = (storm.y - fleet.y) * GeoMath::KmPerUnitNS;
    const float distance = std::sqrt(east * east + north * north);
    // R is compared with kilometres here. East goes first into atan2 so that the angle is a
    // compass bearing, clockwise from north: 10 km east and 0 north gives 90 degrees, and due west
    // gives -90.
    std::string text = storm.R >= distance
                           ? std::string("Your fleet is inside it")
                           : Format("{0} km {1} of your fleet", Round(distance),
                                    WeatherNet::Compass(Degrees(std::atan2(east, north))));
    // A rumor is old news, so its movement is put in the past tense.
    const bool rumor = storm.src == 1;
    text += rumor ? "\nWas " : "\n";
    // A storm at rest has no course: atan2 of two zeros gives 0, the same angle as for due north.
    if (std::sqrt(storm.vx * storm.vx + storm.vy * storm.vy) > 0.01f) {
        text += "moving " + WeatherNet::Compass(Degrees(std::atan2(storm.vx, storm.vy)));
    } else {
        text += "not moving";
    }
    return text;
}

std::string StormTitle(const WeatherNet::StormIcon& storm) {
    static constexpr std::array<std::string_view, 4> Types{"Storm", "Gale", "Storm", "Hurricane"};
    // A type outside 1 to 3 is read as the nearest one: 0 as a gale, 7 as a hurricane.
    std::string title(Types[size_t(Clamp(storm.type, 1, 3))]);
    // At least one day, so that a rumor 0.3 days old does not read "0 d ago".
    if (storm.src == 1) title += Format("? (rumor, {0} d ago)", std::max(1, Round(storm.age)));
    return title;
}

void DrawStormRule(const Rect& r) {
    // Clamped because it indexes StormOrders below.
    const int current = Clamp(WeatherNet::Rule, 0, 2);
    std::string lower(StormOrders[size_t(current)]);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    Card2x2(r, "Storm orders: " + lower, {StormOrders.begin(), StormOrders.end()}, current,
            [current](int order) {
                if (order == current) return;
                // An empty Refusal means the order was accepted; otherwise its text is shown
                // instead of the confirmation. Nothing here changes WeatherNet::Rule, from which
                // the card takes the current order.
                const Refusal failure = Remote::Act(Wire::Actions::StormRule(order));
                Toast(failure ? *failure : std::string(StormOrderSaid[size_t(order)]));
            });
}

void ITabWeather(const Rect& body) {
    const Captain& me = P();
    const PortData* port = GameUI::DockedPort();
    std::vector<ICardE> cards;
    // Taken from WeatherView, not WeatherNet, so this card appears even without the server's
    // weather.
    const WindSample wind = WeatherView::WindAt(me.pos);
    cards.push_back(E("Wind and sea",
                      "Wind: " + Wind::Describe(wind.from, wind.strength) +
                          "\nSea: " + Sea::Describe(WeatherView::SeaAt(me.pos)),
                      nullptr, [] { OpenW(W::Wind); }));
    SpeedCards(cards);
    WeatherCards(cards, port != nullptr);
    // Looser than ServerWeather(): the orders can still be given when WeatherOn is off.
    if (Remote::On && WeatherNet::HaveWl) cards.push_back(Drawn(DrawStormRule));
    if (ServerWeather()) {
        // Storms with src 2 are skipped, so a list that is not empty may still add no card;
        // comparing the sizes catches that.
        const size_t before = cards.size();
        for (const WeatherNet::StormIcon& storm : WeatherNet::Storms) {
            if (storm.src == 2) continue;
            const float type = float(Clamp(storm.type, 1, 3));
            Color edge = type == 1   ? Color{1, 0.85f, 0.3f, 0.9f}
                         : type == 2 ? Color{1, 0.55f, 0.2f, 0.9f}
                                     : Color{1, 0.25f, 0.2f, 0.9f};
            // Rumors get a paler edge: for a hurricane, green goes from 0.25 to 0.58 and blue from
            // 0.2 to 0.59.
            if (storm.src == 1)
                edge = {0.88f, Lerp(edge.g, 0.8f, 0.6f), Lerp(edge.b, 0.85f, 0.6f), 0.9f};
            cards.push_back(E(StormTitle(storm), StormCardLine(storm, me.pos), nullptr, {}, edge));
        }
        if (cards.size() == before) cards.push_back(E("Storms", "No storms known nearby"));
    }
    IPage(body, port ? "In " + port->name : std::string("At sea"), cards);
}

}  // namespace Korvane::Hub
