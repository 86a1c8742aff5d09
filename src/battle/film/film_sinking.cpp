// A damaged ship lists towards her more damaged side, trims by her more damaged end and settles
// deeper as her hull goes; once lost she founders, burns or, her magazine gone, goes down fast in
// pieces. The sinking keeps the sink clock, whatever the film's speed.
#include "battle/film/battle_film.h"

#include "core/maths.h"
#include "core/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr float LossTimeS = 1;  // of the smoothed hull loss
// Time constant of an exponential approach: after 1.4 s the pose has closed about 63% of its gap,
// whatever the frame rate.
constexpr float PoseTimeS = 1.4f;
// Stands in for the damage-based weight when the sides don't differ enough. It equals what a
// difference term of 0.35 would give: 0.45 + 0.55 * 0.35.
constexpr double HashedSideWeight = 0.6425;
constexpr float PiercedWindowS = 30;
constexpr float MastBreakGapS = 0.35f;

// The sign of a turn about the ship's long axis that lowers her starboard side, and of one about
// her transverse axis that lowers her bow, whatever the engine's sense of rotation.
struct Signs {
    float stbSgn = 1;
    float bowSgn = 1;
};

// Tries a small turn about each axis once and looks which way the starboard side and the bow move.
// The pose code multiplies its angles by these signs, so positive stays starboard down and bow
// down.
const Signs& SinkSigns() {
    static const Signs signs = [] {
        const Vec3 starboard = AngleAxis(1, {0, 1, 0}) * Vec3(1, 0, 0);
        const Vec3 bow = AngleAxis(1, {1, 0, 0}) * Vec3(0, 1, 0);
        // Down is +z.
        return Signs{starboard.z > 0 ? 1.0f : -1.0f, bow.z > 0 ? 1.0f : -1.0f};
    }();
    return signs;
}

// Null for an id the recording lacks; otherwise a pointer into the recording's own ships, good
// only as long as they stay in place.
const RecShip* ShipOf(const BattleRecording& rec, int id) {
    const auto found = rec.index.find(id);
    return found == rec.index.end() ? nullptr : &rec.ships[found->second];
}

}  // namespace

// Leaves `init` set, so the smoothed loss carries on from its last value instead of jumping. With
// `dur` at 0, SinkDur falls back to the plain duration until she is classified again.
void SinkSt::Restart() {
    ports.clear();
    kind = SinkKind::Afloat;
    capsize = false;
    mastNext = 0;
    dur = 0;
    flot1 = flot2 = false;
    mastCrack = false;
    soundPlayed = false;
}

// The mask keeps 24 bits and the shifted part has 17, so the result stays below 2^24 and the
// quotient below 1. Changing a constant here changes how ships sink in existing recordings.
double H01(uint32_t a, uint32_t b) {
    uint32_t h = (a * 73856093u) ^ (b * 19349663u);
    h ^= h >> 13;
    h *= 1540483477u;
    return static_cast<double>((h & 0xFFFFFFu) ^ (h >> 15)) / 16777216.0;
}

// A 24 m ship has a base of 12 + 0.75 * 4 = 15 s. With `h` at 0.5 she founders in 15 s, burns in
// 16.5 s and, blown up, is held to the minimum of 7 s.
float SinkDuration(SinkKind kind, float len, double h) {
    const float base = std::clamp(12 + 0.75f * (len - 20), 10.0f, 34.0f);
    const float dur = base * static_cast<float>(0.92 + 0.16 * h);
    switch (kind) {
        case SinkKind::BlownUp: return std::max(0.4f * dur, 7.0f);
        case SinkKind::Burns: return std::min(1.1f * dur, 36.0f);
        default: return dur;
    }
}

