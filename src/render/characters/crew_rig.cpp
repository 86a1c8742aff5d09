/*
 * Poses the crew for one frame. Fill reduces the signals to a few crew-wide factors, then takes
 * each figure in turn: it picks a pose, has CaptainPose or StationPose set the joint angles,
 * builds seven bone frames from them and writes eight corners for each box. The pose functions
 * read the roll and place already in the joints, so Fill sets those first. Movement comes from
 * sines of the time, shifted by the figure's phase, and not from stored state.
 */
#include "render/characters/crew_rig.h"

#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvane::Deckhands {
namespace {

constexpr float LegM = 0.88f;  // hip joint to sole

Quat Yaw(float degrees) {
    return AngleAxis(degrees, Vec3(0, 0, 1));
}
Quat Pitch(float degrees) {
    return AngleAxis(degrees, Vec3(1, 0, 0));
}
// A positive angle moves a hanging limb to the figure's left. Fill negates it for the right side,
// so that positive values spread both arms and both legs outwards.
Quat Roll(float degrees) {
    return AngleAxis(degrees, Vec3(0, 1, 0));
}

// The joint angles of one figure in one frame, in degrees and metres.
struct Joints {
    // These defaults are also what a station gets for a joint it doesn't name. An arm hangs at 0
    // and points straight ahead of the torso at 90.
    float LA = 6, RA = 6;  // arm pitch
    float L = 6, M = 6;    // left arm roll, and the right's negated
    float LS = 0;          // leg swing
    float HY = 0, HP = 0;  // head yaw and pitch
    float SP = 5;          // stance: legs rolled apart
    float BOW = 0;         // torso bowed forward
    float CR = 0;          // crouch
    float TR = 0;          // body roll
    float B = 0;           // bob
    float S = 0;           // how much of the spyglass shows
    Vec3 pos{0.0f};
    float heading = 0;
};

struct Crewwide {
    float st, hv, work, b, nb, G, H, ta, aP;
};

// Blends two poses by w.b, from steering at 0 to holding up the spyglass at 1. At the helm the
// hands part from gripPitch in opposite directions: a turnK of 0.5 lifts the left by 12 degrees
// and lowers the right by 12, before sway.
void CaptainPose(Joints& j, float t, float phi, const Signals& sig, const Crewwide& w,
                 const Geo& g) {
    const float K = 9 * w.st + 1.5f * (1 - 0.5f * sig.dockK);
    const float D = K * std::sin(0.8f * t + phi) + 4 * w.st * std::sin(2.3f * t + phi);
    const float N = std::sin(2.7f * t + phi);
    const float R0 = g.gripPitch - 24 * sig.turnK - 8 * w.ta * N - D;
    const float L0 = g.gripPitch + 24 * sig.turnK + 8 * w.ta * N + D;
    j.LA = L0 + w.b * (80 - L0);
    j.RA = R0 + w.b * (98 - R0);
    j.L = w.aP + w.b * (-35 - w.aP);
    j.M = w.aP + w.b * (-28 - w.aP);
    j.LS = 6 * w.nb;
    j.HY = w.nb * (38 * sig.turnK + 14 * (1 - w.ta) * std::sin(0.21f * t + phi));
    j.HP = 9 * w.b - 6;
    j.SP = 7;
    j.BOW = w.nb * (3 + 4 * w.st + 5 * w.ta);
    j.TR = 6 * w.nb * sig.turnK + 0.6f * j.TR;
    j.S = w.b;
    j.pos = Lerp(g.capExt.p, g.capHelm.p, w.b);
    j.heading = Lerp(g.capExt.yaw, g.capHelm.yaw, w.b) + 5 * w.b * std::sin(0.3f * t);
}

// The pose table: what each station's hands, legs and back do.
void StationPose(Joints& j, std::uint8_t ep, int sub, float t, float phi, const Signals& sig,
                 const Crewwide& w) {
    const float G = w.G, H = w.H;
    // Each case replaces the whole of j, so it has to carry the place and heading across, and a
    // joint it leaves out falls back to its default. The new value is complete before it is
    // assigned, so reading the old j inside it is valid.
    switch (ep) {
        case PLook:
            j = {.LA = 102 + 5 * G * std::sin(0.7f * t + phi),
                 .RA = 152,
                 .L = -12,
                 .M = -22,
                 .LS = 12,
                 .HY = 32 * std::sin(0.25f * t + phi),
                 .HP = 4,
                 .SP = 6,
                 .BOW = 7,
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        case PHaul: {
            // The arms pull in turn. The swing is 34 * 0.3, about 10 degrees, in calm with no
            // hauling, and 34 * 1.6, about 54, in a full storm. The crouch runs at twice the rate,
            // so he dips once for each arm.
            const float s1 = std::sin(2.2f * t + phi), A = 34 * G * H * s1;
            j = {.LA = 128 + A,
                 .RA = 128 - A,
                 .L = -8,
                 .M = -8,
                 .LS = 10,
                 .HP = 16,
                 .SP = 7,
                 .BOW = 7 * H * s1 + 5,
                 .CR = 0.07f * G * H * (0.5f - 0.5f * std::cos(4.4f * t + 2 * phi)) + 0.03f,
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PShroud: {
            const float s = std::sin(1.7f * t + phi);
            j = {.LA = 72 + 16 * G * H * s,
                 .RA = 88 - 20 * G * H * s,
                 .L = -4,
                 .M = -10,
                 .LS = 8,
                 .HP = -14,
                 .SP = 7,
                 .BOW = 4 * H * s + 20,
                 .CR = 0.05f,
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PGun: {
            const float s = std::sin(2.6f * t + phi);
            const bool rammer = sub == 0;
            const float arm = rammer ? 78 + 28 * s : 58 + 22 * s;
            j = {.LA = arm,
                 .RA = arm,
                 .L = rammer ? -6.0f : 10.0f,
                 .M = rammer ? -6.0f : 10.0f,
                 .LS = 8,
                 .HP = -10,
                 .SP = 5,
                 .BOW = rammer ? 24 + 6 * s : 14 + 9 * s,
                 .CR = rammer ? 0.28f : 0.18f,
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PBoard: {
            const float s = std::sin(3.1f * t + phi);
            j = {.LA = 48 + 10 * std::sin(3.1f * t + phi + 1),
                 .RA = 150 + 18 * s,
                 .L = 12,
                 .M = 10,
                 .LS = 10,
                 .HY = 10 * std::sin(0.9f * t + phi),
                 .HP = 0,
                 .SP = 8,
                 .BOW = 8,
                 .TR = j.TR,
                 .B = 0.035f * std::abs(s),
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PBrace: {
            const float s = 0.5f + 0.5f * std::sin(1.9f * t + phi);
            const float arm = 86 - 34 * G * H * s;
            j = {.LA = arm,
                 .RA = arm,
                 .L = -6,
                 .M = -6,
                 .LS = 16,
                 .HP = 10 + 12 * H * s,
                 .SP = 12,
                 .BOW = -8 - 14 * G * H * s,
                 .CR = 0.08f + 0.04f * H * s,
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PPump: {
            const float s = std::sin(2.4f * t + phi);
            const float arm = 64 + 28 * G * s;
            j = {.LA = arm,
                 .RA = arm,
                 .L = -10,
                 .M = -10,
                 .LS = 4,
                 .HP = -12,
                 .SP = 10,
                 .BOW = 22 + 14 * G * s,
                 .CR = 0.2f + 0.1f * G * (0.5f + 0.5f * s),
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PLash: {
            const float s1 = std::sin(2 * t + phi), s2 = std::sin(2 * t + phi + 1.8f);
            j = {.LA = 52 + 18 * G * s1,
                 .RA = 52 + 18 * G * s2,
                 .L = 4,
                 .M = 4,
                 .LS = 6,
                 .HP = -20,
                 .SP = 12,
                 .BOW = 34 + 6 * s1,
                 .CR = 0.3f,
                 .TR = j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PWatch: {
            const float a = std::sin(0.35f * t + phi), c = std::sin(0.13f * t + 1.7f * phi);
            j = {.LA = 54 + 5 * a,
                 .RA = 12 + 4 * c,
                 .L = -10,
                 .M = -6,
                 .LS = 4 + 3 * c,
                 .HY = 36 * c,
                 .HP = 2 + 2 * a,
                 .SP = 6,
                 .BOW = 6 + 2 * a,
                 .TR = 0.4f * j.TR,
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        case PShow: {
            // Each moving term is multiplied by showBreath, so at 0 the joints hold still. The
            // roll passed in is replaced, so this pose takes no sway from the weather.
            const float k = sig.showBreath, u = std::sin(1.9f * t), v = std::sin(0.31f * t + phi);
            const float L = -7 - 1.5f * k * u;
            j = {.LA = 3 + 1.2f * k * u,
                 .RA = 3 - 1.2f * k * u,
                 .L = L,
                 .M = L,
                 .LS = 1.5f * k * v,
                 .HY = 9 * k * v,
                 .HP = 1.5f * k * u,
                 .SP = 4,
                 .BOW = 1 + 0.9f * k * u,
                 .TR = 0.8f * k * std::sin(0.5f * t + phi),
                 .B = 0.004f * k * (0.5f * u + 0.5f),
                 .pos = j.pos,
                 .heading = j.heading};
            break;
        }
        default: j = {.TR = j.TR, .pos = j.pos, .heading = j.heading}; break;
    }
}

}  // namespace

// verts must already hold eight entries for each box, because they are written by index and never
// appended. The order matches Topology, so only positions change between frames.
void Fill(float t, const Signals& sig, const Geo& g, Figures& figures, std::vector<Vec3>& verts) {
    Crewwide w;
    // The storm acts in two stages: st is full by a stormK of 0.35, and hv grows only from there.
    // At 0.675 st is 1 and hv 0.5.
    w.st = Clamp01(sig.stormK / 0.35f);
    w.hv = Clamp01((sig.stormK - 0.35f) / 0.65f);
    w.work = Clamp01(std::max(sig.haulK, w.st));
    w.b = Smooth01(sig.blend);
    w.nb = 1 - w.b;
    const Vec2 W(sig.windX, sig.windY);
    const float windLen = Length(W);
    const Vec2 D = windLen > 0.001f ? W / windLen : Vec2(0);
    const float windK = Clamp01(std::min(windLen, 1.0f) * 0.95f + 0.07f);
    w.G = 1 + 0.35f * w.st + 0.25f * w.hv;
    w.H = 0.3f + 0.7f * w.work;
    w.ta = std::abs(sig.turnK);
    w.aP = -4 - 6 * w.ta;

    std::array<Vec3, 7> bp;
    std::array<Quat, 7> bq;
    for (Fig& f : figures.figs) {
        const Slot& s = f.s;
        const float phi = f.phase;
        const std::uint8_t ch = s.pose;
        // At the dock the other hands change to PWatch, while these four poses are kept. The pose
        // chosen here also decides which tagged props show.
        const bool keepsPose = ch == PCap || ch == PGun || ch == PBoard || ch == PShow;
        const std::uint8_t ep = sig.dockK > 0.5f && !keepsPose ? std::uint8_t{PWatch} : ch;
        f.ep = ep;

        Joints j;
        j.TR = (1.2f + 2.2f * w.st) * std::sin(0.9f * t + phi);
        j.pos = s.p;
        j.heading = s.yaw;
        if (ep == PCap) {
            CaptainPose(j, t, phi, sig, w, g);
        } else {
            StationPose(j, ep, s.sub, t, phi, sig, w);
        }
        // Storm lowers and widens whatever stance was chosen: at its fullest it adds 0.18 m of
        // crouch and spreads the legs to at least 18 degrees. PLash, already 0.3 m down, takes
        // only 0.054.
        if (w.st > 0) {
            j.CR += w.st * (0.08f + 0.1f * w.hv) * (ep == PLash ? 0.3f : 1.0f);
            j.SP = std::max(j.SP, w.st * (10 + 8 * w.hv));
        }

        // The knee angle tilts each leg so that it reaches the deck from the lowered hip; the
        // swing takes one leg forward and the other back.
        const float hh = Hip - j.CR;
        // A crouch of 0.28 with a spread of 5 gives 0.6 / 0.877, so Kn is about 47 degrees. With
        // no crouch the spread takes the ratio past 1, and the clamp keeps acos defined and the
        // legs straight.
        const float Kn = Degrees(std::acos(Clamp01(hh / (std::cos(Radians(j.SP)) * LegM))));
        const float legL = j.LS + 0.8f * Kn, legR = 0.8f * Kn - j.LS;

        const float psi = j.heading;
        const Vec3 r(j.pos.x, j.pos.y, j.pos.z + j.B);
        // The heading is negated because a positive one turns him to his right. qBal comes first
        // in the product, so it tilts him in slot space whichever way he faces.
        const Quat T = sig.qBal * Yaw(-psi) * Roll(j.TR);
        bp[0] = r + T * Vec3(0, 0, hh);
        // Only the torso bows; head and arms chain from it and follow, while the legs hang from T
        // and don't.
        bq[0] = T * Pitch(-j.BOW);
        const Quat R0 = bq[0];
        bp[1] = bp[0] + R0 * Vec3(0, 0, 0.62f);
        bq[1] = R0 * Yaw(-j.HY) * Pitch(j.HP);
        bp[2] = bp[0] + R0 * Vec3(-0.25f, 0, 0.56f);
        bq[2] = R0 * Pitch(j.LA) * Roll(j.L);
        bp[3] = bp[0] + R0 * Vec3(0.25f, 0, 0.56f);
        bq[3] = R0 * Pitch(j.RA) * Roll(-j.M);
        bp[4] = r + T * Vec3(-0.1f, 0, hh);
        bq[4] = T * Roll(j.SP) * Pitch(legL);
        bp[5] = r + T * Vec3(0.1f, 0, hh);
        bq[5] = T * Roll(-j.SP) * Pitch(legR);
        bp[6] = j.pos;
        bq[6] = Yaw(-psi);

        // The corners of box `bi`, in slot space.
        const float scale = f.scale;
        auto corners = [&](int bi, std::array<Vec3, 8>& out) {
            const Box& box = figures.boxes[bi];
            const Quat& Q = bq[box.bone];
            Quat Qb = box.rot ? Q * box.r : Q;
            // A hidden box shrinks to a point but keeps its eight vertices, so the index list
            // never has to change.
            const float v = box.spy ? j.S : box.pose == ep || box.pose == PAny ? 1.0f : 0.0f;
            Vec3 c = box.c;
            if (box.flex > 0) {
                // The swing flutters between 0.24 and 1 of its limit: a flex of 52 in full wind
                // moves between about 12 and 52 degrees. The position terms put neighbouring boxes
                // out of step.
                const float alpha = Radians(
                    box.flex * (0.62f + 0.38f * std::sin(3.3f * t + 2 * phi + 9 * c.x + 5 * c.y)) *
                    windK);
                const Vec3 d(D.x * std::sin(alpha), D.y * std::sin(alpha), -std::cos(alpha));
                // The target direction is brought into the bone's frame, so the box hangs by the
                // vertical of slot space and not by the body's lean. The next line holds the
                // middle of its top in place and swings the centre below it.
                const Quat F = FromToRotation(Vec3(0, 0, -1), glm::inverse(Q) * d);
                c = c + Vec3(0, 0, box.h.z) + F * Vec3(0, 0, -box.h.z);
                Qb = Q * F;
            }
            const Vec3 C = r + scale * (bp[box.bone] + Q * c - r);
            const Vec3 ax = Qb * Vec3(scale * box.h.x * v, 0, 0);
            const Vec3 ay = Qb * Vec3(0, scale * box.h.y * v, 0);
            const Vec3 az = Qb * Vec3(0, 0, scale * box.h.z * v);
            for (int k = 0; k < 8; ++k) {
                const bool top = k >= 4;
                // Bit 0 of k picks the side in x, bit 1 in y, and bit 2 the top, so corner 5 is
                // +x, -y, top. BoxTris counts on this order.
                out[k] = C + (top ? az : -az) +
                         (top ? box.tk : box.bk) * ((k & 1 ? ax : -ax) + (k & 2 ? ay : -ay));
            }
        };

        // Rigid boxes do not bend at the knee or the ankle: a tilted foot would dip a toe into
        // the deck or lift its heel off it. So the body is set down on its lowest foot corner.
        std::array<Vec3, 8> box;
        float lowest = std::numeric_limits<float>::max();
        for (int bi = f.b0; bi < f.b0 + f.bn; ++bi) {
            if (figures.boxes[bi].bone != 4 && figures.boxes[bi].bone != 5) continue;
            corners(bi, box);
            for (const Vec3& p : box)
                lowest = std::min(lowest, p.z);
        }
        // Can have either sign: a foot 0.03 below the slot raises the body by 0.03, and one above
        // it lowers the body. A figure without leg boxes stays where it is.
        const float settle = lowest == std::numeric_limits<float>::max() ? 0 : j.pos.z - lowest;

        for (int bi = f.b0; bi < f.b0 + f.bn; ++bi) {
            corners(bi, box);
            // The prop has its own footing at the slot and would float or sink if it moved with
            // the body.
            const float lift = figures.boxes[bi].bone == 6 ? 0 : settle;
            // The mesh has z pointing down, so the lift is added before the sign turns. A negative
            // g.star mirrors x and so reverses the winding, the case that Topology's `mirrored`
            // handles.
            Vec3* out = &verts[8 * static_cast<size_t>(bi)];
            for (int k = 0; k < 8; ++k)
                out[k] = Vec3(g.star * box[k].x, box[k].y, -(box[k].z + lift));
        }
    }
}

}  // namespace Korvane::Deckhands
