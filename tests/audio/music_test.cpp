// The soundtrack: its manifest and levels, and the tracks fetched from our own server, cached, and
// played from the cache on the next start.
#include "audio/hull_pitch.h"
#include "audio/music/music_player.h"
#include "audio/sea/sea_audio.h"
#include "bake/vorbis.h"
#include "battle/film/battle_film.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "net/certificates.h"
#include "net/web_server.h"
#include "online/default_host.h"
#include "server/web_routes.h"
#include "stage/port_harbor.h"
#include "support/content_host.h"
#include "support/temp_profile.h"
#include "ui/kit/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace Korvane {
namespace {

// Entry by entry, "b" goes because moods match by exact case, "c" because its address is plain
// http, "d" because its id is empty, and the null because it is no object. A bad entry doesn't
// spoil its neighbours, and the unknown "extra" field in "e" is ignored.
TEST(Manifest, KeepsOnlyTracksThatMayPlay) {
    const auto ids = [](std::string_view text) {
        std::vector<std::string> kept;
        for (const auto& track : MusicPlayer::Parse(text)) {
            kept.push_back(track.id);
        }
        return kept;
    };
    const std::string text = R"({"version": 3, "tracks": [
        {"id": "a", "mood": "world", "url": "https://h/a.ogg"},
        {"id": "b", "mood": "World", "url": "https://h/b.ogg"},
        {"id": "c", "mood": "port", "url": "http://h/c.ogg"},
        {"id": "", "mood": "port", "url": "https://h/d.ogg"},
        null,
        {"id": "e", "mood": "battle", "url": "https://h/e.ogg", "extra": 1}]})";
    EXPECT_EQ(ids(text), (std::vector<std::string>{"a", "e"}));
    EXPECT_TRUE(ids(R"({"version": 1, "tracks": []})").empty());
    // Text that doesn't parse gives an empty list rather than an error.
    EXPECT_TRUE(ids("not json").empty());

    // Letters, digits, hyphens and underscores stay, while spaces, #, dots, slashes and
    // exclamation marks are dropped. An id made only of dropped characters comes out empty, as the
    // next line shows.
    EXPECT_EQ(MusicPlayer::Safe("Sea #2 -- calm_01"), "Sea2--calm_01");
    EXPECT_EQ(MusicPlayer::Safe("# ../ !"), "");
}

TEST(Mood, ABattleFilmOutranksTheHarbourWhichOutranksTheSea) {
    using Battle::Director::BattleFilm;
    EXPECT_EQ(MusicPlayer::DetectMood(), "world");
    PortHarbor::Active = true;
    EXPECT_EQ(MusicPlayer::DetectMood(), "port");
    // A film that plays a live battle asks for its music, watched or fought.
    alignas(BattleFilm) static std::byte film[sizeof(BattleFilm)];
    // No BattleFilm is constructed here: the pointer aims at zeroed static bytes, aligned for one.
    // The harbour is still active, so the answer shows that the film wins over it.
    BattleFilm::LiveInstance = reinterpret_cast<BattleFilm*>(film);
    EXPECT_EQ(MusicPlayer::DetectMood(), "battle");
    // Both globals outlive the test, so they are put back for the tests that expect music of the
    // sea.
    BattleFilm::LiveInstance = nullptr;
    PortHarbor::Active = false;
}

