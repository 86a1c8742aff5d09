/*
 * Draws the paint shop for one ship of the player's fleet and carries out his choices.
 * DrawPaintDock picks the ship, splits the area and calls DrawSkins, PdPreview and DrawControls in
 * turn; their taps end in PdApply, PdApplySkin or PdReset. Those three change the ship at once,
 * remember its look on this device and then send it to the server. The ship's index, the category
 * and the list of options live in paintUi between frames.
 */
#include "ui/game/ships/paint_tab.h"

#include "core/format.h"
#include "core/scope.h"
#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "map/fleets/fleet_names.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "navigation/ports.h"
#include "online/decorations.h"
#include "protocol/fleet_lines.h"
#include "render/characters/start_scenes.h"
#include "render/ships/ship_paint.h"
#include "simulation/core/world_sim.h"
#include "ui/game/layout.h"
#include "ui/game/names.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/designer.h"
#include "ui/game/ships/paint_preview.h"
#include "ui/game/ships/yard_state.h"
#include "ui/kit/glass.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// Both this table and PdTitles follow the order of PdCat and are indexed by the category's number.
constexpr std::array<std::string_view, PdCatCount> PdCats = {"Hull",    "Trim",   "Sails",
                                                             "Pennant", "Ensign", "Figurehead"};
constexpr std::array<std::string_view, PdCatCount> PdTitles = {
    "Hull Paint", "Trim Paint", "Sail Cloth", "Pennant Color", "Ensign Flag", "Figurehead"};

using Swatches = std::vector<PdSw>;
// An empty value stands for the default and is what PdReset stores. The ensign's list is empty
// here because PdOptions builds it from the captain and the ports.
const std::array<Swatches, PdCatCount> PdFixed = {{
    {{"Default Oak", ""},
     {"Aged Teak", "#5C3A21"},
     {"Ebony Black", "#1E1E22"},
     {"Royal Navy", "#1B365D"},
     {"Venetian Crimson", "#6E1A1A"},
     {"Whitewashed", "#D8D2C5"}},
    {{"Default", ""},
     {"Imperial Gold", "#E5B83B"},
     {"Aged Brass", "#B58E3E"},
     {"Bone White", "#EAE6DF"},
     {"Crimson", "#8C1D1D"},
     {"Verdigris Bronze", "#3A6B5C"}},
    {{"Default Canvas", ""},
     {"Bleached White", "#F4F2EB"},
     {"Golden Ochre", "#D49B35"},
     {"Tanbark Red", "#8C3322"},
     {"Pirate Black", "#222328"}},
    {{"Nation Default", ""},
     {"Gold", "#D4AF37"},
     {"Crimson", "#A31F24"},
     {"Emerald", "#1F7A4D"},
     {"Royal Blue", "#1F4FA8"},
     {"Black", "#1A1A1C"}},
    {},
    {{"Model Default", ""}, {"Gilded", "gilded"}, {"None", "none"}},
}};

struct Skin {
    std::string_view id;
    std::string_view caption;
    Color tile;
};
// The first entry has an empty id, so a ship without a skin shows it as selected, and choosing it
// takes a skin off. The drawing code tells it from the others by its index 0.
const std::array<Skin, 6> Skins = {{
    {"", "Standard", GlassUi::TabOff},
    {"royal_armada", "★ Royal Armada", {0.09f, 0.14f, 0.26f, 0.9f}},
    {"black_corsair", "★ Black Corsair", {0.08f, 0.08f, 0.10f, 0.92f}},
    {"flying_dutchman", "★ Flying Dutchman", {0.07f, 0.19f, 0.18f, 0.9f}},
    {"venetian_admiral", "★ Venetian Admiral", {0.25f, 0.08f, 0.09f, 0.9f}},
    {"ottoman_sultan", "★ Ottoman Sultan", {0.07f, 0.20f, 0.13f, 0.9f}},
}};

// The chips of a default hull, trim and sail.
constexpr std::array<Color, 3> PdDefCol = {
    {{0.50f, 0.31f, 0.16f}, {0.85f, 0.70f, 0.25f}, {0.80f, 0.76f, 0.67f}}};

constexpr int RestoreEveryFrames = 60;
// In FixK: the skins' block, and the tabs, heading, a row of swatches and the page bar below it.
constexpr float SkinBlockK = 19.96f;
// The rows come to 6.4 + 7 + 11 + 7 = 31.4 units before the four gaps. A change to the heights in
// DrawControls has to be repeated here, or Split and the low-screen test reserve the wrong room.
constexpr float ControlsK = 6.4f + 7 + 11 + 7 + 4 * GapK;
constexpr Color SkinSelectedMix{0.32f, 0.36f, 0.42f, 0.98f};
constexpr Color SkinRimOn{1, 0.88f, 0.45f, 1};
constexpr Color SkinRim{0.92f, 0.75f, 0.28f, 0.82f};
constexpr Color SwatchRimOn{1, 0.86f, 0.5f, 0.95f};
constexpr Color NoFigurehead{0.15f, 0.17f, 0.2f, 1};

