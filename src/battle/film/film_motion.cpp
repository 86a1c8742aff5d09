// How each ship of the film moves in every frame: placed where the recording has her, she bobs
// and rolls with the sea, heels away from her own broadsides, rocks with the recoil, and sinks
// once she is lost. And where the camera stands to watch them.
#include "battle/film/battle_film.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "render/ships/screen_size.h"
#include "render/ships/ship_visual.h"

#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr float WaveRollDeg = 2.5f;
constexpr float BobM = 0.35f;
constexpr float SinkDepthM = 26;
constexpr float SinkPitchDeg = 8;
constexpr float SinkRollDeg = 32;
constexpr float FilmSinkS = 32;  // of film time, when the sinking follows the film

constexpr float HeelRiseS = 0.08f;
constexpr float HeelDecayS = 0.6f;
constexpr float HeelKeepS = 6;
constexpr float HeelMaxDeg = 2;
constexpr float KickKeepS = 40;
constexpr float KickDamping = 0.07733169f;  // a sway of about 6.5 s that dies away
constexpr float KickAngular = 0.96664613f;

constexpr float WakeEveryS = 0.5f;

// The frame's axes: x east, y north, z down, so a compass heading, clockwise seen from above,
// turns the other way about z; the model's bow is its +y, as in Local.
Quat HeadingTurn(double hdg) {
    return AngleAxis(static_cast<float>(-hdg), {0, 0, 1});
}

}  // namespace

