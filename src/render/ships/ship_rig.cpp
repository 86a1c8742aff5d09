/*
 * Works out how each piece of a ship's rigging stands. Rig takes a model's pieces and sizes the
 * arrays, which all follow the order of the pieces. Sails, called with the time passed, moves each
 * sail's share towards the one ordered and turns the wind into trim, billow and flapping. WriteTo
 * then hands the poses to the shader.
 */
#include "render/ships/ship_rig.h"

#include "engine/render/shader_values.h"
#include "model/capacities.h"
#include "navigation/sea.h"
#include "render/ships/ship_model.h"

#include <algorithm>

namespace Korvane {
namespace {

// Equal to the first share of SetByMode. Were that one higher, a stopped ship's sails would still
// count towards Drive.
constexpr float Furled = 0.06f;

// A level may lie between two modes. A short table repeats its last share.
float ShareAt(std::span<const float> byMode, float level) {
    // Level 1.5 on the shares 0.06, 0.45, 0.75 and 1 gives 0.6. The table must not be empty, which
    // WorkSail checks before it calls.
    const int mode = FloorToInt(level);
    const int last = Count(byMode) - 1;
    return Lerp(byMode[Min(mode, last)], byMode[Min(mode + 1, last)], level - mode);
}

// With the wind near the bow the sails do not draw: fill falls to nothing and a strong wind turns
// into flapping. Once they draw, even a calm leaves 0.38 of the fill.
struct WindOnSails {
    explicit WindOnSails(ShipWind wind) {
        const float offBow = std::abs(wind.relDeg);
        const float breeze = SmoothEdge(0.02f, 0.32f, wind.strength);
        const float drawing = SmoothEdge(8, 32, offBow);
        drive = SmoothEdge(14, 50, offBow);
        fill = (0.62f * breeze + 0.38f) * drawing;
        flap =
            0.02f * (1 - breeze) + 0.45f * (1 - drawing) * SmoothEdge(0.18f, 0.65f, wind.strength);
        swell = ShipRig::SailFlagsV2
                    ? ShipRig::SailBulgeBoost * SmoothEdge(0.04f, 0.45f, wind.strength)
                    : 0;
        squareTrim = 30 * DegToRad * Smooth01(offBow / 180);
        foreAndAftTrim = 42 * DegToRad * (1 - SmoothEdge(40, 180, offBow));
    }

    float drive, fill, flap, swell, squareTrim, foreAndAftTrim;
};

}  // namespace

float ShipRig::SeaStateLevel(const Captain& captain, SeaState sea, float windStrength) {
    const float rating = Sea::FleetRating(captain);
    if (sea.height >= StormWave || windStrength >= StormWind || Sea::Dangerous(sea, rating))
        return 1;
    // Spreads the speed share over modes 1 to 3: with the lowest at 0.2, a share of 0.6 lies
    // halfway and gives level 2.
    return 1 + 2 * InverseLerp(MinSailShare, 1, Sea::SpeedMul(sea, rating, AllOared(captain)));
}

// NotSet makes WorkSail take a sail's first share at once instead of moving to it.
void ShipRig::Rig(std::span<const RigPiece> modelRig) {
    pieces = modelRig;
    cur.assign(pieces.size(), NotSet);
    poses.assign(2 * pieces.size(), Vec4());
    rigDrive = -1;
    feet.clear();
    if (std::ranges::none_of(pieces,
                             [](const RigPiece& piece) { return piece.footLine.has_value(); }))
        return;
    for (const RigPiece& piece : pieces) {
        // Pieces without a laced foot still get two vectors, marked by a zero, so that the indices
        // match those of the poses.
        const auto [from, to] = piece.footLine.value_or(std::array<Vec3, 2>{});
        feet.insert(feet.end(), {Vec4(from, piece.footLine ? 1 : 0), Vec4(to, 0)});
    }
}

float ShipRig::WorkSail(int piece, float level, bool instant, float seconds) {
    const SailJ& sail = pieces[piece].sail;
    float& share = cur[piece];
    if (sail.set.empty()) return share = setNow;
    const float wanted = ShareAt(sail.set, level);
    if (instant || std::isnan(share)) return share = wanted;
    // The delay counts from the last change of mode, so a change in the weather alone does not
    // start it anew.
    if (sinceMode < (wanted > share ? sail.delay_set : sail.delay_furl)) return share;
    return share = MoveTowards(share, wanted, (1 - Furled) * seconds / sail.rise);
}

void ShipRig::Sails(const Orders& orders, float seconds) {
    // Must run before lastMode is updated. The first call counts as long past any change, so no
    // delay holds the sails.
    sinceMode = lastMode < 0 ? Infinity : lastMode == orders.mode ? sinceMode + seconds : 0;
    lastMode = orders.mode;
    const float level = orders.instant ? 3 : Min(orders.highest, orders.mode);
    setNow =
        MoveTowards(setNow, ShareAt(SetByMode, level), orders.instant ? 1 : SetSpeed * seconds);

    const WindOnSails wind(orders.wind);
    const float lee = MirrorX * Sign(orders.wind.relDeg);
    // Changing sides takes about 1.4 seconds, from -1 to 1, and trim passes through zero on the
    // way.
    leeNow = std::isnan(leeNow) ? lee : MoveTowards(leeNow, lee, 1.4f * seconds);
    sailDmgNow = MoveTowards(sailDmgNow, RigDamageOn ? Clamp01(orders.damage) : 0, 1.5f * seconds);

    float canvas = 0;
    float spread = 0;
    for (int index = 0; index < Count(pieces); ++index) {
        const RigPiece& piece = pieces[index];
        const SailJ& sail = piece.sail;
        const float share = WorkSail(index, level, orders.instant, seconds);
        // Rescaled so that a furled sail counts as nothing: a share of 0.53 gives 0.5.
        const float set = InverseLerp(Furled, 1, share);
        const bool square = sail.kind == SailJ::Square;
        const float trim = sail.trim * leeNow * (square ? -wind.squareTrim : wind.foreAndAftTrim);
        // Yards keep the plain billow and never flap.
        const float belly =
            BulgeK * (1 + wind.swell * (piece.isSail ? set : 0)) * Clamp01(wind.fill * sail.fill);
        poses[2 * index] = {sail.mx, sail.my, trim, piece.isSail ? share : 1};
        poses[2 * index + 1] = {Clamp(sail.kind, 0, 2), square ? belly : belly * leeNow,
                                piece.isSail ? sail.amp * wind.flap * set : 0, piece.isSail};
        if (!piece.isSail) continue;
        // Larger sails weigh more in the average; the floor of 0.1 keeps a tiny one from
        // vanishing.
        const float weight = piece.named ? Max(std::abs(piece.h), 0.1f) : 1;
        canvas += weight;
        spread += weight * set;
    }
    rigDrive = canvas > 0 ? wind.drive * spread / canvas : -1;
}

void ShipRig::WriteTo(ShaderValues& values) const {
    values.SetKeyword("_SailOn", true);
    values.SetKeyword("TORN", sailDmgNow > 0);
    values.Set("_DmgK", sailDmgNow);
    values.Set("_Sails", std::span<const Vec4>(poses));
    if (!feet.empty()) values.Set("_SailFeet", std::span<const Vec4>(feet));
}

}  // namespace Korvane
