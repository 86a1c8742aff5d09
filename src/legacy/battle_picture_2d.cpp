// The picture of the old battle screen: a strip of sea with the two fleets as small ships seen from
// the side, the range between them, the turn's volleys, splashes, sinkings and boarding ropes; and
// a panel for each fleet with the hull, rigging and crew of every ship.
#include "legacy/battle_screen_2d.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace Korvane::BattleScreen {

using namespace Battle;

namespace {

// Where a ship was drawn, or the drawn ship with the lowest index if this one has no place. The
// map must not be empty.
Vec2 Entry(const std::map<int, Vec2>& pos, int index) {
    const auto found = pos.find(index);
    return found != pos.end() ? found->second : pos.begin()->second;
}

}  // namespace

// The ships are drawn before the shots because drawing them fills in the places from which and to
// which the balls fly. pt comes from PlayProgress: 0 while orders are given, rising to 1 in the
// playback, and 1 at the end. Without a foe there is just the sea.
void Local::DrawArena(const Rect& a, const BFleet* foe, double pt) {
    const float u = U();
    // Unscaled time, because the battle sets Time::Scale to 0 and the sea should still move.
    const auto T = static_cast<float>(Time::UnscaledNow());
    const float cx = a.x + a.width / 2;
    Fill({a.x, a.y, a.width, a.height / 2}, {0.1f, 0.28f, 0.47f, 1});
    Fill({a.x, a.y + a.height / 2, a.width, a.height / 2}, {0.08f, 0.23f, 0.4f, 1});
    // Whitecaps drifting to the right.
    const float period = a.width + 60 * u;
    for (int i = 0; i < 14; ++i) {
        // The caps start 97 units apart and drift 14 units a second. The period is 60 units longer
        // than the strip and the drawing begins 30 units to its left, so a cap 26 units long
        // enters and leaves out of sight.
        float p = std::fmod(u * 14 * T + u * 97 * i, period);
        if (p < 0) p += period;
        // The fractional part of 0.37 * i scatters the caps over the height: cap 3 gets 0.11 and
        // so lies 0.188 of the way down.
        const float band = 0.37f * i - std::floor(0.37f * i);
        Fill({a.x + p - 30 * u, a.y + a.height * (band * 0.8f + 0.1f), 26 * u, 2 * u},
             {1, 1, 1, 0.1f});
    }
    if (!foe) return;

    const int r = sim->Range(*me, *foe);
    // In the playback the range eases from prevRange, taken by Snapshot before the turn was
    // resolved, to the present one during the first 0.4 of pt. In the other phases it is the
    // present range at once.
    double f = r;
    if (phase == Phase::Play) {
        f = prevRange + (r - prevRange) * Smooth01(pt / 0.4);
    }
    Txt({cx - 160 * u, a.y + 4 * u, 320 * u, 22 * u},
        Format("Range: {0} · weather gauge: {1}",
               RangeNames.at(static_cast<size_t>(std::clamp(RoundToInt(f), 0, 4))),
               sim->HasGauge(*me, *foe) ? "you" : "enemy"),
        12, Colors::White, Anchor::MiddleCenter, true);

    // The width left for the fleets once the status panels at both sides have their room, but no
    // less than 120 units.
    const float w0 = std::max(120 * u, a.width - 660 * u);
    const float k = std::clamp(static_cast<float>(f) * 0.25f, 0.0f, 1.0f);
    // The gap between the fleets grows from 18% of that width at range 0 to the whole of it at
    // range 4; range 2 gives 0.18 + 0.41 = 0.59 of it.
    const float sep = 0.18f * w0 + 0.82f * w0 * k;
    const float y0 = a.y + a.height / 2 + 8 * u;
    std::map<int, Vec2> mine;
    std::map<int, Vec2> theirs;
    DrawFleetShips(*me, {cx - sep / 2, y0}, 1, pt, mine, Colors::White);
    DrawFleetShips(*foe, {cx + sep / 2, y0}, -1, pt, theirs, {1, 0.55f, 0.5f, 1});

    if (phase == Phase::Play) {
        for (const BattleEvent& e : turnEv) {
            if (e.kind != EvKind::Volley || (e.b != foe->id && e.b != me->id)) continue;
            const bool ours = e.a == me->id;
            const std::map<int, Vec2>& from = ours ? mine : theirs;
            const std::map<int, Vec2>& to = ours ? theirs : mine;
            // Entry needs a ship to fall back on, so a fleet with no ship drawn ends the matter
            // here.
            if (from.empty() || to.empty() || e.shots < 1) continue;
            const Vec2 source = Entry(from, e.ai);
            const Vec2 target = Entry(to, e.bi);
            // However many shots were fired, at most 14 balls are drawn.
            const int n = std::min(e.shots, 14);
            const int v = std::max(n, 1);
            for (int i = 0; i < n; ++i) {
                // The moment ball i leaves, as a share of the playback. It is 0.4 at the earliest,
                // when the fleets have stopped sliding, and the ship and fleet numbers add up to
                // 0.2 so that broadsides do not all start together. Ship 2 of fleet 1 adds 13 % 5
                // * 0.05 = 0.15; with nine balls, ball 2 leaves at 0.55 + 0.1 = 0.65.
                const double s = ((e.ai * 3 + e.a * 7) % 5) * 0.05 + 0.4 + i * 0.45 / v;
                if (pt >= s - 0.03 && pt < s) {
                    Fill({source.x - 4 * u, source.y - 10 * u, 9 * u, 9 * u},
                         {1, 0.85f, 0.3f, 0.9f});
                }
                // The flight takes 0.1 of the playback, so X runs from 0 at the gun to 1 at the
                // target; from there to 1.7 the hit or splash is shown.
                const auto X = static_cast<float>((pt - s) / 0.1);
                if (X >= 0 && X < 1) {
                    Vec2 p = source + (target - source) * X;
                    // Screen y grows downwards, so subtracting lifts the ball: 14 units at
                    // mid-flight and nothing at either end.
                    p.y -= 14 * u * std::sin(Pi * X);
                    const Color ball = e.ammo == AmmoKind::Chain   ? Color(0.9f, 0.9f, 1, 1)
                                       : e.ammo == AmmoKind::Grape ? Color(1, 0.8f, 0.6f, 1)
                                                                   : Color(0.12f, 0.12f, 0.12f, 1);
                    Fill(Rect::Centered(p, 4 * u, 4 * u), ball);
                } else if (X >= 1 && X < 1.7f) {
                    // The event gives just the number of hits, so the first balls are taken to be
                    // the ones that struck.
                    const bool hit = i < e.hits;
                    // The mark shrinks as X goes on: a hit from 12 units to 3.6, a splash from 8
                    // to 2.4.
                    const float side = (2 - X) * u * (hit ? 12 : 8);
                    Fill(Rect::Centered({target.x, target.y - 6 * u}, side, side),
                         hit ? Color(1, 0.35f, 0.15f, 0.9f) : Color(1, 1, 1, 0.55f));
                }
            }
        }
    }
    // PlayProgress stays at 1 after the last turn, so the ropes of a grapple in that turn remain
    // behind the closing panel.
    if (phase != Phase::Order && pt > 0.3) {
        for (const BattleEvent& e : turnEv) {
            if (e.kind == EvKind::Board && e.ok) {
                Fill({cx - sep / 2, y0 - 4 * u, sep, 2 * u}, {0.6f, 0.4f, 0.2f, 1});
            }
        }
    }
}

