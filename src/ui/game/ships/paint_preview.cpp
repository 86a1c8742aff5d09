/*
 * Turns and repaints the model that the ship viewer shows, so that it wears one ship's
 * decorations. PdPreview drives it: it updates the angles, requests the model, has PdDecorate
 * dress it and then draws the viewer's texture. PdDecorate scans a new model once into the shared
 * paintPreview, and afterwards touches its meshes only when a hash of the ship's look changes.
 * PdCloseNow drops the scan and releases the viewer.
 */
#include "ui/game/ships/paint_preview.h"

#include "core/text.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "render/ships/part_role.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_viewer.h"
#include "ui/game/pointer.h"
#include "ui/kit/glass.h"
#include "ui/kit/metrics.h"

#include <unordered_map>

namespace Korvane::GameUI {
namespace {

// In the order of PdCat, because PdGet and PdSet index this table with the category's number.
constexpr std::array<std::string Ship::*, PdCatCount> PdFields = {
    &Ship::hullPaint, &Ship::trimPaint, &Ship::sailPaint,
    &Ship::pennantId, &Ship::flagId,    &Ship::figureheadId};

constexpr float TurnPerSecond = 10;  // degrees, while nobody drags
constexpr float DragAz = 0.45f;      // degrees a pixel
constexpr float DragEl = 0.35f;
constexpr Color PreviewFill{0.04f, 0.07f, 0.12f, 0.85f};
constexpr Color PirateEnsign{0.1f, 0.1f, 0.1f};
constexpr Color ErrorRed{1, 0.45f, 0.4f};

// The result depends on the order of the values, so the same colour on hull and on trim gives
// different keys. Unsigned overflow simply wraps.
std::uint32_t Fold(std::uint32_t key, std::uint32_t value) {
    return key * 31 + value;
}

// The viewer's model, and what each of its meshes is.
void Scan(const Ship& ship) {
    PaintPreview& view = paintPreview;
    // Cleared before the early return below, so that a failed scan leaves no parts of an older
    // model behind.
    view.pdParts.clear();
    // ChangeKey never yields 0, so this makes the next comparison fail and the new model gets
    // painted.
    view.pdHash = 0;
    view.pdFigN = 0;
    SceneObject* root = ShipViewer::ShownModel();
    const ShipModel* model = ShipModel::Find(Eco::Model(ship.cls));
    // The viewer may still hold the model of another class; its name must begin with "ship_" and
    // this class's model, or the parts would be matched to the wrong meshes.
    if (!root || !model || !root->name.starts_with("ship_" + Eco::Model(ship.cls))) return;
    view.pdRoot = root;
    view.pdRootCls = ship.cls;
    std::unordered_map<std::string_view, const ShipPart*> partOf;
    for (const ShipPart& part : model->parts) {
        // When two parts share a node name, emplace keeps the first.
        partOf.emplace(part.node, &part);
    }
    for (MeshRenderer* renderer : root->AllInTree<MeshRenderer>()) {
        // Lower case serves the name tests below, while the lookup in partOf needs the name as it
        // stands.
        const std::string name = ToLower(renderer->Object().name);
        const auto found = partOf.find(renderer->Object().name);
        // The material is noted before Dress replaces it, since a part without a paint of its own
        // goes back to it.
        PdPart part{.r = renderer, .orig = renderer->material};
        if (found != partOf.end() && found->second->role && !IsRope(found->second->node)) {
            part.idx = static_cast<int>(*found->second->role);
        }
        part.ens = name.ends_with("ensign__flag");
        part.pen = name.ends_with("pennants__flag");
        part.fig = IsFigurehead(name);
        if (part.idx < 0 && !part.ens && !part.pen && !part.fig) continue;
        view.pdFigN += part.fig ? 1 : 0;
        view.pdParts.push_back(std::move(part));
    }
}

// Whatever Dress reads from the ship or the captain must be folded in here, or a change to it
// would not reach the model.
std::uint32_t ChangeKey(const Captain& captain, const Ship& ship) {
    std::uint32_t key = Fold(17, Fnv1a(ship.cls));
    for (const auto field : PdFields) {
        key = Fold(key, Fnv1a(ship.*field));
    }
    key = Fold(key, Fnv1a(ship.skinId));
    key = Fold(key, ShipPaint::PremiumSkinsOn ? 1 : 0);
    key = Fold(key, Fnv1a(captain.culture));
    // 0 is kept for "not painted yet", so a key that comes out as 0 becomes 1.
    return key <= 1 ? 1 : key;
}

MaterialPtr Painted(PartRole role, const Color& color, const Ship& ship) {
    return ShipPaint::Mat(
        role, color, {.textured = ShipPaint::Textured(Eco::Model(ship.cls)), .skin = ship.skinId});
}

// The material of a part, and whether it shows.
std::pair<MaterialPtr, bool> Dress(const PdPart& part, const Captain& captain, const Ship& ship) {
    const Color nation = Access::CultureColor(captain.culture);
    if (part.fig) {
        // A hidden figurehead still carries its material; PdDecorate switches the renderer off,
        // and on again once another choice is made.
        if (ship.figureheadId == "none") return {part.orig, false};
        // A skin carves its trim into the figurehead too, whatever figurehead was chosen.
        if (ShipPaint::SkinTex(ship.skinId, PartRole::Trim)) {
            return {Painted(PartRole::Trim, Colors::White, ship), true};
        }
        const MaterialPtr gilt = ShipPaint::FigureheadMat(ship);
        return {gilt ? gilt : part.orig, true};
    }
    if (part.ens) {
        // An empty flagId follows the captain's culture, so the ensign changes with it.
        const std::string flag = ship.flagId.empty() ? captain.culture : ship.flagId;
        const Color color = flag == "pirate" ? PirateEnsign : Access::CultureColor(flag);
        return {ShipPaint::Mat(PartRole::Flag, color), true};
    }
    const auto role = static_cast<PartRole>(part.idx);
    // A pennantId that PdHex rejects, the empty one included, falls back to the nation's colour.
    if (part.pen || role == PartRole::Flag) {
        return {ShipPaint::Mat(PartRole::Flag, PdHex(ship.pennantId).value_or(nation)), true};
    }
    switch (role) {
        case PartRole::DarkHull:
        case PartRole::Hull:
        case PartRole::Trim: {
            // The dark hull borrows the skin of the hull but ignores hullPaint: with a hull paint
            // and no skin it keeps its original material.
            const bool skinned =
                ShipPaint::SkinTex(ship.skinId,
                                   role == PartRole::DarkHull ? PartRole::Hull : role) != nullptr;
            const bool painted = role != PartRole::DarkHull &&
                                 PdHex(role == PartRole::Hull ? ship.hullPaint : ship.trimPaint);
            if (!skinned && !painted) return {part.orig, true};
            return {Painted(role, ShipPaint::DecoCol(role, &ship), ship), true};
        }
        case PartRole::Sail: {
            // The skin wins over a chosen sail cloth, which shows again when the skin is taken
            // off.
            if (ShipPaint::SkinTex(ship.skinId, role))
                return {Painted(role, Colors::White, ship), true};
            const auto paint = PdHex(ship.sailPaint);
            return {paint ? Painted(role, *paint, ship) : part.orig, true};
        }
        default: return {part.orig, true};
    }
}

}  // namespace

std::string PdGet(const Ship& ship, int cat) {
    return ship.*PdFields[Clamp(cat, 0, PdCatCount - 1)];
}

void PdSet(Ship& ship, int cat, std::string_view value) {
    ship.*PdFields[Clamp(cat, 0, PdCatCount - 1)] = std::string(value);
}

std::optional<Color> PdHex(std::string_view value) {
    if (!value.starts_with('#')) return std::nullopt;
    const size_t digits = value.size() - 1;
    // Counted without the '#': "#1E1E22" has six digits and passes, "#12345" has five and is
    // refused.
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return std::nullopt;
    return ShipPaint::Hex(value);
}

void DragToTurn(const Rect& image, float& azimuth, float& elevation, bool& dragging,
                bool& wasDown) {
    // The GUI code may run more than once in a frame; moving the angles only while repainting
    // keeps the turn to one step.
    if (!Gui::Repainting()) return;
    const PS* pointer = act.empty() ? nullptr : &act.front();
    if (!pointer) {
        dragging = false;
        wasDown = false;
        azimuth += TurnPerSecond * Time::UnscaledDelta();
        return;
    }
    // Decided at the first frame of a press and held until release: a press that began outside the
    // image never turns the ship, and a drag that leaves the image goes on.
    if (!wasDown) dragging = image.Contains(G(pointer->pos));
    wasDown = true;
    if (!dragging) return;
    azimuth -= DragAz * pointer->delta.x;
    // From 16 degrees, a delta of 100 pixels would give -19, which stops at 2. The limits keep the
    // view above the waterline angle of 0 and short of straight down.
    elevation = Clamp(elevation - DragEl * pointer->delta.y, 2, 80);
}

void PdPreview(const Rect& pv, const Captain& captain, const Ship& ship) {
    PaintPreview& view = paintPreview;
    const float k = FixK();
    GlassUi::Panel(pv, PreviewFill, GlassUi::Gold, 2.4f * k);
    Rect image = pv.Inset(1.2f * k);
    // The strip of 4.6 units below the picture holds the hint; the picture keeps a height of at
    // least 1 on a tiny panel.
    image.height = Max(1.0f, image.height - 4.6f * k);
    DragToTurn(image, view.pdAz, view.pdEl, view.pdDrag, view.pdWasDown);

    // Requested before PdDecorate, which works on whatever model the viewer shows at that moment.
    ShipViewer::Request(ship.cls, view.pdAz, view.pdEl, 1, &ship.Arm(), 1);
    view.pdUsed = true;
    PdDecorate(captain, ship);

    const TexturePtr texture = ShipViewer::Tex();
    if (texture) Gui::PictureFitted(image, texture);
    // With a texture but a status that is not "ok", the message lies over the picture.
    if (!texture || !ShipViewer::Status.starts_with("ok")) {
        GlassUi::Txt(image, "3D: " + ShipViewer::Status, 3 * k, ErrorRed, Anchor::MiddleCenter);
    }
    GlassUi::Txt({pv.x, image.Bottom(), pv.width, 4.6f * k}, "Drag to turn the ship", 2.9f * k,
                 GlassUi::Ice, Anchor::MiddleCenter, false);
}

void PdDecorate(const Captain& captain, const Ship& ship) {
    PaintPreview& view = paintPreview;
    // After a change of class the old model may still be on show; dropping the handle forces a
    // scan, which refuses that model until the right one arrives.
    if (view.pdRoot && view.pdRootCls != ship.cls) view.pdRoot = nullptr;
    if (!view.pdRoot || view.pdRoot.Get() != ShipViewer::ShownModel()) {
        view.pdRoot = nullptr;
        Scan(ship);
        if (!view.pdRoot) return;
    }
    const std::uint32_t key = ChangeKey(captain, ship);
    if (key == view.pdHash) return;
    view.pdHash = key;
    for (const PdPart& part : view.pdParts) {
        MeshRenderer* renderer = part.r;
        // A handle whose mesh is gone reads as null, and that part is passed over.
        if (!renderer || !part.orig) continue;
        const auto [material, shown] = Dress(part, captain, ship);
        if (material && renderer->material != material) renderer->material = material;
        renderer->SetEnabled(shown);
    }
}

void PdCloseNow() {
    PaintPreview& view = paintPreview;
    // Without a request from this preview the viewer is left alone, as it may be serving another
    // view. The angles stay, so the next preview starts from them.
    if (!view.pdUsed) return;
    view.pdUsed = false;
    view.pdRoot = nullptr;
    view.pdParts.clear();
    ShipViewer::Close();
}

}  // namespace Korvane::GameUI
