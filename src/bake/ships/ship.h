// A ship on the stocks: the parts of its model, and what the game must know about them. The
// builders declared at the end each add their share; docs/ships.md gives the naming rules.
#pragma once

#include "bake/ships/design.h"
#include "bake/ships/lines.h"
#include "bake/ships/surface.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Shipwright {

// What a part is made of. The game colours each role from the ship's paint and flag.
enum class Role { DarkHull, Hull, Deck, Trim, Mast, Sail, Flag };
inline constexpr std::array<std::string_view, 7> RoleNames = {"hull_lo", "hull", "deck", "trim",
                                                              "mast",    "sail", "flag"};

struct Part {
    std::string name;
    Role role = Role::Hull;
    Surface surface;
};

enum class SailKind { Square, Headsail, ForeAndAft };

struct Sail {
    std::string name;
    SailKind kind = SailKind::Square;
    Vec3 pivot;
    float billow = 0;  // Metres.
    int tier = 0;      // 0 for the lowest sail of a mast.
    // The yard below, to which its foot is sheeted, from port to starboard.
    std::optional<std::array<Vec3, 2>> lacedFoot;
};

struct GunPlace {
    std::string id;
    std::string mount;
    Vec3 position;
    float yaw = 0;  // Degrees: towards the bow for a broadside gun, from the bow for a chaser.
    int row = 0;
};

inline const Vec2 GunPortSize(0.62f, 0.55f);

// Stops shot: a capsule from `a` to `b`, or with no radius the upright box between them.
struct HitShape {
    std::string name;
    Vec3 a;
    Vec3 b;
    float radius = 0;
};

struct Ship {
    explicit Ship(const Design& dimensions) : design(dimensions), lines(dimensions) {}

    // The part of this name, which is made on first use.
    Surface& operator()(std::string_view name, Role role);

    void HitBox(std::string name, const Bounds& bounds);
    void HitCapsule(std::string name, Vec3 from, Vec3 to, float radius);

    const Design& design;
    const Lines lines;
    std::deque<Part> parts;
    std::vector<Sail> sails;
    std::vector<GunPlace> starboardGuns;  // The port side mirrors them.
    std::vector<GunPlace> bowGuns;
    std::vector<GunPlace> sternGuns;
    std::vector<HitShape> hitShapes;
};

// The ship refers to the design, which must outlive it.
Ship BuildShip(const Design& design);

void BuildHull(Ship& ship);
void BuildCastles(Ship& ship);
void BuildStern(Ship& ship);
void BuildHead(Ship& ship);
void BuildFittings(Ship& ship);
void BuildOars(Ship& ship);
void BuildRig(Ship& ship);
void PlaceGuns(Ship& ship);

// The watertight hull in its named parts, with `detail` rows of planking.
std::vector<Part> HullShell(const Design& design, int detail);

// How far from the centre line the oars pivot.
float OarPivot(const Design& design);

// A rail on balusters through `at`(0..1), which gives points on the floor.
Surface Balustrade(int bays, float height, const std::function<Vec3(float)>& at);

}  // namespace Korvane::Shipwright
