/*
 * Turns a model's box and class into tonnage, fullness and draughts, then turns a ship's lading
 * into the depth and trim she eases towards. Measure must come first, since LadingOf divides gun
 * weight by HullTons and Load scales by the measured sizes. Load sets the targets and the swing
 * periods, and Settle moves the current sink and trim to those targets at fixed rates. The flag
 * sinkInit links Measure and Load: the first load after measuring takes its depth at once.
 */
#include "render/ships/hull_physics.h"

#include "model/capacities.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/guns.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "render/ships/ship_model.h"

#include <utility>

namespace Korvane {
namespace {

constexpr float TrimRate = 0.35f;
float BlockCoefficient(const ShipModel& model) {
    const bool full = std::ranges::count(HullBody::FullHulls, model.name) > 0;
    const float base = full                                                       ? 0.73f
                       : std::ranges::count(HullBody::SharpHulls, model.name) > 0 ? 0.45f
                                                                                  : 0.59f;
    if (!model.shape) return base;
    const float fullness = (model.shape->bowFullness + model.shape->sternFullness) / 2;
    // List and shape count equally: a mean exponent of 3.25 lies halfway from 1.5 to 5 and gives
    // 0.59, which with a full hull's 0.73 averages 0.66.
    return Clamp((base + Lerp(0.42f, 0.76f, InverseLerp(1.5f, 5, fullness))) / 2, 0.4f, 0.78f);
}

float ExtraArmour(std::string_view cls) {
    const ShipSpec* graded = Tables::Ship(cls);
    // Cuts the class at '#'; without one, find returns npos and both lookups use the same name.
    const ShipSpec* plain = Tables::Ship(cls.substr(0, cls.find('#')));
    if (!graded || !plain) return 0;
    return Clamp((graded->MeanThickness() / Max(plain->MeanThickness(), 0.25f) - 1) * 0.18f, -0.04f,
                 0.06f);
}

}  // namespace

void HullBody::Measure(const ShipModel& model, std::string_view cls) {
    oared = Eco::IsOared(cls);
    const Bounds box = model.hullBox.value_or(Bounds());
    HullBeamM = 2 * Max(box.max.x, -box.min.x);
    HullLenM = box.Size().y;
    hullMidY = box.Center().y;
    if (HullLenM <= 0 || HullBeamM <= 0) {
        HullLenM = Max(0.84f * model.extent.Size().y, 1);
        HullBeamM = HullLenM * (oared ? 0.14f : 0.26f);
        hullMidY = model.extent.Center().y;
    }

    const float boxTons = Max(Square(HullBeamM) * HullLenM * (oared ? MassRefOared : MassRef), 1);
    // The hold is what the empty share leaves of the full weight, so a sailing ship with a hold of
    // 350 weighs 350 / 0.35 = 1000 tons.
    HullTons = Eco::HoldOf(cls) >= 1 ? Eco::HoldOf(cls) / (1 - EmptyShare()) : boxTons;
    HullK = Clamp(std::pow(HullTons / boxTons, 0.25f), 0.8f, 1.25f);
    HullCb = BlockCoefficient(model);

    const float draught = TryShipReq(cls).value_or(ShipReq()).draught;
    DraughtFullM = draught > 0 ? Min(draught, DraughtMaxB * HullBeamM) : DraughtFullB * HullBeamM;
    DrawnDraughtM = model.KeelZ() > 0 ? model.KeelZ() - model.CutZ() : 0;
    sinkInit = false;
}

float HullBody::Bluffness() const {
    return InverseLerp(0.42f, 0.76f, HullCb);
}

// By how much the bow guns outweigh those in the stern, as a share of her tonnage.
float HullBody::HeadWeight(const Loadout& arm) const {
    const auto tons = [&](Sector sector) {
        const GunSpec* gun = arm.GunIn(sector);
        return gun ? gun->weightT * arm.count[sector] * Loadout::CarriageMul : 0;
    };
    return (tons(Sector::Bow) - tons(Sector::Stern)) / Max(HullTons, 1);
}

float HullBody::TrimByGuns(const Loadout& arm) const {
    // Weight forward pushes the bow down and so counts negative: 10 tons more at the bow of a
    // 500-ton hull give -0.9 degrees.
    return Clamp(-45 * HeadWeight(arm), -1.2f, 1.2f);
}

Lading HullBody::LadingOf(const Captain& captain, const Ship& ship) const {
    const float hold = Eco::Ship(ship.cls) ? Max(Eco::HoldOf(ship.cls), 1) : 100;
    const float gross = HoldGross(captain);
    const float cargo = gross >= 1 ? Clamp01(captain.CargoUsed() / gross) : 0;
    const float provisions = ProvModel && !ProvMeasure ? ShipProvCap(captain, ship) * RationT : 0;
    // Cargo lifts the bow by up to 0.8 degrees, but bow guns that outweigh the stern's by 4% of
    // her tonnage cancel this.
    const float byTheStern = cargo * 0.8f * Clamp01(1 - 25 * HeadWeight(ship.Arm()));
    return {.load = Clamp01(cargo + (ship.Arm().TotalT() + CrewSpaceT(ship) + provisions) / hold),
            .extra = ExtraArmour(ship.cls) + OverGuns(ship) * 0.01f * (1.6f - 0.8f * Bluffness()),
            .trim = Clamp(TrimByGuns(ship.Arm()) + byTheStern, -1.8f, 1.8f)};
}

// A hull widens as it goes down, so each further ton sinks it less.
float HullBody::DraughtCurve(float relativeLoad) const {
    if (!HullPhysics) return relativeLoad;
    // The floor avoids 0 / 0 and makes the curve a straight line through zero below 0.03; the last
    // factor brings the sign back.
    const float size = Max(std::abs(relativeLoad), 0.03f);
    const float hullGain = 1.15f - 0.25f * Bluffness();
    const float hullAlpha = 0.92f - 0.2f * Bluffness();
    return hullGain * 0.2f * std::pow(size / 0.2f, hullAlpha) * relativeLoad / size;
}

void HullBody::Load(const Lading& lading) {
    const float loadShare = Lerp(EmptyShare(), 1, lading.load);
    const float usual = Max(Lerp(EmptyShare(), 1, DefaultLoad), 0.05f);
    const float draught = DrawnDraught && DrawnDraughtM > 0 ? DrawnDraughtM : usual * DraughtFullM;
    // Only the departure from the usual load counts, so at DefaultLoad and without extras she
    // stays at her waterline. A full sailing ship has 1 / 0.825 - 1 = 0.21 of relative load.
    sinkTgt =
        LoadDraught ? draught * DraughtK * DraughtCurve(lading.extra + loadShare / usual - 1) : 0;
    trimTgt = HullPhysics ? lading.trim : 0;
    if (!std::exchange(sinkInit, true)) LoadSinkM = sinkTgt;

    const float metacentre = Max((oared ? GmShareOared : GmShare) * HullBeamM, 0.05f);
    const float inertia = HullK * std::sqrt(loadShare);
    PitchPeriod = inertia * PitchPeriodK * std::sqrt(HullLenM);
    RollPeriod = inertia * RollPeriodK * HullBeamM / std::sqrt(metacentre);
}

void HullBody::Settle(float seconds) {
    LoadSinkM = MoveTowards(LoadSinkM, sinkTgt, DraughtRate * seconds);
    LoadTrimDeg = MoveTowards(LoadTrimDeg, trimTgt, TrimRate * seconds);
}

}  // namespace Korvane
