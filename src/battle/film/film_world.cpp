// The fixed parts of a battle's film: its camera, its sea, and the pool of puffs of smoke and
// spray that the film lays itself.
#include "battle/film/battle_film.h"

#include "battle/film/sea_disc.h"
#include "core/maths.h"
#include "engine/assets/image.h"
#include "engine/assets/mesh_data.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/sky/day_night.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr Color ClearSky{0.62f, 0.76f, 0.90f, 1};
constexpr Color PlainSea{0.07f, 0.30f, 0.52f, 1};
constexpr Color BallBlack{0.08f, 0.08f, 0.09f, 1};
constexpr float FarPlane = 12000;
constexpr float NearPlane = 0.5f;
constexpr float LiveCameraDepth = 100;  // above the cameras of the world view

MaterialPtr SeaMaterial(const BattleRecording& rec) {
    MaterialPtr material = Material::Create("Game/BattleSea");
    if (!material) return BattleFilm::Flat(PlainSea);
    const float blowsTo = static_cast<float>(Radians(rec.windFrom + 180));
    material->Set("_Wind", Vec4(std::sin(blowsTo), std::cos(blowsTo), rec.wind, 0));
    return material;
}

// White, with a soft round edge.
TexturePtr PuffTexture() {
    constexpr int Side = 64;
    Image image(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            const float a = Clamp01(1 - d / 32);
            image.Set(x, y, Color(1, 1, 1, Smooth01(a)));
        }
    }
    return Texture::Create(std::move(image), {.filter = Filter::Bilinear});
}

}  // namespace

MaterialPtr BattleFilm::Flat(Color color) {
    MaterialPtr material = Material::Create("Engine/Unlit");
    if (material) material->SetColor(color);
    return material;
}

void BattleFilm::BuildWorld() {
    SceneObject& camera = SceneObject::Create("Camera");
    made.emplace_back(camera);
    Camera& lens = camera.Add<Camera>();
    lens.isMain = true;
    lens.background = ClearSky;
    lens.fieldOfView = cfg.pFov;
    lens.nearPlane = NearPlane;
    lens.farPlane = FarPlane;
    if (live) lens.depth = LiveCameraDepth;
    cam = lens;

    // Both seas are the dense disc, which follows the camera: the sea's shader finds the sky and
    // the haze at its vertices. The curved one has its own material, which bends it.
    const MaterialPtr sea = SeaMaterial(*rec);
    seaDisc = std::make_shared<SeaDisc>();
    const MeshPtr& disc = seaDisc->GetMesh();
    SceneObject& flat = SceneObject::Create("Sea");
    made.emplace_back(flat);
    flat.SetLocalPosition({0, 0, SeaZ});
    flat.Add<MeshRenderer>(disc, sea);
    seaGo = flat;
    if (live) {
        SceneObject& curved = SceneObject::Create("SeaCurved");
        made.emplace_back(curved);
        curved.SetLocalPosition({0, 0, SeaZ});
        curved.Add<MeshRenderer>(disc, sea);
        curved.SetActive(false);
        seaCurved = curved;
    }

    ballMat = Flat(BallBlack);
    puffTex = PuffTexture();
    puffMat = Material::Create("Engine/Sprite");
    if (puffMat) puffMat->SetTexture(puffTex);
    // The whole pool now, so that no quad is made while the film runs.
    fx.assign(FxMax, Fx{});
    for (Fx& slot : fx) {
        SceneObject& quad = SceneObject::Create("fx");
        made.emplace_back(quad);
        slot.renderer = quad.Add<MeshRenderer>(Primitives::Quad(), puffMat);
        slot.quad = quad;
        quad.SetActive(false);
    }
}

void BattleFilm::SeaCurveUpdate() {
    if (!seaGo || !seaCurved) return;
    const bool curved = DayNight::BattleCurveR() > 0;
    if (seaGo->Active() == curved) seaGo->SetActive(!curved);
    if (seaCurved->Active() != curved) seaCurved->SetActive(curved);
}

void BattleFilm::FollowWithSea() {
    if (!cam) return;
    const Vec3 eye = cam->Object().Position();
    for (SceneObject* sea : {seaGo.Get(), seaCurved.Get()}) {
        if (sea) sea->SetLocalPosition({eye.x, eye.y, SeaZ});
    }
    // The curved sea's camera sets its curve as it draws; the flat one keeps the world's.
    const float radius = DayNight::BattleCurveR();
    const float curve = radius > 0 ? 1 / (2 * radius) : ShaderGlobals().GetFloat("_Curve");
    if (seaDisc) seaDisc->KeepInSight(*cam, SeaZ - eye.z, curve);
}

void BattleFilm::Puff(Vec3 p, Color colour, float s0, float s1, float life, Vec3 vel, float a0,
                      bool flat) {
    if (fx.empty() || !puffMat) return;
    if (!flat) p.z = std::min(p.z, SeaZ - 0.4f * s1);
    Fx& slot = fx[fxNext];
    fxNext = (fxNext + 1) % FxMax;
    if (!slot.quad) return;  // gone with the scene
    slot.t0 = tNow;
    slot.life = life;
    slot.s0 = s0;
    slot.s1 = s1;
    slot.a0 = a0;
    slot.col = colour;
    slot.vel = vel;
    slot.flat = flat;
    slot.live = true;
    slot.quad->SetPosition(p);
    slot.quad->SetActive(true);
}

void BattleFilm::UpdateFx() {
    const Quat facing = cam ? cam->Object().Rotation() : Quat(1, 0, 0, 0);
    const float dt = StepDt();
    for (Fx& slot : fx) {
        if (!slot.live || !slot.quad) continue;
        const float b = slot.life > 0 ? static_cast<float>((tNow - slot.t0) / slot.life) : 1;
        if (b >= 1) {
            slot.live = false;
            slot.quad->SetActive(false);
            continue;
        }
        const float c = 1 - b;
        const float e = Clamp01(1 - c * c);
        const float size = slot.s0 + (slot.s1 - slot.s0) * e;
        slot.quad->SetLocalScale({size, size, 1});
        slot.quad->SetRotation(slot.flat ? Quat(1, 0, 0, 0) : facing);
        slot.quad->SetPosition(slot.quad->Position() + slot.vel * dt);
        const float alpha = c * slot.a0 * slot.col.a * Clamp01(20 * b + 0.3f);
        slot.renderer->overrides.Set(MainColorId, slot.col.WithAlpha(alpha));
    }
}

}  // namespace Korvane::Battle::Director
