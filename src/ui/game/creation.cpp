/*
 * Draws the screen where a new captain's nation, name, sex and dress are chosen, and the caption
 * shown while he sets sail. Taps change the shared draft at once, so parts drawn later in the
 * frame already show the new choice. The information panel is cut from the top down by a Column,
 * and the heights that DrawNationFacts reserves must agree with the rows that follow it. Changing
 * nation or sex draws a new name only if the present one was not typed.
 */
#include "ui/game/creation.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "map/fleets/fleet_names.h"
#include "model/access.h"
#include "navigation/chart.h"
#include "simulation/core/world_sim.h"
#include "stage/start_views.h"
#include "ui/game/captain_draft.h"
#include "ui/game/icons.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/sky_sea.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

using GlassUi::TitleGold;
using LoginScene3D::Dp;

// In Dp.
constexpr float Margin = 10;
constexpr float Gap = 6;
constexpr float Line = 16;
constexpr float TitleHeight = 24;
constexpr float FieldHeight = 40;
constexpr float PanelHeight = 360;  // in portrait, at most

constexpr Color Highlight{0.95f, 0.8f, 0.4f};
constexpr Color ErrorRed{1, 0.35f, 0.3f};

constexpr std::array<std::string_view, 3> Cc3DressName{"Formal", "Casual", "Eastern"};

// Hands out the rows of the information panel, from the top. Heights are in Dp.
struct Column {
    Rect rest;

    // Nothing stops a row from reaching past the end of rest. A negative height gives space back,
    // so the next row starts higher.
    Rect Take(float height) {
        const Rect row{rest.x, rest.y, rest.width, height * Dp()};
        rest = Rect::FromEdges(rest.x, row.Bottom(), rest.Right(), rest.Bottom());
        return row;
    }
};

void Label(const Rect& area, std::string_view text, float sizeDp, const Color& color, bool bold,
           Anchor anchor = Anchor::MiddleLeft) {
    Text(area, text, Units(sizeDp * Dp()), color, anchor, bold);
}

// Without the glass style, inset is the icon's margin as a share of the width, and a button that
// is off is dimmed and reports no tap.
bool Cc3Glass(const Rect& area, const TexturePtr& icon, const Color& tint, float inset,
              bool on = true) {
    if (HudStyle::Glass) return GlassRound(area, icon, tint, false, on);
    const float alpha = on ? 1 : 0.4f;
    Gui::Picture(area, LoginScene3D::Glass(), Colors::White.WithAlpha(alpha));
    Gui::Picture(area.Inset(inset * area.width), icon, tint.WithAlpha(alpha));
    return HitRect(area) && on;
}

bool Arrow(const Rect& area, const TexturePtr& icon) {
    return Cc3Glass(area, icon, TitleGold, 0.26f);
}

void DrawFlag(const Rect& area, float rimDp) {
    const std::string_view nation = draft.Nation().id;
    // A nation without a flag texture is shown by its culture colour.
    if (const TexturePtr flag = FleetLabels::FlagTex(nation)) {
        Gui::Picture(area, flag);
    } else {
        Fill(area, Access::CultureColor(nation));
    }
    Frame(area, Highlight, Max(rimDp * Dp(), 1));
}

void DrawBackdrop() {
    // Without the 3D view a painted sea fills the screen. With it, only a dark veil is laid over
    // the view while it fades: at Fade 0.5 its opacity is 0.425.
    if (!CharacterCreate3D::On()) {
        DrawSkySea();
    } else if (CharacterCreate3D::Fade > 0.01f) {
        Fill(Screen::Bounds(), {0.02f, 0.04f, 0.08f, 0.85f * CharacterCreate3D::Fade});
    }
}

// ---- The nation ----

void Cc3Switch(int step) {
    // FloorMod wraps both ways: a step back from nation 0 gives the last one, where % would give
    // -1.
    draft.ccNation = FloorMod(draft.ccNation + step, Count(StartNations));
    if (draft.cc3NameAuto) DrawFreeName();
}

void DrawDots(float centre, float top) {
    const float side = 7 * Dp();
    const float pitch = 13 * Dp();
    // The row is one side longer than its pitches, which centres it exactly: five dots would span
    // 4 * 13 + 7 = 59 Dp.
    const float left = centre - (pitch * (Count(StartNations) - 1) + side) / 2;
    for (int i = 0; i < Count(StartNations); ++i) {
        Fill({left + i * pitch, top, side, side},
             i == draft.ccNation ? Highlight : Colors::White.WithAlpha(0.35f));
    }
}

