// The sign-in screen as a player uses it. The pictures that it saves are for looking at.
#include "core/crypto.h"
#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/input/synthetic.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "geo/tile_index.h"
#include "online/content/content_store.h"
#include "online/content/full_download.h"
#include "online/content/manifest.h"
#include "online/default_host.h"
#include "online/signin/content_window.h"
#include "online/signin/credits.h"
#include "online/signin/host_window.h"
#include "online/signin/restart_banner.h"
#include "online/signin/sign_in.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "support/content_host.h"
#include "support/offscreen_engine.h"
#include "support/scripted_server.h"
#include "support/temp_profile.h"

namespace Korvane::SignIn {
namespace {

// Runs every test once for each screen size given as the parameter. Members are built in the order
// declared, so the clock and the server exist before the link that uses them. They go in reverse
// order, so the clock outlives the link that holds its address.
class Title : public testing::TestWithParam<Vec2i> {
protected:
    Title() {
        // The default address must name the scripted server before the link is made and the screen
        // installed, so that neither starts out with another host. The "12" served at /online is
        // the number that the footer shows as "Online: 12".
        DefaultHost::Address = server.Host();
        server.Serve("/online", "12");
        link.emplace(LinkOptions{.host = server.Host(), .clock = &clock});
        Install();
    }

    // Moves the link, the server and the screen on in turn, all on this thread, until the
    // condition holds. The condition is tested first, so one that already holds costs no frame.
    // The limit of 60 seconds is real time, while the manual clock stands still here: a wait that
    // depends on game time needs clock.Advance first.
    void Until(const std::function<bool()>& done) {
        for (const Stopwatch waited; !done();) {
            if (waited.Seconds() > 60) throw std::runtime_error("waited in vain");
            link->Update();
            server.Poll();
            engine.Frame();
        }
    }

    static bool Shows(std::string_view text) { return Gui::FindText(text).has_value(); }

    void Await(std::string_view text) {
        Until([&] { return Shows(text); });
    }

    // Waits for the label before tapping, so a button that appears only after an answer from the
    // server needs no Await of its own. The result of the tap is not looked at, so a test must
    // check what the tap did.
    void Tap(std::string_view text) {
        Await(text);
        engine.Tap(text);
    }

    // Waits for at least one line from the client, then empties the whole list and returns its
    // first line. Lines that came with it are dropped, so a second call waits for something new.
    std::string Heard() {
        Until([&] { return !server.heard.empty(); });
        return std::exchange(server.heard, {}).front();
    }

    // No text may leave the screen or run into another.
    void Inspect(std::string_view name) {
        // Draws once more, so that the picture and the list of texts both show the state after the
        // last tap or key.
        engine.Frame();
        engine.SavePicture(Format("title_{0}_{1}x{2}", name, GetParam().x, GetParam().y));
        const auto& texts = Gui::DrawnTexts();
        for (auto text = texts.begin(); text != texts.end(); ++text) {
            const Rect& area = text->area;
            EXPECT_TRUE(area.x > 0 && area.Right() < Screen::Width()) << name << ": " << text->text;
            // The inner loop stops at the current text, so each pair is compared once and no text
            // with itself: four texts make six comparisons.
            for (auto other = texts.begin(); other != text; ++other) {
                // The inset of 1 lets texts pass whose edges only touch.
                EXPECT_FALSE(area.Inset(1).Overlaps(other->area))
                    << name << ": " << text->text << " / " << other->text;
            }
        }
    }

