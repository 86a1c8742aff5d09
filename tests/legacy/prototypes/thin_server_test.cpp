// The thin client against the real server, and its package update against a host of packages.
#include "core/crypto.h"
#include "core/files.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene_object.h"
#include "legacy/prototypes/thin_client.h"
#include "online/content/content_store.h"
#include "online/content/manifest.h"
#include "online/default_host.h"
#include "support/content_host.h"
#include "support/offscreen_engine.h"
#include "support/server_process.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The engine belongs to the fixture, so it outlives whatever a test body declares: a server
// started there is gone before the scene that holds the client is.
class ThinClient : public testing::Test {
protected:
    // The address is set before the component is added, so the client finds it in place however
    // early it reads it. The reference stays the scene's; a test must not delete it.
    NetClient& Open(const std::string& host) {
        DefaultHost::Address = host;
        NetClient& made = SceneObject::Create("NetClient").Add<NetClient>();
        engine.Frame();
        return made;
    }
    // Each round of the wait runs an engine frame, since the client lives in the scene. A false
    // result means the condition was not met, so it has to be checked.
    [[nodiscard]] bool Until(const std::function<bool()>& done) {
        return RunUntil([&] { engine.Frame(); }, done);
    }

    OffscreenEngine engine;
};

TEST_F(ThinClient, SignsInTradesAndSails) {
    ServerProcess server;
    server.Start();
    NetClient& client = Open(server.Host());
    client.capName = "Ana Reis";
    engine.Frame();
    engine.SavePicture("thin_connect");
    ASSERT_TRUE(engine.Tap("Connect"));
    // Goods and centring are awaited together, because the checks below and the tap on the market
    // need both. The status is printed if the wait fails.
    ASSERT_TRUE(Until([&] { return !client.goods.empty() && client.hasCentered; }))
        << client.status;
    EXPECT_GT(client.ports.size(), 100u);
    EXPECT_THAT(client.status, StartsWith("In the world: "));
    EXPECT_EQ(client.youName, "Ana Reis");
    EXPECT_NE(client.dock, "-");
    // The account is the device's, as the game keeps it.
    EXPECT_TRUE(DeviceAccounts().Load(server.Host()).HasToken());

    const std::int64_t gold = client.gold;
    engine.Frame();
    engine.SavePicture("thin_market");
    // Lisbon sells fish. Its "Buy" lies where the market window puts it on a screen 720 high.
    const auto fish = std::ranges::find(client.goods, "fish", &NetClient::GoodV::id);
    // Asserted rather than expected, since the row below is counted from this iterator.
    ASSERT_NE(fish, client.goods.end());
    const auto row = static_cast<float>(fish - client.goods.begin());
    // Rows are 38 high and the tap takes the middle of one: row 0 is tapped at (825, 219), row 2
    // at (825, 295).
    engine.Tap({270 + 0.75f * 740, 200 + 38 * row + 19});
    // One tap buys ten. Both sides of the trade are awaited, the cargo and the gold.
    ASSERT_TRUE(Until([&] { return client.cargo["fish"] == 10 && client.gold < gold; }));
    engine.Frame();
    engine.SavePicture("thin_bought");

    // Copied, because the dock turns to "-" at sea and the search below must still pass over this
    // port.
    const std::string home = client.dock;
    ASSERT_TRUE(engine.Tap("Leave port"));
    ASSERT_TRUE(Until([&] { return client.dock == "-"; }));
    // Off to the nearest other port, by a tap on it.
    const Vec2 you(client.youX, client.youY);
    // Stays null if there is no port but the home one. Of two equally near ports the first is
    // kept.
    const NetClient::PortV* next = nullptr;
    for (const NetClient::PortV& port : client.ports) {
        const float d = Distance(Vec2(port.x, port.y), you);
        if (port.id != home && (!next || d < Distance(Vec2(next->x, next->y), you))) next = &port;
    }
    ASSERT_TRUE(next);
    client.center = you;
    // Keeps distance times scale at 250 or less, so that the port can be tapped: 500 away gives
    // 0.5, while 50 away would give 5 and is held at 2.
    client.ppu = std::min(2.0f, 250 / Distance(Vec2(next->x, next->y), you));
    engine.Tap(client.ToScreen(next->x, next->y));
    std::vector<std::string> notices;
    ASSERT_TRUE(Until([&] {
        // A notice is kept only when it differs from the last, so a failure prints the sequence
        // and not one entry a frame.
        if (notices.empty() || notices.back() != client.notice) notices.push_back(client.notice);
        return client.youSp > 0 && Distance(Vec2(client.youX, client.youY), you) > 1;
    })) << testing::PrintToString(notices);
    engine.Frame();
    engine.SavePicture("thin_sailing");
    client.ppu = 0.3f;
    engine.Frame();
    engine.SavePicture("thin_world");

    // A second visit signs in with the kept account and sails on with the same captain.
    client.Disconnect();
    client.goods.clear();
    // Left in place, the name of the first visit would end the wait below at once.
    client.youName.clear();
    client.Connect();
    ASSERT_TRUE(Until([&] { return !client.youName.empty(); })) << client.status;
    EXPECT_EQ(client.youName, "Ana Reis");
    EXPECT_LT(client.gold, gold);
}