// Null for an index outside the fleet, which the callers test before they touch the ship.
Ship* ShipAt(Captain& captain, int idx) {
    return HasIndex(captain.ships, idx) ? captain.ships[idx].get() : nullptr;
}

// This device remembers the look, so that it outlives a server that forgets it, and the sign-in
// scene shows the fleet as it was painted.
void Publish(const Captain& captain, const Ship& ship) {
    Remote::DecoRemember(ship);
    LoginScene3D::RememberShip(captain);
}

// The column is passed by reference: on return it begins below the skins, and the caller draws the
// rest there.
void DrawSkins(Rect& column, Captain& player, int idx, const Ship& ship) {
    const float k = FixK();
    const float gap = 0.65f * GapK * k;
    GlassUi::Txt({column.x, column.y, column.width, 4.4f * k},
                 "★ Premium Skins (Alpha Free Preview)", 3.1f * k, GlassUi::TitleGold);
    const float tileW = (column.width - 2 * gap) / 3;
    const float top = column.y + 4.4f * k + 0.52f * k;
    for (int j = 0; j < Count(Skins); ++j) {
        const Skin& skin = Skins[j];
        // Three tiles to a row: j = 4 gives column 1 and row 1, the middle of the second row.
        const Rect tile{column.x + static_cast<float>(j % 3) * (tileW + gap),
                        top + static_cast<float>(j / 3) * (6.2f * k + gap), tileW, 6.2f * k};
        const bool selected = ship.skinId == skin.id;
        const Color fill = selected ? Lerp(skin.tile, SkinSelectedMix, 0.35f) : skin.tile;
        const Color rim = selected ? SkinRimOn : j > 0 ? SkinRim : GlassUi::Gold.WithAlpha(0.45f);
        GlassUi::Panel(tile, fill, rim, 2 * k);
        const std::string caption = std::string(skin.caption) + (selected ? " ✓" : "");
        const Color text = j > 0 ? GlassUi::TitleGold : selected ? GlassUi::Cream : Colors::White;
        GlassUi::Txt(tile, caption, 2.75f * k, text, Anchor::MiddleCenter);
        // A tap on the selected skin does nothing, so no needless message is sent.
        if (HitRect(tile) && !selected) PdApplySkin(player, idx, skin.id);
    }
    const float used = SkinBlockK * k;
    // When the block takes up the whole column, a height of 1 remains instead of a negative one.
    column = Rect::FromEdges(column.x, column.y + used, column.Right(),
                             Max(column.y + used + 1, column.Bottom()));
}

void PdSwatch(const Rect& area, const Captain& captain, int cat, const PdSw& option, bool sel) {
    const float k = FixK();
    GlassUi::Panel(area, sel ? GlassUi::TabSel : GlassUi::TabOff,
                   sel ? SwatchRimOn : GlassUi::Gold.WithAlpha(0.55f), 2.4f * k);
    const float inset = 1.2f * k;
    // The chip is a square as high as the swatch less both insets, so its size follows the cell.
    const float side = area.height - 2 * inset;
    const auto category = static_cast<PdCat>(cat);
    Rect chip{area.x + inset, area.y + inset, side, side};
    if (category == PdCat::Ensign) {
        chip.width = 1.5f * side;
        const std::string flag = option.val.empty() ? captain.culture : option.val;
        // A flag's picture is drawn with white so that its own colours show; without a picture the
        // chip is filled with the culture's colour.
        const TexturePtr& texture = FleetLabels::FlagTex(flag);
        PdChip(chip, texture ? Colors::White : Access::CultureColor(flag), texture);
    } else if (category == PdCat::Figurehead) {
        const Color color = option.val == "gilded" ? PdGold
                            : option.val == "none" ? NoFigurehead
                                                   : PdDefCol[0];
        PdChip(chip, color, nullptr);
        const std::string_view letter = option.val == "gilded" ? "G"
                                        : option.val == "none" ? "-"
                                                               : "M";
        GlassUi::Txt(chip, letter, 0.5f * side, Colors::White, Anchor::MiddleCenter);
    } else {
        PdChip(chip, PdSwCol(captain, cat, option.val), nullptr);
    }
    const Rect text =
        Rect::FromEdges(chip.Right() + inset, area.y, area.Right() - inset, area.Bottom());
    GlassUi::Txt(text.Portion(0, 0, 1, 0.5f), option.name, 3.3f * k,
                 sel ? GlassUi::Cream : Colors::White);
    // For a paint, the second line shows the value itself, such as "#5C3A21"; the branches below
    // replace it where the value would mean little to the player.
    std::string line = option.val;
    if (option.val.empty()) {
        line = category == PdCat::Pennant || category == PdCat::Ensign ? "Nation colours"
                                                                       : "Model's own";
    } else if (category == PdCat::Ensign) {
        line = "Ensign";
    } else if (category == PdCat::Figurehead) {
        line = "Figurehead";
    }
    // "Applied" takes the place of that line on the selected swatch, whatever the category.
    GlassUi::Txt(text.Portion(0, 0.5f, 1, 0.5f), sel ? "Applied" : line, 2.8f * k,
                 sel ? GlassUi::SelGold : GlassUi::Ice, Anchor::MiddleLeft, false);
}