void BattleFilm::Extent(ShipObj& so) {
    // A negative `halfB` means not yet measured, so callers may ask as often as they like and the
    // model is walked once.
    if (so.halfB >= 0 || !so.model) return;
    // Until the ship's look has built her model, the defaults stand in and she is measured later.
    const bool built = !so.model->AllInTree<MeshRenderer>().empty();
    // An unbuilt model keeps -1 and is tried again at the next call. A built one without hull
    // parts keeps 3 and 12 for good.
    so.cyL = 0, so.halfB = built ? 3 : -1, so.halfL = 12;
    if (!built) return;
    const Mat4d toShip = glm::inverse(so.root->ToWorld());
    Bounds box;
    bool any = false;
    so.model->Walk([&](SceneObject& object) {
        const MeshRenderer* shown = object.Get<MeshRenderer>();
        // Masts, yards and sails would stretch the box, so just the parts with "hull" in their
        // name count.
        if (!shown || !shown->mesh || ToLower(object.name).find("hull") == std::string::npos)
            return;
        const Bounds b = shown->mesh->GetBounds().Transformed(toShip * object.ToWorld());
        if (any) {
            box.Include(b);
        } else {
            box = b;
        }
        any = true;
    });
    if (!any) return;
    const Vec3 centre = box.Center();
    const Vec3 half = box.HalfSize();
    so.cyL = centre.y;
    // The farther side measured from the centreline, not half the width: a box from -2 to 4 gives
    // 4.
    so.halfB = std::max({std::abs(centre.x - half.x), std::abs(centre.x + half.x), 1.0f});
    so.halfL = std::max(half.y, 3.0f);
}

// Eases the list, trim and draught of a ship towards what her present damage asks for.
// SinkV2Classify later takes these values as the start of her sinking.
void BattleFilm::SinkV2Live(ShipObj& so, const RecPose& p, float dt) {
    SinkSt& sk = so.sk;
    // A negative step would turn the easing factors negative and drive the values away from their
    // targets.
    dt = std::max(dt, 0.0f);
    const uint32_t id = static_cast<uint32_t>(so.s.id);
    const RecShip* ship = ShipOf(*rec, so.s.id);
    const double hull = ship ? HullFrac(*ship, p) : -1;
    const float target = hull < 0 ? 0 : static_cast<float>(1 - hull);
    // The first call takes the loss whole, so a ship first seen damaged doesn't seem to be hit
    // just then. After that a 0.1 s step closes about 10% of the gap.
    const float a = sk.init ? 1 - std::exp(-dt / LossTimeS) : 1;
    sk.loss += a * (target - sk.loss);
    sk.init = true;
    if (sk.loss > 0.02f) {
        Extent(so);
        sk.len = std::max(2 * so.halfL, 10.0f);
    }
    const auto side = [&](int k) { return ship ? SideFrac(*ship, p, k) : -1.0; };
    const double port = side(0), stb = side(1), bow = side(2), stern = side(3);

    float f = H01(id, 11) < 0.5 ? 1 : -1;
    double g = HashedSideWeight;
    if (port >= 0 && stb >= 0) {
        // Positive when her starboard side is the worse. With port at 0.9 and starboard at 0.7,
        // `h` is 0.44, so she lists to starboard with a weight of 0.45 + 0.55 * 0.44 = 0.69.
        const double h = std::clamp(2.2 * (port - stb), -1.0, 1.0);
        // Sides within about 0.055 of each other leave the hashed side in force, so small
        // differences don't flip her from one side to the other.
        if (std::abs(h) > 0.12) {
            f = h < 0 ? -1 : 1;
            g = 0.45 + 0.55 * std::abs(h);
        }
    }
    const float heelT = static_cast<float>(g) * f * LiveHeelMaxDeg * std::pow(sk.loss, 1.15f);
    float l = 0;
    float pitchT = 0;
    if (bow >= 0 && stern >= 0) {
        l = static_cast<float>(std::clamp(2.2 * (stern - bow), -1.0, 1.0));
        pitchT = 4.5f * l * sk.loss;
    }
    const float draftT = (LiveDraftBaseM + LiveDraftPerM * sk.len) * std::pow(sk.loss, 1.3f);
    // An upright ship with next to no loss takes her targets at once; otherwise the pose eases.
    const float k = sk.heel == 0 && sk.loss <= 0.001f ? 1 : 1 - std::exp(-dt / PoseTimeS);
    sk.heel += k * (heelT - sk.heel);
    sk.pitch += k * (pitchT - sk.pitch);
    sk.draft += k * (draftT - sk.draft);
    sk.side = f;
    // The end she will go down by needs a sign even when bow and stern are about equally hurt, so
    // the hash then decides.
    sk.end = std::abs(l) > 0.1f ? (l < 0 ? -1 : 1) : (H01(id, 17) < 0.5 ? 1 : -1);
}

