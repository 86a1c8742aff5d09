// What a ship shows astern: windows, galleries, taffrail, awning, lanterns and ensign.
#include "bake/ships/ship.h"

namespace Korvane::Shipwright {
namespace {

constexpr float CabinHeight = 1.9f;
constexpr float WindowPitch = 0.95f;

// The taffrail, awning and lanterns all take their height from here, so they move together.
float TaffrailLevel(const Ship& ship) {
    return ship.lines.TopLevel(0) + ship.design.rail;
}

// `at` gives a point of the wall from a share across the row and a level.
void AddWindowRow(Ship& ship, int count, Span levels, Vec3 outward,
                  const std::function<Vec3(float, float)>& at) {
    Surface frames;
    Surface panes;
    for (int window = 0; window < count; ++window) {
        // Each pane fills the middle 0.72 of its slot. With five windows the first runs from 0.028
        // to 0.172 of the row, and 0.056 of the row shows as frame between neighbours.
        const Span across{(window + 0.14f) / count, (window + 0.86f) / count};
        // The panes lie on top of one unbroken sheet of frame, and this gap keeps the two from
        // fighting for the same depth.
        const Vec3 lift = outward * 0.04f;
        panes.Quad(at(across.from, levels.from) + lift, at(across.to, levels.from) + lift,
                   at(across.to, levels.to) + lift, at(across.from, levels.to) + lift, outward);
    }
    frames.Patch(count, 1, outward, [&](float across, float up) {
        return Vertex{at(across, Lerp(levels.from - 0.1f, levels.to + 0.1f, up)), Vec2(across, up)};
    });
    // A row across the stern already spans both sides, so only a row on the starboard quarter is
    // mirrored.
    const bool onSide = outward == Starboard;
    ship("window_frames", Role::Trim).Add(frames).Add(onSide ? frames.Mirrored() : Surface());
    ship("windows", Role::DarkHull).Add(panes).Add(onSide ? panes.Mirrored() : Surface());
}

// The great cabin's windows, across the stern and round both quarters.
void AddCabinWindows(Ship& ship, float floor) {
    const Lines& lines = ship.lines;
    const Span levels{floor + 0.85f, floor + 1.5f};
    // The row spans -0.8 to 0.8 of the stern, hence 1.6 times the half breadth. With 3 m this is
    // 4.8 / 0.95, or five windows. At least one is kept, because the row divides by the count.
    const int count = Max(RoundToInt(1.6f * lines.Skin(0, levels.to).x / WindowPitch), 1);
    AddWindowRow(ship, count, levels, -Ahead, [&](float across, float level) {
        return lines.Stern(Lerp(-0.8f, 0.8f, across), level, 0.05f);
    });
    // Two windows share 1.7 m here, a pitch of 0.85 m, close to that of the stern row.
    AddWindowRow(ship, 2, levels, Starboard, [&](float along, float level) {
        return lines.Skin(lines.Forward(0, Lerp(0.8f, 2.5f, along)), level, 0.14f);
    });
}

// Builds the starboard half of a walk in two legs, along the quarter and then across the stern to
// the centre line, where its mirror image meets it. Each leg gets a balustrade, a rod along its
// outer edge and a floor between the inner and outer lines.
void AddGallery(Ship& ship, float level) {
    const Lines& lines = ship.lines;
    const float reach = 0.09f * ship.design.beam;
    const Vec3 front = lines.Skin(0.11f, level);
    const Vec3 corner = lines.Skin(0, level);
    const std::array<Vec3, 3> inner = {front, corner, lines.Stern(0, level)};
    // The walk widens as it goes aft. For a beam of 8 m, reach is 0.72 m: the front stands out
    // 0.36 m, the corner 0.72 m both sideways and astern, and the middle 0.86 m.
    const std::array<Vec3, 3> outer = {front + Starboard * (0.5f * reach),
                                       corner + (Starboard - Ahead) * reach,
                                       lines.Stern(0, level, 1.2f * reach)};
    Surface gallery;
    Surface floor;
    for (int leg = 0; leg < 2; ++leg) {
        // Rounded up so that no bay is wider than 0.6 m: a leg of 3.5 m gets six.
        const int bays = CeilToInt(Distance(outer[leg], outer[leg + 1]) / 0.6f);
        const auto along = [&](float share) { return Lerp(outer[leg], outer[leg + 1], share); };
        gallery.Add(Balustrade(bays, 0.8f, along)).Rod(outer[leg], outer[leg + 1], 0.13f);
        floor.Quad(inner[leg], inner[leg + 1], outer[leg + 1], outer[leg], Up);
    }
    gallery.Rod(outer[1], lines.Skin(0.01f, level - 1.2f), 0.1f);
    ship("stern_gallery", Role::Trim).AddPair(gallery);
    ship("gallery_floor", Role::Deck).AddPair(floor);
    // One box serves both sides, from the port outer corner to the starboard one. It starts at the
    // hull's corner and goes aft by reach, so the legs along the quarters stop no shot.
    ship.HitBox("stern_gallery", {ToPort(outer[1]), Vec3(outer[1].x, corner.y, corner.z + 0.9f)});
}

// An arched, painted board with the ship's device crowns the stern.
void AddTaffrail(Ship& ship) {
    const Lines& lines = ship.lines;
    const float top = TaffrailLevel(ship);
    const float foot = top - 0.85f * ship.design.rail;
    const float arch = 0.3f * lines.Skin(0, top).x;
    // Takes shares of the board: across 0 to 1 becomes -1 to 1 on the stern, and up 0 to 1 runs
    // from the foot to the arched crest. The paint, the mouldings and the device all use it, so
    // they stay on one surface.
    const auto board = [&](float across, float up) {
        const float crest = top + arch * std::sin(across * Pi);
        return lines.Stern(2 * across - 1, Lerp(foot, crest, up), 0.04f);
    };
    ship("paintwork", Role::Flag).Patch(6, 1, -Ahead, [&](float across, float up) {
        return Vertex{board(across, up), Vec2(across, up)};
    });
    const Vec3 device = board(0.5f, 0.5f);
    // With a rail of 1 m and a half breadth of 3 m the board is 0.85 + 0.9 = 1.75 m high in the
    // middle, which gives a device of 0.525 m radius. It narrows to a point 0.2 m astern.
    const float size = 0.3f * (top + arch - foot);
    ship("rails", Role::Trim)
        .Moulding(6, 0.11f, [&](float across) { return board(across, 1); })
        .Rod(board(0, 0), board(1, 0), 0.1f)
        .Spar(device, device - Ahead * 0.2f, size, 0, 8)
        .AddPair(Surface().Moulding(5, 0.1f, [&](float up) { return lines.Skin(0, up * top); }));
}

// A galley's officers sit under cloth stretched over hoops.
void AddAwning(Ship& ship) {
    constexpr Span covered{0.005f, 0.115f};
    constexpr int hoops = 4;
    const float top = TaffrailLevel(ship);
    const auto cloth = [&](float along, float over) {
        const Vec3 rail = ship.lines.Skin(covered.At(along), top);
        const float angle = over * Pi;
        // Half a turn carries the cloth from one rail to the other. The square root makes the
        // sides steep and the top flat: at 30 degrees it stands 1.06 m above the rail, not 0.75.
        // The sine of a rounded Pi can fall just below zero, and without the abs its root would
        // not be a number.
        return Vec3(rail.x * std::cos(angle), rail.y,
                    rail.z + 1.5f * std::sqrt(std::abs(std::sin(angle))));
    };
    // The cloth stops short of the rails at 0.06 and 0.94, while the hoops below go all the way
    // down. Its columns match the gaps between hoops, so each joint lies on a hoop.
    ship("awning", Role::Flag).Patch(hoops, 8, Up, [&](float along, float over) {
        return Vertex{cloth(along, Lerp(0.06f, 0.94f, over)), Vec2(along, over)};
    });
    for (int hoop = 0; hoop <= hoops; ++hoop) {
        const float along = static_cast<float>(hoop) / hoops;
        ship("rails", Role::Trim).Moulding(10, 0.06f, [&](float over) {
            return cloth(along, over);
        });
    }
}

void AddLanterns(Ship& ship) {
    // A ship of 30 m gets 0.66. The limits take over below about 23 m and above about 45 m.
    const float size = Clamp(0.022f * ship.design.length, 0.5f, 1);
    const std::vector<Vec2> outline = {
        {0, 0}, {0.2f, 0.12f}, {0.33f, 0.7f}, {0.14f, 0.9f}, {0, 1.2f}};
    std::vector<Vec2> profile;
    for (const Vec2& point : outline)
        profile.push_back(point * size);

    for (int lantern = 0; lantern < ship.design.lanterns; ++lantern) {
        // The first lantern stands in the middle and is carried higher; the second and third go to
        // opposite sides.
        const float across = lantern == 0 ? 0 : lantern == 1 ? 0.9f : -0.9f;
        const Vec3 bracket = ship.lines.Stern(across, TaffrailLevel(ship));
        const Vec3 foot = bracket + Vec3(0, -0.55f, lantern == 0 ? 0.9f : 0.4f) * size;
        ship("stern_lanterns", Role::Trim).Turned(foot, profile, 6);
        ship("lantern_irons", Role::DarkHull).Rod(bracket, foot, 0.05f);
    }
}

void AddEnsign(Ship& ship) {
    const float size = 0.07f * ship.design.length + 0.6f;
    const Vec3 foot = ship.lines.OnDeck(ship.lines.Forward(0, 0.3f));
    // The staff grows with the flag. At a length of 30 m size is 2.7 and the staff 5.64 m; the
    // flag's lowest corner hangs 0.74 * 2.7 = 2 m below the top.
    const Vec3 top = foot + Up * (1.2f * size + 2.4f);
    ship("ensign__mast", Role::Mast).Spar(foot, top, 0.08f, 0.05f, 4);
    ship("ensign__flag", Role::Flag).Patch(6, 1, Starboard, [&](float fly, float down) {
        // The wave and the droop both grow from zero at the staff, so the hoist stays fastened to
        // it while the fly swings and sags.
        const Vec3 offset(0.08f * fly * std::sin(fly * 8), -fly, -0.62f * down - 0.12f * fly * fly);
        return Vertex{top + offset * size, Vec2(fly, 1 - down)};
    });
}

}  // namespace

void BuildStern(Ship& ship) {
    // A storey counts once 0.8 of it fits: 3.5 m gives 1.84 + 0.2, so two cabins of 1.75 m. Below
    // about 1.52 m there are none.
    const int cabins = FloorToInt(ship.lines.TopLevel(0) / CabinHeight + 0.2f);
    // Galleries need a storey height even when there are no cabins, so the divisor is kept at 1 or
    // more.
    const float storey = ship.lines.TopLevel(0) / Max(cabins, 1);
    for (int cabin = 0; cabin < cabins; ++cabin)
        AddCabinWindows(ship, cabin * storey);
    for (int gallery = 0; gallery < ship.design.galleries; ++gallery)
        AddGallery(ship, gallery * storey);
    AddTaffrail(ship);
    if (ship.design.awning) AddAwning(ship);
    AddLanterns(ship);
    AddEnsign(ship);
}

}  // namespace Korvane::Shipwright
