/*
 * Draws the sailing controls around the compass and acts on the taps of some of them: the view,
 * filter, debug, ship-show and oar buttons. The wheel and the sail steps are just pictures of the
 * current state here. Most controls have a glass and a flat look, chosen by HudStyle::Glass, while
 * CompactSeaHud decides between icons and texts. DrawControls sets the order, and later controls
 * are painted over earlier ones.
 */
#include "ui/game/sea/controls.h"

#include "core/format.h"
#include "engine/gui/scopes.h"
#include "engine/input/input.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fleet_filter.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "navigation/seat.h"
#include "online/actions.h"
#include "render/ships/ship_show.h"
#include "simulation/core/oars.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/sea_tools.h"
#include "ui/game/hud_text.h"
#include "ui/game/net_panel.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/chips.h"
#include "ui/game/sea/compass.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/switches.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <array>

namespace Korvane::GameUI {
namespace {

// Indexed by the sail step, from anchor to full. Both arrays must keep the same length:
// DrawSailControls picks one of them with ?:, which needs a single type.
constexpr std::array SailStepNames{"Anchor", "1/3 sails", "2/3 sails", "Full sail"};
constexpr std::array OarStepNames{"Oars still", "Slow rowing", "Steady rowing", "Full rowing"};
constexpr float WheelDegrees = 75;  // at full helm
constexpr float CaptionDp = 13;

constexpr Color SeaBlue{0.14f, 0.34f, 0.50f, 0.98f};
constexpr Color SeaAmber{0.55f, 0.38f, 0.12f, 0.98f};
constexpr Color DebugGrey{0.28f, 0.29f, 0.34f, 0.92f};
constexpr Color DialDark{0.05f, 0.06f, 0.10f, 0.82f};
constexpr Color DialGreen{0.30f, 0.78f, 0.45f, 0.9f};

// While a replay runs and has a step to show, that step is shown instead of the fleet's own. The
// clamp matters because the result indexes the step names.
int ShownStep() {
    const bool replayed = LetsPlayDirector::Playing && LetsPlayDirector::SailShown >= 0;
    return Clamp(replayed ? LetsPlayDirector::SailShown : MySeat().fleet.ShownMode(), 0,
                 Fleet::FullSail);
}

// A control of the flat look.
void DrawDial(const Rect& area, const Color& ring) {
    DrawDot(area.Center(), area.width, DialDark);
    Icon(RingTex(), area.Center(), area.width, ring);
}

void HudLabel(const Rect& area, std::string_view text, Anchor anchor = Anchor::MiddleCenter) {
    HudText(text, anchor, true, area, CaptionDp, Colors::White);
}

// The area reaches 40 units past the control on both sides, so a caption may be wider than what it
// names. The colour counts in the glass look; the flat one writes in white.
void CaptionAbove(const Rect& control, std::string_view text, const Color& glassColor) {
    const float u = U();
    const Rect area{control.x - 40 * u, control.y - 26 * u, control.width + 80 * u, 24 * u};
    if (!HudStyle::Glass) return HudLabel(area, text);
    GlassUi::Txt(area, text, CaptionDp * GlassUi::Dp(), glassColor, Anchor::MiddleCenter);
}

void CaptionBelow(const Rect& control, std::string_view text) {
    const float u = U();
    HudLabel({control.x - 40 * u, control.Bottom() + u, control.width + 80 * u, 22 * u}, text);
}

// The classic HUD has a text in place of the icon.
bool SeaIconBtn(const Rect& area, HudStyle::IconKind icon, bool active, std::string_view oldText,
                const Color& oldColor) {
    // The classic button shows its state through the text and colour the caller passes; `active`
    // and the icon play no part in it.
    if (!CompactSeaHud) return Btn(area, oldText, true, oldColor, CaptionDp);
    if (HudStyle::Glass) return GlassRound(area, HudStyle::IconTex(icon), {}, active);
    // The button has to be drawn first, or it would cover the icon; its answer is kept until the
    // icon is on top.
    const bool tapped = Btn(area, "", true, active ? SeaAmber : SeaBlue);
    Icon(HudStyle::IconTex(icon), area.Center(), 0.62f * area.height,
         active ? Color(1, 0.88f, 0.45f) : Color(1, 0.97f, 0.88f));
    return tapped;
}

void DrawShipShowButtons() {
    // With fewer than two ships there is nothing to page through.
    if (!ShipShow::Active || ShipShow::Fleet().size() < 2) return;
    const float u = U();
    const Rect middle = ShipBtnG();
    // Beside the helm in landscape. In portrait the compass and the sails lie there, so the two
    // stand in a row of their own, level with the oars.
    const Rect previous =
        Landscape() ? Rect{middle.x - 140 * u, middle.y, 130 * u, middle.height}
                    : Rect{middle.Center().x - 135 * u, OarBtnG().y, 130 * u, middle.height};
    const Rect next = previous.Moved(Landscape() ? 340 * u : 140 * u, 0);
    if (Btn(next, "Next >", true, SeaBlue, 17)) ShipShow::Next(MySeat());
    if (Btn(previous, "< Prev", true, SeaBlue, 17)) ShipShow::Prev(MySeat());

    // The mouse wheel pages through the ships too, but just over this strip, which spans both
    // buttons and reaches at least 50 units above the ship button. Elsewhere the wheel is left
    // alone.
    const Rect strip = Rect::FromEdges(previous.x, Min(previous.y, middle.y - 50 * u), next.Right(),
                                       middle.Bottom());
    if (!PointerOver(strip)) return;
    if (Input::Wheel() < 0) ShipShow::Next(MySeat());
    if (Input::Wheel() > 0) ShipShow::Prev(MySeat());
}

void DrawViewButton() {
    const bool deck = FleetCamera::Cine;
    // The text names the view that a tap leads to, while the lit icon marks the map as the present
    // one.
    if (SeaIconBtn(ViewBtnG(), HudStyle::IconMap, !deck, deck ? "Map view" : "Onboard", SeaBlue)) {
        FleetCamera::ToggleCine();
    }
}

void DrawFilterButton() {
    const bool filtered = FleetFilter::Any();
    if (SeaIconBtn(FilterBtnG(), HudStyle::IconFilter, filtered, filtered ? "Filter *" : "Filter",
                   filtered ? SeaAmber : SeaBlue)) {
        panel = Panel::Filter;
    }
}

void DrawDebugButtons() {
    // Each button has a switch of its own, on top of the check in DrawControls.
    if (FleetCamera::CurveKey && Btn(CurveBtnG(), FleetCamera::CurveLabel(), true, DebugGrey, 11)) {
        FleetCamera::CurveNext();
    }
    if (ShipScale::DebugButton && Btn(ScaleBtnG(), ShipScale::Label(), true, DebugGrey, 11)) {
        ShipScale::Next();
    }
}

void DrawWheel() {
    const Rect area = G(WheelUp());
    const float helm = LetsPlayDirector::Playing ? LetsPlayDirector::Turn : turn;
    if (HudStyle::Glass) {
        GlassUi::DrawMedal(area, nullptr, helm != 0, true);
    } else {
        DrawDot(area.Center(), area.width, DialDark);
    }
    {
        // Half helm turns the wheel by 0.5 * 75 = 37.5 degrees. The inner block ends the rotation
        // before the rim and the caption are drawn, which must stay upright.
        const Gui::Rotated turned(helm * WheelDegrees, area.Center());
        Icon(WheelTex(), area.Center(), (HudStyle::Glass ? 0.7f : 0.88f) * area.width,
             Colors::White);
    }
    // The flat look rims the wheel, brighter while it is turned.
    if (!HudStyle::Glass) {
        Icon(RingTex(), area.Center(), area.width,
             {0.90f, 0.75f, 0.35f, helm != 0 ? 0.95f : 0.55f});
    }
    const bool piloted = OnAutopilot();
    CaptionAbove(area, piloted ? "Autopilot" : "Helm", piloted ? GlassUi::SelGold : Colors::White);
}

void DrawStepButton(const Rect& area, const TexturePtr& icon, bool enabled) {
    if (HudStyle::Glass) return GlassUi::DrawMedal(area, icon, false, enabled);
    DrawDot(area.Center(), area.width, enabled ? DialDark : DialDark.WithAlpha(0.4f));
    DrawIcon(icon, area, 0.7f * area.width, enabled ? 1 : 0.4f);
}

void DrawSailControls() {
    const int step = ShownStep();
    // At either end of the range the button that would lead beyond it is drawn as disabled.
    DrawStepButton(G(SailUpUp()), StepArrowTex(true), step < Fleet::FullSail);
    DrawStepButton(G(SailDownUp()), StepArrowTex(false), step > 0);

    const Rect dial = G(ThrUp());
    const Color tint = step == 0 ? GlassUi::NoRed : Colors::White;
    if (HudStyle::Glass) {
        GlassUi::DrawMedal(dial, ThrTex(step), false, true, tint);
    } else {
        // The ring grows stronger with the step: an opacity of 0.65 at step 1, 0.8 at 2 and 0.95
        // at 3. At step 0 it is red.
        DrawDial(dial, step > 0 ? DialGreen.WithAlpha(0.5f + 0.15f * step)
                                : Color(0.85f, 0.40f, 0.30f, 0.95f));
        DrawIcon(ThrTex(step), dial, 0.82f * dial.width);
    }
    // A fleet moved wholly by oars has the same steps under rowing names.
    CaptionAbove(dial, (AllOared(Me()) ? OarStepNames : SailStepNames)[step], tint);
}

// The order matters: time left to row comes before time left to rest, and the plain "Oars" is for
// oars that are not ready though no countdown runs.
std::string OarCaption(const Captain& captain) {
    if (captain.oarLeft > 0) return Format("Rowing {0:0}s", captain.oarLeft);
    if (captain.oarCool > 0) return Format("Rest {0:0}s", captain.oarCool);
    return OarReady(captain) ? "Oars!" : "Oars";
}

void DrawOarButton() {
    const Rect area = OarBtnG();
    const bool ready = OarReady(Me());
    const bool rowing = Me().oarLeft > 0;
    if (HudStyle::Glass) {
        // While rowing the button stays lit and enabled in looks, although a tap does nothing
        // until the oars are ready again.
        GlassUi::DrawMedal(area, OarTex(), rowing, rowing || ready,
                           ready ? std::optional(GlassUi::OkGreen) : std::nullopt);
    } else if (rowing) {
        DrawDial(area, {1, 0.80f, 0.30f, 0.98f});
        Icon(OarTex(), area.Center(), area.width / 2, {1, 0.9f, 0.5f});
    } else {
        DrawDial(area, ready ? DialGreen : Color(0.50f, 0.50f, 0.55f, 0.60f));
        DrawIcon(OarTex(), area, area.width / 2, ready ? 1 : 0.45f);
    }
    CaptionBelow(area, OarCaption(Me()));
    // The touch area is 6 units larger than the picture on each side, as a negative inset widens
    // it.
    if (HitRect(area.Inset(-6 * U())) && ready) Do(Actions::OarBoost());
}

}  // namespace

void DrawControls() {
    DrawShipShowButtons();
    DrawViewButton();
    if (ShowSeaDebugBtns && FleetCamera::Cine) DrawDebugButtons();
    DrawFilterButton();
    DrawCompass();
    // The wheel belongs to the deck view alone; the sail controls also appear over the map.
    if (ManualControls && FleetCamera::Cine) DrawWheel();
    if (ManualControls) DrawSailControls();
    // The compact compass carries the speed inside its card, so just the classic HUD needs it
    // under the sail dial.
    if (!CompactSeaHud) {
        CaptionBelow(G(ThrUp()), SpeedText());
        HudLabel(ShipCountG(), Format("Ships: {0}", ShipsShown()), Anchor::MiddleRight);
    }
    if (AllOared(Me())) DrawOarButton();
}

}  // namespace Korvane::GameUI
