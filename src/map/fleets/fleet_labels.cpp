/*
 * Labels the other fleets on each repaint. Draw collects the sighted fleets on or near the screen,
 * sorts them by distance and hands them one at a time to a LabelPainter, which chooses a full,
 * compact or icon form. Each label drawn is entered in the layout, where later ones must find room
 * around it, so the order decides who gets the space. The same rectangles are kept as hits for
 * taps.
 */
#include "map/fleets/fleet_labels.h"

#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "map/fleets/label_layout.h"
#include "map/fleets/label_text.h"
#include "map/map_plane.h"
#include "map/player_seat.h"
#include "map/ports/map_names.h"
#include "map/ship_scale.h"
#include "model/captain.h"
#include "stage/battle_screen.h"
#include "stage/game_ui.h"
#include "stage/helm_view.h"

#include <ranges>

namespace Korvane::FleetLabels {
namespace {

constexpr int MostLabels = 40;
constexpr Vec2 OffScreenMargin{80, 40};

// In layout units.
constexpr Vec2 FlagSize{16.8f, 11.2f};
constexpr Vec2 LabelOffset{8, -18};  // from the anchor to the middle of the label's left edge

constexpr Color BoxColor{0.2f, 0.22f, 0.26f, 0.88f};
constexpr Color PaleText{0.8f, 0.85f, 0.9f};
constexpr Color NoFlagColor{0.55f, 0.58f, 0.62f, 0.9f};
constexpr Color LoneShipColor{0.95f, 0.86f, 0.45f, 0.95f};

std::vector<Hit> hits;

struct Label {
    Sighting fleet;
    // Where the fleet's anchor point falls on the screen.
    Vec2 anchor;
    bool focused;
};

// Draws the labels of one repaint, each in the largest form that has room.
class LabelPainter {
public:
    // The way in for each label: it sets the fields that the other methods read, so none of them
    // may be called before it. A far fleet gets its icon. Others get the full form if there is
    // room, and the compact one if not.
    void PlaceOne(const Label& label) {
        captain = label.fleet.captain;
        text = TextOf(*captain, label.fleet.detail);
        origin = label.anchor + LabelOffset * u;
        // A label that doesn't yield takes its place without looking, but is still entered in the
        // layout, so that later ones avoid it.
        yields = AntiOverlap && !label.focused;
        if (label.fleet.detail == Detail::Far) return DrawIconOnly();
        // The helm view's own medals stand along the sides of the screen; a label there gives way.
        if (const std::optional<Rect> area = RoomForFull(label.fleet.detail)) {
            if (!HelmView3D::CoversAny(*area)) return DrawFull(*area);
        }
        DrawCompact();
    }

private:
    TextStyle Style(float size, bool bold = true) const {
        return {.size = RoundToInt(size * u), .bold = bold, .anchor = Anchor::MiddleLeft};
    }

    float FlagWidth() const { return text.flag ? FlagSize.x * u : 0; }

    // A grey square stands in for a missing flag.
    Vec2 IconSize() const { return (text.flag ? FlagSize : Vec2(FlagSize.y)) * u; }

    void DrawIcon(const Rect& area) const {
        text.flag ? Gui::Picture(area, text.flag) : Gui::Fill(area, NoFlagColor);
    }

    Rect FullArea() const {
        const float textWidth = Max(Gui::TextSize(text.main, Style(12)).x,
                                    Gui::TextSize(text.second, Style(10, false)).x);
        // The 12 units are the margins that DrawFull uses: 8 around the flag and before the text,
        // and 4 after it. Change them together.
        const float width = 12 * u + FlagWidth() + textWidth;
        const float height = (text.second.empty() ? 18 : 28) * u;
        const float rightmost = Screen::Width() - 4 * u - width;
        // A label that would run off the right edge slides left. With a unit of 1, a screen of
        // 1000 and a width of 150, one that starts at 900 moves to 846. If it is too wide even for
        // that, its left end stays in sight.
        const float left = origin.x > rightmost ? Max(2 * u, rightmost) : origin.x;
        return {left, origin.y - height / 2, width, height};
    }

