/*
 * Runs the content store against a local host that serves a temporary folder, so a test decides
 * what the server offers by writing files there. The fixture keeps the manifest and the tile list
 * in step with those files. A test then starts the store, drives it frame by frame and looks at
 * its status, its folder on disk and the requests the host has counted. An offer has to be made
 * before the start that is meant to find it.
 */
#include "online/content/content_store.h"

#include "core/crypto.h"
#include "core/log.h"
#include "core/scope.h"
#include "engine/scene/scene.h"
#include "geo/tile_index.h"
#include "online/content/fetch.h"
#include "online/content/full_download.h"
#include "online/content/manifest.h"
#include "support/content_host.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <array>

namespace Korvane::ContentStore {
namespace {

using std::filesystem::exists;

class Store : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the store is shut down while the host
    // and the folders still exist. The pause rule is disconnected because PausedNow outlives the
    // fixture and would carry a test's rule into the next one.
    ~Store() override {
        Scene::Quit();
        PausedNow.Disconnect();
    }

    void Offer(const std::string& name, std::string_view bytes, const std::string& group = "tex") {
        // Size and hash come from the bytes given here, so a test that later overwrites only the
        // served file makes the download disagree with its manifest.
        manifest.files->push_back(
            {name, name + ".bin", std::ssize(bytes), Sha256Hex(bytes), group, true, 1});
        WriteFileAtomic(served / (name + ".bin"), bytes);
        WriteFileAtomic(served / "manifest.json", ManifestText(manifest));
    }

    // Three digits for each number keep the tiles equally long, so the tests can count the cache
    // in multiples of tiles[0].size.
    static std::string TileBytes(int number) { return Format("tile {0:000} ........", number); }

    void OfferTiles(int count) {
        GeoTiles::Index index;
        for (int number = 0; number < count; ++number) {
            // The same entry goes into the index and the list, and the tile's number is both its
            // key and its position.
            tiles.push_back(index.entries[number] =
                                GeoTiles::EntryOf(number, 0, TileBytes(number)));
            ServeTile(number, TileBytes(number));
        }
        Offer("geo_tiles", GeoTiles::WriteIndex(index), "tiles");
    }

    void ServeTile(int number, std::string_view bytes) {
        WriteFileAtomic(served / "tiles" / tiles[number].file, bytes);
    }
    Path Cached(int number) const { return Dir() / "tiles" / tiles[number].file; }

    FetchPtr WantTile(int number, float prio = 0) {
        return Want("tiles", tiles[number].file, tiles[number].size, tiles[number].sha, prio);
    }

    // A frame is a millisecond unless told otherwise, so a test of a longer wait has to pass the
    // seconds itself.
    static void Frame(double seconds = 0.001) { Scene::Update(seconds); }
    static bool Until(const std::function<bool()>& done) {
        return RunUntil([] { Frame(); }, done);
    }

    // As a new run of the game does.
    static void Restart() {
        // The profile folder and the host outlive the restart, so saved files and request counts
        // carry over from one run to the next.
        Scene::Quit();
        Boot();
        EXPECT_TRUE(Until([] { return !Busy(); }));
        Frame();
    }

    static Fetch::State Ended(const FetchPtr& fetch) {
        // The states are compared by their order: whatever comes after Running is an end, be it
        // Done or Failed.
        EXPECT_TRUE(Until([&] { return fetch->state > Fetch::State::Running; }));
        return fetch->state;
    }