// Picks the kind of sinking when she is lost. It acts a second time just when a foundering or
// burning ship explodes; BlownUp is final.
void BattleFilm::SinkV2Classify(ShipObj& so, const RecPose& p) {
    SinkSt& sk = so.sk;
    if (sk.kind == SinkKind::BlownUp || (sk.kind != SinkKind::Afloat && !p.exploded)) return;
    const bool again = sk.kind != SinkKind::Afloat;
    // The share of the old sinking already run. It is read before `dur` changes, and `lostReal` is
    // shifted below to match: 5 s into 20 s is 0.25, so with a new 8 s she counts as lost 2 s ago.
    const float progress = again && sk.dur > 0 ? Clamp01((SinkNow() - so.lostReal) / sk.dur) : 0;
    Extent(so);
    sk.len = std::max(2 * so.halfL, 10.0f);
    // The starting pose is kept when she explodes later, since the pose formulas run from the
    // moment she was lost.
    if (!again) sk.h0 = sk.heel, sk.p0 = sk.pitch, sk.d0 = sk.draft;

    const uint32_t id = static_cast<uint32_t>(so.s.id);
    if (p.exploded) {
        sk.kind = SinkKind::BlownUp;
    } else {
        int pierced = 0;
        for (const RecVolley& v : rec->VolleysBetween(so.lostT - PiercedWindowS, so.lostT)) {
            if (v.target == so.s.id) pierced += v.pierced;
        }
        // Going through int first keeps the conversion defined should the time be negative.
        const uint32_t salt = static_cast<uint32_t>(static_cast<int>(so.lostT) + 5);
        // The chance of burning is 0.3 with no piercing hit, 0.54 with three, and stops at 0.7
        // from five on.
        sk.kind = H01(id, salt) < 0.3 + 0.08 * std::min(pierced, 5) ? SinkKind::Burns
                                                                    : SinkKind::Founders;
    }
    sk.ports.clear();
    sk.mastCrack = false;
    sk.mastNext = 0;
    sk.capsize = H01(id, 7) < 0.5;
    sk.crit = static_cast<float>(45 + 10 * H01(id, 13));
    sk.dur = SinkDuration(sk.kind, sk.len, H01(id, 3));
    if (again) so.lostReal = SinkNow() - progress * sk.dur;
    // The flag outlives a second classification, so one sinking starts one sound. The kind goes
    // out as a number, so the order of SinkKind must keep matching what FilmSounds expects.
    if (!sk.soundPlayed && sk.kind != SinkKind::BlownUp && Sounds) {
        sk.soundPlayed = true;
        const Vec3 at = so.root ? so.root->Position() : Vec3(0);
        Sounds->SinkStart({at.x, at.y, 9}, static_cast<int>(sk.kind), sk.len);
    }
}

// Seconds from loss to gone, on the sink clock. Without a classified duration it uses the general
// setting, at least 0.5 s, and with SlowHulkSink holds exploded or wrecked ships to at least
// HulkSinkS.
float BattleFilm::SinkDur(const ShipObj& so) const {
    if (SinkingV2 && so.sk.dur > 0) return so.sk.dur;
    const float d = std::max(SinkS * so.sinkK, 0.5f);
    return SlowHulkSink && (so.shownBoom || so.shownWreck) ? std::max(d, HulkSinkS) : d;
}

