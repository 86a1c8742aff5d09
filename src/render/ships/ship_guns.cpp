/*
 * Decides where a ship's guns stand and builds them as objects under one root. PlacesOf gathers
 * the gunports, deck places and end guns, and marks as occupied those that Spread picks for the
 * loadout. Apply drops the former root, then turns occupied places into mounts that can be aimed,
 * empty ports into closed ones, and some unarmed bow places into guns for show. StateOf finds the
 * root again by its name.
 */
#include "render/ships/ship_guns.h"

#include "core/format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/loadout.h"
#include "model/ship_classes.h"
#include "render/ships/gun_state.h"
#include "render/ships/ship_batches.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_parts.h"

namespace Korvane::ShipGuns {
namespace {

float Outboard(Sector sector) {
    return sector == Sector::Starboard ? 1 : -1;
}

std::vector<Place> PortsOf(const ShipParts& parts, std::string_view side, Sector sector) {
    std::vector<Place> places;
    for (const PortJ& port : parts.gunports) {
        if (port.side != side || port.pos.size() < 3) continue;
        // The height changes sign because z points down here. A yaw of 10 turns the gun towards
        // the bow: heading 80 to starboard, -80 to port.
        Place& place = places.emplace_back(
            Place{port.id,
                  port.mount.empty() ? MountKind::Port : MountKindOf(port.mount),
                  sector,
                  {port.pos[0], port.pos[1], -port.pos[2]},
                  {HeadingVector(Outboard(sector) * (90 - port.yaw_fwd_deg)), 0}});
        place.port = place.kind == MountKind::Port;
        if (port.width > 0) place.opening.x = port.width;
        if (port.height > 0) place.opening.y = port.height;
    }
    // This order decides which ports are armed and which are left spare, so it must not hang on
    // the order in the data.
    std::ranges::stable_sort(places, {}, &Place::id);
    return places;
}

// Guns for which there is no port stand on the deck above.
void AddDeckExtras(std::vector<Place>& places, std::string_view side, int wanted) {
    const int ports = Count(places);
    for (int extra = 0; ports > 0 && extra < wanted - ports; ++extra) {
        // Spreads the extras over the ports: with 3 ports and 5 wanted, 0.75 and 2.25 round to
        // ports 1 and 2. The remainder brings a result equal to `ports` back to 0.
        const Place& base = places[RoundToInt((extra + 0.5) * ports / (wanted - ports)) % ports];
        places.push_back({Format("deck_extra_{0}_{1}", side, extra), MountKind::Deck, base.sector,
                          base.pos + Vec3(0.18f * Outboard(base.sector),
                                          extra % 2 == 0 ? 0.35f : -0.35f, -1.15f),
                          base.dir});
    }
}

std::vector<Place> EndsOf(const std::vector<Battle::EndGunDef>& ends, int capacity, Sector sector) {
    const bool bow = sector == Sector::Bow;
    const int described = Count(ends);
    std::vector<Place> places;
    // Places beyond those described reuse them in turn: 2 described and a capacity of 5 give 0, 1,
    // 0, 1, 0. With more described than the capacity, all are kept.
    for (int index = 0; described > 0 && index < Max(described, capacity); ++index) {
        const Battle::EndGunDef& end = ends[index % described];
        const auto [position, yaw] = Battle::EndGunPos(ends, index, bow);
        std::string id = end.id.empty()
                             ? Format("gun_{0}_{1}", bow ? "bow" : "stern", index % described)
                             : end.id;
        // Keeps the repeats' ids apart: in that case the last three end in _x0, _x1 and _x2.
        if (index >= described) id += Format("_x{0}", index - described);
        places.push_back({id,
                          MountKindOf(end.kind),
                          sector,
                          Vec3(position) * Vec3(1, 1, -1),
                          {HeadingVector(yaw), 0}});
    }
    return places;
}

// The guns wear the ship's own paint.
ShipPalette PaletteOf(SceneObject& model) {
    // Reads the materials that the ship's renderers wear now, so she has to be painted first. A
    // role that is not found takes its colour without a record.
    const auto renderers = model.AllInTree<MeshRenderer>();
    ShipPalette palette;
    for (const PartRole role :
         {PartRole::DarkHull, PartRole::Trim, PartRole::Deck, PartRole::Hull}) {
        const std::string tail = Format("__{0}", NameOf(role));
        const auto found = std::ranges::find_if(renderers, [&](const MeshRenderer* renderer) {
            const std::string& name = renderer->Object().name;
            return renderer->material && name.starts_with("ship_") && name.ends_with(tail);
        });
        const Color tone = found != renderers.end() ? ShipPaint::ToneOf(*(*found)->material)
                                                    : ShipPaint::DecoCol(role, nullptr);
        palette.Set(role, tone);
    }
    return palette;
}

SceneObject& Child(SceneObject& parent, std::string name, Vec3 position = {}) {
    SceneObject& child = SceneObject::Create(std::move(name), &parent);
    child.SetLocalPosition(position);
    return child;
}

SceneObject& Stand(ShipGunsState& guns, const std::string& prefix, const Place& place) {
    SceneObject& object = Child(guns.Object(), prefix + place.id, place.pos);
    object.SetLocalRotation(LookRotation(place.dir, SkyDirection));
    return object;
}

// Gives the lid; null for a place on deck.
SceneObject* AddPort(ShipGunsState& guns, SceneObject& mount, const Place& place) {
    if (!place.port) return nullptr;
    guns.Show(Child(mount, "gunport_frame_" + place.id), FrameMesh(place.opening));
    SceneObject& lid = Child(mount, place.occupied ? "lid" : "gunport_lid_" + place.id,
                             {0, place.opening.y / 2 + 0.03f, 0.06f});
    guns.Show(lid, LidMesh(place.opening));
    return &lid;
}

void BuildArmed(ShipGunsState& guns, const Place& place, const std::string& gunId) {
    const int tier = GunTier(gunId);
    const Vec3 pivot = AimPivot(tier, place.kind);
    GunMount mount{.gun = gunId,
                   .len = BarrelLength(tier),
                   .muzzle = MuzzleLocal(tier, place.kind),
                   .geoYaw = DeckMaxYawDeg,
                   .maxUp = DeckMaxElevDeg,
                   .maxDown = DeckMaxDepDeg};
    mount.root = &Stand(guns, Format("gun_mount_{0}_", guns.MountCount()), place);
    mount.lid = AddPort(guns, *mount.root, place);
    // The tube hangs by -pivot from joints that stand at the pivot, so at rest it lies where it
    // was modelled and yet turns about the pivot. The carriage, under `barrel`, follows the yaw
    // but not the pitch.
    mount.yaw = &Child(*mount.root, "aim_yaw", pivot);
    mount.barrel = &Child(*mount.yaw, "barrel");
    mount.pitch = &Child(*mount.barrel, "aim_pitch");
    mount.tube = &Child(*mount.pitch, "tube", -pivot);
    guns.Show(*mount.tube, TubeMesh(tier, place.kind));
    if (place.kind != MountKind::Port)
        guns.Show(Child(*mount.barrel, "carriage", -pivot), CarriageMesh(tier, place.kind));
    if (place.port) {
        const auto clearance = [&](float opening) {
            // Half the opening less the breech, over 0.06: an opening of 0.5 and a radius of 0.15
            // give atan(0.1 / 0.06), about 59 degrees. The floor of 0.02 leaves about 18 degrees
            // even in a tight port.
            return std::atan2(Max(opening / 2 - BreechRadius(tier), 0.02f), 0.06f) * RadToDeg;
        };
        mount.geoYaw = clearance(place.opening.x);
        mount.maxUp = Min(clearance(place.opening.y), MaxElevDeg);
        mount.maxDown = Min(clearance(place.opening.y), MaxDepDeg);
    }
    guns.Add(std::move(mount));
}

void BuildDecor(ShipGunsState& guns, const Place& place, int tier) {
    // Guns for show use the deck form even where the place is a port. They are not handed to
    // `guns.Add`, so they are no mounts to aim.
    const MountKind kind = place.kind == MountKind::Port ? MountKind::Deck : place.kind;
    SceneObject& chaser = Stand(guns, "chaser_deco_", place);
    guns.Show(Child(chaser, "carriage"), CarriageMesh(tier, kind));
    guns.Show(Child(chaser, "tube"), TubeMesh(tier, kind));
}

Role RoleOfClass(std::string_view cls) {
    return cls.ends_with("_w")   ? Role::Warship
           : cls.ends_with("_p") ? Role::Pirate
                                 : Role::Merchant;
}

}  // namespace

std::vector<int> Spread(int places, int guns) {
    std::vector<int> chosen;
    // Each gun takes the middle of its share: 4 guns in 10 places get 1, 4, 6 and 9. The middles
    // lie more than a place apart, so none is taken twice. With more guns than places, each place
    // gets one and the rest go without.
    for (int gun = 0; gun < Min(guns, places); ++gun)
        chosen.push_back(guns >= places ? gun
                                        : Min(RoundToInt((gun + 0.5) * places / guns), places - 1));
    return chosen;
}

std::vector<Place> PlacesOf(const ShipParts& parts, const ShipSpec& spec, const Loadout& loadout) {
    std::vector<Place> all;
    const auto arm = [&](std::vector<Place> places, int usable, Sector sector) {
        // A sector without a gun id is unarmed, whatever its count says.
        const int guns = loadout.gunId[sector].empty() ? 0 : loadout.count[sector];
        for (const int index : Spread(Min(usable, Count(places)), guns))
            places[index].occupied = true;
        all.insert(all.end(), places.begin(), places.end());
    };
    std::vector<Place> spares;
    for (const auto& [side, sector] :
         {std::pair("starboard", Sector::Starboard), {"port", Sector::Port}}) {
        // With 6 to a side, 8 in the loadout and 10 ports, 8 are usable and 2 spare; with 5 ports,
        // 3 deck places are added.
        const int usable = Max(spec.side, loadout.count[sector]);
        std::vector<Place> places = PortsOf(parts, side, sector);
        // The spare ports must be moved out before the resize below drops them.
        for (size_t spare = usable; spare < places.size(); ++spare) {
            places[spare].spare = true;
            spares.push_back(std::move(places[spare]));
        }
        places.resize(Min(usable, Count(places)));
        AddDeckExtras(places, side, usable);
        arm(std::move(places), usable, sector);
    }
    const auto bow = EndsOf(parts.endguns.bow, spec.bow, Sector::Bow);
    const auto stern = EndsOf(parts.endguns.stern, spec.stern, Sector::Stern);
    arm(bow, Count(bow), Sector::Bow);
    arm(stern, Count(stern), Sector::Stern);
    all.insert(all.end(), spares.begin(), spares.end());
    return all;
}

void Apply(SceneObject& model, std::string_view cls, const Loadout* loadout) {
    if (ShipGunsState* old = StateOf(&model)) {
        // Renamed first, so that StateOf cannot find it even if it outlives this call.
        old->Object().name = "ship_guns_root_old";
        old->Object().Destroy();
    }
    // The old guns are already dropped here, so an unknown class, or `Enabled` being off, leaves
    // the ship without any.
    const ShipSpec* spec = Enabled ? Tables::Ship(cls) : nullptr;
    const ShipParts* parts = spec ? ShipParts::Of(Eco::Model(cls)) : nullptr;
    if (!parts) return;

    const Loadout arm = loadout ? *loadout : Loadout::Default(cls, RoleOfClass(cls));
    const ShipPalette palette = PaletteOf(model);
    auto& guns = Child(model, std::string(RootName)).Add<ShipGunsState>(palette);
    const std::vector<Place> places = PlacesOf(*parts, *spec, arm);
    for (const Place& place : places) {
        if (place.occupied) {
            BuildArmed(guns, place, arm.gunId[place.sector]);
        } else if (place.port || place.spare) {
            AddPort(guns, Stand(guns, "gunport_closed_", place), place);
        }
    }
    int forShow = ChaserDecor ? spec->bow : 0;
    // Armed bow places count against the number for show: 4 in the class and 1 armed leave at most
    // 3.
    for (const Place& place : places)
        forShow -= place.occupied && place.sector == Sector::Bow;
    for (const Place& place : places) {
        if (place.sector == Sector::Bow && !place.occupied && forShow-- > 0)
            BuildDecor(guns, place, Max(GunTier(spec->maxGun) - 2, 0));
    }
    guns.Finish();
}

ShipGunsState* StateOf(const SceneObject* model) {
    if (!model) return nullptr;
    const auto children = model->Children();
    // Searches from the last child back, so the later of two roots with this name wins.
    const auto root =
        std::ranges::find(children.rbegin(), children.rend(), RootName, &SceneObject::name);
    return root == children.rend() ? nullptr : (*root)->Get<ShipGunsState>();
}

}  // namespace Korvane::ShipGuns