    ManualClock clock;
    ScriptedServer server;
    // Optional because its options need the server's address and the setup above must come first.
    // The constructor fills it before any test body runs.
    std::optional<GameLink> link;
    OffscreenEngine engine{GetParam().x, GetParam().y};
};

TEST_P(Title, ANewPlayerGetsAnAccountAndComesBackAfterADrop) {
    Await("Test server: online · Online: 12");
    Tap("New account");
    Inspect("enter");
    engine.Press(Key::Enter);
    EXPECT_EQ(Heard(), "reg|253");
    Await("Signing in…");
    // The account number 1 and the secret 5f0c given here must come back in the auth line at the
    // end of the test.
    for (const char* line : {"acct|1|5f0c", "authok|", "welcome|"})
        server.Send(line);
    Until([] { return !LoginScene3D::Hide(); });
    EXPECT_FALSE(Shows("Ellowmere"));

    OpenAccount();
    server.Send("link_code|482913");
    Await("482913");
    // Given straight to the link and not sent through the server, so there is nothing to wait for
    // before the picture.
    link->Handle("link_err|google_pending");
    Inspect("own_code");
    Tap("Back");
    EXPECT_TRUE(link->Connected());

    server.Drop();
    Await("Ellowmere");
    // The clock stands still, so a restart that ends one second from now is still running when the
    // next frame is drawn.
    link->session.rebootEnd = clock.Seconds() + 1;
    engine.Frame();
    EXPECT_TRUE(Shows("RECONNECTING"));
    // Heard returns the oldest line, so whatever came before the drop has to go first.
    server.heard.clear();
    // Five seconds carry the clock past the end of the restart, one second ahead. The client then
    // signs in with its stored account and does not register a second one.
    clock.Advance(5);
    EXPECT_EQ(Heard(), "auth|253|1|5f0c");
}

TEST_P(Title, ATypedCodeIsCleanedAndTakesTheAccountOver) {
    Await("online");
    Tap("Account");
    // The bar is dropped and the letters are raised, so the field shows "AB12". That text is also
    // how the test finds the field again further down.
    engine.Type("ab|12");
    Tap("Enter Link Code");
    // Four characters are not a whole code, so the button must not even begin to connect.
    EXPECT_FALSE(link->Connecting());
    Tap("AB12");
    // "AB12" and "3456" would make eight characters, but the field holds six, so "AB1234" is what
    // the server hears.
    engine.Type("3456");
    Inspect("account");
    Tap("Enter Link Code");
    EXPECT_EQ(Heard(), "link_code_use|AB1234");
    server.Send("linked|7|0a1b2c");
    Await("Device linked");
    // Compares the whole text, so a longer label such as "Enter Link Code" cannot pass for the
    // button.
    EXPECT_EQ(Gui::FindText("Enter")->text, "Enter");
    Inspect("linked");
}

// The player's own server may answer the screen before it tells the game that it is up.
TEST_P(Title, TheWayInStaysOpenWhenTheOwnServerSaysItIsUp) {
    DefaultHost::Starting = true;
    engine.Frame();
    Await("Test server: online");
    DefaultHost::Starting = false;
    engine.Frame();
    Tap("New account");
    // One more frame, so that a card which opened and was closed again at once would fail the
    // check.
    engine.Frame();
    EXPECT_TRUE(Shows("Create a new account?"));
}

TEST_P(Title, WithTheServerDownOnlyCreditsAndQuitWork) {
    server.Stop();
    Await("Test server: offline");
    Tap("New account");
    EXPECT_FALSE(Shows("Create a new account?"));
    Tap("Credits");
    Await("Coastlines");
    Inspect("credits");
    Tap("Back");
    Tap("Quit");
    Inspect("quit");
    // Enter answers the quit card that the picture has just shown.
    engine.Press(Key::Enter);
    EXPECT_TRUE(Engine::Quitting());
}

TEST_P(Title, ANewerBuildIsOfferedInPlaceOfEntering) {
    // The offer appears because 254 is above 253, the build that this client reports when it
    // registers.
    server.Serve("/world_version.txt", "254");
    server.Serve("/world.apk", "the new build");
    Await("New version available (build 254, yours 253)");
    Tap("New account");
    EXPECT_FALSE(Shows("Create a new account?"));
    Tap("Update");
    Await("Update again");
    Inspect("update");
    // While a newer build waits, no card is offered in its place.
    Tap("Quit");
    EXPECT_FALSE(Shows("Quit game?"));
    EXPECT_TRUE(Shows("Update again"));
}

TEST_P(Title, TheFooterOpensTheContentAndAfterALongPressTheAddress) {
    ContentStore::Boot();
    // Waits until the content store has finished its work, so that the window shows a final state
    // and not one that changes under the test.
    Until([] { return ContentStore::Settled() && !ContentStore::Busy(); });
    // The clock has not moved since the screen appeared, so this tap must be ignored. The same tap
    // counts once three seconds have passed.
    Tap("›");
    EXPECT_FALSE(Shows("Content set")) << "too soon after the screen appeared";
    clock.Advance(3);
    Tap("›");
    Await("Content set: built-in");
    Inspect("content");
    Tap("Back");

    Synthetic::PressMouse(Gui::FindText("alpha build")->area.Center());
    // The steps add up to 0, 1.4 and 1.6 seconds of holding, so the window has to open somewhere
    // after 1.4 and no later than 1.6.
    for (const auto& [seconds, opens] : {std::pair(0.0, false), {1.4, false}, {0.2, true}}) {
        clock.Advance(seconds);
        engine.Frame(2);
        EXPECT_EQ(Shows("Server address"), opens);
    }
    // Releases in the corner, away from the window that has just opened under the pointer.
    Synthetic::ReleaseMouse({0, 0});
    Inspect("host");
    engine.Tap(Gui::FindText(server.Host())->area.Center());
    engine.Press(Key::Backspace);
    Tap("Save");
    EXPECT_EQ(link->Host() + server.Host().back(), server.Host());
}

INSTANTIATE_TEST_SUITE_P(Screens, Title,
                         testing::Values(Vec2i(1280, 720), Vec2i(720, 1280), Vec2i(2560, 1440)),
                         [](const auto& size) {
                             // The name of a parameterised test may hold only letters, digits and
                             // underscores, so the size is written as "1280x720".
                             return Format("{0}x{1}", size.param.x, size.param.y);
                         });

// Before any session the scene behind the sign-in screen is wanted, unless a developer's film of
// the world holds the screen: a clip played back, a trailer plan or a replay.
TEST(SignInScene, NoFilmOfTheWorldRunsBehindTheSignInBackdrop) {
    OffscreenEngine engine{1280, 720};
    ScriptedServer server;
    GameLink link(LinkOptions{.host = server.Host()});
    Install();
    // The flags are held by pointer, so one loop can raise each of them in turn.
    for (bool* film :
         {&TrailerDirector::playOn, &TrailerDirector::planOn, &LetsPlayDirector::Playing}) {
        // This frame runs with all three flags down. From the second round on it also shows that
        // the scene is wanted again after a film has ended.
        engine.Frame();
        ASSERT_TRUE(LoginScene3D::Wanted);
        // Puts the old value back at the end of the round, so just one flag is up at a time and
        // none stays up for later tests.
        const ScopedValue running(*film, true);
        engine.Frame();
        EXPECT_FALSE(LoginScene3D::Wanted)
            << (film == &TrailerDirector::planOn ? "a trailer plan" : "a clip or a replay");
    }
}

TEST(ContentWindow, TheFlatLookSaysWhatIsMissingAndCloses) {
    OffscreenEngine engine{1280, 720};
    ContentWindow flat;
    flat.Open();
    Gui::AddLayer(0, [&] {
        if (flat.IsOpen()) flat.DrawOld();
    });
    engine.Frame();
    engine.SavePicture("content_flat");
    EXPECT_TRUE(Gui::FindText("Content set: built-in"));
    EXPECT_TRUE(Gui::FindText(
        "Detailed map data is not available now. Connect to the network and try again."));
    // With no tile index there is no list of downloaded files to clear, so the button is left out.
    EXPECT_FALSE(Gui::FindText("Clear downloaded content")) << "without the tile index";
    ASSERT_TRUE(engine.Tap("Back"));
    EXPECT_FALSE(flat.IsOpen());
}

TEST(HostWindow, TheFlatLookMarksTheCurrentServerAndSavesTheTypedOne) {
    // Declared first, so the temporary profile is in place before anything reads or saves
    // preferences and lasts until the rest has gone.
    TempProfile profile;
    OffscreenEngine engine{1280, 720};
    // Loopback addresses, so that nothing is ever sought elsewhere.
    const ScopedValue defaultHost(DefaultHost::Address, std::string("127.0.0.1:7443"));
    const std::string other = "127.0.0.2:8443";
    std::string host = other;
    HostWindow flat;
    Gui::AddLayer(0, [&] {
        if (flat.IsOpen()) flat.DrawOld(host);
    });

    flat.Open(host);
    engine.Frame();
    engine.SavePicture("host_flat");
    EXPECT_TRUE(Gui::FindText("Now: " + other));
    EXPECT_TRUE(Gui::FindText(DefaultHost::Address + " (alpha)")) << "not current";
    EXPECT_TRUE(Gui::FindText("Or type a host or IP:port"));
    // The field is left as it was opened, so Save stores the current host under "net_host".
    ASSERT_TRUE(engine.Tap("Save"));
    EXPECT_FALSE(flat.IsOpen());
    EXPECT_EQ(Preferences::GetString("net_host"), other);

    host = DefaultHost::Address;
    flat.Open(host);
    engine.Frame();
    engine.SavePicture("host_flat_default");
    EXPECT_TRUE(Gui::FindText("Now: " + host + " (default)"));
    // Choosing the default server removes the preference and does not store the address. A missing
    // "net_host" therefore stands for the default.
    ASSERT_TRUE(engine.Tap(host + " (alpha) - current"));
    EXPECT_FALSE(flat.IsOpen());
    EXPECT_FALSE(Preferences::Has("net_host"));
}

// The window in either look, over a content host that offers three tiles of the detailed map.
class Content : public testing::TestWithParam<bool> {
protected:
    // Builds the served folder from the inside out: the tiles, then the index that lists them,
    // then the manifest that carries the size and hash of the index. All files must be in place
    // before ContentStore::Boot looks for them.
    Content() {
        ContentManifest manifest{.format = 1, .version = 7, .files = std::vector<ContentFile>()};
        GeoTiles::Index index;
        for (int number = 0; number < 3; ++number) {
            // Each tile is half a megabyte, 524288 bytes, of its own letter, so the contents
            // differ and the three add up to the 1.5 MB that the window shows.
            const std::string bytes(1 << 19, char('a' + number));
            const GeoTiles::Entry& entry = index.entries[number] =
                GeoTiles::EntryOf(number, 0, bytes);
            WriteFileAtomic(served / "tiles" / entry.file, bytes);
        }
        const std::string tiles = GeoTiles::WriteIndex(index);
        manifest.files->push_back(
            {"geo_tiles", "geo_tiles.bin", std::ssize(tiles), Sha256Hex(tiles), "tiles", true, 1});
        WriteFileAtomic(served / "geo_tiles.bin", tiles);
        WriteFileAtomic(served / "manifest.json", ContentStore::ManifestText(manifest));
        Gui::AddLayer(0, [this] {
            if (!window.IsOpen()) return;
            GetParam() ? window.DrawOld() : window.Draw();
        });
        window.Open();
        ContentStore::Boot();
    }
    // The body of a destructor runs before the members are destroyed, so the scene quits while the
    // engine, the host and the window still exist.
    ~Content() override { Scene::Quit(); }