// The host serves the folder, so it is declared after it and destroyed before it. The
// constructor's body writes the files once all three members exist.
class PackageHost : public ThinClient {
protected:
    PackageHost() {
        WriteFileAtomic(folder / "version_world", "254|content/world.apk");
        WriteFileAtomic(folder / "content/world.apk", package);
    }
    // The manifest describes the bytes given here, while the host goes on serving the package.
    // Offering the package itself makes the two agree; offering other bytes makes the digest fail.
    void Offer(std::string_view bytes) {
        const ContentManifest manifest{
            .format = 1,
            .files = std::vector<ContentFile>{{.name = "world",
                                               .file = "world.apk",
                                               .size = static_cast<std::int64_t>(bytes.size()),
                                               .sha256 = Sha256Hex(bytes)}}};
        WriteFileAtomic(folder / "content/manifest.json", ContentStore::ManifestText(manifest));
    }
    std::string Host() const {
        std::string url = ContentStore::BaseUrl;
        return url.substr(8, url.size() - 9);
    }

    TempFolder folder;
    std::string package = "a newer build, byte for byte";
    std::optional<ContentHost> host{std::in_place, folder.Root()};
};

// Verified, the package goes to the system's installer; a desktop has none, so the file stays.
TEST_F(PackageHost, ANewerBuildIsDownloadedAndVerifiedInsteadOfConnecting) {
    Offer(package);
    NetClient& client = Open(Host());
    client.Connect();
    // Idle is waited out too, as the client is still idle until it learns of the newer build.
    ASSERT_TRUE(Until([&] {
        return client.update.updState != PackageUpdate::Idle &&
               client.update.updState != PackageUpdate::Downloading;
    }));
    EXPECT_EQ(client.status, "Update required: build 254 (yours 253)");
    EXPECT_FALSE(client.connected);
    // Failed is the expected end here: the message is the installer's, so the download and its
    // check have passed.
    EXPECT_EQ(client.update.updState, PackageUpdate::Failed) << client.update.updMsg;
    EXPECT_EQ(client.update.updMsg, "Install failed: this platform has no package installer");
    EXPECT_EQ(ReadFile(client.update.updPath), package);
    engine.Frame();
    engine.SavePicture("thin_update");
}

TEST_F(PackageHost, ADamagedPackageIsRefusedAndReplacesNothing) {
    Offer("the package as it was published");
    // Lies under the name that build 254 is saved by, so a download written straight to its place
    // would destroy it.
    const Path earlier = Folders::Data() / "update_254.apk";
    WriteFileAtomic(earlier, "the earlier download");
    NetClient& client = Open(Host());
    client.Connect();
    ASSERT_TRUE(Until([&] { return client.update.updState == PackageUpdate::Failed; }));
    EXPECT_EQ(client.update.updMsg, "Download failed: the package does not match its digest");
    EXPECT_EQ(ReadFile(earlier), "the earlier download");
    EXPECT_FALSE(std::filesystem::exists(earlier.string() + ".part"));
    // It does not start again by itself, only when asked.
    engine.Frame(5);
    EXPECT_EQ(client.update.updState, PackageUpdate::Failed);
    engine.SavePicture("thin_update_refused");
    ASSERT_TRUE(engine.Tap("Try again"));
    // Checked right after the tap, with no wait, before a new attempt can fail as well.
    EXPECT_NE(client.update.updState, PackageUpdate::Failed);
}

}  // namespace
}  // namespace Korvane