    std::optional<Rect> RoomForFull(Detail detail) const {
        const Rect area = FullArea();
        const int touched = yields ? layout.CountTouch(area) : 0;
        if (touched == 0) return area;
        // Only a near fleet may be shifted, and only off a single neighbour where few others stand
        // close. In every other case no area comes back, and PlaceOne turns to the compact form.
        const bool mayMove =
            touched == 1 && detail == Detail::Near && layout.Crowd(area, 3 * area.height) <= 2;
        return mayMove ? layout.Nudge(area, 1.5f * area.height) : std::nullopt;
    }

    // Overlaps if there is no room near by.
    Rect RoomForSmall(const Rect& area) const {
        if (!yields || layout.CountTouch(area) == 0) return area;
        return layout.Nudge(area, 2 * area.height).value_or(area);
    }

    void DrawBox(const Rect& area, bool full) {
        // Entered before the next label is placed, or that one could land on top of it.
        layout.Add(area, full);
        hits.push_back({captain, area});
        const float shift = area.Center().y - origin.y;
        if (std::abs(shift) > 0.3f * area.height) {
            // A label moved well off its place gets a thin line back to it. y grows downwards, so
            // for a shift of -20 the line starts 20 above the origin and ends there; for 20 it
            // starts at the origin and runs down.
            const Rect leader(origin.x - 2 * u, origin.y + Min(shift, 0), 1.5f * u,
                              std::abs(shift));
            Gui::Fill(leader, PaleText.WithAlpha(full ? 0.6f : 0.5f));
        }
        Gui::Fill(area, full ? BoxColor : BoxColor.WithAlpha(0.85f));
    }

    void DrawFull(const Rect& area) {
        DrawBox(area, true);
        const float flagHeight = FlagSize.y * u;
        Gui::Picture({area.x + 4 * u, area.Center().y - flagHeight / 2, FlagWidth(), flagHeight},
                     text.flag);
        const Rect lines =
            Rect::FromEdges(area.x + 8 * u + FlagWidth(), area.y, area.Right(), area.Bottom());
        // A single line has the whole height to itself; two lines share it below.
        if (text.second.empty()) return Gui::Label(lines, text.main, Style(12), Colors::White);
        Gui::Label({lines.x, lines.y + u, lines.width, 14 * u}, text.main, Style(12),
                   Colors::White);
        Gui::Label({lines.x, lines.y + 14 * u, lines.width, 13 * u}, text.second, Style(10, false),
                   PaleText);
    }

    void DrawCompact() {
        const Vec2 icon = 0.75f * IconSize();
        const std::string count =
            captain->ships.size() > 1 ? std::to_string(captain->ships.size()) : "";
        // Room for the digits: 12 ships take 2 + 12 = 14 units. Without a number there are 4
        // units, for the small square drawn below.
        const float countWidth = (count.empty() ? 4 : 2 + 6 * Count(count)) * u;
        const float height = 4 * u + icon.y;
        const Rect area =
            RoomForSmall({origin.x, origin.y - height / 2, 8 * u + icon.x + countWidth, height});
        // Tested before DrawBox, so a label that is left out takes no room and no taps.
        if (HelmView3D::CoversAny(area)) return;
        DrawBox(area, false);
        DrawIcon({area.x + 3 * u, area.y + 2 * u, icon.x, icon.y});
        const Rect rest(area.x + 5 * u + icon.x, area.y, countWidth, height);
        if (count.empty())
            return Gui::Fill({rest.x + u, rest.Center().y - 2 * u, 4 * u, 4 * u}, LoneShipColor);
        Gui::Label(rest, count, Style(9), Colors::White.WithAlpha(0.95f));
    }

