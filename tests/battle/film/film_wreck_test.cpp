#include "battle/engine/ballistics/geo_ship.h"
#include "battle/film/battle_film.h"
#include "core/files.h"
#include "core/format.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr double Deg = std::numbers::pi / 180;

// Two galleons heading east: ship 1 at the origin, ship 2 200 m north of her, on her port beam,
// where her port gun bears. Poses are [x, y, heading, speed, sail, hull, crew, rig, port,
// starboard, bow, stern, masts].
std::string Battle(const std::string& volleys, const std::string& frames = "",
                   double windFrom = 0) {
    const std::string whole = "[0,0,90,0,1,100,100,100,100,100,100,100,0]";
    const std::string north = "[0,200,90,0,1,100,100,100,100,100,100,100,0]";
    return Format(R"({{"meta":{{"windFrom":{0},"wind":0.3,"turnSeconds":30,"step":1}},
      "ships":[{{"id":1,"team":0,"name":"A","type":"galleon","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"armMax":[100,100,100,100],
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"]]}},
               {{"id":2,"team":1,"name":"B","type":"galleon","gun":"demicannon","hullMax":100,
                "crewMax":100,"rigMax":100,"armMax":[100,100,100,100],
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"]]}}],
      "frames":[[0,[{1},{2}]]{3},[600,[{1},{2}]]],
      "volleys":[{4}]}})",
                       windFrom, whole, north, frames.empty() ? "" : "," + frames, volleys);
}

class FilmWreckTest : public testing::Test {
protected:
    void TearDown() override {
        Scene::Clear();
        BattleFilm::EffectsOn = true;
    }

    BattleFilm& Film(const BattleRecording& rec) {
        SceneObject& go = SceneObject::Create("film");
        film = &go.Add<BattleFilm>();
        film->PlayFor(rec, [this] { return now; });
        Step(0.1);
        return *film;
    }
    // Runs the film on to battle time t, a fiftieth of a second a frame.
    void To(double t) {
        while (now < t - 1e-9) {
            now = std::min(t, now + 0.02);
            Scene::Update(0.02);
            Scene::EndFrame();
        }
    }
    void Step(double seconds) { To(now + seconds); }
    ShipObj& Ship(int id) { return *film->ById(id); }

    BattleFilm* film = nullptr;
    double now = 0;
};

TEST_F(FilmWreckTest, HullMarksLieWhereTheServerSaysBallsStruck) {
    // Where the battle engine's own hit geometry of a galleon is met by balls from ship 1's port
    // gun, in ship 2's frame (starboard, forward, up): she lies to the gun's north, on her
    // starboard side.
    const ShipShape shape(ReadShipGeoData(ReadFile(AssetsFolder() / "Ships/ShipGeo_galleon.json")));
    const GeoShip geo(std::shared_ptr<const ShipShape>(&shape, [](const ShipShape*) {}));
    std::string perBall;
    std::vector<Vec3d> struck;
    std::vector<Vec3d> normals;
    for (const auto& [forward, up, outcome] :
         {std::tuple{-9.0, 2.2, 1}, {-3.0, 3.0, 0}, {5.0, 1.6, 1}, {11.0, 2.6, 0}}) {
        const Vec3d from(200, forward, up);
        const auto hit = geo.CastN({from, {-1, 0, 0}}, 400);
        ASSERT_TRUE(hit) << forward;
        const Vec3d at = from + Vec3d(-1, 0, 0) * hit->distance;
        struck.push_back(at);
        normals.push_back(hit->normal);
        perBall += Format("{0}[{1},\"{2}\",{3},{4},{5},{6},{7},{8},1,0,40,60,0,{9}]",
                               perBall.empty() ? "" : ",", static_cast<int>(struck.size()) - 1,
                               geo.PartOf(hit->index), at.x, at.y, at.z, hit->normal.x,
                               hit->normal.y, hit->normal.z, outcome);
    }
    const std::string volley =
        Format("[10,1,2,4,4,2,0,0,0,5,[{0}],[1,1,1,1],[],0,0,1.2]", perBall);
    const BattleRecording rec = BattleRecording::Parse(Battle(volley));
    BattleFilm& shown = Film(rec);
    ASSERT_TRUE(shown.Effects()) << "the film needs the ship models and the effects";
    To(12);

    // An entry mark for each, and the pierced ones mark where they went out of her port side.
    size_t through = 0;
    for (const DBall& b : shown.Balls()) {
        if (!b.pierce) {
            EXPECT_TRUE(b.extra.empty());
            continue;
        }
        ASSERT_FALSE(b.extra.empty());
        EXPECT_EQ(b.extra.back()[6], 1) << "the last surface is the exit";
        EXPECT_GT(b.extra.back()[3], 0) << "passed after the impact";
        through += b.extra.size();
    }
    EXPECT_EQ(shown.Effects()->Decals, static_cast<int>(4 + through));
    const SceneObject* holes = Ship(2).model->FindBelow("holes");
    ASSERT_TRUE(holes);
    const MeshData& marks = holes->Get<MeshRenderer>()->mesh->Data();
    ASSERT_EQ(marks.subMeshes.size(), 4u);
    EXPECT_GT(marks.subMeshes[0].indexCount, 0u) << "rings of the pierced";
    EXPECT_GT(marks.subMeshes[1].indexCount, 0u) << "scuffs of the stopped";
    EXPECT_GT(marks.subMeshes[2].indexCount, 0u) << "cores of the pierced";

    // Every ball ends where the server's geometry was struck, the film's own model has its
    // planking there, and the normal the film finds is the server's. The model's wales and
    // planking stand up to some 60 cm outside the engine's coarser hull.
    const RecPose target = rec.PoseAt(2, 11.2);
    const double h = target.hdg * Deg;
    for (const DBall& b : shown.Balls()) {
        ASSERT_TRUE(b.hit);
        const Vec3d& at = struck[static_cast<size_t>(&b - shown.Balls().data())];
        EXPECT_NEAR(b.lx, at.x, 1e-6);
        const Vec3 end(b.p1);
        const Vec3 dir = Normalized(Vec3(b.p1 - b.p0));
        const auto met = Physics::RayCastAll({end - 10.0f * dir, dir}, 55);
        ASSERT_FALSE(met.empty());
        EXPECT_LT(Distance(met[0].hit.point, end), 0.75f) << "ball at " << at.y << " forward";
        ASSERT_TRUE(b.hasHn);
        const Vec3d& n = normals[static_cast<size_t>(&b - shown.Balls().data())];
        const Vec3d server(n.x * std::cos(h) + n.y * std::sin(h),
                           n.y * std::cos(h) - n.x * std::sin(h), n.z);
        EXPECT_GT(Dot(server, Vec3d(b.hnx, b.hny, b.hnz)), 0.8) << "ball at " << at.y;
    }
}

}  // namespace
}  // namespace Korvane::Battle::Director