void DrawNationHeader(float left, float right, float top) {
    const float d = Dp();
    const float side = (Landscape() ? 64 : 56) * d;
    const float centre = (left + right) / 2;
    // The arrows stand at the ends of a block at most 520 Dp wide, so on a broad screen they stay
    // near the name.
    const float half = Min(right - left, 520 * d) / 2;
    // The header is laid out as 94 Dp high with the arrows centred in it: a side of 64 starts 15
    // below the top.
    const Rect previous{centre - half, top + (94 * d - side) / 2, side, side};
    // The arrows come before the flag, the name and the dots, which therefore show the new nation
    // in the same frame.
    if (Arrow(previous, tLeft())) Cc3Switch(-1);
    if (Arrow(previous.Moved(2 * half - side, 0), tRight())) Cc3Switch(+1);

    const Rect flag{centre - 34.5f * d, top, 69 * d, 46 * d};
    Fill(flag.Moved(3 * d, 3 * d), {0, 0, 0, 0.35f});
    DrawFlag(flag, 1.5f);
    Label(Rect{centre - half, top + 48 * d, 2 * half, 30 * d}.Inset(side + 4 * d, 0),
          draft.Nation().name, 24, TitleGold, true, Anchor::MiddleCenter);
    DrawDots(centre, top + 81 * d);
}

std::string CapitalLine() {
    const std::string_view nation = draft.Nation().id;
    // The capital named by the 3D view comes first. If that is empty, the chart is searched, and a
    // nation with no capital there gets a dash. The ports are counted by their owner in the
    // running world, not in the chart.
    std::string capital = CharacterCreate3D::CapitalName;
    if (capital.empty()) {
        const PortData* port = CharacterCreate3D::CapitalOf(Sim().chart->ports, nation);
        capital = port ? port->name : "-";
    }
    return Format("Capital: {0}  ·  Ports: {1}", capital,
                  std::ranges::count(Sim().ports, nation, &PortData::owner));
}

void DrawNationFacts(Column& column, float confirmSide) {
    const float errorLine = draft.NameErrorShown() ? Line : 0;
    // All that the column needs besides the description. The three lines are the capital, the
    // caption above the name and the words under the medal; the two fields are the name and the
    // look row. A new row in DrawInformation must be added here too.
    const float others =
        Margin + TitleHeight + 3 * Line + 2 * (Gap + FieldHeight) + errorLine + 8 + confirmSide;
    // The description takes what is left. A portrait panel of 360 has a column of 340, less 238
    // for the others, which leaves 102, cut to 64. In a low panel the error line shortens the
    // description first, down to 18.
    const float aboutHeight = Clamp(column.rest.height / Dp() - others, 18, 64);

    Label(column.Take(TitleHeight), draft.Nation().title, 18, TitleGold, true);
    const Rect about = column.Take(aboutHeight);
    TextWrap(about, draft.Nation().about,
             FitWrap(draft.Nation().about, about.width, about.height, 13 * Dp(), false),
             {0.88f, 0.92f, 1});
    Label(column.Take(Line), CapitalLine(), 12, {1, 0.85f, 0.5f}, false);
}

// ---- The captain ----

void DrawNameField(const Rect& field) {
    const float d = Dp();
    const LineEdit& name = draft.ccName;
    const bool refused = draft.NameErrorShown();
    const Color edge = name.focused ? Highlight : GlassUi::Gold.WithAlpha(0.55f);
    Fill(field, {0.02f, 0.05f, 0.1f, 0.7f});
    // A refused name has a red frame with or without focus; only the frame's thickness then tells
    // the two apart.
    Frame(field, refused ? ErrorRed : edge, Max((name.focused ? 1.5f : 1) * d, 1));

    const Rect inner = field.Inset(8 * d, 0);
    // While focused the caret blinks alone: the hint taking turns with it would flicker.
    if (name.text.empty() && !name.focused) {
        Label(inner, "Tap to write…", 17, HintGrey, true);
    } else {
        name.DrawText(inner, 17 * d, refused ? ErrorRed : Colors::White, true);
    }
}

void DrawNameRows(Column& column) {
    Label(column.Take(Line), "Captain's name", 12, Colors::White.WithAlpha(0.75f), false);
    const Rect row = column.Take(FieldHeight);
    const Rect dice{row.Right() - row.height, row.y, row.height, row.height};
    const Rect field{row.x, row.y, row.width - dice.width - Gap * Dp(), row.height};
    // The focus is settled before the field is drawn, so its frame and hint follow the tap at
    // once.
    draft.ccName.FocusByTap(field);
    DrawNameField(field);
    if (Cc3Glass(dice, tDice(), Colors::White, 0.16f)) {
        DrawFreeName();
        // Otherwise the next key typed would go into the name just drawn.
        draft.ccName.focused = false;
    }
    // Uses the line that DrawNationFacts set aside under the same condition.
    if (draft.NameErrorShown()) Label(column.Take(Line), draft.ccErrText, 12, ErrorRed, true);
}

bool ChoiceButton(const Rect& area, std::string_view label, bool chosen) {
    return Btn(area, label, true,
               chosen ? Color{0.62f, 0.45f, 0.14f, 0.95f} : Color{0.1f, 0.16f, 0.26f, 0.8f},
               Units(12 * Dp()));
}