    void DrawIconOnly() {
        const Vec2 icon = IconSize();
        const std::string digits = std::to_string(captain->ships.size());
        const bool counted = CountAlways && !captain->ships.empty();
        // The extra 1 is for the × sign: 12 ships take 4 + 7 * 3 = 25 units.
        const float countWidth = counted ? (4 + 7 * (1 + Count(digits))) * u : 0;
        // The icon's top stands at the origin, with 2 units of margin above and below it in the
        // layout.
        const Rect area =
            RoomForSmall({origin.x, origin.y - 2 * u, icon.x + countWidth, icon.y + 4 * u});
        const Rect iconArea(area.x, area.y + 2 * u, icon.x, icon.y);
        if (HelmView3D::CoversAny(area)) return;
        layout.Add(area, false);
        // Only the icon can be tapped here, not the number beside it.
        hits.push_back({captain, iconArea});
        DrawIcon(iconArea);
        if (!counted) return;
        Gui::Label({iconArea.Right() + 2 * u, area.y, countWidth, area.height}, "×" + digits,
                   Style(10), Colors::White.WithAlpha(0.9f));
    }

    // Must stay declared before `layout`, whose gap is worked out from it.
    const float u = LayoutUnit(Screen::Bounds().Size());
    LabelLayout layout{OverlapGapDp * u};

    // Of the label in hand.
    CaptainPtr captain;
    LabelText text;
    Vec2 origin{0};
    bool yields = true;
};

bool LabelsHidden() {
    return !On || InterfaceHidden() || MapLabelPrefs::HideFleetNames() ||
           (NewCard && GameUI::Overlay()) || BattleScreen::Active() || PlayerInPort();
}

std::vector<Label> LabelsInView() {
    // Negative insets widen the view, since a label can reach onto the screen from a ship just
    // outside it.
    const Rect view = Screen::Bounds().Inset(-OffScreenMargin.x, -OffScreenMargin.y);
    std::vector<Label> labels;
    for (const Sighting& fleet : Sightings()) {
        const std::optional<Vec2> anchor = OnScreen(*fleet.captain, AnchorZ());
        // Once the focused captain is gone, the lock gives null and no label is focused.
        if (anchor && view.Contains(*anchor))
            labels.push_back({fleet, *anchor, fleet.captain == Focus.lock()});
    }
    return labels;
}

}  // namespace

float LayoutUnit(Vec2 screen) {
    constexpr float Scale = 1.3f;
    constexpr float DesignSide = 800;
    // Follows the screen's height within limits: 1080 pixels give 1.3 * 1.35 = 1.755.
    const float unit = Scale * Clamp(screen.y / DesignSide, 0.8f, 2.2f);
    // In portrait the width may hold it lower. At 1080 by 2400 the height would give 2.86, but the
    // width gives about 1.49, which wins.
    return screen.y > screen.x ? Min(unit, Scale * PortraitK * screen.x / DesignSide) : unit;
}

float AnchorZ() {
    // Smaller z is higher above the sea, so the offset is subtracted. It grows with the ships, to
    // keep the label clear of them.
    return LabelByScale ? SeaLevelZ - LabelUp * ShipScale::Rel() : 0;
}

std::span<const Hit> Hits() {
    return hits;
}

void Draw() {
    if (!Gui::Repainting()) return;
    hits.clear();
    if (LabelsHidden()) return;

    std::vector<Label> labels = LabelsInView();
    if (AntiOverlap) {
        // The focused label sorts as -1, ahead of any real distance. The stable sort keeps fleets
        // at equal distances in the order of the sightings.
        std::ranges::stable_sort(labels, {}, [](const Label& label) {
            return label.focused ? -1 : label.fleet.distance;
        });
    }
    LabelPainter painter;
    // The limit comes after the sort, so the farthest fleets are dropped. Without AntiOverlap it
    // is simply the first 40 sightings.
    for (const Label& label : labels | std::views::take(MostLabels))
        painter.PlaceOne(label);
}

}  // namespace Korvane::FleetLabels