// Sets the model's place and turn for `u`, the share of the sinking done; at 0 or less she shows
// her live pose. Each kind blends from the pose at her loss, so there is no jump as the sinking
// starts.
void BattleFilm::SinkV2Pose(ShipObj& so, float u, float bob, float roll) {
    SinkSt& sk = so.sk;
    float H = sk.heel, P = sk.pitch, D = sk.draft;
    // The id shifts the phase, so damaged ships don't sway in step.
    float wobble = 1.4f * sk.loss * std::sin(0.55f * SinkNow() + 1.7f * so.s.id);
    if (u > 0 && sk.kind != SinkKind::Afloat) {
        Extent(so);
        const float s = sk.side, e = sk.end, halfL = so.halfL;
        float extra = 0;
        switch (sk.kind) {
            case SinkKind::Founders:
                if (sk.capsize) {
                    H = sk.h0 + (118 * s - sk.h0) * Smooth01(u / 0.8f);
                    // The trim swings out by 7 degrees at half time and is back where it began at
                    // the end.
                    P = sk.p0 + 7 * e * std::sin(static_cast<float>(PiDouble) * u);
                    extra = 2.5f * u +
                            (0.3f * halfL + 11.5f) * std::pow(Smooth01((u - 0.3f) / 0.7f), 1.25f);
                } else {
                    H = sk.h0 + 6 * s * Smooth01(u / 0.85f);
                    P = sk.p0 + (68 * e - sk.p0) * Smooth01(u / 0.85f);
                    // Nearly on end, she needs more depth to vanish than on her side: with a half
                    // length of 12 m she ends 27 m deeper, against 17.6 m for a capsize.
                    extra = 1.5f * u + (1.25f * halfL + 10.5f) *
                                           std::pow(Smooth01((u - 0.12f) / 0.88f), 1.35f);
                }
                break;
            case SinkKind::Burns:
                H = sk.h0 + (42 * s - sk.h0) * Smooth01(u / 0.9f);
                P = sk.p0 + 20 * e * Smooth01(u / 0.9f);
                extra = 2 * u + (1.25f * halfL + 10) * std::pow(Smooth01((u - 0.2f) / 0.8f), 1.3f);
                break;
            // BlownUp lands here, as Afloat is ruled out above. She goes stern down whatever `end`
            // says.
            default:
                H = sk.h0 + (26 * s - sk.h0) * Smooth01(u / 0.8f);
                P = sk.p0 + (-26 - sk.p0) * Smooth01(u / 0.8f);
                extra = (1.25f * halfL + 12) * std::pow(Smooth01(u), 1.1f);
                break;
        }
        D = sk.d0 + extra;
        wobble *= 1 - u;
    }
    // SinkV2Fx compares these with the masts' breaking angle, so the pose must be set before the
    // effects are run.
    sk.poseHeel = H;
    sk.posePitch = P;
    if (!so.model) return;
    u = std::max(u, 0.0f);
    const float bobShown = (1 - 0.7f * sk.loss) * (1 - std::min(3 * u, 1.0f)) * bob;
    so.model->SetLocalPosition({0, 0, D + so.baseZ + bobShown});
    // The wave roll, salvo heel and recoil fade out over the first half of the sinking; roll
    // lowers the port side, heel the starboard.
    const float list = H + wobble - (1 - 0.6f * sk.loss) * (1 - std::min(2 * u, 1.0f)) * roll;
    const Signs& signs = SinkSigns();
    const Quat listTurn = AngleAxis(signs.stbSgn * list, {0, 1, 0});
    const Quat pitchTurn = AngleAxis(signs.bowSgn * P, {1, 0, 0});
    // The list is applied first, so she rolls about her own long axis even when steeply trimmed.
    // Swapped, she would roll about the level one.
    so.model->SetLocalRotation(pitchTurn * listTurn);
}