void SexButton(const Rect& area, bool female) {
    // A tap on the sex already chosen is ignored, so it does not replace the name. The button has
    // no caption because the icon is drawn over it.
    if (ChoiceButton(area, "", draft.ccFemale == female) && draft.ccFemale != female) {
        draft.ccFemale = female;
        if (draft.cc3NameAuto) DrawFreeName();
    }
    DrawIcon(female ? tFemale() : tMale(), area, 0.86f * area.height,
             draft.ccFemale == female ? 1 : 0.55f);
}

void DrawLookRow(const Rect& row) {
    const float gap = Gap * Dp();
    const Rect male{row.x, row.y, row.height, row.height};
    const Rect female = male.Moved(male.width + gap, 0);
    SexButton(male, false);
    SexButton(female, true);

    const float left = female.Right() + gap + 4 * Dp();
    // Three dresses and the two gaps between them fill what the sexes leave, so the last ends at
    // the row's edge, under the dice, and not a gap past it.
    const float width = (row.Right() - left - 2 * gap) / 3;
    // The index is cast straight to Dress, so the captions in Cc3DressName must keep the order of
    // its enumerators.
    for (int i = 0; i < Count(Cc3DressName); ++i) {
        const auto dress = static_cast<Dress>(i);
        if (ChoiceButton({left + i * (width + gap), row.y, width, row.height}, Cc3DressName[i],
                         draft.ShownDress() == dress)) {
            // Once set, the choice is left alone by Cc3Switch, so it stays when the player goes on
            // to another nation.
            draft.cc3Dress = dress;
        }
    }
}

void DrawConfirmRow(const Rect& row) {
    const float d = Dp();
    if (CanReturnToSlots() && Arrow({row.x, row.Center().y - 22 * d, 44 * d, 44 * d}, tLeft())) {
        // Returning here skips the medal, so one frame cannot both go back to the slots and start
        // the captain.
        return ReturnToSlots();
    }

    const bool ready = draft.NameGiven();
    const Rect medal = Rect::Centered(row.Center(), row.height, row.height);
    const Rect caption{row.Center().x - 70 * d, row.Bottom() + d, 140 * d, Line * d};
    const bool tapped = Cc3Glass(medal, LoginScene3D::IcoYes(), GlassUi::OkGreen, 0.2f, ready);
    Label(caption, "Set sail", 13, Colors::White.WithAlpha(ready ? 0.95f : 0.4f), true,
          Anchor::MiddleCenter);
    // The words under the medal start the captain too, under the same condition as the medal
    // itself.
    if (tapped || (HitRect(caption) && ready)) StartDraft();
}

void Cc3Panel(const Rect& area) {
    if (HudStyle::Glass) {
        GlassUi::Card(area);
        return;
    }
    Fill(area, {0.04f, 0.09f, 0.16f, 0.62f});
    Frame(area, GlassUi::Gold.WithAlpha(0.85f), Max(Dp(), 1));
}

void DrawInformation(const Rect& area) {
    const float confirmSide = Landscape() ? 60 : 56;
    Cc3Panel(area);
    Column column{area.Inset(Margin * Dp())};
    DrawNationFacts(column, confirmSide);
    column.Take(Gap);
    DrawNameRows(column);
    column.Take(Gap);
    DrawLookRow(column.Take(FieldHeight));
    // The gap above the medal is 8 Dp, or less in a low panel. It can fall below zero, which lifts
    // the medal towards the look row so that its caption still ends within the panel's margin.
    column.Take(Min(column.rest.height / Dp() - Line - confirmSide, 8));
    DrawConfirmRow(column.Take(confirmSide));
}

}  // namespace

void DrawNationPick3D() {
    InitDraft();
    DrawBackdrop();

    const float d = Dp();
    const Rect room = SafeBounds().Inset(12 * d, 10 * d);
    if (Landscape()) {
        // The panel takes 44 percent of the safe width, at most 400 Dp; the header gets the rest,
        // less a gap of 12.
        const float width = Min(0.44f * SafeBounds().width, 400 * d);
        DrawNationHeader(room.x, room.Right() - width - 12 * d, room.y);
        DrawInformation({room.Right() - width, room.y, width, room.height});
    } else {
        // In portrait the panel stands at the bottom and takes at most 52 percent of the screen's
        // height, which keeps the upper part free for the header and the view.
        const float height = Min(0.52f * Screen::Height(), PanelHeight * d);
        DrawNationHeader(room.x, room.Right(), room.y);
        DrawInformation({room.x, room.Bottom() - 2 * d - height, room.width, height});
    }
}

void DrawSettingSail3D() {
    const float d = Dp();
    const Rect screen = Screen::Bounds();
    const Rect words{0, 0.72f * screen.height, screen.width, 34 * d};
    Label(words, "Setting sail…", 24, TitleGold, true, Anchor::MiddleCenter);
    // With no flag texture the words stand alone; going on would make DrawFlag paint a plain
    // colour.
    if (!FleetLabels::FlagTex(draft.Nation().id)) return;
    DrawFlag({screen.Center().x - 27 * d, words.y - 44 * d, 54 * d, 36 * d}, 1);
}

}  // namespace Korvane::GameUI