TEST(SoundLevels, LoadClampAndStepAsTheSettingsSay) {
    TempProfile profile;
    // The levels are held outside the test, so they must be forgotten before the new profile's
    // preferences are read.
    SeaAudio::ForgetLevels();
    MusicPlayer::ForgetLevels();
    const float preset = std::exchange(GameSettings::SfxVolume, 0.8f);
    EXPECT_FLOAT_EQ(SeaAudio::MasterVol(), 0.8f) << "the preset's default, with nothing stored";
    EXPECT_FALSE(SeaAudio::Muted());
    // Falling back on the default does not write it to the preferences.
    EXPECT_FALSE(Preferences::Has(SeaAudio::PrefVolume));
    GameSettings::SfxVolume = preset;

    for (const auto& [stored, read] : {std::pair{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        Preferences::SetFloat(SeaAudio::PrefVolume, stored);
        // Without this the level read on the previous round would answer instead of the one just
        // stored.
        SeaAudio::ForgetLevels();
        EXPECT_FLOAT_EQ(SeaAudio::MasterVol(), read) << stored;
    }

    // The slider: a drag to nothing mutes and keeps the level; storing waits for the release.
    SeaAudio::SetSfxLive(0.004f);
    // A level of 0.004 counts as nothing. The last stored value, 0.4, stays as the level, while
    // the gain, which takes in the mute, drops to 0.
    EXPECT_TRUE(SeaAudio::Muted());
    EXPECT_FLOAT_EQ(SeaAudio::MasterVol(), 0.4f);
    EXPECT_EQ(SeaAudio::SfxGain(), 0);
    SeaAudio::SetSfxLive(0.3f);
    // Dragging up again lifts the mute by itself. The preference still holds 0.4 until SaveSfx
    // writes 0.3.
    EXPECT_FLOAT_EQ(SeaAudio::SfxGain(), 0.3f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SeaAudio::PrefVolume), 0.4f);
    SeaAudio::SaveSfx();
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SeaAudio::PrefVolume), 0.3f);

    // Labels round half to even.
    MusicPlayer::SetVolume(0.125f);
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even 12
    // and 38. Rounding half up would give 13 for the first.
    EXPECT_EQ(MusicPlayer::Label(), "Music: 12%");
    MusicPlayer::SetVolume(0.375f);
    EXPECT_EQ(MusicPlayer::Label(), "Music: 38%");
    SeaAudio::SetMusicMuted(true);
    EXPECT_EQ(SeaAudio::MusicLabel(), "Music & Shanties: Off");

    // The three volumes are set through static functions of the same shape, so plain function
    // pointers let one loop drive them all.
    struct Step {
        void (*set)(float);
        void (*cycle)();
        bool (*muted)();
        float (*level)();
        float from;
        float to;  // -1 for muted
    };
    // A cycle steps downwards until the bottom step mutes: effects go from 0.9 to 0.7, from 0.85
    // to 0.35, and from 0.5 to muted. Each volume has steps of its own, so 0.8 leads to 0.25 for
    // the shanties but to 0.35 for the soundtrack.
    const Step steps[] = {
        {SeaAudio::SetMasterVol, SeaAudio::Cycle, SeaAudio::Muted, SeaAudio::MasterVol, 0.85f,
         0.35f},
        {SeaAudio::SetMasterVol, SeaAudio::Cycle, SeaAudio::Muted, SeaAudio::MasterVol, 0.5f, -1},
        {SeaAudio::SetMasterVol, SeaAudio::Cycle, SeaAudio::Muted, SeaAudio::MasterVol, 0.9f, 0.7f},
        {SeaAudio::SetMusicVol, SeaAudio::CycleMusic, SeaAudio::MusicMuted, SeaAudio::MusicVol,
         0.8f, 0.25f},
        {MusicPlayer::SetVolume, MusicPlayer::Cycle, MusicPlayer::Muted, MusicPlayer::Volume, 0.8f,
         0.35f},
        {MusicPlayer::SetVolume, MusicPlayer::Cycle, MusicPlayer::Muted, MusicPlayer::Volume, 0.25f,
         -1},
    };
    for (const Step& step : steps) {
        // The label check above left the music muted, and a row may leave its own volume changed,
        // so every row starts with all three unmuted.
        SeaAudio::SetMuted(false);
        SeaAudio::SetMusicMuted(false);
        MusicPlayer::SetMuted(false);
        step.set(step.from);
        step.cycle();
        if (step.to < 0) {
            EXPECT_TRUE(step.muted()) << step.from;
            // Leaving the mute goes to full volume, not back to the level the row started from.
            step.cycle();
            EXPECT_FALSE(step.muted());
            EXPECT_FLOAT_EQ(step.level(), 1) << "from muted to full";
        } else {
            EXPECT_FLOAT_EQ(step.level(), step.to) << step.from;
        }
    }
    SeaAudio::ForgetLevels();
    MusicPlayer::ForgetLevels();
}

TEST(HullPitch, BigHullsSoundLower) {
    const std::pair<const char*, float> hulls[] = {
        {"galleon", 0.75f}, {"war_galleon", 0.75f},     {"Carrack", 0.75f}, {"galleass", 0.8f},
        {"galley", 0.92f},  {"fluyt", 0.92f},           {"FUSTA", 1.22f},   {"sloop", 1.22f},
        {"caravel", 1.05f}, {"galleon_caravel", 0.75f}, {"frigate", 1.0f},  {"", 1.0f},
    };
    for (const auto& [cls, pitch] : hulls) {
        EXPECT_FLOAT_EQ(BattleAudio::HullPitch(cls), pitch) << cls;
    }
}

