#include "battle/film/battle_film.h"
#include "battle/film/film_camera.h"
#include "battle/film/film_mode.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/parse.h"
#include "core/scope.h"
#include "engine/assets/image.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "render/sky/day_night.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace Korvane::Battle::Director {
namespace {

// Two brigs 200 m apart, the first firing two volleys of four at the second; 20 s long, written
// as the server streams it: a segment a line.
constexpr std::string_view Recording =
    R"({"meta":{"windFrom":0,"wind":0.5,"turnSeconds":30,"step":1},"ships":[)"
    R"({"id":1,"team":0,"name":"A","type":"brig","gun":"culverin","hullMax":100,"crewMax":100,"rigMax":100,"mounts":[]},)"
    R"({"id":2,"team":1,"name":"B","type":"brig","gun":"culverin","hullMax":100,"crewMax":100,"rigMax":100,"mounts":[]}],)"
    R"("frames":[[0,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]]})"
    "\n"
    R"({"frames":[[20,[[0,0,90,0,1,100,100,100],[0,200,90,0,1,100,100,100]]]],)"
    R"("volleys":[[1,1,2,4,0,0,0,0,5,4,[],[],[],0,0,1.5],[3,1,2,4,0,0,0,0,5,4,[],[],[],0,0,1.5]]})"
    "\n";

class FilmOutputTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("film_output_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        recording = folder / "duel.jsonl";
        std::ofstream(recording) << Recording;
    }
    void TearDown() override {
        Scene::Clear();
        std::filesystem::remove_all(folder);
    }

    static nlohmann::json ReadJson(const Path& file) {
        return nlohmann::json::parse(ReadFile(file));
    }

    OffscreenEngine engine{320, 180};
    Path folder;
    Path recording;
};

// Brightness of a band of rows, 0 the top of the picture.
double Brightness(const Image& picture, int fromRow, int toRow) {
    double sum = 0;
    for (int row = fromRow; row < toRow; ++row) {
        for (int x = 0; x < picture.width; ++x) {
            const Color c = picture.At(x, picture.height - 1 - row);
            sum += c.r + c.g + c.b;
        }
    }
    return sum / ((toRow - fromRow) * picture.width);
}