std::string CurrentCaption(const std::vector<PdSw>& options, const std::string& current) {
    // A current value that the list does not hold, such as a paint outside the fixed ones, is
    // captioned "Default".
    const auto found = std::ranges::find(options, current, &PdSw::val);
    return found == options.end() ? "Default" : found->name;
}

// The preview and the controls side by side, or one above the other on a portrait screen.
std::pair<Rect, Rect> Split(const Rect& body) {
    const float gap = Gap();
    if (Screen::Width() < Screen::Height()) {
        // Short of that, the controls keep room for a row of swatches and the page bar.
        const float controls = (ShipPaint::PremiumSkinsOn ? SkinBlockK : 0) + ControlsK;
        // In a body 400 wide and 800 high the preview gets min(320, 300) = 300, or less if the
        // controls need the room. A quarter of the height, here 200, is the floor even when the
        // controls then get less than they ask for.
        const float height = Max(
            0.25f * body.height,
            std::min({0.4f * body.height, 0.75f * body.width, body.height - controls * FixK()}));
        return {{body.x, body.y, body.width, height},
                Rect::FromEdges(body.x, body.y + height + gap, body.Right(), body.Bottom())};
    }
    const float width = 0.44f * body.width;
    return {{body.x, body.y, width, body.height},
            Rect::FromEdges(body.x + width + gap, body.y, body.Right(), body.Bottom())};
}

void DrawControls(Rect column, Captain& player, int idx, Ship& ship) {
    PaintView& view = paintUi;
    const float k = FixK();

    const std::vector<std::string> tabs(PdCats.begin(), PdCats.end());
    float used = 0;
    // In one row, whose labels shrink to fit: the swatches need the height.
    const ScopedValue oneRow(TabRowUi, false);
    const int tapped = TabRow(column, tabs, view.pdCat, 6.4f * k, Units(3.6f * k), used);
    // The category changes before the options are read, so this same pass already draws the new
    // list, from its first page.
    if (tapped >= 0 && tapped != view.pdCat) {
        view.pdCat = tapped;
        bPage = 0;
    }
    column = Rect::FromEdges(column.x, column.y + used, column.Right(), column.Bottom());

    const std::string current = PdGet(ship, view.pdCat);
    // This refers to the shared list in paintUi, which the next call of PdOptions overwrites.
    const std::vector<PdSw>& options = PdOptions(player, view.pdCat, ship);
    const Rect heading{column.x, column.y, column.width - 22 * k - Gap(), 7 * k};
    GlassUi::Txt(heading,
                 std::string(PdTitles[view.pdCat]) + ": " + CurrentCaption(options, current),
                 3.6f * k, Colors::White);
    // The button is dead while the ship has no decorations to reset.
    if (PdBtn({column.Right() - 22 * k, column.y, 22 * k, 7 * k}, "Reset ship", 3.2f * k,
              !Wire::DecoEmpty(ship))) {
        PdReset(player, idx);
    }
    column = Rect::FromEdges(column.x, column.y + 7 * k + Gap(), column.Right(), column.Bottom());

    std::string_view note;
    if (view.pdCat == static_cast<int>(PdCat::Ensign)) {
        note = "The flags of your nation and of the nations whose ports you have visited.";
    } else if (view.pdCat == static_cast<int>(PdCat::Figurehead) && paintPreview.pdRoot &&
               paintPreview.pdFigN == 0) {
        note = "This hull has no carved figurehead: the choice waits for a ship that has one.";
    }
    if (!note.empty()) {
        GlassUi::Txt({column.x, column.y, column.width, 4.6f * k}, note, 2.9f * k, GlassUi::Amber,
                     Anchor::MiddleLeft, false);
        // The swatches move down by the note's 4.6 units and a small margin, so a category with a
        // note has less height for them.
        column = Rect::FromEdges(column.x, column.y + 5.4f * k, column.Right(), column.Bottom());
    }

    // A copy: a tap rebuilds the list.
    const std::vector<PdSw> shown = options;
    const Page page = PagedCells(column, Count(shown), 26 * k, 11 * k, Gap());
    for (int i = 0; i < Count(page.cells); ++i) {
        // The cells count from 0 on each page; page.first turns that into a place in the whole
        // list.
        const PdSw& option = shown[page.first + i];
        const bool selected = option.val == current;
        PdSwatch(page.cells[i], player, view.pdCat, option, selected);
        if (HitRect(page.cells[i]) && !selected) PdApply(player, idx, view.pdCat, option.val);
    }
}

}  // namespace

