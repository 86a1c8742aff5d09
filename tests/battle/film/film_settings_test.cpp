// The film plays by the visual profile in force: a profile that turns one of its switches off
// changes what the film shows.
#include "battle/film/film_settings.h"
#include "battle/film/battle_film.h"

#include "core/files.h"
#include "core/format.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/temp_profile.h"
#include "ui/kit/preset_files.h"
#include "ui/kit/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Korvane::Battle::Director {
namespace {

// Each profile turns one switch of the film off.
constexpr std::string_view Profiles = R"({"profiles": [
    {"name": "nomiss", "battle": {"physMiss": false}},
    {"name": "nosinking", "battle": {"sinkingV2": false}},
    {"name": "nopowder", "ships": {"powderBlastOn": false}},
    {"name": "nomagazine", "battle": {"magBlastOn": false}},
    {"name": "nosplit", "battle": {"smokeSplitOn": false}}]})";

// Two galleons heading east, ship 2 200 m north of ship 1. At 5 s ship 1 fires one ball that
// misses, with the velocity and drag that the server flew it with; at 20 s ship 2 is lost, and at
// 26 s her magazine goes up.
std::string Battle() {
    const auto pose = [](double t, int hull, int masts) {
        return Format(
            "[{0},[[0,0,90,0,1,100,100,100,100,100,100,100,0],"
            "[0,200,90,0,1,{1},60,100,50,50,50,50,{2}]]]",
            t, hull, masts);
    };
    return R"({"meta":{"windFrom":0,"wind":0.3,"turnSeconds":30,"step":1},
      "ships":[{"id":1,"team":0,"name":"A","type":"galleon","gun":"culverin","hullMax":100,
                "crewMax":100,"rigMax":100,"armMax":[100,100,100,100],
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"]]},
               {"id":2,"team":1,"name":"B","type":"galleon","gun":"demicannon","hullMax":100,
                "crewMax":100,"rigMax":100,"armMax":[100,100,100,100],
                "mounts":[[3,-6,2,90,45,"starboard"],[-3,6,2,-90,45,"port"]]}],
      "frames":[)" +
           pose(0, 100, 0) + "," + pose(20, 0, 0) + "," + pose(26, 0, 16) + "," + pose(600, 0, 16) +
           R"(],
      "volleys":[[5,1,2,1,0,0,0,0,0,5,[[0,"miss",10,30,0,300,8,0.001,1.2]],[],[],0,0,0]]})";
}

struct HeardBlasts : FilmSounds {
    void Shot(Vec3, int, int) override {}
    void BallStart(Handle<SceneObject>, int, int) override {}
    void ImpactEx(Vec3, int, bool, int, int, double) override {}
    void Explosion(Vec3, double size, int) override { scale = size; }
    void SinkStart(Vec3, int, double) override {}
    double scale = 0;
};

// What the film showed of the battle.
struct Seen {
    double missLandsY = 0;  // where the ball that missed came down
    double lostAs = 0;      // how ship 2 goes down, half a second after her loss
    double blastSize = 0;   // her magazine's blast, as heard
    double blastQuads = 0;  // what the effects draw half a second into the blast
    double smokeQuads = 0;  // and when its smoke has stood for 44 s
};

class FilmSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        GameSettings::Install();
        FollowFilmSettings();
        WriteFileAtomic(overlay / "visual_settings.json", Profiles);
        Resources::SetOverlay(overlay.Root());
        GameSettings::Reload();
        BattleFilm::EffectsOn = true;
        BattleFilm::Sounds = &heard;
    }
    void TearDown() override {
        Scene::Clear();
        BattleFilm::Sounds = nullptr;
        // The film's switches go back to the default profile before the film stops following.
        Resources::SetOverlay({});
        GameSettings::Reload();
        GameSettings::ApplyVisual("");
        GameSettings::Install();
    }

    Seen Watch(std::string_view profile) {
        GameSettings::ApplyVisual(profile);
        Scene::Clear();
        const BattleRecording rec = BattleRecording::Parse(Battle());
        SceneObject& object = SceneObject::Create("film");
        BattleFilm& film = object.Add<BattleFilm>();
        double now = 0;
        film.PlayFor(rec, [&now] { return now; });
        const auto to = [&](double t) {
            while (now < t - 1e-9) {
                now = std::min(t, now + 0.05);
                Scene::Update(0.05);
                Scene::EndFrame();
            }
        };
        Seen seen;
        const auto miss = std::ranges::find_if(film.Balls(), [](const DBall& b) { return !b.hit; });
        seen.missLandsY = miss == film.Balls().end() ? -1 : miss->p1.y;
        to(20.5);
        seen.lostAs = static_cast<double>(film.ById(2)->sk.kind);
        heard = {};
        to(26.5);
        seen.blastSize = heard.scale;
        seen.blastQuads = film.Effects()->Quads();
        to(70);
        seen.smokeQuads = film.Effects()->Quads();
        return seen;
    }

    TempProfile profile;
    TempFolder overlay;
    HeardBlasts heard;
};

TEST_F(FilmSettingsTest, AProfileThatTurnsASwitchOffChangesWhatTheFilmShows) {
    const Seen full = Watch("ultra");
    ASSERT_GT(full.missLandsY, 300) << "the miss flies on past her";
    ASSERT_NE(full.lostAs, static_cast<double>(SinkKind::Afloat));
    ASSERT_GT(full.blastSize, 1);
    ASSERT_GT(full.blastQuads, 0);
    ASSERT_GT(full.smokeQuads, 0);

    const struct {
        std::string_view profile;
        double Seen::*shown;
    } cases[] = {
        {"nomiss", &Seen::missLandsY},  {"nosinking", &Seen::lostAs},
        {"nopowder", &Seen::blastSize}, {"nomagazine", &Seen::blastQuads},
        {"nosplit", &Seen::smokeQuads},
    };
    std::map<std::string_view, Seen> off;
    for (const auto& [name, shown] : cases) {
        off[name] = Watch(name);
        EXPECT_NE(off[name].*shown, full.*shown) << name;
    }

    // Without the flight that the server gave it, the miss falls where it was recorded: 10 m to
    // her starboard, which is south of her.
    EXPECT_NEAR(off["nomiss"].missLandsY, 190, 1);
    EXPECT_EQ(off["nopowder"].blastSize, 1) << "every magazine alike";
}

}  // namespace
}  // namespace Korvane::Battle::Director