// Draws a fleet as a column centred on c and records in pos, by ship index, where each drawn ship
// lies. dir is 1 for a fleet that faces right and -1 for one that faces left.
void Local::DrawFleetShips(const BFleet& f, Vec2 c, float dir, double pt, std::map<int, Vec2>& pos,
                           const Color& tint) {
    const float u = U();
    const auto T = static_cast<float>(Time::UnscaledNow());
    const int n = Count(f.ships);
    // Ships stand 54 units apart until the column would grow too tall: five of them get 150 / 5 =
    // 30.
    const float d = std::min(54 * u, 150 * u / std::max(n, 1));
    const auto q = static_cast<float>(std::clamp((pt - 0.7) / 0.3, 0.0, 1.0));
    for (int s = 0; s < n; ++s) {
        const BShip& ship = f.ships[static_cast<size_t>(s)];
        const auto snap = before.find(Key(f.id, s));
        // A ship lost in this turn must still be seen going down, so the state before the turn
        // decides whether it is drawn. Before the first turn there is no snapshot and the present
        // state serves.
        const bool wasAlive = snap != before.end() ? snap->second[3] > 0.5f : ship.Alive();
        if (!wasAlive) continue;
        float opacity = 1;
        float drop = 0;
        if (!ship.Alive()) {
            // A lost ship sinks and fades over the last 0.3 of the playback. In the other phases
            // it is fully transparent.
            const float e = phase == Phase::Play ? q : 1;
            opacity = 1 - e;
            drop = 20 * u * e;
        }
        // Ships with an odd index lie 22 units further from the foe, which staggers the column.
        const float x = s % 2 == 1 ? c.x - 22 * u * dir : c.x;
        // Three ships lie at -d, 0 and d. The ship and fleet numbers shift the sine so that they
        // do not bob in step.
        const float y = c.y + d * (s - (n - 1) / 2.0f) + 2 * u * std::sin(2 * T + s + f.id) + drop;
        pos[s] = {x, y};

        const float hitSize = ship.spec ? ship.spec->hitSize : 1;
        // A hull of size 1 is 64 units long; from size 1.2 the larger scale applies, giving 1.05 *
        // 80 = 84, and a third mast is added below.
        const float hw = (hitSize * 0.25f + 0.75f) * u * (hitSize >= 1.2f ? 80 : 64);
        const Color wood(0.35f, 0.22f, 0.12f, opacity);
        Fill({x - hw / 2, y - 7 * u, hw, 11 * u}, wood);
        // The raised deck goes on the end that faces the foe.
        const float deckX = dir > 0 ? x + hw / 2 - 10 * u : x - hw / 2;
        Fill({deckX, y - 10 * u, 10 * u, 4 * u}, wood);

        const int masts = hitSize >= 1.2f ? 3 : 2;
        const float g = std::clamp(ship.rigging / std::max(1.0f, ship.rigMax), 0.0f, 1.0f);
        // Sails shrink with the damage but keep half their height: with 40% of the rigging left
        // they are 34 * 0.7 = 23.8 units high.
        const float C = 34 * u * (0.5f + 0.5f * g);
        for (int m = 0; m < masts; ++m) {
            const float mx = x - 0.3f * hw + 0.3f * hw * m;
            Fill({mx - u, y - 7 * u - C, 2 * u, C}, {0.25f, 0.18f, 0.1f, opacity});
            Fill({mx - 8 * u, y - 7 * u - 0.85f * C, 16 * u, 0.55f * C},
                 tint.WithAlpha(opacity * (0.5f + 0.5f * g)));
        }
        Fill({x - hw / 2, y + 4 * u, hw, 2 * u}, {1, 1, 1, 0.18f * opacity});
    }
}