void BattleFilm::SinkV2Fx(ShipObj& so, const RecPose& p, float u) {
    SinkSt& sk = so.sk;
    if (!so.model || sk.kind == SinkKind::Afloat) return;
    Extent(so);
    const float c = SinkNow();
    const float e = std::clamp(sk.len / 30, 0.5f, 2.0f);
    // The deck in the model's own axes, where smaller z is higher: the resting waterline less the
    // deck height, 2.56 m for a 24 m ship.
    const float deckZ = (SeaZ - so.baseZ) - static_cast<float>(DeckH(sk));
    const uint32_t id = static_cast<uint32_t>(so.s.id);
    const bool fiery = sk.kind == SinkKind::Burns || sk.kind == SinkKind::BlownUp;
    // Goes through the model, not the root, so the points heel, trim and sink with her.
    const auto inFilm = [&](Vec3 local) { return so.model->PointToWorld(local); };
    const auto seed = [](uint32_t n) { return static_cast<float>(n); };

    // Three columns of smoke from her deck while it is above the water.
    const auto hullSmoke = [&] {
        const float q = (1 - 0.5f * u * u) * e;
        for (int i = -1; i <= 1; ++i) {
            const Vec3 at = inFilm({0, so.cyL + 0.3f * so.halfL * i, deckZ});
            const float h = SeaZ - at.z;
            // Smoke starts at half strength 0.4 m above the sea and is full from 1.4 m, so it
            // thins out as the deck goes under.
            if (h >= 0.4f)
                SinkAt(0, at, q * Clamp(0.3f + 0.5f * h, 0.0f, 1.0f), c, seed(7 * id + i + 1));
        }
    };
    // Fire in every n/14-th of her n gun ports, chosen once.
    const auto portFires = [&] {
        if (sk.ports.empty()) {
            std::vector<Handle<SceneObject>> all;
            for (const Handle<MeshRenderer>& r : Rends(so)) {
                if (!r) continue;
                const std::string name = ToLower(r->Object().name);
                if (name.find("gunport") != std::string::npos ||
                    name.find("gun_mount") != std::string::npos)
                    all.emplace_back(r->Object());
            }
            // The lower bound of 1 keeps the loop below moving when there are few ports. Forty
            // ports give a step of 2 and twenty fires.
            const size_t every = std::max<size_t>(1, all.size() / 14);
            for (size_t i = 0; i < all.size(); i += every)
                sk.ports.push_back(all[i]);
        }
        for (size_t i = 0; i < sk.ports.size(); ++i) {
            const Handle<SceneObject>& port = sk.ports[i];
            if (!port || !port->ActiveInScene()) continue;
            const Vec3 at = port->Position();
            if (SeaZ - at.z >= 0.4f)
                SinkAt(3, at, 0.9f * e * (1 - 0.5f * u * u), c, seed(31 * id + i));
        }
    };
    // Foam, and steam where she burns, at the six deck points most nearly awash.
    const auto awash = [&] {
        struct Slot {
            float w = 0;
            Vec3 at{0};
            uint32_t code = 0;
        };
        std::array<Slot, 6> slots{};
        for (int j = 0; j <= 4; ++j) {
            for (int k = 0; k <= 8; ++k) {
                const Vec3 at = inFilm(
                    {0.46f * (j - 2) * so.halfB, so.cyL + 0.225f * so.halfL * (k - 4), deckZ});
                // Greatest for a point 0.2 m under water, and zero from 1 m above the surface or
                // 1.4 m below it.
                const float w = 1 - std::abs(SeaZ - at.z + 0.2f) / 1.2f;
                Slot* least = &slots[0];
                for (Slot& slot : slots) {
                    if (slot.w < least->w) least = &slot;
                }
                // Replacing the weakest slot leaves the six best of the 45 grid points. The code
                // names the grid point, not the slot, so its seed holds when the slots change.
                if (w > least->w)
                    *least = {w, {at.x, at.y, SeaZ}, static_cast<uint32_t>(9 * j + k)};
            }
        }
        for (const Slot& slot : slots) {
            if (slot.w <= 0) continue;
            if (sk.kind == SinkKind::Founders) {
                SinkAt(2, slot.at, 1.2f * e * slot.w, c, seed(59 * id + slot.code));
            } else {
                SinkAt(1, slot.at, e * slot.w, c, seed(53 * id + slot.code));
                SinkAt(2, slot.at, 0.7f * e * slot.w, c, seed(59 * id + slot.code));
            }
        }
    };
    // The whirl where she goes under, in the second half of her sinking.
    const auto whirl = [&] {
        if (u <= 0.5f) return;
        // Grows from `u` 0.5 to 0.9 and dies away between 0.92 and 1.
        const float j = Smooth01((u - 0.5f) / 0.4f) * (1 - Smooth01((u - 0.92f) / 0.08f));
        Vec3 centre = so.root->PointToWorld({0, so.cyL, 0});
        centre.z = SeaZ;
        SinkAt(2, centre, 1.4f * e * j, c, seed(61 * id));
        if (fiery) SinkAt(1, centre, 1.1f * e * j, c, seed(67 * id));
    };
    // Rolled or plunged far enough, her masts break one after another.
    const auto breakMasts = [&] {
        // A capsize heels to 118 degrees and a plunge trims to 68, so either passes the breaking
        // angle of 45 to 55.
        const float shown = sk.capsize ? std::abs(sk.poseHeel) : std::abs(sk.posePitch);
        if (!sk.mastCrack && shown >= sk.crit) {
            sk.mastCrack = true;
            sk.mastT = c;
            sk.mastNext = 0;
        }
        if (!sk.mastCrack || sk.mastNext > 3 || c < sk.mastT) return;
        // The number moves on even for a mast already down or not there. Such a skip leaves the
        // wait unchanged, so the next mast is tried at the next call.
        const int m = sk.mastNext++;
        if (so.shownMast & (1 << m) || !HasMastPart(so, m)) return;
        so.shownMast |= 1 << m;
        StartMastFall(so, m, p);
        sk.mastT = c + MastBreakGapS;
    };
    const auto flotsam = [&] {
        const Vec3 root = so.root->Position();
        if (!sk.flot1 && u >= (sk.kind == SinkKind::Burns ? 0.4f : 0.3f)) {
            sk.flot1 = true;
            ScatterFlotsam(so, {root.x, root.y, 7}, false);
        }
        if (sk.kind == SinkKind::Founders && !sk.flot2 && u >= 0.65f) {
            sk.flot2 = true;
            ScatterFlotsam(so, {root.x, root.y, 7}, false);
        }
    };

    // Charring and the falling masts and flotsam don't depend on `effects`, which governs the
    // smoke, fire, foam and whirl.
    if (fiery) Char(so, static_cast<float>(Smooth01((c - std::max(so.lostReal, 0.0f)) / 4)));
    if (effects) {
        if (fiery) {
            hullSmoke();
            portFires();
        }
        awash();
        whirl();
    }
    if (sk.kind == SinkKind::Founders) breakMasts();
    if (sk.kind != SinkKind::BlownUp) flotsam();
}

