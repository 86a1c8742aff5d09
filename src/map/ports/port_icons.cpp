/*
 * Supplies the port icons, the no-entry sign and the anchor, painting from distance formulas what
 * is not packaged. GetIcon keeps one icon per culture and type; the other two are painted on first
 * use. The painters work out how far a pixel lies from an outline and choose its colour by that.
 */
#include "map/ports/port_icons.h"

#include "core/format.h"
#include "core/ordered_map.h"
#include "map/painted.h"

#include <array>

namespace Korvane {
namespace {

constexpr int Side = 64;

// Pixels outside the shape; negative within.
float IconEdge(PortType type, Vec2 offset) {
    if (type == PortType::Village) return Length(offset) - 18;
    if (type == PortType::City) return Max(std::abs(offset.x), std::abs(offset.y)) - 22;
    constexpr float HalfPoint = Pi / 5;
    const float angle = Repeat(std::atan2(offset.x, offset.y) + HalfPoint, 2 * HalfPoint);
    // The angle is folded so that 0 is the axis of a point and HalfPoint the notch between two.
    // The outline thus runs from radius 30 at a tip down to 12, which the factor 1.15 reaches
    // shortly before the notch.
    return Length(offset) + 18 * Clamp01(1.15f * std::abs(angle - HalfPoint) / HalfPoint) - 30;
}

TexturePtr MakeIcon(PortType type) {
    // A village, a city, a capital.
    constexpr std::array Fills{Color(0.95f, 0.95f, 0.9f), Color(0.95f, 0.6f, 0.25f),
                               Color(1, 0.82f, 0.2f)};
    return PaintedSquare(Side, [&](Vec2 offset) {
        const float edge = IconEdge(type, offset);
        // The rim is six pixels wide: a village is filled up to radius 13 and dark from there to
        // 19.
        if (edge < -5) return Fills[static_cast<int>(type)];
        return edge < 1 ? Color(0.08f, 0.08f, 0.1f) : Colors::Clear;
    });
}

TexturePtr PackagedIcon(std::string_view name) {
    return Texture::Load(Format("PortIcons/{0}", name), {}, Resources::Need::Optional);
}

// From the anchor's outline, in the unit square.
float AnchorDistance(Vec2 point) {
    struct Stroke {
        Vec2 from, to;
        float halfWidth;
    };
    constexpr Stroke Strokes[] = {
        {{0.5f, 0.79f}, {0.5f, 0.20f}, 0.032f},    // the shank
        {{0.34f, 0.68f}, {0.66f, 0.68f}, 0.028f},  // the stock
        {{0.215f, 0.37f}, {0.12f, 0.52f}, 0.03f},  // the flukes
        {{0.785f, 0.37f}, {0.88f, 0.52f}, 0.03f},
    };
    float distance = std::abs(Distance(point, Vec2(0.5f, 0.86f)) - 0.075f) - 0.022f;
    for (const auto& [from, to, halfWidth] : Strokes) {
        // The smallest distance wins, which merges the strokes into one shape.
        distance = Min(distance, Distance(point, ClosestOnSegment(point, from, to)) - halfWidth);
    }
    const Vec2 fromCrown = point - Vec2(0.5f, 0.46f);
    const float angle = std::atan2(fromCrown.y, fromCrown.x);
    // The arms are the lower arc of a circle of radius 0.3, from about -160 to -20 degrees, ending
    // where the flukes begin. Elsewhere the circle must not count, or it would close over the top.
    const bool besideArms = angle > -2.79f && angle < -0.35f;
    return besideArms ? Min(distance, std::abs(Length(fromCrown) - 0.3f) - 0.032f) : distance;
}

}  // namespace

const TexturePtr& Ports::GetIcon(PortType type, std::string_view culture) {
    static TextMap<TexturePtr> icons;
    const std::string key = Format("{0}_{1}", culture, PortTypeName(type));
    TexturePtr& icon = icons[key];
    // The search goes from the culture's icon to the type's and then to a painted one. Whatever is
    // found is stored under the culture's key, so later calls skip it.
    if (!icon) icon = PackagedIcon(key);
    if (!icon) icon = PackagedIcon(PortTypeName(type));
    if (!icon) icon = MakeIcon(type);
    return icon;
}

const TexturePtr& Ports::NoEntryTex() {
    static const TexturePtr sign = PaintedSquare(Side, [](Vec2 offset) {
        if (Length(offset) > 31) return Colors::Clear;
        const bool bar = std::abs(offset.y) < 5.5f && std::abs(offset.x) < 19;
        return bar || Length(offset) > 28 ? Colors::White : Color(0.85f, 0.1f, 0.1f);
    });
    return sign;
}

const TexturePtr& MapLabelPrefs::AnchorTex() {
    static const TexturePtr anchor = PaintedSquare(Side, [](Vec2 offset) {
        constexpr float Rim = 0.034f;
        const float distance = AnchorDistance(offset / static_cast<float>(Side) + 0.5f);
        // This fades over one pixel: 0.5 on the outline, 1 half a pixel inside. Alpha uses an
        // outline about two pixels wider, which leaves a black rim that a multiplying tint keeps
        // dark.
        const float fill = Clamp01(0.5f - Side * distance);
        return Color(fill, fill, fill, Clamp01(0.5f - Side * (distance - Rim)));
    });
    return anchor;
}

}  // namespace Korvane