// Our own server's web routes on loopback, counting what is asked of them.
class MusicHost {
public:
    // Serves the music of `assets`/music: the baked tracks unless told otherwise.
    explicit MusicHost(Path assets = AssetsFolder()) {
        Net::WebServerOptions options{.certificateFile = keys_ / "host.crt",
                                      .keyFile = keys_ / "host.key"};
        // The certificate and key must be on disk before the server starts with them, and the
        // client must trust this certificate to accept the host.
        Net::CreateCertificate(options.certificateFile, options.keyFile);
        Net::SetTrustedCertificate(options.certificateFile);
        options.route = [this, assets](const Net::WebRequest& request) {
            {
                // The tests count requests while the server may be taking more, so the list is
                // locked, but only for the push and not while the answer is made.
                const std::lock_guard lock(gate_);
                asked_.push_back(request.path);
            }
            return Server::AnswerRequest(request, assets, 1);
        };
        server_.emplace(options);
        // The port is known only once the server is up, so the address is set last.
        DefaultHost::Address = Format("127.0.0.1:{0}", server_->Port());
    }
    ~MusicHost() {
        // The route captures this object, so the server goes before anything that it uses.
        server_.reset();
        DefaultHost::Address.clear();
        Net::SetTrustedCertificate({});
    }
    int Asked(std::string_view path) const {
        const std::lock_guard lock(gate_);
        return static_cast<int>(std::ranges::count(asked_, path));
    }
    int Tracks() const {
        const std::lock_guard lock(gate_);
        return static_cast<int>(std::ranges::count_if(
            asked_, [](const std::string& path) { return path.ends_with(".ogg"); }));
    }

private:
    TempFolder keys_;
    mutable std::mutex gate_;
    std::vector<std::string> asked_;
    std::optional<Net::WebServer> server_;
};

class Soundtrack : public testing::Test {
protected:
    void SetUp() override { Audio::Start({.output = Audio::Output::Manual}); }
    // The scene is cleared while the audio still runs, and both are done before the fixture's host
    // and profile are destroyed.
    void TearDown() override {
        Scene::Clear();
        Audio::Stop();
        MusicPlayer::ForgetLevels();
    }

    // Runs frames of a twentieth of a second, mixing as it goes, until a track is heard.
    static bool PlaysSoon() {
        // Clearing the scene and booting again stands for a restart of the game: the files in the
        // cache stay, so a second call shows what is reused.
        Scene::Clear();
        MusicPlayer::Boot();
        return RunUntil(
            [] {
                Scene::Update(0.05);
                Audio::Render(1102);
            },
            [] { return MusicPlayer::Playing(); });
    }

    static std::vector<Path> Cached() {
        std::vector<Path> files;
        for (const auto& entry : std::filesystem::directory_iterator(MusicPlayer::CacheFolder())) {
            files.push_back(entry.path().filename());
        }
        // A directory is listed in no set order, so the names are sorted to be comparable.
        std::ranges::sort(files);
        return files;
    }

    TempProfile profile_;
    MusicHost host_;
};

TEST_F(Soundtrack, IsFetchedCachedAndPlayedFromTheCacheNextTime) {
    ASSERT_TRUE(PlaysSoon());
    const std::string first = MusicPlayer::CurrentTrack();
    EXPECT_TRUE(first == "heave_away" || first == "open_water") << first << " is no sea track";
    EXPECT_EQ(host_.Asked("/music/manifest.json"), 1);
    // Only the track about to play is fetched, not the whole list.
    EXPECT_EQ(host_.Tracks(), 1);
    std::vector<Path> expected{first + ".ogg", "manifest.json"};
    // The manifest's place depends on the track: heave_away.ogg sorts before manifest.json,
    // open_water.ogg after it.
    std::ranges::sort(expected);
    EXPECT_EQ(Cached(), expected);

    // The next start downloads no track that it has.
    while (true) {
        ASSERT_TRUE(PlaysSoon());
        if (MusicPlayer::CurrentTrack() == first) break;
        // Each pass is another start, and either sea track may come up. With both cached no more
        // downloads are due, so a third means that the cache was passed over.
        ASSERT_LE(host_.Tracks(), 2);  // the other sea track, the first time it comes up
    }
    EXPECT_EQ(host_.Asked("/music/" + first + ".ogg"), 1);
}