    TempProfile profile;
    TempFolder served;
    // Declared after the folder it serves, so it is destroyed before that folder.
    std::optional<ContentHost> host{served.Root()};
    ContentManifest manifest{.format = 1, .version = 3, .files = std::vector<ContentFile>()};
    std::vector<GeoTiles::Entry> tiles;
    Log::Capture log;
};

TEST_F(Store, DownloadsOnceAndThenWorksOffline) {
    Offer("art", std::string(1 << 20, 'a'));
    Offer("geo_zones", "zones", "geo");
    Boot();
    EXPECT_EQ(Status(), "Checking content…");
    ASSERT_TRUE(Until([] { return State() == Phase::Downloading; }));
    // The two files hold 1,048,576 and 5 bytes, which is shown as 1.0 MB.
    EXPECT_EQ(Status(), "Downloading content 1 of 2 (0.0 of 1.0 MB)");
    EXPECT_TRUE(Blocking());
    EXPECT_FALSE(Settled());
    // Release settles the store without waiting for the download, which the next wait lets finish.
    Release();
    EXPECT_TRUE(Settled());
    ASSERT_TRUE(Until([] { return !Busy(); }));
    EXPECT_EQ(Status(), "Content is up to date (v3)");

    Restart();
    EXPECT_EQ(State(), Phase::UpToDate);
    EXPECT_EQ(host->Requests("art.bin"), 1);

    // A 404 for the manifest counts as being offline, so the saved version keeps serving.
    std::filesystem::remove(served / "manifest.json");
    Restart();
    EXPECT_EQ(Status(), "Content: offline, saved copy (v3)");
    EXPECT_EQ(log.CountContaining("no manifest (HTTP 404): saved v3 data"), 1);
    EXPECT_EQ(TryGetDownloaded("geo_zones"), "zones");
}

TEST_F(Store, CorruptFileIsRefusedAndTheNextStartResumes) {
    for (const char* name : {"one", "two", "six"})
        Offer(name, name);
    // The same length as the offered bytes, so only the hash can tell them apart.
    WriteFileAtomic(served / "two.bin", "TWO");
    Restart();
    EXPECT_EQ(Status(), "Content: update failed, using built-in");
    EXPECT_EQ(log.CountContaining("two.bin rejected: sha256"), 1);
    // One refused file holds back the whole set: even the good "one" has no path yet, and the
    // refused file leaves neither a final nor a temporary copy.
    EXPECT_FALSE(Blocking() || PathOf("one") || exists(Dir() / "two.bin") ||
                 exists(Dir() / "two.bin.tmp"));

    WriteFileAtomic(served / "two.bin", "two");
    Restart();
    EXPECT_EQ(TryGetDownloaded("two"), "two");
    // One request each over both starts, so the files that passed the first time were not fetched
    // again.
    EXPECT_EQ(host->Requests("one.bin") + host->Requests("six.bin"), 2);
}

TEST_F(Store, RefusedManifestLeavesTheSavedOneAndANewOneClearsOldFiles) {
    Offer("old", "old");
    Restart();
    // Format 2 is not readable by this client, so version 4 must not replace the saved version 3.
    manifest = {.format = 2, .version = 4, .files = std::vector<ContentFile>()};
    Offer("new", "new");
    Restart();
    EXPECT_EQ(Status(), "Content: update failed, using saved copy (v3)");
    EXPECT_EQ(TryGetDownloaded("old"), "old");

    // Still version 4, now in a readable format. Its list names only "new" and "more", so the file
    // of version 3 has to go.
    manifest.format = 1;
    Offer("more", "more");
    Restart();
    EXPECT_EQ(Version(), 4);
    EXPECT_FALSE(exists(Dir() / "old.bin"));
}

TEST_F(Store, FileDamagedOnDiskGivesWayToThePackagedOne) {
    Offer("geo_zones", "zones", "geo");
    Restart();
    WriteFileAtomic(Dir() / "geo_zones.bin", "ZONES");
    Restart();
    EXPECT_EQ(TryGetBytes("geo_zones").src, Src::Builtin);
    EXPECT_FALSE(exists(Dir() / "geo_zones.bin"));
    // Neither downloaded nor packaged, so there is no source at all.
    EXPECT_EQ(TryGetBytes("art").src, Src::None);
}

TEST_F(Store, ADamagedSavedManifestIsLoggedAsUnreadableAndTheBuiltInDataServe) {
    Offer("geo_zones", "zones", "geo");
    Restart();
    // The text breaks off inside the list. With the served manifest gone too, only the built-in
    // data remain.
    WriteFileAtomic(Dir() / "manifest.json", "{\"format\": 1, \"files\": [");
    std::filesystem::remove(served / "manifest.json");
    Restart();
    EXPECT_EQ(log.CountContaining("[Content] local manifest unreadable: "), 1);
    EXPECT_EQ(log.CountContaining("ignored"), 0);
    EXPECT_EQ(Status(), "Content: built-in");
    EXPECT_EQ(TryGetBytes("geo_zones").src, Src::Builtin);
}

TEST_F(Store, FetchesGoByPriorityAndComeFromTheCacheNextTime) {
    OfferTiles(3);
    Restart();
    // A parent folder and a script file are refused at once, with an empty pointer in place of a
    // fetch.
    EXPECT_FALSE(Want("..", "a.bin", 1, tiles[0].sha, 0));
    EXPECT_FALSE(Want("tiles", "a.sh", 1, tiles[0].sha, 0));
    const std::array fetches{WantTile(0, 5), WantTile(1, 1), WantTile(2, 3)};
    Frame();
    // The priorities are 5, 1 and 3, and the tile with 5 is still waiting after a frame: the lower
    // number goes first.
    EXPECT_EQ(fetches[0]->state, Fetch::State::Waiting);
    for (int number = 0; number < 3; ++number) {
        EXPECT_EQ(Ended(fetches[number]), Fetch::State::Done);
        EXPECT_EQ(fetches[number]->bytes, TileBytes(number));
    }

    // Another tile's bytes have the right length, so the damage shows only in the hash.
    WriteFileAtomic(Cached(1), TileBytes(9));
    Restart();
    for (int number = 0; number < 2; ++number) {
        Ended(WantTile(number));
        EXPECT_EQ(WantTile(number)->bytes, TileBytes(number));
    }
    // Three requests in the first run and one for tile 1 in the second; tile 0 came from the
    // cache.
    EXPECT_EQ(host->Requests("tiles/"), 4) << "only the damaged copy is downloaded again";
    EXPECT_EQ(CacheBytes(), 3 * tiles[0].size);
}

TEST_F(Store, BadDownloadLeavesNothingAndIsTriedAgainLater) {
    OfferTiles(1);
    ServeTile(0, TileBytes(9));
    Restart();
    EXPECT_EQ(Ended(WantTile(0)), Fetch::State::Failed);
    EXPECT_FALSE(exists(Cached(0)));
    ServeTile(0, TileBytes(0));
    // The server has the right bytes by now, but a recent failure is answered from memory until
    // its wait is over. The 31 seconds in the next step take the clock past it.
    EXPECT_EQ(WantTile(0)->state, Fetch::State::Failed);
    Frame(31);
    EXPECT_EQ(Ended(WantTile(0)), Fetch::State::Done);
}

TEST_F(Store, EvictionSparesWhatIsKeptAndWhatWasUsedLast) {
    OfferTiles(4);
    for (int number = 0; number < 4; ++number)
        WriteFileAtomic(Cached(number), TileBytes(number));
    WriteFileAtomic(Dir() / "tiles/cut.bin.tmp", "left over");
    // Tile 0 has the older of the two times, so being kept is what spares it while tile 1 goes.
    // The line without a time must not stop the reading of the one after it.
    WriteFileAtomic(Dir() / "use.txt",
                    Format("{0} 1\nno time here\n{1} 5\n", tiles[0].file, tiles[1].file));
    const ScopedValue limit(CacheMax, 3 * tiles[0].size);
    Restart();
    Keep({tiles[0].file});
    // Wanting tile 3 makes it the last one used.
    Ended(WantTile(3));
    Frame(11);
    EXPECT_TRUE(exists(Cached(0)) && exists(Cached(3)));
    EXPECT_FALSE(exists(Cached(1)) || exists(Cached(2)) || exists(Dir() / "tiles/cut.bin.tmp"));
    // Four tiles against a limit of three leave two, so eviction goes on to somewhat below the
    // limit.
    EXPECT_EQ(CacheBytes(), 2 * tiles[0].size);
}

TEST_F(Store, FullDownloadPausesResumesAfterARestartAndClears) {
    OfferTiles(12);
    Restart();
    ASSERT_TRUE(FullReady());
    PausedNow.Connect([] { return FullHaveN() >= 4; });
    FullStart();
    ASSERT_TRUE(Until([] { return FullHaveN() >= 4; }));
    // Fifty frames give a pause that does not hold the chance to show itself.
    for (int frame = 0; frame < 50; ++frame)
        Frame();
    // A tile already on its way when the pause sets in may still arrive, hence five and not four.
    EXPECT_LE(host->Requests("tiles/"), 5);
    EXPECT_TRUE(FullRunning());

    Scene::Quit();
    PausedNow.Disconnect();
    // Nobody calls FullStart after this restart: the wish for the full download is remembered and
    // resumes by itself.
    Restart();
    ASSERT_TRUE(Until(FullComplete));
    EXPECT_EQ(FullHaveBytes(), FullTotalBytes());
    EXPECT_LE(host->Requests("tiles/"), 13) << "at most the one that was cut off comes twice";

    ClearAll();
    EXPECT_FALSE(FullComplete() || FullWanted() || exists(Cached(0)));
}

TEST_F(Store, FullDownloadSharesATileWithTheMapAndOutlastsItsFailure) {
    OfferTiles(2);
    ServeTile(0, TileBytes(9));
    Restart();
    // Both tiles are wanted before the full download starts, so it meets fetches that already
    // exist.
    const std::array fetches{WantTile(0), WantTile(1)};
    FullStart();
    EXPECT_EQ(Ended(fetches[0]), Fetch::State::Failed);
    EXPECT_EQ(Ended(fetches[1]), Fetch::State::Done);
    ServeTile(0, TileBytes(0));
    // Frames of a whole second bring the retry of tile 0 round quickly.
    ASSERT_TRUE(RunUntil([] { Frame(1); }, FullComplete));
    EXPECT_EQ(host->Requests("tiles/" + tiles[1].file), 1);
    EXPECT_EQ(CacheBytes(), FullTotalBytes());
}

TEST_F(Store, FullDownloadStopsWhenItCannotWrite) {
    OfferTiles(2);
    Restart();
    // A file under the folder's name makes it impossible to write tiles there.
    WriteFileAtomic(Dir() / "tiles", "a file where the folder should be");
    FullStart();
    ASSERT_TRUE(Until([] { return !FullRunning(); }));
    EXPECT_TRUE(FullError().starts_with("Cannot write to the device storage"));

    std::filesystem::remove(Dir() / "tiles");
    // Each pass either starts again after an error or advances one frame.
    EXPECT_TRUE(RunUntil([] { FullError().empty() ? Frame() : FullStart(); }, FullComplete));
}

TEST_F(Store, BadTileIndexIsLookedForAgainUntilAGoodOneIsRead) {
    Offer("geo_tiles", std::string(44, 'x'), "tiles");
    Restart();
    EXPECT_FALSE(FullReady());
    // The index is replaced on disk without a restart, and one frame is enough to read it. An
    // index without entries is a good one.
    WriteFileAtomic(Dir() / "geo_tiles.bin", GeoTiles::WriteIndex({}));
    Frame();
    EXPECT_TRUE(FullReady());
}

}  // namespace
}  // namespace Korvane::ContentStore
