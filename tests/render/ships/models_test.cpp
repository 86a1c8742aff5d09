// What is made from the baked models: the viewer's pictures, hull lines, caps and lamps.
#include "core/files.h"
#include "core/format.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "model/ship_classes.h"
#include "render/ships/ship_batches.h"
#include "render/ships/ship_icons.h"
#include "render/ships/ship_lights.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_rig.h"
#include "render/ships/ship_show.h"
#include "render/ships/ship_viewer.h"
#include "render/ships/water_cap.h"
#include "support/fleet_scene.h"

#include <gmock/gmock.h>

#include <cstring>
#include <set>

namespace Korvane {
namespace {

// The share of the viewer's picture that is not its blue background.
float Filled() {
    const Image picture = ShipViewer::Tex()->ReadBack();
    int filled = 0;
    for (size_t pixel = 0; pixel < picture.bytes.size(); pixel += 4)
        filled += picture.bytes[pixel] > picture.bytes[pixel + 2];
    return static_cast<float>(filled) / (picture.width * picture.height);
}

TEST(ShipViewer, ShowsEveryClassAndItemsFarFromTheWorldsFog) {
    MapScene scene(64, 64);
    scene.SetHour(0);
    std::vector<std::string> shown = ShipShow::Fleet();
    EXPECT_EQ(shown.size(), 27u);
    shown.emplace_back("item:unknown");
    for (const std::string& cls : shown) {
        ShipViewer::Request(cls, 110);
        scene.Frame();
        ASSERT_THAT(ShipViewer::Status, testing::StartsWith("ok r=")) << cls;
        EXPECT_GT(Filled(), 0.05f) << cls;
    }
    ShipViewer::Request("coracle", 0);
    scene.Frame();
    EXPECT_EQ(ShipViewer::Status, "no model coracle");
    EXPECT_FALSE(ShipViewer::Tex());
    ShipViewer::Close();
    EXPECT_EQ(ShipViewer::Status, "-");
}

TEST(ShipModel, EveryClassHasAWaterlineACapLampsAndSails) {
    OffscreenEngine engine(32, 32);
    for (const ShipClass& ship : Eco::Ships()) {
        SCOPED_TRACE(ship.id);
        const ShipModel& model = *ShipModel::Find(Eco::Model(ship.id));
        ASSERT_TRUE(model.shape && model.stem && WaterCap::MeshOf(model));
        EXPECT_GT(model.shape->HullU(0), 0.9f);
        EXPECT_LT(model.shape->HullU(0.95f), 0.6f);
        EXPECT_GT(model.stem->At(-0.5f), model.stem->At(model.KeelZ()));
        EXPECT_LT(WaterCap::MeshOf(model)->GetBounds().max.x, model.hullBox->max.x);
        EXPECT_TRUE(ShipLights::For(model));
        EXPECT_LT(Count(model.rig), ShipModel::MostRigPieces);
        EXPECT_EQ(std::ranges::count(model.rig, true, &RigPiece::isSail),
                  Count(ShipParts::Of(model.name)->sails));
    }
}

// A place for the eye, and where it looks.
struct Look {
    Vec3 eye;
    Vec3 at;
    float fieldOfView;
    float nearPlane;
};

// Around a ship and above the sea, as a battle's cameras see her from afar.
std::vector<Look> FromOutside(const Bounds& box) {
    constexpr float FieldOfView = 30;
    const float distance = 1.1f * Length(box.Size()) / 2 / std::tan(FieldOfView / 2 * DegToRad);
    std::vector<Look> looks;
    for (const float elevation : {1.0f, 12.0f, 35.0f, 80.0f}) {
        for (float azimuth = 0; azimuth < 360; azimuth += 45) {
            const float across = std::cos(elevation * DegToRad);
            const Vec3 towardsEye(across * std::cos(azimuth * DegToRad),
                                  across * std::sin(azimuth * DegToRad),
                                  -std::sin(elevation * DegToRad));
            looks.push_back({box.Center() + distance * towardsEye, box.Center(), FieldOfView, 1});
        }
    }
    return looks;
}

// Behind her guns, looking out along their fire, as the battle's deck shots do: for a broadside
// 13 metres inboard of the muzzles and 10.5 above the sea, over her other side; for the chasers
// 26 metres back from bow or stern and 13.5 metres up.
std::vector<Look> FromTheDeck(const ShipModel& model) {
    const Vec3 size = model.extent.Size(), middle = model.extent.Center();
    const float halfBeam = size.x / 2, halfLength = size.y / 2;
    std::vector<Look> looks;
    const auto lookFrom = [&](Vec3 eye, float bearing) {
        for (const float turn : {-30.0f, 0.0f, 30.0f}) {
            for (const float down : {6.5f, 20.0f}) {
                const float across = std::cos(down * DegToRad), towards = bearing + turn;
                const Vec3 ahead(across * std::cos(towards * DegToRad),
                                 across * std::sin(towards * DegToRad), std::sin(down * DegToRad));
                looks.push_back({eye, eye + ahead, 60, 0.3f});
            }
        }
    };
    for (const float side : {-1.0f, 1.0f}) {
        for (const float along : {-0.25f, 0.0f, 0.25f}) {
            lookFrom({-side * (13 - halfBeam), middle.y + along * size.y, model.CutZ() - 10.5f},
                     side > 0 ? 0 : 180);
        }
        for (const float end : {-1.0f, 1.0f}) {
            lookFrom({6 * side, middle.y + end * (halfLength - 26), model.CutZ() - 13.5f},
                     end > 0 ? 90 : 270);
        }
    }
    return looks;
}

// The merged meshes of a ship show only the fronts of their faces. Seen as the battle's cameras
// see them, the far hull from outside and the near one from outside and from her deck, they must
// look as they do drawn from both sides: no face that shows its back is culled. The pictures
// colour each pixel by the normal of the face that it shows, and leave out what the sea hides.
TEST(ShipBatches, LookTheSameWithoutTheBacksOfTheirFaces) {
    OffscreenEngine engine(320, 180);
    TempFolder overlay;
    WriteFileAtomic(overlay / "shaders/Test/FaceNormals.shader", R"(
uniform float _Cut;
VARYING vec3 vNormal;
VARYING vec3 vLocal;
#ifdef VERTEX
void main() {
    vNormal = NormalToWorld(aNormal);
    vLocal = aPosition;
    gl_Position = EyeToClip(ObjectToEye(aPosition));
}
#else
void main() {
    if (vLocal.z > _Cut) discard;
    fragColor = vec4(normalize(vNormal) * 0.5 + 0.5, 1);
}
#endif
)");
    Resources::SetOverlay(overlay.Root());
    Camera& camera = SceneObject::Create("camera").Add<Camera>();
    camera.background = Colors::Black;
    MaterialPtr bothSides = Material::Create("Test/FaceNormals");
    bothSides->state.cull = Cull::None;
    MaterialPtr culled = ShipPaint::FrontsOnly(bothSides);
    ASSERT_EQ(culled->state.cull, Cull::Back);

    std::set<std::string> seen;
    for (const ShipClass& ship : Eco::Ships()) {
        const ShipModel& model = *ShipModel::Find(Eco::Model(ship.id));
        if (!seen.insert(model.name).second) continue;
        const ShipBatches& batches = ShipBatches::Of(model);
        std::vector<MeshPtr> near{batches.plain};
        for (const ShipBatches::Patterned& patterned : batches.patterned)
            near.push_back(patterned.mesh);
        for (const MaterialPtr& material : {culled, bothSides})
            material->Set("_Cut", model.CutZ());

        for (const auto& [meshes, looks] :
             {std::pair(std::vector{batches.distant}, FromOutside(model.extent)),
              std::pair(near, FromOutside(model.extent)), std::pair(near, FromTheDeck(model))}) {
            std::vector<MeshRenderer*> drawn;
            for (const MeshPtr& mesh : meshes)
                drawn.push_back(&SceneObject::Create("batch").Add<MeshRenderer>(mesh, culled));
            const auto picture = [&](const MaterialPtr& material) {
                for (MeshRenderer* renderer : drawn)
                    renderer->material = material;
                engine.Frame();
                return engine.Picture();
            };
            int filled = 0;  // pictures that show enough of her to judge
            for (const Look& look : looks) {
                camera.fieldOfView = look.fieldOfView;
                camera.nearPlane = look.nearPlane;
                camera.Object().SetPosition(look.eye);
                camera.Object().LookAt(look.at);
                const Image expected = picture(bothSides);
                const Image shown = picture(culled);
                int shownPixels = 0, differing = 0;
                for (size_t byte = 0; byte < shown.bytes.size(); byte += 4) {
                    shownPixels += (expected.bytes[byte] | expected.bytes[byte + 1] |
                                    expected.bytes[byte + 2]) != 0;
                    differing += std::memcmp(&shown.bytes[byte], &expected.bytes[byte], 3) != 0;
                }
                filled += shownPixels > 200;
                // Along the outline, and where a face is seen edge on, single pixels go either way:
                // up to a third of one in a hundred. A sheet culled from behind takes more.
                EXPECT_LE(differing, 8 + shownPixels / 300)
                    << model.name << " from " << look.eye.x << " " << look.eye.y << " "
                    << look.eye.z << " to " << look.at.x << " " << look.at.y << " " << look.at.z
                    << ", of " << shownPixels << " pixels, " << meshes.size() << " meshes";
            }
            EXPECT_GT(filled, Count(looks) / 2) << model.name;
            for (MeshRenderer* renderer : drawn)
                renderer->Object().Destroy();
        }
    }
    Resources::SetOverlay({});
}

TEST(ShipModel, ReadsASailFromTheNumbersInItsName) {
    OffscreenEngine engine(32, 32);
    const MeshData cloth{.positions = {{0, 0, -8}, {0, 1, -2}, {0, 0, -2}}, .indices = {0, 1, 2}};
    const Model packaged("x", {.surfaces = {{}},
                               .shapes = {{"", cloth, {0}}},
                               .nodes = {{.name = "x_sl3_k1_a25_mx-40_my310_sail", .shape = 0},
                                         {.name = "x_sl3_k1_a25_mx_my310_sail", .shape = 0},
                                         {.name = "x_sl3_k12_a25_mx-40_my310_sail", .shape = 0},
                                         {.name = "x_sl-3_k1_a25_mx-40_my310_sail", .shape = 0}}});
    const ShipModel model("x", packaged);
    ASSERT_EQ(model.rig.size(), 1u);
    EXPECT_EQ(model.parts[0].role, PartRole::Sail);
    const SailJ& sail = model.rig[0].sail;
    EXPECT_EQ(Vec4(sail.kind, sail.amp, sail.mx, sail.my), Vec4(1, 0.25f, -0.4f, 3.1f));
    EXPECT_EQ(model.rig[0].h, -6);
    EXPECT_FALSE(model.shape || model.stem || WaterCap::MeshOf(model));
}

TEST(ShipModel, LacesTheFeetThatItsDescriptionGives) {
    OffscreenEngine engine(32, 32);
    TempFolder overlay;
    WriteFileAtomic(overlay / "Ships/ShipParts_lace.json", R"({"sails": [
        {"name": "fore", "foot_a": [1, 2, 3], "foot_b": [-1, 2, 3]},
        {"name": "spanker", "kind": 2, "foot_a": [1, 2, 3], "foot_b": [-1, 2, 3]},
        {"name": "short", "foot_a": [1, 2], "foot_b": [-1, 2, 3]},
        {"name": "jib", "kind": 1}]})");
    Resources::SetOverlay(overlay.Root());
    const MeshData cloth{.positions = {{0, 0, -8}, {0, 1, -2}, {0, 0, -2}}, .indices = {0, 1, 2}};
    std::vector<ModelFile::Node> nodes;
    for (const char* part : {"fore__sail", "fore_yard", "spanker", "short", "jib"})
        nodes.push_back({.name = Format("ship_lace_{0}", part), .shape = 0});
    const Model packaged("lace", {.surfaces = {{}}, .shapes = {{"", cloth, {0}}}, .nodes = nodes});
    const ShipModel model("lace", packaged);
    Resources::SetOverlay({});

