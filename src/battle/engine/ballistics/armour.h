// The planking of one ship: how thick it is where a ball strikes, and how earlier hits have worn
// it.
#pragma once

#include "core/vector.h"
#include "model/tables.h"

#include <cstdint>
#include <map>

namespace Korvane::Battle {

class Armour {
public:
    static constexpr double DefaultHullMul = 1.5;

    explicit Armour(double deckHeight) : deckZ(deckHeight) {}

    void SetHull(const BySector<float>& thickCm, double multiplier = DefaultHullMul);

    // `worn`: the wear of earlier hits thins it.
    double HullThickCm(const Vec3d& point, const Vec3d& normal, bool worn) const;
    double SideThickCm() const;

    // Each face is divided into square panels that wear by themselves.
    double PanelWear(const Vec3d& point, const Vec3d& normal) const;
    void WearPanel(const Vec3d& point, const Vec3d& normal, double amount);
    void ResetWear() { panelWear.clear(); }

private:
    double deckZ;
    BySector<float> hullBase{15, 15, 15, 15};
    double hullMul = DefaultHullMul;
    double bulwarkFrac = 0.35;  // The share of the thickness that is left above the deck.
    std::map<std::int64_t, double> panelWear;
};

}  // namespace Korvane::Battle