// Hooks up this tab and the ship designer alike: a drawing function, a test whether its view is in
// use, and a function that closes it. The lambdas read the flags when they are called, not at
// installation.
void InstallPaintShop() {
    DrawPaintTab.Connect(DrawPaintDock);
    PdUsed.Connect([] { return paintPreview.pdUsed; });
    PdClose.Connect(PdCloseNow);
    DrawCustomShipTab.Connect(DrawDesigner);
    SdUsed.Connect([] { return designerUi.sdUsed; });
    SdClose.Connect(SdCloseNow);
}

void DrawPaintDock(const Rect& area) {
    // Must come before Me() and the fleet are used, as there is no player to draw for without a
    // world.
    if (!HasWorld()) return;
    PaintView& view = paintUi;
    Captain& player = Me();
    const float k = FixK();
    const int n = Count(player.ships);
    // Asks for the remembered looks again at intervals counted in frames, so the pause in seconds
    // depends on the frame rate. It stands before the test for an empty fleet and so runs then
    // too.
    if (Time::FrameCount() - view.pdRestoreF > RestoreEveryFrames) {
        view.pdRestoreF = Time::FrameCount();
        Remote::DecoRestore(player);
    }
    if (n == 0) {
        GlassUi::Txt({area.x, area.y, area.width, 7 * k}, "You have no ship to paint.", 3.6f * k,
                     GlassUi::Ice, Anchor::MiddleCenter);
        return;
    }
    // The index outlives the frame, and the fleet may have shrunk since; clamping also keeps the
    // title and the buttons below in range.
    view.pdIdx = Clamp(view.pdIdx, 0, n - 1);
    if (n >= 2) {
        if (PdBtn({area.x, area.y, 10 * k, 7 * k}, "<", 4.6f * k, true)) {
            // Adding n - 1 steps back without going negative: with three ships, index 0 becomes (0
            // + 2) % 3 = 2.
            view.pdIdx = (view.pdIdx + n - 1) % n;
        }
        if (PdBtn({area.Right() - 10 * k, area.y, 10 * k, 7 * k}, ">", 4.6f * k, true)) {
            view.pdIdx = (view.pdIdx + 1) % n;
        }
    }
    Ship* ship = ShipAt(player, view.pdIdx);
    if (!ship) return;
    GlassUi::Txt({area.x + 11.6f * k, area.y, area.width - 23.2f * k, 7 * k},
                 Format("Ship {0}/{1} · {2}{3} · {4}", view.pdIdx + 1, n, ship->name,
                        view.pdIdx == 0 ? " (flagship)" : "", Eco::Label(ship->cls, false)),
                 3.6f * k, GlassUi::TitleGold, Anchor::MiddleCenter);

    const Rect body = Rect::FromEdges(area.x, area.y + 7 * k + Gap(), area.Right(), area.Bottom());
    auto [preview, column] = Split(body);
    if (ShipPaint::PremiumSkinsOn) {
        // On a low landscape screen the skins go under the preview, so that the swatches keep a
        // row of their own.
        const bool low = column.x > preview.x && column.height < (SkinBlockK + ControlsK) * k;
        if (low) {
            // Cut from the foot of the preview before its height is reduced, since the block is
            // measured from the old bottom edge. The gap is taken from the block's top.
            Rect block = Rect::FromEdges(preview.x, preview.Bottom() - SkinBlockK * k + Gap(),
                                         preview.Right(), preview.Bottom());
            preview.height -= SkinBlockK * k;
            DrawSkins(block, player, view.pdIdx, *ship);
        } else {
            // This moves the top of the column down past the skins, so DrawControls below must be
            // given the column as it is afterwards.
            DrawSkins(column, player, view.pdIdx, *ship);
        }
    }
    // Drawn after the skins, so a skin tapped in this pass is already on the ship, and before the
    // controls, whose figurehead note relies on the scan made here.
    PdPreview(preview, player, *ship);
    DrawControls(column, player, view.pdIdx, *ship);
}