// Burns a hulk at random spots of her deck while SinkingV2 is off, with three fires and then two
// until `u` is 0.92. The charring over four seconds applies either way.
void BattleFilm::HulkFx(ShipObj& so, float u) {
    if (!so.model) return;
    Extent(so);
    if (u < 0.92f && effects && !SinkingV2) {
        const int fires = u < 0.5f ? 3 : 2;
        for (int i = 0; i < fires; ++i) {
            const float across = (Rand() - 0.5f) * 1.5f * so.halfB;
            const float along = so.cyL + (Rand() - 0.5f) * 1.7f * so.halfL;
            Vec3 at = so.root->PointToWorld({across, along, 0});
            // Smaller z is higher, so this holds the fire at least 2 m above the model's origin.
            at.z = std::min(so.model->Position().z - 2, 9.4f);
            BurnAt(at, Vec3(0), 1.7f * (1 - u * u));
        }
    }
    Char(so, static_cast<float>(Smooth01((SinkNow() - std::max(so.lostReal, 0.0f)) / 4)));
}

void BattleFilm::Char(ShipObj& so, float k) {
    // Small changes wait for the ship's own turn, one frame in ten by her id, which spreads the
    // repainting of several ships over the frames.
    if (so.charK >= 0 && std::abs(k - so.charK) < 0.04f && frame % 10 != so.s.id % 10) return;
    // The base colours must be read before the first darkening. Making `charK` negative while the
    // overrides are still dark would take the dark colours as the base and darken them again.
    if (so.charK < 0) {
        so.charBase.clear();
        for (const Handle<MeshRenderer>& r : Rends(so)) {
            if (!r || !r->material || !r->material->Has(MainColorId)) continue;
            const Color base = r->overrides.Has(MainColorId) ? r->overrides.GetColor(MainColorId)
                                                             : r->material->MainColor();
            so.charBase.emplace_back(r, base);
        }
    }
    so.charK = k;
    // From full colour at 0 down to 16% at 1. It is worked out from the stored base, so repeated
    // calls don't add up.
    const float dark = 1 - 0.84f * Clamp01(k);
    for (auto& [r, base] : so.charBase) {
        if (r)
            r->overrides.Set(MainColorId,
                             Color(base.r * dark, base.g * dark, base.b * dark, base.a));
    }
}

}  // namespace Korvane::Battle::Director