    void Await(std::string_view text) {
        // A failed ASSERT leaves only this helper, and the test goes on with its next line.
        ASSERT_TRUE(
            RunUntil([this] { engine.Frame(); }, [&] { return Gui::FindText(text).has_value(); }))
            << text;
    }

    // The order matters: the host is given the root of the served folder, so that folder has to
    // exist first and go later.
    TempProfile profile;
    TempFolder served;
    ContentHost host{served.Root()};
    OffscreenEngine engine{1280, 720};
    ContentWindow window;
};

TEST_P(Content, DownloadsTheDetailedMapAndDeletesItOnlyWhenAsked) {
    Await("Content set: v7");
    Await("On this device: 0.0 MB of 1.5 MB (0 of 3 files)");
    engine.SavePicture(GetParam() ? "content_flat_empty" : "content_empty");
    ASSERT_TRUE(engine.Tap("Download all (1.5 MB)"));
    Await("Everything is downloaded.");
    EXPECT_TRUE(Gui::FindText("On this device: 1.5 MB of 1.5 MB (3 of 3 files)"));

    // "No" comes first and must leave all three files, which "Yes" then needs to have something to
    // delete.
    for (const auto& [answer, left] : {std::pair("No", 3), {"Yes", 0}}) {
        ASSERT_TRUE(engine.Tap("Clear downloaded content"));
        Await("Delete the downloaded map data from this device?");
        engine.SavePicture(GetParam() ? "content_flat_ask" : "content_ask");
        ASSERT_TRUE(engine.Tap(answer));
        EXPECT_EQ(ContentStore::FullHaveN(), left) << answer;
        Await("Clear downloaded content");
    }
    EXPECT_TRUE(Gui::FindText("On this device: 0.0 MB of 1.5 MB (0 of 3 files)"));
}

INSTANTIATE_TEST_SUITE_P(Looks, Content, testing::Bool(),
                         [](const auto& flat) { return flat.param ? "Flat" : "Glass"; });

TEST(Credits, LinesWithoutAHeadingAreSkipped) {
    // The note, the empty line and the row without a heading give nothing. The last row keeps its
    // empty columns, loses the spaces around its parts, and drops its sixth part together with the
    // carriage return.
    EXPECT_THAT(ParseCredits(" # note\n\n| orphan\n Stars ||| free | a | too many\r\n"),
                testing::ElementsAre(Credit{"Stars", "", "", "free", "a"}));
}

TEST(RestartBanner, CountsDownInWholeSeconds) {
    // Part seconds are rounded up before the format is chosen: 59.2 becomes 60 and reads "1 min 0
    // sec", and 4.5 becomes 5 and reads "0:05".
    EXPECT_THAT(RebootText(59.2), testing::HasSubstr("IN 1 min 0 sec —"));
    EXPECT_THAT(RebootText(4.5), testing::HasSubstr("IN 0:05 —"));
}

}  // namespace
}  // namespace Korvane::SignIn