    using Line = std::array<Vec3, 2>;
    ASSERT_EQ(model.rig.size(), 5u);
    // A described part is what its material says, whatever its name ends with.
    EXPECT_FALSE(model.parts[0].role);
    EXPECT_EQ(model.rig[0].footLine, Line({Vec3(-1, 2, 3), Vec3(1, 2, 3)}));
    for (const int unlaced : {1, 2, 3})
        EXPECT_FALSE(model.rig[unlaced].footLine) << model.parts[unlaced].name;
    EXPECT_EQ(model.rig[4].footLine, Line({Vec3(0, 0, -6), Vec3(0, -8.62f, -6)}));
}

// Close to the wind her sails flog and swell, and her yards stand still.
TEST(ShipRig, YardsNeitherFlapNorSwellAndTheLeeFollowsTheMirror) {
    const RigPiece sail{.sail = {.kind = 1, .amp = 0.5f}, .isSail = true};
    const RigPiece yard{.sail = {.kind = 1, .amp = 0.5f}};
    const std::array pieces = {sail, yard};
    for (const float mirror : {-1.0f, 1.0f}) {
        const float saved = std::exchange(ShipRig::MirrorX, mirror);
        ShipRig rig;
        rig.Rig(pieces);
        rig.Sails({.mode = 3, .wind = {.relDeg = 20, .strength = 0.6f}}, 0.1f);
        ShaderValues values;
        rig.WriteTo(values);
        ShipRig::MirrorX = saved;

        const auto poses = values.GetFloats("_Sails");
        ASSERT_EQ(poses.size(), 16u);
        EXPECT_GT(poses[6], 0);                              // the sail flaps
        EXPECT_EQ(poses[14], 0);                             // the yard does not
        EXPECT_GT(std::abs(poses[5]), std::abs(poses[13]));  // only the sail swells
        EXPECT_EQ(Sign(poses[2]), mirror) << mirror;         // a fore-and-aft sail trims to the lee
    }
}