// Refills one shared vector and returns a reference to it, so the result holds only until the next
// call. Callers that go on to do other work should copy it.
const std::vector<PdSw>& PdOptions(const Captain& captain, int cat, const Ship& ship) {
    std::vector<PdSw>& options = paintUi.pdOpts;
    options.clear();
    if (cat != static_cast<int>(PdCat::Ensign)) {
        const Swatches& fixed = PdFixed[Clamp(cat, 0, PdCatCount - 1)];
        options.insert(options.end(), fixed.begin(), fixed.end());
        return options;
    }
    // The default and the captain's own culture both appear: the empty value follows his culture
    // if it changes, while the named flag stays as chosen.
    options.push_back({"Nation Default", ""});
    const auto add = [&](std::string_view culture) {
        if (culture.empty() || culture == "other") return;
        // Several ports may share a culture, and the ship's flag may be listed already; each value
        // gets one swatch.
        if (std::ranges::find(options, culture, &PdSw::val) != options.end()) return;
        options.push_back({PdCulName(culture), std::string(culture)});
    };
    add(captain.culture);
    if (HasWorld()) {
        for (const PortData& port : Sim().ports) {
            if (Ports::Visited(MySeat(), port)) add(port.culture);
        }
    }
    if (captain.isPirate) add("pirate");
    // Keeps the flag now flown in the list even if no port or nation offers it, so that it can be
    // shown as selected.
    add(ship.flagId);
    return options;
}

void PdApply(Captain& captain, int idx, int cat, std::string_view value) {
    Ship* ship = ShipAt(captain, idx);
    // A value already set ends here, before anything is remembered or sent.
    if (!ship || PdGet(*ship, cat) == value) return;
    PdSet(*ship, cat, value);
    // The ship is changed first, because both the remembered look and the message to the server
    // are taken from it.
    Publish(captain, *ship);
    Remote::SendDeco(idx, *ship);
}

void PdApplySkin(Captain& captain, int idx, std::string_view skinId) {
    Ship* ship = ShipAt(captain, idx);
    if (!ship || ship->skinId == skinId) return;
    ship->skinId = std::string(skinId);
    Publish(captain, *ship);
    // The skin goes out in a message of its own, ahead of the decorations; PdReset keeps the same
    // order.
    Remote::SendSkin(idx, skinId);
    Remote::SendDeco(idx, *ship);
}

void PdReset(Captain& captain, int idx) {
    Ship* ship = ShipAt(captain, idx);
    if (!ship) return;
    // Clears the six paint categories; the skin is not one of them and is cleared separately
    // below.
    for (int cat = 0; cat < PdCatCount; ++cat) {
        PdSet(*ship, cat, "");
    }
    ship->skinId.clear();
    Publish(captain, *ship);
    // An empty id tells the server that the ship has no skin, just as the Standard tile does.
    Remote::SendSkin(idx, "");
    Remote::SendDeco(idx, *ship);
    Say(ship->name + ": back to the model's own look.");
}

// Draws and tests in one call, so it must run in each pass in which the button shows. When off, it
// is dimmed and returns false even if tapped.
bool PdBtn(const Rect& area, std::string_view text, float px, bool on) {
    const Color fill = on ? Color(0.1f, 0.2f, 0.3f, 0.85f) : Color(0.1f, 0.12f, 0.16f, 0.6f);
    GlassUi::Pill(area, fill, GlassUi::Gold.WithAlpha(on ? 0.92f : 0.35f));
    GlassUi::Txt(area.Inset(0.3f * area.height, 0), text, px,
                 on ? GlassUi::TitleGold : Colors::White.WithAlpha(0.4f), Anchor::MiddleCenter);
    return HitRect(area) && on;
}

Color PdSwCol(const Captain& captain, int cat, std::string_view value) {
    // A value that PdHex can read wins in any category; the lines below only supply the look of a
    // default.
    if (const auto color = PdHex(value)) return *color;
    if (cat == static_cast<int>(PdCat::Pennant)) return Access::CultureColor(captain.culture);
    // The table holds hull, trim and sail only: category 2 gives the canvas colour, and a higher
    // one is clamped to it.
    return PdDefCol[Clamp(cat, 0, 2)];
}

}  // namespace Korvane::GameUI