float BattleFilm::HeelPulse(int shipId) {
    if (!SalvoHeelV5) return 0;
    const auto found = heelPulses.find(shipId);
    if (found == heelPulses.end()) return 0;
    std::vector<Vec2>& pulses = found->second;
    float sum = 0;
    for (size_t i = pulses.size(); i-- > 0;) {
        const float d = static_cast<float>(tNow - pulses[i].x);
        if (d < 0) continue;
        if (d > HeelKeepS) {
            pulses.erase(pulses.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        sum += pulses[i].y * (1 - std::exp(-d / HeelRiseS)) * std::exp(-d / HeelDecayS);
    }
    return Clamp(sum, -HeelMaxDeg, HeelMaxDeg);
}

float BattleFilm::Kick(ShipObj& ship) {
    float sum = 0;
    for (size_t i = ship.kicks.size(); i-- > 0;) {
        const float d = static_cast<float>(tNow - ship.kicks[i].x);
        if (d < 0) continue;
        if (d > KickKeepS) {
            ship.kicks.erase(ship.kicks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        sum += ship.kicks[i].y * std::exp(-KickDamping * d) * std::sin(KickAngular * d);
    }
    return sum;
}

void BattleFilm::UpdateShips() {
    for (auto& ship : ships)
        UpdateShip(*ship);
}

void BattleFilm::UpdateShip(ShipObj& ship) {
    if (!ship.root) return;
    const int id = ship.s.id;
    const RecPose p = rec->PoseAt(id, tNow);
    ship.root->SetPosition({static_cast<float>(p.x), static_cast<float>(p.y), 0});
    ship.root->SetRotation(HeadingTurn(p.hdg));

    const float t = static_cast<float>(tNow);
    const float u = std::sin(0.9f * t + 2.1f * static_cast<float>(id));
    const float w = std::sin(0.8f * t + static_cast<float>(id));

    const bool lost = ship.lostT >= 0 && tNow >= ship.lostT;
    // A sinking is undone whenever her loss lies ahead of the film again.
    if (SinkingV2 && !lost && ship.sk.kind != SinkKind::Afloat) ship.sk.Restart();
    float fraction = 0;
    if (lost) {
        if (ship.lostReal < 0) ship.lostReal = SinkNow();
        if (SinkingV2) SinkV2Classify(ship, p);
        fraction = SinkReal ? (SinkNow() - ship.lostReal) / SinkDur(ship)
                            : static_cast<float>((tNow - ship.lostT) / FilmSinkS);
        fraction = Clamp01(fraction);
    } else {
        ship.lostReal = -1;
    }
    const bool sinking = fraction > 0;
    if (!SinkingV2 && sinking && SlowHulkSink && (ship.shownBoom || ship.shownWreck))
        HulkFx(ship, fraction);
    if (SinkingV2 && ship.sk.kind == SinkKind::Afloat) SinkV2Live(ship, p, SimDt());

    const float roll = WaveRollDeg * w + HeelPulse(id) + cfg.pKickSign * Kick(ship);
    const float bob = BobM * u;
    if (SinkingV2) {
        SinkV2Pose(ship, fraction, bob, roll);
        if (sinking && ship.sk.kind != SinkKind::Afloat) SinkV2Fx(ship, p, fraction);
    } else if (ship.model) {
        ship.model->SetLocalPosition({0, 0, SinkDepthM * fraction + bob + ship.baseZ});
        // Raising the bow is a negative turn about x; the port side going down a positive one
        // about y.
        const Quat pitch = AngleAxis(-SinkPitchDeg * fraction * ship.pitchK, {1, 0, 0});
        ship.model->SetLocalRotation(pitch * AngleAxis(SinkRollDeg * fraction + roll, {0, 1, 0}));
    }
    const bool afloat = fraction < 1;
    if (ship.root->Active() != afloat) ship.root->SetActive(afloat);
    UpdateSurrender(ship, p);
    GunAim(ship, sinking);

    // A mast falls once, in the order of the masts; what happens to a ship waits until her look
    // has built her model.
    const bool built = !ship.visual || ship.visual->ModelRoot();
    const int fallen = built ? p.mastMask & ~ship.shownMast & 0xF : 0;
    ship.shownMast |= fallen;
    for (int m = 0; m < 4; ++m) {
        if (fallen & (1 << m)) StartMastFall(ship, m, p);
    }
    if (ship.visual) ship.visual->FallenMastMask = ship.shownMast & 0xF;
    if (built && p.exploded && !ship.shownBoom) {
        ship.shownBoom = true;
        StartDeckDebris(ship);
    } else if (built && !SinkingV2 && BlastFx && BattleFx::BallisticsV4 && !ship.shownBoom &&
               !ship.shownWreck && lost && tNow - ship.lostT < 3) {
        ship.shownWreck = true;
        Blast(ship, false);
    }
    KeepHidden(ship);

    ship.wakeT -= SimDt();
    if (!sinking && !ship.visual && p.speed > 0.5 && ship.wakeT <= 0) {
        ship.wakeT = WakeEveryS;
        Puff(Local(p, 0, -13, 9.85f), Colors::White.WithAlpha(0.16f), 3, 7, 5, Vec3(0), 1, true);
    }
}

void BattleFilm::ShowNearParts() {
    for (auto& ship : ships) {
        if (ship->root && ship->visual) ShowParts(*ship);
    }
}

// A ship near the camera and in the picture shows her parts apart, so that they can fade, fall and
// break, as does one that has lost some; any other is drawn whole, or not at all while she is out
// of the picture, for her parts would cost dozens of draws.
void BattleFilm::ShowParts(ShipObj& ship) {
    // What the film took off her is only missing from her parts, not from her merged meshes.
    const Vec3 at = ship.root->Position();
    const bool near =
        !ship.hidden.empty() || (cam && Length(cam->Object().Position() - at) < NearPartsM &&
                                 NearPicture(Vec2(at), NearPictureM));
    ShipVisual& visual = *ship.visual;
    if (visual.SeparateParts == near) return;
    visual.SeparateParts = near;
    if (near && CloseSailFade) {
        visual.PartAlphaFn = [this](const Bounds& bounds) { return CloseSailAlpha(Cam(), bounds); };
    } else {
        visual.PartAlphaFn = nullptr;
    }
}

}  // namespace Korvane::Battle::Director