TEST(ShipLights, RankAndDistanceDecideHowManyLampsBurn) {
    OffscreenEngine engine(32, 32);
    const struct {
        const char* model;
        LampRequest request;
        int lamps;
    } cases[] = {{"galleon", {.rank = 3, .near = true}, 10},
                 {"galleon", {.rank = 3, .far = true}, 1},
                 {"galleon", {.rank = 2}, 6},
                 {"caravel", {.near = true}, 5},
                 {"galley", {.near = true}, 2}};
    for (const auto& [model, request, count] : cases) {
        std::vector<NightLights::Lamp> lamps;
        ShipLights::Lamps(lamps, *ShipLights::For(*ShipModel::Find(model)),
                          SceneObject::Create("Ship"), 0, request);
        EXPECT_EQ(Count(lamps), count) << model;
    }
}

TEST(ShipIcons, PiratesHaveDarkSailsAndAnyClassHasAnIcon) {
    OffscreenEngine engine(32, 32);
    const auto sailOf = [](std::string_view cls) {
        return ShipIcons::Get(cls)->ReadBack().At(100, 56).r;
    };
    EXPECT_GT(sailOf("coracle"), 0.9f);

    EXPECT_LT(sailOf("sloop_p"), 0.3f);
}

// The mode takes the deck view once in a run, so this is its only test.
TEST(ShipShow, ArrowKeysStepThroughTheClassesAndTheDeckViewIsTakenOnce) {
    FleetScene scene({"galleon", "fluyt"});
    FleetCamera::Cine = false;
    ShipShow::Active = true;
    scene.Frame();
    EXPECT_TRUE(FleetCamera::Cine);

    FleetCamera::Cine = false;
    scene.Press(Key::PageUp);
    EXPECT_EQ(scene.seat.captain->ships.size(), 1u);
    EXPECT_EQ(scene.Flagship().ClassId(), Eco::Ships().back().id);
    ShipShow::Active = false;
    scene.Frame();
    ShipShow::Active = true;
    scene.Frame();
    ShipShow::Active = false;
    EXPECT_FALSE(FleetCamera::Cine);
}

}  // namespace
}  // namespace Korvane