TEST_F(FilmOutputTest, AFilmLeavesEveryFrameInAStoredArchiveAndItsLogs) {
    const int pictures = RunFilmMode(
        {.recording = recording, .out = folder / "out", .fps = 4, .start = 0, .length = 3});
    // Film times 0, 0.25, ... 3: the frame after them finds the film over.
    EXPECT_EQ(pictures, 13);

    int error = 0;
    zip_t* zip = zip_open((folder / "out" / "frames.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr) << error;
    ASSERT_EQ(zip_get_num_entries(zip, 0), pictures);
    // Dated alike, and not by when they were written, which was after the recording.
    const auto recorded = std::chrono::system_clock::to_time_t(
        std::chrono::file_clock::to_sys(std::filesystem::last_write_time(recording)));
    std::optional<time_t> dated;
    for (int i = 0; i < pictures; ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
        EXPECT_EQ(std::string(stat.name), Format("{0:D5}.jpg", i));
        EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
        EXPECT_EQ(stat.comp_size, stat.size);
        EXPECT_LT(stat.mtime, recorded - 86'400);
        EXPECT_EQ(stat.mtime, dated.value_or(stat.mtime));
        dated = stat.mtime;
    }
    zip_close(zip);

    // A picture the size of the dump, with the sky above the sea.
    const std::optional<Image> last = Image::Decode(ReadFile(folder / "out/frames/00012.jpg"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width, 960);
    EXPECT_EQ(last->height, 540);
    EXPECT_GT(Brightness(*last, 0, 40), Brightness(*last, 500, 540));

    // One camera a frame, and one shot and one flight for each of the eight balls.
    EXPECT_EQ(ReadJson(folder / "out/duel_cam.json").size(), pictures);
    const nlohmann::json shots = ReadJson(folder / "out/duel_shots.json");
    const nlohmann::json hits = ReadJson(folder / "out/duel_hits.json");
    ASSERT_EQ(shots.size(), 8);
    ASSERT_EQ(hits.size(), 8);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i][1], 1);
        EXPECT_NEAR(shots[i][0].get<double>(), i < 4 ? 1 : 3, 0.5);
        EXPECT_EQ(hits[i][0], shots[i][0]);
        EXPECT_GT(hits[i][1].get<double>(), 0);  // in flight for a while
        EXPECT_EQ(hits[i].size(), 11);
    }
    EXPECT_TRUE(ReadJson(folder / "out/duel_splash.json").is_array());
}

// Film mode places the sun at the film's own time, counted from the sky's first day: a recording
// filmed on any day of the year is lit alike.
TEST_F(FilmOutputTest, FilmModeLightsTheBattleAlikeOnAnyDay) {
    const ScopedValue noon(DayNight::FixedHour, 12.0f);
    const ScopedValue offshore(DayNight::FilmPlace, std::optional(Vec2(20667, 13778)));
    const auto sunFilmedOn = [&](int day) {
        const ManualClock wall(DayNight::Base.Ticks() + day * TicksPerDay);
        const ScopedValue today(DayNight::RealClock, &wall);
        DayNight::SunDir = Vec3(0);
        RunFilmMode({.recording = recording, .out = folder / "out", .fps = 4, .length = 0.25});
        return DayNight::SunDir;
    };
    const Vec3 sun = sunFilmedOn(0);
    EXPECT_GT(sun.z, 0.3f) << "up at noon";
    EXPECT_EQ(sunFilmedOn(5), sun) << "five months on in the sky";
}

TEST_F(FilmOutputTest, ABatchFilmRunsFrameByFrameAndEndsCleanly) {
    Handle<SceneObject> host;
    BattleFilm& film = BattleFilm::CreateBatch(host);
    ASSERT_TRUE(host);
    EXPECT_FALSE(film.StepBatch()) << "not booted: not in batch mode";

    // A rate of 0 runs a frame a film second.
    film.InitBatch(recording, 0, 4, 0, 1.5f, RenderTexture::Create(64, 36));
    EXPECT_EQ(ShaderGlobals().GetFloat("_FilmOn"), 1);
    EXPECT_EQ(ShaderGlobals().GetFloat("_FilmT"), 0);
    int steps = 0;
    while (film.StepBatch())
        ++steps;
    EXPECT_EQ(steps, 5);  // 0, 1, 2, 3 and 4 s
    EXPECT_EQ(film.BatchFrames(), 6);
    EXPECT_TRUE(BattleFilm::Done);
    EXPECT_FALSE(film.StepBatch());
    EXPECT_EQ(ShaderGlobals().GetFloat("_FilmT"), 6) << "a film second for each frame drawn";
    EXPECT_EQ(film.RealNow(), 6) << "its searches keep its time, while the engine's stood still";
    film.EndBatch();
    EXPECT_FALSE(film.InBatch());
    EXPECT_EQ(ShaderGlobals().GetFloat("_FilmOn"), 0) << "the wakes go back to the program's time";

    // Ended early, it writes its log itself; a log without "_cam.json" takes the tables in turn.
    BattleFilm& early = BattleFilm::CreateBatch(host);
    early.InitBatch(recording, 0, 0, 10, 1.5f, nullptr);
    early.CamLogPath = folder / "early.json";
    EXPECT_TRUE(early.StepBatch());
    EXPECT_TRUE(early.StepBatch());
    early.EndBatch();
    EXPECT_TRUE(BattleFilm::Done);
    EXPECT_TRUE(ReadJson(folder / "early.json").empty()) << "the splash table, written last";
}

TEST_F(FilmOutputTest, EveryPuffsQuadIsMadeBeforeTheFilmRuns) {
    const auto quads = [] {
        std::pair<int, int> madeAndShown;
        for (const SceneObject* object : Scene::Roots()) {
            if (object->name != "fx") continue;
            ++madeAndShown.first;
            madeAndShown.second += object->Active();
        }
        return madeAndShown;
    };
    const ScopedValue plainPuffs(BattleFilm::EffectsOn, false);  // the muzzles' smoke is ours
    Handle<SceneObject> host;
    BattleFilm& film = BattleFilm::CreateBatch(host);
    film.InitBatch(recording, 0, 0, 10, 1.5f, nullptr);
    EXPECT_EQ(quads(), std::pair(BattleFilm::FxMax, 0));
    while (film.StepBatch() && quads().second == 0) {
    }
    EXPECT_EQ(quads().first, BattleFilm::FxMax);
    EXPECT_GT(quads().second, 0) << "the volleys' smoke";
    film.EndBatch();
}

// A recording is the whole battle in one object, written over as many lines as it takes, or its
// segments one after another as the server streams them.
TEST_F(FilmOutputTest, ARecordingWrittenOverSeveralLinesPlaysAsItsSegmentsDo) {
    const std::string_view text = Recording;
    const size_t cut = text.find('\n');
    nlohmann::json whole = nlohmann::json::parse(text.substr(0, cut));
    const nlohmann::json second = nlohmann::json::parse(text.substr(cut + 1));
    whole["frames"].push_back(second["frames"][0]);
    whole["volleys"] = second["volleys"];
    std::ofstream(folder / "whole.json") << whole.dump(2);
    // And the segments on one line, with no break between them.
    std::ofstream(folder / "glued.jsonl") << text.substr(0, cut) << text.substr(cut + 1);

    for (const char* name : {"duel.jsonl", "whole.json", "glued.jsonl"}) {
        Handle<SceneObject> host;
        BattleFilm& film = BattleFilm::CreateBatch(host);
        film.InitBatch(folder / name, 0, 0, 4, 1.5f, nullptr);
        ASSERT_TRUE(film.Rec()) << name;
        EXPECT_EQ(film.Rec()->ships.size(), 2u) << name;
        EXPECT_EQ(film.Rec()->Duration(), 20) << name;
        EXPECT_EQ(film.Balls().size(), 8u) << name;
        film.EndBatch();
        Scene::Clear();
    }
}

// A smoke test plays from the start for a fixed time, whatever it was asked, and has no director.
TEST_F(FilmOutputTest, ASmokeTestPlaysItsOwnSpanWithoutTheDirector) {
    const struct {
        const char* name;
        int steps;  // a frame a film second, from 0 to the end inclusive
    } cases[] = {{"smoketest_duel.jsonl", 14}, {"smoketest_salvo.jsonl", 25}, {"plain.jsonl", 3}};
    for (const auto& c : cases) {
        std::filesystem::copy_file(recording, folder / c.name,
                                   std::filesystem::copy_options::overwrite_existing);
        Handle<SceneObject> host;
        BattleFilm& film = BattleFilm::CreateBatch(host);
        film.InitBatch(folder / c.name, 5, 2, 0, 1.5f, nullptr);
        EXPECT_EQ(film.SmokeTest(), c.steps != 3) << c.name;
        EXPECT_EQ(film.Cameras()->Director() == nullptr, film.SmokeTest()) << c.name;
        int steps = 0;
        while (film.StepBatch())
            ++steps;
        EXPECT_EQ(steps, c.steps) << c.name;
        film.EndBatch();
        Scene::Clear();
    }
}

// The software renderer compiles a form of a shader at its first draw, which stalls that frame: the
// film draws every form that its damage calls for in its first frame, before the first strike.
TEST_F(FilmOutputTest, TheFormsOfDamageAreCompiledInTheFirstFrame) {
    // The first ship fires a broadside of four at the second's hull at 1 s: two pierce it and two
    // glance off. Galleons, whose models the build has.
    std::string hits;
    for (int ball = 0; ball < 4; ++ball) {
        hits += (ball ? "," : "") + std::string("[") + std::to_string(ball) +
                ",\"hull_port\",4,0,2,1,0,0,0,0,30,0,0," + (ball < 2 ? "1" : "2") + "]";
    }
    std::string fight(Recording.substr(0, Recording.find('\n')));
    for (size_t at = fight.find("brig"); at != std::string::npos; at = fight.find("brig"))
        fight.replace(at, 4, "galleon");
    fight.insert(fight.rfind('}'),
                 R"(,"volleys":[[1,1,2,4,4,0,0,0,0,5,[)" + hits + R"(],[],[],0,0,1.5]])");
    std::ofstream(recording) << fight << '\n';

    // As the battle's camera leaves out the haze while it draws, so that its forms are its own.
    static bool leaveOutHaze = false;
    static const bool hooked = [] {
        Camera::BeforeRender.Connect([](Camera&) {
            if (leaveOutHaze) ShaderGlobals().SetKeyword("NO_HAZE", true);
        });
        Camera::AfterRender.Connect([](Camera&) { ShaderGlobals().SetKeyword("NO_HAZE", false); });
        return true;
    }();
    struct WhileDrawing {
        WhileDrawing() { leaveOutHaze = hooked; }
        ~WhileDrawing() { leaveOutHaze = false; }
    } hazeLeftOut;
    Handle<SceneObject> host;
    BattleFilm& film = BattleFilm::CreateBatch(host);
    film.InitBatch(recording, 0, 4, 10, 1.5f, RenderTexture::Create(64, 36));
    // Wherever the director looks, the camera draws all that stands within 100 km of it, the
    // marks as soon as they are made.
    ASSERT_NE(film.Cam(), nullptr);
    film.Cam()->cullingProjection = glm::scale(Mat4(1), Vec3(1e-5f));
    ASSERT_TRUE(film.StepBatch());
    ASSERT_NE(film.Effects(), nullptr);
    film.Cam()->Render();
    const std::vector<const Shader*> damaged = {Shader::Find("Game/BattleDecal"),
                                                Shader::Find("Game/Ship")};
    std::vector<int> compiled;
    for (const Shader* shader : damaged) {
        ASSERT_NE(shader, nullptr);
        compiled.push_back(shader->Compiled());
    }
    while (film.StepBatch())
        film.Cam()->Render();
    EXPECT_GT(film.Effects()->Decals, 0) << "marks on her hull";
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(damaged[i]->Compiled(), compiled[i]) << damaged[i]->Name();
    film.EndBatch();
}

TEST_F(FilmOutputTest, AnUnreadableRecordingIsRefused) {
    Handle<SceneObject> host;
    BattleFilm& film = BattleFilm::CreateBatch(host);
    EXPECT_THROW(film.InitBatch(folder / "none.jsonl", 0, 0, 25, 1.5f, nullptr), FileError);
    std::ofstream(folder / "bad.jsonl") << "[1, 2]\n";
    BattleFilm& bad = BattleFilm::CreateBatch(host);
    EXPECT_THROW(bad.InitBatch(folder / "bad.jsonl", 0, 0, 25, 1.5f, nullptr), ParseError);
}

}  // namespace
}  // namespace Korvane::Battle::Director
