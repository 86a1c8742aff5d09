/*
 * Draws a full screen of tiles that switch nations, pirates and kinds of fleet on and off. The
 * choice itself lives in FleetFilter: a tap changes it there and at once writes its whole state to
 * the preferences as one string, which FilterLoad hands back. The tiles read FleetFilter each time
 * they are drawn, so nothing here has to be kept in step with it.
 */
#include "ui/game/sea/filter_panel.h"

#include "engine/gui/paint.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "map/fleets/fleet_filter.h"
#include "map/fleets/fleet_names.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

// FilterSave and FilterLoad must use the same key, and another one would lose the choice a player
// has saved.
constexpr std::string_view FilterKey = "fleet_filter";
constexpr float Spacing = 1.2f;  // in FrameK

constexpr std::pair<std::string_view, std::string_view> Kinds[] = {
    {FleetFilter::Traders, "Merchant"},
    {FleetFilter::Navies, "Navy"},
    {FleetFilter::Explorers, "Explorers"}};

void FilterSave() {
    Preferences::SetString(FilterKey, FleetFilter::State());
    Preferences::Save();
}

// The two lines cross at the centre, each 0.85 of the shorter side long: 51 on a tile of 100 x 60.
void CrossOut(const Rect& tile) {
    const float length = 0.85f * Min(tile.width, tile.height);
    for (const float heading : {45.0f, 135.0f}) {
        const Vec2 arm = HeadingVector(heading) * length / 2.0f;
        Gui::Line(tile.Center() - arm, tile.Center() + arm, Max(0.06f * length, 3),
                  {1, 0.85f, 0.85f, 0.9f});
    }
}

// `flag` may be null.
void FilterTile(const Rect& tile, std::string_view key, const TexturePtr& flag,
                std::string_view label, float px) {
    // The tap comes before the state is read, so the tile already shows its new state in this
    // pass.
    if (HitRect(tile)) {
        FleetFilter::Toggle(key);
        FilterSave();
    }
    const bool on = FleetFilter::IsOn(key);
    Fill(tile, on ? Color(0.14f, 0.46f, 0.24f, 0.97f) : Color(0.55f, 0.14f, 0.14f, 0.97f));
    Frame(tile, on ? pGold.WithAlpha(0.95f) : Colors::White.WithAlpha(0.15f),
          Max(0.02f * tile.height, 2));

    Rect caption = tile.Inset(0.05f * tile.width, 0);
    if (flag) {
        // The flag is 3 wide to 2 high, and the second limit keeps it to 0.45 of the tile's
        // height. On a tile of 100 x 100 it is 67.5 x 45, from 10 to 55, and the caption gets the
        // rest.
        const float width = Min(0.7f * tile.width, 0.675f * tile.height);
        const Rect picture{tile.Center().x - width / 2, tile.y + 0.1f * tile.height, width,
                           width / 1.5f};
        Gui::Picture(picture, flag, Colors::White.WithAlpha(on ? 1 : 0.55f));
        caption = Rect::FromEdges(caption.x, picture.Bottom(), caption.Right(), tile.Bottom());
    }
    Text(caption, label, Units(px), Colors::White.WithAlpha(on ? 1 : 0.75f), Anchor::MiddleCenter,
         true);
    if (!on) CrossOut(tile);
}

void DrawNationTiles(const Rect& area) {
    const float k = FrameK();
    const int columns = Landscape() ? 7 : 4;
    const float width = (area.width - Spacing * k * (columns - 1)) / columns;
    // One tile more than there are nations: the index past the last nation stands for the pirates.
    const std::vector<Rect> tiles =
        Grid(area, Count(FleetFilter::Nations) + 1, columns, Spacing * k, 1.05f * width);
    for (int i = 0; i < Count(tiles); ++i) {
        const std::string_view key =
            HasIndex(FleetFilter::Nations, i) ? FleetFilter::Nations[i] : FleetFilter::Pirates;
        FilterTile(tiles[i], key, FleetLabels::FlagTex(key),
                   key == "arab" ? "Arabs" : FleetLabels::NationName(key),
                   Min(0.2f * tiles[i].height, 3.6f * k));
    }
}

void DrawKindTiles(const Rect& row) {
    const float k = FrameK();
    const std::vector<Rect> tiles = Grid(row, Count(Kinds), Count(Kinds), Spacing * k, row.height);
    for (int i = 0; i < Count(tiles); ++i)
        FilterTile(tiles[i], Kinds[i].first, nullptr, Kinds[i].second, 3.8f * k);
}

void DrawButtons(const Rect& row) {
    const float k = FrameK();
    // Portion counts in shares of the row, so the gap becomes one too. In a row 100 k wide it is
    // 0.012, and "All" ends at 0.238.
    const float gap = Spacing * k / row.width;
    if (Btn(row.Portion(0, 0, 0.25f - gap, 1), "All", true, Color(0.25f, 0.28f, 0.35f, 0.97f),
            Units(4.4f * k))) {
        FleetFilter::SetAll(true);
        FilterSave();
    }
    if (Btn(row.Portion(0.25f, 0, 0.3f - gap, 1), "Pirates only", true,
            Color(0.45f, 0.18f, 0.18f, 0.97f), Units(4 * k))) {
        FleetFilter::OnlyPirates();
        FilterSave();
    }
    // Nothing to save here, as each change was saved when it was made.
    if (Btn(row.Portion(0.55f, 0, 0.45f, 1), "Done", true, mGold, Units(5 * k)))
        panel = Panel::None;
}

}  // namespace

void FilterLoad() {
    FleetFilter::SetState(Preferences::GetString(FilterKey));
}

void DrawFilter() {
    const float k = FrameK();
    const Rect body = Screen::Bounds().Portion(0.02f, 0, 0.96f, 1);
    // The 24.4 is this row's 10, a gap of 1.2, the buttons' 12 and 1.2 left below them; it must
    // change along with Spacing or either height.
    const Rect kinds{body.x, body.Bottom() - 24.4f * k, body.width, 10 * k};

    Gui::Fill(Screen::Bounds(), ScreenNavy);
    Text({body.x, 1.5f * k, body.width, 7 * k}, "Ship filter", Units(4.6f * k), pGold,
         Anchor::MiddleCenter, true);
    DrawNationTiles(Rect::FromEdges(body.x, 10 * k, body.Right(), kinds.y - 2 * Spacing * k));
    DrawKindTiles(kinds);
    DrawButtons({body.x, kinds.Bottom() + Spacing * k, body.width, 12 * k});
}

}  // namespace Korvane::GameUI
