// The designer's two panels: hull and rig, and the gun decks. They change the design in place;
// the designer clamps it to what the hull and the yard allow in the next frame.
#include "core/format.h"
#include "model/ship_classes.h"
#include "model/tables.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/designer.h"
#include "ui/game/ships/paint_tab.h"
#include "ui/kit/glass.h"

#include <cmath>
#include <functional>
#include <span>

namespace Korvane::GameUI {
namespace {

constexpr Color RowFill{0.05f, 0.09f, 0.16f, 0.78f};
constexpr Color ClosedFill{0.1f, 0.1f, 0.12f, 0.6f};
constexpr Color ClosedRim{0.55f, 0.38f, 0.22f, 0.55f};
constexpr Color ClosedText{0.65f, 0.6f, 0.55f};
constexpr Color BarBack{0.08f, 0.13f, 0.22f, 0.92f};
constexpr Color DeckFill{0.05f, 0.09f, 0.16f, 0.82f};
constexpr Color NoDeckFill{0.06f, 0.07f, 0.1f, 0.55f};
constexpr Color NoDeckRim{0.4f, 0.4f, 0.45f, 0.35f};
constexpr Color NoDeckText{0.65f, 0.7f, 0.76f};
constexpr Color WeightBack{0.08f, 0.12f, 0.2f, 0.92f};
constexpr float Changed = 0.001f;  // a slider's move that counts

// One choice in an option row, open from yard level `reqLv`. The texts are views and not copies,
// so the table behind them must outlive the option.
struct Option {
    std::string_view name;
    int reqLv;
    std::string_view hint;
};

// With -1 no preset button is lit, and a step to another hull starts from the balanced preset.
void ByHand() {
    designerUi.sdPreset = -1;
}

// Puts a value on the nearest whole step, which also stops rounding errors from adding up over
// many presses. With a step of 0.05, 0.347 is 6.94 steps, so it becomes 7 steps, or 0.35.
float RoundTo(float value, float step) {
    return static_cast<float>(std::nearbyint(value / step)) * step;
}

// Draws one button per option and calls `onPick` with the index of an open one that is pressed.
// The row stores nothing, so a new choice is highlighted when the caller passes it as `current` in
// the next frame.
void SdOptionRow(const Rect& area, std::string_view title, std::span<const Option> options,
                 int current, int yardLv, const std::function<void(int)>& onPick) {
    const float k = FixK();
    GlassUi::Panel(area, RowFill, GlassUi::GoldDim, 1.8f * k);
    const Rect inner = area.Inset(0.8f * k);
    GlassUi::Txt(inner.Portion(0, 0, 1, 0.32f), title, 2.8f * k, GlassUi::TitleGold);
    const float hintH = 0.25f * inner.height;
    const float top = inner.y + 0.32f * inner.height;
    // The buttons get what the title and the hint leave, but at least 4 * k.
    const float height = Max(4 * k, inner.Bottom() - hintH - top);
    const float gap = 0.7f * k;
    const float width = (inner.width - gap * static_cast<float>(options.size() - 1)) /
                        static_cast<float>(options.size());
    for (int i = 0; i < Count(options); ++i) {
        const Option& option = options[i];
        const Rect button{inner.x + static_cast<float>(i) * (width + gap), top, width, height};
        const bool open = yardLv >= option.reqLv;
        const bool chosen = i == current;
        // The chosen look wins over the closed one, so the current option stays visible even if
        // this yard could not build it.
        GlassUi::Panel(button,
                       chosen ? GlassUi::TabSel
                       : open ? GlassUi::TabOff
                              : ClosedFill,
                       chosen ? GlassUi::SelRim
                       : open ? GlassUi::GoldDim
                              : ClosedRim,
                       1.5f * k);
        const std::string caption =
            open ? std::string(option.name) : Format("{0} [L{1}]", option.name, option.reqLv);
        GlassUi::Txt(button, caption, 2.55f * k,
                     chosen ? GlassUi::Cream
                     : open ? Colors::White
                            : ClosedText,
                     Anchor::MiddleCenter);
        // A closed option takes presses too, so that the player is told which level it needs.
        if (!HitRect(button)) continue;
        if (open) {
            onPick(i);
        } else {
            Say(Format("{0} requires Shipyard Level {1} (currently L{2}).", option.name,
                       option.reqLv, yardLv));
        }
    }
    // The hint belongs to the current choice; an index outside the list shows none.
    if (HasIndex(options, current)) {
        GlassUi::Txt({inner.x, inner.Bottom() - hintH, inner.width, hintH}, options[current].hint,
                     2.35f * k, GlassUi::Ice, Anchor::MiddleLeft, false);
    }
}

// Returns the value after this frame's presses, or `cur` if there were none. It changes nothing
// itself: the caller compares the two and stores the result.
float SdSliderRow(const Rect& area, std::string_view title, std::string_view valueText, float cur,
                  float lo, float hi, float step, std::string_view hint) {
    const float k = FixK();
    GlassUi::Panel(area, RowFill, GlassUi::GoldDim, 1.8f * k);
    const Rect inner = area.Inset(0.8f * k);
    const Rect top = inner.Portion(0, 0, 1, 0.34f);
    GlassUi::Txt(top.Portion(0, 0, 0.46f, 1), title, 2.8f * k, GlassUi::TitleGold);
    GlassUi::Txt(top.Portion(0.46f, 0, 0.54f, 1), valueText, 2.75f * k, Colors::White,
                 Anchor::MiddleRight);
    const float hintH = 0.24f * inner.height;
    const Rect row = Rect::FromEdges(inner.x, top.Bottom(), inner.Right(), inner.Bottom() - hintH);
    // The small margin makes a value that misses an end by a rounding error count as being at that
    // end.
    const bool down = cur > lo + 0.0005f;
    const bool up = cur < hi - 0.0005f;
    float value = cur;
    if (PdBtn({row.x, row.y, 6.2f * k, row.height}, "-", 3.6f * k, down)) {
        value = Max(lo, cur - step);
    }
    if (PdBtn({row.Right() - 6.2f * k, row.y, 6.2f * k, row.height}, "+", 3.6f * k, up)) {
        value = Min(hi, cur + step);
    }
    const Rect bar = Rect::FromEdges(row.x + 7 * k, row.y + 0.3f * row.height, row.Right() - 7 * k,
                                     row.Bottom() - 0.3f * row.height);
    GlassUi::Panel(bar, BarBack, GlassUi::GoldDim, 0.8f * k, false);
    // A range with no width would mean a division by zero, so the bar stands at half instead.
    const float share = lo < hi ? (cur - lo) / (hi - lo) : 0.5f;
    GlassUi::Bar(bar, Clamp01(share), GlassUi::Gold);
    // A press on the bar does not jump to that point but moves two steps towards the side pressed.
    // From 0.5 with a step of 0.05, the left half gives 0.4 and the right half 0.6. HitRect knows
    // nothing of the limits, hence the tests of `down` and `up`.
    if (HitRect(bar.Portion(0, 0, 0.5f, 1)) && down) value = Max(lo, cur - 2 * step);
    if (HitRect(bar.Portion(0.5f, 0, 0.5f, 1)) && up) value = Min(hi, cur + 2 * step);
    GlassUi::Txt({inner.x, inner.Bottom() - hintH, inner.width, hintH}, hint, 2.3f * k,
                 GlassUi::Ice, Anchor::MiddleLeft, false);
    return value;
}

// Works for a table whose entries have a name, a reqLv and a hint. The order is kept, so an
// option's index is also its index in the table.
template <class Table>
std::vector<Option> OptionsOf(const Table& table) {
    std::vector<Option> options;
    for (const auto& entry : table) {
        options.push_back({entry.name, entry.reqLv, entry.hint});
    }
    return options;
}

// The warning comes before the limit is reached: 8.4 of 10 t is green, 8.6 amber and 9.8 red.
Color WeightColor(float share) {
    return share >= 0.98f ? GlassUi::NoRed : share >= 0.85f ? GlassUi::Amber : GlassUi::OkGreen;
}

// The most guns of this type that the deck's weight allows.
int GunsByWeight(float limit, std::string_view gunId, int ports, bool broadside) {
    const float weight = ShipDesign::GunCarriageWeightT(gunId);
    // A gun of almost no weight is held by the ports alone, which avoids dividing by zero. The
    // extra 0.001 keeps an exact fit from being rounded down: 6 t with guns of 1.5 t gives 4.
    int most = weight <= 0.001f ? ports : FloorToInt((limit + 0.001f) / weight);
    // Broadside guns stand in pairs, one on each side, so 7 becomes 6.
    if (broadside) most -= most % 2;
    return most;
}

// Shows one deck's gun type, count and weight, and lets the player change the type and count. The
// limits and weights in `stats` were worked out before the panel was drawn, so the weight shown
// follows a press one frame later.
void DeckCard(const Rect& card, const ShipClass& shipClass, ShipDesign& design,
              const ShipDesignStats& stats, GunDeck deck) {
    const float k = FixK();
    const DeckLimit& limit = stats.deckLimits[deck];
    const std::string_view deckName = ShipDesign::DeckNames[deck];
    // Returns before limit.maxTier is used as an index, since it may be negative here.
    if (limit.maxPorts <= 0 || limit.maxTier < 0) {
        GlassUi::Panel(card, NoDeckFill, NoDeckRim, 1.8f * k);
        GlassUi::Txt(card, std::string(deckName) + " — Not fitted on " + shipClass.name, 2.8f * k,
                     NoDeckText, Anchor::MiddleCenter);
        return;
    }
    GlassUi::Panel(card, DeckFill, GlassUi::GoldDim, 1.8f * k);
    const bool broadside = IsBroadside(deck);
    // Broadsides change by two, which keeps both sides equal.
    const int step = broadside ? 2 : 1;
    const int n = Max(0, design.count[deck]);
    // A gun heavier than the deck takes is shown as the heaviest allowed. The design keeps its own
    // gun until a button is pressed.
    const int tier = Clamp(Tables::GunTier(design.gun[deck]), 0, limit.maxTier);
    const GunSpec& gun = Tables::Guns()[tier];
    const Rect inner = card.Inset(k, 0.6f * k);
    const Rect head = inner.Portion(0, 0, 1, 0.3f);
    GlassUi::Txt(head.Portion(0, 0, 0.5f, 1),
                 std::string(deckName) + " · " +
                     (broadside ? Format("{0} ({1}+{2}) / {3}", n, n / 2, n / 2, limit.maxPorts)
                                : Format("{0} / {1}", n, limit.maxPorts)),
                 2.85f * k, GlassUi::TitleGold);
    const float weight = stats.deckWeights[deck];
    const float share = limit.maxWeightT > 0.01f ? weight / limit.maxWeightT : 0;
    GlassUi::Txt(head.Portion(0.5f, 0, 0.5f, 1),
                 Format("Max {0:0.#}lb · {1:0.0} / {2:0.0} t", Tables::Guns()[limit.maxTier].shotLb,
                        weight, limit.maxWeightT),
                 2.6f * k, WeightColor(share), Anchor::MiddleRight);
    const Rect bar{inner.x, head.Bottom() + 0.3f * k, inner.width, 0.06f * inner.height};
    GlassUi::Panel(bar, WeightBack, GlassUi::GoldDim, 0.4f * k, false);
    GlassUi::Bar(bar, Clamp01(share), WeightColor(share));

    const Rect lines =
        Rect::FromEdges(inner.x, bar.Bottom() + 0.3f * k, inner.Right(), inner.Bottom());
    const Rect gunLine = lines.Portion(0, 0, 0.5f, 1).Inset(0.3f * k, 0);
    const Rect countLine = lines.Portion(0.5f, 0, 0.5f, 1).Inset(0.3f * k, 0);
    const float pill = 5 * k;
    // At tier 0 there is no lighter gun, so the button is off. A lighter gun leaves the count as
    // it is.
    if (PdBtn({gunLine.x, gunLine.y, pill, gunLine.height}, "<", 3 * k, tier > 0)) {
        design.gun[deck] = Tables::Guns()[tier - 1].id;
        ByHand();
    }
    if (PdBtn({gunLine.Right() - pill, gunLine.y, pill, gunLine.height}, ">", 3 * k,
              tier < limit.maxTier)) {
        const GunSpec& heavier = Tables::Guns()[tier + 1];
        design.gun[deck] = heavier.id;
        ByHand();
        // The count drops if the heavier guns would weigh too much. On a broadside with a limit of
        // 10 t, ten guns changed for guns of 1.5 t become six. The count is not raised here.
        const int most = GunsByWeight(limit.maxWeightT, heavier.id, limit.maxPorts, broadside);
        if (most < n) design.count[deck] = most;
    }
    GlassUi::Txt(gunLine.Inset(pill + 0.3f * k, 0),
                 Format("{0} · {1:0.#} lb", gun.name, gun.shotLb), 2.55f * k, Colors::White,
                 Anchor::MiddleCenter);

    const float carriage = ShipDesign::GunCarriageWeightT(gun.id);
    // The next step must fit both the weight, with 0.05 t of tolerance, and the ports. With guns
    // of 1.25 t and a limit of 10 t, going from 6 to 8 is allowed, but 10 would weigh 12.5 t and
    // is not.
    const bool more = carriage * static_cast<float>(n + step) <= limit.maxWeightT + 0.05f &&
                      n + step <= limit.maxPorts;
    if (PdBtn({countLine.x, countLine.y, pill, countLine.height}, "-", 3 * k, n >= step)) {
        design.count[deck] = Max(n - step, 0);
        ByHand();
    }
    if (PdBtn({countLine.Right() - pill, countLine.y, pill, countLine.height}, "+", 3 * k, more)) {
        design.count[deck] = n + step;
        ByHand();
    }
    // Tells the player which limit stops the count: if ports are still free it is the weight,
    // otherwise the ports are full.
    const std::string caption = more                 ? Format("{0} guns", n)
                                : n < limit.maxPorts ? Format("{0} (wt cap)", n)
                                                     : Format("{0} (max)", n);
    GlassUi::Txt(countLine.Inset(pill + 0.3f * k, 0), caption, 2.55f * k,
                 more ? GlassUi::Cream : GlassUi::Amber, Anchor::MiddleCenter);
}

}  // namespace

void SdDrawHullRigPanel(const Rect& area, const ShipClass& shipClass, ShipDesign& design,
                        int yardLv) {
    const float k = FixK();
    // Five rows with four gaps of k between them.
    const float rowH = (area.height - 4 * k) / 5;
    const auto row = [&](int i) {
        return Rect{area.x, area.y + static_cast<float>(i) * (rowH + k), area.width, rowH};
    };
    // Built once, at the first drawing, and kept for the rest of the run.
    static const std::vector<Option> woods = OptionsOf(ShipDesign::Woods);
    static const std::vector<Option> rigs = OptionsOf(ShipDesign::Rigs);

    SdOptionRow(row(0), "Hull Wood", woods, design.wood, yardLv, [&](int pick) {
        design.wood = pick;
        ByHand();
    });

    // The range depends on the yard's level, so the same hull scale can sit at another point of
    // the slider in another port.
    const float lo = ShipDesign::MinScaleForYard(yardLv);
    const float hi = ShipDesign::MaxScaleForYard(yardLv);
    const float scale = SdSliderRow(
        row(1), "Hull Scale",
        Format("{0:0}%  (L{1}: {2:0}–{3:0}%)", design.hullScale * 100, yardLv, lo * 100, hi * 100),
        design.hullScale, lo, hi, 0.01f,
        "Smaller: nimbler, shallower · Larger: more cargo/hull/ports");
    // Without this test, drawing the row would count as a change by hand and clear the chosen
    // preset in each frame.
    if (std::abs(scale - design.hullScale) > Changed) {
        design.hullScale = RoundTo(scale, 0.01f);
        ByHand();
        // Clamped at once, so that the rows below and the price worked out after the panel already
        // see a design within its limits.
        design.ClampToLimits(shipClass.id, yardLv);
    }

    SdOptionRow(row(2), "Sail & Rigging", rigs, design.rigType, yardLv, [&](int pick) {
        design.rigType = pick;
        ByHand();
    });

    // Kept as it was before the slider, for the text and the comparison. A share of 0.3 reads as
    // Hold 70% and Guns 30%.
    const float guns = design.gunDeckShare;
    const float share = SdSliderRow(
        row(3), "Cargo <-> Gun Decks",
        Format("{0:0}%  (Hold {1:0}% / Guns {2:0}%)", guns * 100, 100 - guns * 100, guns * 100),
        guns, 0, 1, 0.05f, "Trades cargo hold tonnage for gunport capacity & stronger sides");
    if (std::abs(share - guns) > Changed) {
        design.gunDeckShare = RoundTo(share, 0.05f);
        ByHand();
        design.ClampToLimits(shipClass.id, yardLv);
    }

    const float crew =
        SdSliderRow(row(4), "Crew Quarters",
                    Format("{0:0}%  (Berths vs Hold)", design.crewShare * 100), design.crewShare, 0,
                    1, 0.05f, "More hammocks = faster reload & boarding, higher provision burn");
    // Here the design is not clamped at once: the slider itself keeps the share from 0 to 1, and
    // the designer clamps the rest in the next frame.
    if (std::abs(crew - design.crewShare) > Changed) {
        design.crewShare = RoundTo(crew, 0.05f);
        ByHand();
    }
}

void SdDrawGunDecksPanel(const Rect& area, const ShipClass& shipClass, ShipDesign& design,
                         const ShipDesignStats& stats) {
    const float k = FixK();
    const float cardH = (area.height - 3 * k) / 4;
    for (const GunDeck deck : GunDecks) {
        // The place comes from the deck's own number, not from the order of the loop. The height
        // is divided for four cards, so the numbers must run from 0 to 3.
        const auto i = static_cast<float>(static_cast<int>(deck));
        DeckCard({area.x, area.y + i * (cardH + k), area.width, cardH}, shipClass, design, stats,
                 deck);
    }
}

}  // namespace Korvane::GameUI