TEST_F(Soundtrack, ADamagedTrackIsDeletedAndFetchedAgainLater) {
    std::filesystem::create_directories(MusicPlayer::CacheFolder());
    for (const char* id : {"heave_away", "open_water"}) {
        // The text begins with the mark of an Ogg page, but nothing decodable follows it.
        WriteFileAtomic(MusicPlayer::CacheFolder() / (std::string(id) + ".ogg"), "OggS, and noise");
    }
    MusicPlayer::Boot();
    const auto frame = [] {
        // Long frames with little mixing bring the ten minutes round in about 2000 frames.
        Scene::Update(0.3);
        Audio::Render(256);
    };
    // Both sea tracks are deleted rather than played as noise, and the sea stays silent.
    ASSERT_TRUE(RunUntil(frame, [] { return Cached().size() == 1; }));
    EXPECT_FALSE(MusicPlayer::Playing());
    // Deleting a damaged track does not set off a download at once.
    EXPECT_EQ(host_.Tracks(), 0);
    // Ten minutes later they are tried afresh, and come whole from the server.
    ASSERT_TRUE(RunUntil(frame, [] { return MusicPlayer::Playing(); }));
    EXPECT_EQ(host_.Tracks(), 1);
}

TEST_F(Soundtrack, WhenTheManifestCannotBeFetchedTheCachedOneServes) {
    ASSERT_TRUE(PlaysSoon());
    const std::string port = DefaultHost::Address;
    DefaultHost::Address = "127.0.0.1:1";  // nothing answers there
    ASSERT_TRUE(PlaysSoon());
    EXPECT_EQ(host_.Asked("/music/manifest.json"), 1) << "the list came from the cache";
    DefaultHost::Address = port;
}

// A steady tone as the only track, so that the mix's level is the music's gain.
class SteadyTrack : public testing::Test {
protected:
    SteadyTrack() {
        // Forty seconds of tone outlast the listening in the tests below, so the track's end
        // doesn't fall within a measurement.
        std::vector<float> tone(22050 * 40);
        for (size_t i = 0; i < tone.size(); ++i) {
            tone[i] = 0.5f * std::sin(TwoPi * 440 * float(i) / 22050);
        }
        WriteFileAtomic(assets_ / "music" / "tone.ogg",
                        Bake::EncodeVorbis(tone, 22050, 0.4f, "Tone"));
        WriteFileAtomic(
            assets_ / "music" / "manifest.json",
            R"({"version": 1, "tracks": [{"id": "tone", "mood": "world", "url": "tone.ogg"}]})");
        // The host is built only now, when the files it serves have been written.
        host_.emplace(assets_.Root());
        Audio::Start({.output = Audio::Output::Manual});
        MusicPlayer::Boot();
    }
    ~SteadyTrack() override {
        Scene::Clear();
        Audio::Stop();
        host_.reset();
        MusicPlayer::ForgetLevels();
    }

    // The mix's level over the next `seconds`, running the frames as it goes.
    static double Level(double seconds) {
        double sum = 0;
        int count = 0;
        for (int frame = 0; frame < seconds * 20; ++frame) {
            Scene::Update(0.05);
            // Each frame mixes as much sound as it advances the scene, so fades and ducking run at
            // their true speed. The result is the root mean square over all the samples.
            for (const float x : Audio::Render(Audio::MixRate() / 20)) {
                sum += double(x) * x;
                ++count;
            }
        }
        return std::sqrt(sum / count);
    }

    TempProfile profile_;
    TempFolder assets_;
    std::optional<MusicHost> host_;
};

TEST_F(SteadyTrack, HeavyFireDucksTheMusicAndItRecovers) {
    ASSERT_TRUE(RunUntil([] { Level(0.05); }, [] { return MusicPlayer::Playing(); }));
    Level(3);  // the fade in is over
    const double full = Level(0.5);
    // The checks below divide by this level, so silence must fail here first.
    ASSERT_GT(full, 0.01);
    for (int shot = 0; shot < 6; ++shot) {
        MusicPlayer::NoteFire();
    }
    // After five time constants less than one per cent of the change remains, well inside the
    // tolerance of 0.05.
    Level(1.5);  // five of the ducking's time constants
    EXPECT_NEAR(Level(0.5) / full, MusicPlayer::DuckGain, 0.05);
    Level(10);  // the shots leave the window, and the music comes back
    EXPECT_NEAR(Level(0.5) / full, 1, 0.05);
}

TEST_F(SteadyTrack, MutingGlidesItToSilence) {
    ASSERT_TRUE(RunUntil([] { Level(0.05); }, [] { return MusicPlayer::Playing(); }));
    Level(3);
    MusicPlayer::SetMuted(true);
    Level(1);
    EXPECT_LT(Level(0.5), 1e-4);
    EXPECT_FALSE(MusicPlayer::Playing()) << "so the sea's own music may play";
}

}  // namespace
}  // namespace Korvane