// The height of r is ignored; the panel takes 26 units for its heading and 54 for each ship, so
// three ships need 188.
void Local::DrawStatus(const Rect& r, const BFleet* f, bool mine, double pt) {
    if (!f) return;
    const float u = U();
    const int n = Count(f->ships);
    const float height = u * (54 * n + 26);
    Fill({r.x, r.y, r.width, height}, {0.05f, 0.08f, 0.13f, 0.78f});
    Frame({r.x, r.y, r.width, height},
          mine ? Color(0.5f, 0.8f, 1, 0.7f) : Color(1, 0.5f, 0.45f, 0.7f),
          std::max(1.0f, 0.8f * u));
    const std::string role = f->role == Role::Pirate     ? " (pirate)"
                             : f->role == Role::Merchant ? " (merchant)"
                                                         : "";
    Txt({r.x + 6 * u, r.y, r.width - 12 * u, 24 * u}, (mine ? "You: " : "Enemy: ") + f->name + role,
        12, Colors::White, Anchor::MiddleLeft, true);

    // The bars move from the snapshot to the new state between 0.35 and 0.95 of the playback,
    // roughly while the shots land. Elsewhere k is 1 and they show the present state.
    const float k =
        phase == Phase::Play ? static_cast<float>(std::clamp((pt - 0.35) / 0.6, 0.0, 1.0)) : 1;
    for (int s = 0; s < n; ++s) {
        const BShip& ship = f->ships[static_cast<size_t>(s)];
        std::array<float, 3> shown{ship.structure / std::max(1.0f, ship.structMax),
                                   ship.rigging / std::max(1.0f, ship.rigMax),
                                   ship.crew / std::max(1.0f, ship.crewMax)};
        // A ship without a snapshot keeps the present values.
        if (const auto snap = before.find(Key(f->id, s)); snap != before.end()) {
            for (size_t i = 0; i < 3; ++i)
                shown[i] = snap->second[i] + (shown[i] - snap->second[i]) * k;
        }
        const float ys = r.y + u * (54 * s + 26);
        const bool alive = ship.Alive();
        std::string line = ship.name;
        if (!alive) {
            line += " - lost";
        } else if (ship.spec && ship.spec->oared && f->fatigue > 0.05f) {
            line += Format("  · rowers {0}% tired", RoundToInt(f->fatigue * 100));
        }
        Txt({r.x + 6 * u, ys, r.width - 12 * u, 16 * u}, line, 10,
            alive ? Color(0.85f, 0.9f, 1, 1) : Color(1, 0.5f, 0.4f, 1), Anchor::MiddleLeft, false);
        const float bx = r.x + 8 * u;
        const float bw = r.width - 16 * u;
        Bar({bx, ys + 17 * u, bw, 6 * u}, shown[0], {0.85f, 0.3f, 0.25f, 1});
        Bar({bx, ys + 25 * u, bw, 5 * u}, shown[1], {0.45f, 0.7f, 0.95f, 1});
        Bar({bx, ys + 32 * u, bw, 5 * u}, shown[2], {0.9f, 0.8f, 0.3f, 1});
        // Armour is summed over the sectors, so the percentage says how much is left in total and
        // not which side is bare.
        float armour = 0;
        float armourMax = 0;
        for (int side = 0; side < SectorCount; ++side) {
            armour += ship.armor[static_cast<Sector>(side)];
            armourMax += ship.armorMax[static_cast<Sector>(side)];
        }
        // The crew is a fraction in the simulation; rounding up keeps a remnant of 0.4 from
        // showing as nobody.
        std::string stats =
            Format("armor {0}%  crew {1}", RoundToInt(armour * 100 / std::max(1.0f, armourMax)),
                   CeilToInt(ship.crew));
        if (mine) {
            stats += Format("  shot {0}/{1}/{2}", ship.ammo[AmmoKind::Round],
                            ship.ammo[AmmoKind::Chain], ship.ammo[AmmoKind::Grape]);
        }
        Txt({bx, ys + 37 * u, bw, 14 * u}, stats, 9, Color(0.75f, 0.8f, 0.9f, 1),
            Anchor::MiddleLeft, false);
    }
}

}  // namespace Korvane::BattleScreen
