/*
 * Plays the part of clients at the edge of the server: registering, signing in, naming and
 * choosing captains, linking a second device, and chatting. Lines go in through LineClient and the
 * tests judge the answers, looking into the server or its database where an answer would not be
 * proof enough. The database is new for each test, so the first account and captain are number 1
 * and later ones count up, which several expected lines rely on. Limits in time are reached by
 * moving the manual clock.
 */
#include "core/format.h"
#include "core/text.h"
#include "model/career.h"
#include "protocol/chat_lines.h"
#include "protocol/linking_lines.h"
#include "protocol/port_lines.h"
#include "protocol/snapshot_line.h"
#include "server/new_captain.h"
#include "server/server_fixture.h"
#include "simulation/core/names.h"

namespace Korvane::Server {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Stands for any caller from outside, since loopback is spared the limit on registrations.
constexpr const char* Abroad = "203.0.113.7";

using Session = ServerFixture;

TEST_F(Session, NothingActsBeforeSignInAndTheTimeForItIsLimited) {
    LineClient& early = Connect();
    for (const char* line : {"hello|a|b|2", "start|portuguese||Ana|0", "pick|1", "del|1", "ping|1",
                             "act|1|Buy|fish|1", "link_code_get", "leave", "", "|", "reg|x"}) {
        early.Send(line);
    }
    early.Register();
    // The first message received is the answer to the registration, so the lines before it drew no
    // reply at all.
    EXPECT_THAT(early.read.front(), StartsWith("acct|"));
    EXPECT_EQ(early.Line("chars"), "chars|-;-;-");
    EXPECT_EQ(early.Act("ChatHistory"), "no character");

    // This second connection does not sign in, and waiting for it moves time on until the server
    // closes it. The older one has signed in by then and still gets its pong.
    Connect().AwaitClose();
    early.Send("ping|1");
    early.Await("pong");
}

TEST_F(Session, RefusesAWrongSecretOrAnOldBuildAndStoresNoSecret) {
    const auto auth = *Wire::Read<Wire::Auth>(Connect().Register());
    // The first field is the build: 253 is accepted and 252 is told to update, even with the right
    // secret. The others fail on a secret with one character too many, an empty one, the number of
    // another account, and a number with text after it.
    const std::pair<std::string, const char*> cases[] = {
        {"auth|253|1|" + auth.secret + "0", "autherr|bad"},
        {"auth|253|1|", "autherr|bad"},
        {"auth|253|2|" + auth.secret, "autherr|bad"},
        {"auth|253|1 OR 1=1|" + auth.secret, "autherr|bad"},
        {"auth|252|1|" + auth.secret, "autherr|update"},
        {"reg|252", "autherr|update"}};
    for (const auto& [line, answer] : cases) {
        LineClient& client = Connect();
        client.Send(line);
        EXPECT_EQ(client.Await("autherr"), answer) << line;
        client.AwaitClose();
    }
    // The server must save and let go of the database before the raw file is searched for the
    // secret.
    Stop();
    EXPECT_THAT(ReadFile(DatabaseFile()), Not(HasSubstr(auth.secret)));
}

TEST_F(Session, LimitsRegistrationsOfOneAddressButSparesLoopback) {
    // Five from each address are accepted. Loopback then gets a sixth, while the outside address
    // is refused until 601 seconds have passed.
    for (int account = 0; account < 5; ++account) {
        Connect(Abroad).Register();
        Connect().Register();
    }
    Connect().Register();
    LineClient& sixth = Connect(Abroad);
    sixth.Send("reg|253");
    EXPECT_EQ(sixth.Await("autherr"), "autherr|rate");
    clock.Advance(601);
    Connect(Abroad).Register();
}

TEST_F(Session, ChecksANewCaptain) {
    // Also shows that an accented letter, an apostrophe, a hyphen and a digit are allowed in a
    // name.
    Connect().StartCaptain("Åsa O'Neil-2");
    LineClient& client = Connect();
    client.Register();
    EXPECT_EQ(client.Line("used"), "used|Åsa O'Neil-2");
    // Blanks at the ends do not count, so " Al " has two letters and is too short. The long name
    // has 21 characters, spaces included. The taken name differs only in case, and the Å shows
    // that this reaches beyond ASCII.
    const std::pair<const char*, const char*> cases[] = {
        {"portuguese|| Al |0", "name_short"},
        {"portuguese||Twenty one letters in|0", "name_long"},
        {"portuguese||Ana;Reis|0", "name_chars"},
        {"portuguese||åSA o'neil-2|0", "name_taken"},
        {"atlantean||Ana|0", "port"},
        {"||Ana|0", "port"}};
    for (const auto& [wish, code] : cases) {
        client.Send(Format("start|{0}", wish));
        EXPECT_EQ(client.Await<Wire::StartError>().code, code) << wish;
    }
    // Only the captain from the start of the test has a seat; a refused wish leaves none behind.
    EXPECT_EQ(server->realm.sim.seats.size(), 1u);
}

// As they would read in the chat beside "Victim Cap".
TEST_F(Session, ANameThatLooksLikeAnotherIsTaken) {
    Connect().StartCaptain("Victim Cap");
    LineClient& client = Connect();
    client.Register();
    // Names that differ only in blanks, case or letters of like shape count as taken. One that
    // mixes alphabets is refused for the mixing itself, even where it also looks like the taken
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"Victim  Cap", "name_taken"},         // two spaces
        {" Victim\u2003Cap\t", "name_taken"},  // an em space, and blanks at the ends
        {"VICTIM CAP", "name_taken"},
        {"V\u0131ctim Cap", "name_taken"},  // a dotless i
        {"Victirn Cap", "name_taken"},      // r and n for an m
        {"Vi\u0441tim Cap", "name_mixed"},  // a Cyrillic es
        {"Victim C\u0430p", "name_mixed"},  // a Cyrillic a
        {"\u0412\u0456\u0441tim", "name_mixed"},
        {"\U0001D415ictim Cap", "name_mixed"},  // a mathematical bold V
    };
    for (const auto& [name, code] : cases) {
        client.Send(Format("start|portuguese||{0}|0", name));
        EXPECT_EQ(client.Await<Wire::StartError>().code, code) << name;
    }
    EXPECT_EQ(server->realm.sim.seats.size(), 1u);
}

TEST_F(Session, OrdinaryNamesOfEveryNationAreTheirsAsWritten) {
    // A name wholly in Arabic letters passes, since only mixing is refused. The two Swedish names
    // differ by their accents alone and both are free, so accents do tell names apart. "Hélène
    // Lefèvre-Dupré" has 20 characters but 24 bytes in UTF-8, one character less than the name
    // refused as too long above.
    const std::pair<std::string_view, std::string_view> captains[] = {
        {"portuguese", "João  Gonçalves"},
        {"spanish", "Íñigo Muñoz"},
        {"english", "Edward O'Brien"},
        {"french", "Hélène Lefèvre-Dupré"},
        {"italian", "Niccolò Zeno"},
        {"ottoman", "Kılıç Ali Paşa"},
        {"ottoman", "\u062E\u064A\u0631 \u0627\u0644\u062F\u064A\u0646"},
        {"swedish", "Åsa Söderström"},
        {"swedish", "Asa Soderstrom"},
    };
    for (const auto& [nation, name] : captains) {
        LineClient& client = Connect();
        client.StartCaptain(name, nation);
        // A run of spaces inside a name is stored as one, so "João  Gonçalves" comes back with a
        // single space.
        EXPECT_EQ(client.Last<Wire::Snapshot>().status.name, CollapseSpaces(name)) << name;
    }
    // And those that the game suggests.
    WorldSim& sim = server->realm.sim;
    for (const std::string_view nation : Career::Crowns) {
        for (int draw = 0; draw < 20; ++draw) {
            // Odd and even draws ask for the two kinds of name that the flag chooses between.
            const std::string name = SuggestName(sim, nation, draw % 2 == 1);
            EXPECT_EQ(NameFault(name), std::nullopt) << name;
        }
    }
}

TEST_F(Session, NamesSavedBeforeLooksCountedAreKeptAsTheyWere) {
    const std::string auth = Connect().StartCaptain("Victim Cap");
    Stop();
    {
        // As a server that told names apart only by their case left them.
        Database database(DatabaseFile());
        // The index goes first, because SQLite will not drop a column that an index still uses.
        // The block closes this connection before the next server opens the file.
        database.RunScript("DROP INDEX captains_by_look; ALTER TABLE captains DROP COLUMN look");
        // Copies the first captain into slot 2 under a name that would be refused today, with a
        // Cyrillic letter and two spaces.
        database.Run(
            "INSERT INTO captains (account, slot, name, name_key, nation, gold, afloat, record) "
            "SELECT account, 2, ?1, lower(?1), nation, gold, 0, record FROM captains",
            {"Vi\u0441tim  Cap"});
    }
    LineClient& owner = Connect();
    owner.SignIn(auth);
    // The old name is listed exactly as it was saved, both spaces included; the rules bind new
    // names only.
    EXPECT_EQ(owner.Line("chars"),
              "chars|1:Victim Cap:portuguese:6000;2:Vi\u0441tim  Cap:portuguese:6000;-");
    LineClient& newcomer = Connect();
    newcomer.Register();
    // With a dotless i this matches the first captain by look alone, so the refusal shows that
    // rows saved without a look are compared by it again.
    newcomer.Send("start|portuguese||V\u0131ctim Cap|0");
    EXPECT_EQ(newcomer.Await<Wire::StartError>().code, "name_taken");
}

TEST_F(Session, AnAccountHasThreeSlots) {
    const std::string auth = Connect().StartCaptain("First");
    for (const char* wish : {"spanish||Second|0", "english||Third|1"}) {
        LineClient& client = Connect();
        client.SignIn(auth);
        client.Send(Format("start|{0}", wish));
        client.Await("snap");
    }
    LineClient& client = Connect();
    client.SignIn(auth);
    client.Send("start|french||Fourth|0");
    EXPECT_EQ(client.Await("starterr"), "starterr|slots_full");

    // Emptying the middle slot does not move the others: Third stays at 3, and picking 2 is now an
    // error.
    client.Send("del|2");
    EXPECT_EQ(client.Await("chars"), "chars|1:First:portuguese:6000;-;3:Third:english:6000");
    client.Send("pick|2");
    client.Await("starterr");
    client.Send("pick|3");
    EXPECT_EQ(client.Await<Wire::Snapshot>().status.name, "Third");

    LineClient& stranger = Connect();
    stranger.Register();
    // Slot numbers count within the sender's own account, so a stranger's del|1 cannot reach
    // First, whose name stays taken.
    stranger.Send("del|1");
    stranger.Send("start|dutch||Second|0");
    EXPECT_TRUE(server->realm.store.NameTaken("First"));
}

TEST_F(Session, ASecondSignInTakesTheCaptainOver) {
    LineClient& older = Connect();
    const std::string auth = older.StartCaptain("Ana");
    older.Send("act|1|Buy|fish|3");
    LineClient& newer = Connect();
    newer.Resume(auth);
    older.Await("kicked");
    // Sent after the takeover, so it must not count. The hold ends at 3 + 1 = 4 fish; with this
    // order it would be 8.
    older.Send("act|2|Buy|fish|4");
    older.AwaitClose();
    // The old connection's close arrives when the captain already belongs to the newer one, and it
    // must not take him out of the game.
    Drop(older);
    EXPECT_EQ(newer.Act("Buy|fish|1"), "");
    EXPECT_THAT(newer.Line("state"), HasSubstr("|fish:4|"));
}

// Each sign-in pushes out the game before it, and the last one finds the world as it stands.
TEST_F(Session, ASignInAgainAfterATakeoverSeesTheOthersAtOnce) {
    constexpr int Anas = Wire::FirstHumanContact + 1;
    constexpr int Ruis = Anas + 1;
    const auto sees = [](const Wire::Snapshot& snapshot, int number) {
        // Exactly one row is wanted, so a contact listed twice fails just as a missing one does. A
        // snapshot without contacts counts as an empty list.
        return std::ranges::count(snapshot.contacts.value_or(std::vector<Wire::ContactRow>()),
                                  number, &Wire::ContactRow::number) == 1;
    };
    const auto online = [](LineClient& client) {
        client.Send("ping|1");
        return client.Await<Wire::Pong>().load.value().online;
    };
    LineClient& ana = Connect();
    ana.StartCaptain("Ana");
    ana.Send("leave");
    LineClient* rui = &Connect();
    const std::string auth = rui->StartCaptain("Rui");
    rui->Send("leave");
    rui->AwaitWhere<Wire::Snapshot>([&](const auto& snapshot) { return sees(snapshot, Anas); });

    // The second round pushes out a client that had itself taken the captain over in the first.
    for (int signIn = 0; signIn < 2; ++signIn) {
        LineClient& next = Connect();
        next.Resume(auth);
        rui->Await("kicked");
        rui->AwaitClose();
        Drop(*rui);
        rui = &next;
        // The next snapshot must already show Ana, unlike the AwaitWhere above, which passes over
        // snapshots until one does.
        EXPECT_TRUE(sees(rui->Await<Wire::Snapshot>(), Anas)) << signIn;
        // Two for both clients: the takeover neither counts Rui twice nor lets the late close of
        // his old connection remove him.
        EXPECT_EQ(online(*rui), 2) << signIn;
        EXPECT_EQ(online(ana), 2) << signIn;
        EXPECT_TRUE(sees(ana.Await<Wire::Snapshot>(), Ruis)) << signIn;
    }
}

TEST_F(Session, ALinkCodeGivesAnotherDeviceTheAccountOnce) {
    LineClient& first = Connect();
    const std::string auth = first.StartCaptain("Ana");
    const auto newCode = [&] {
        first.Send("link_code_get");
        return "link_code_use|" + first.Await<Wire::LinkCode>().code;
    };
    const std::string expired = newCode();
    // Just past ten minutes, when the code no longer works although nobody has used it.
    clock.Advance(601);
    LineClient& second = Connect(Abroad);
    second.Send(expired);
    EXPECT_EQ(second.Await("link_err"), "link_err|bad_code");
    second.Send("tg_auth_start");
    EXPECT_EQ(second.Await("link_err"), "link_err|tg_off");

    const std::string use = newCode();
    second.Send(use);
    const auto linked = second.Await<Wire::Linked>();
    // The code is spent after one use. This device has by then sent an expired code, a good one
    // and three spent ones, and the next try is turned away for its rate whatever the code.
    for (const char* answer : {"bad_code", "bad_code", "bad_code", "rate"}) {
        second.Send(use);
        EXPECT_EQ(second.Await<Wire::LinkError>().code, answer);
    }
    second.SignIn(Wire::Write(Wire::Auth{.id = linked.id, .secret = linked.secret}));
    EXPECT_THAT(second.Line("chars"), HasSubstr(":Ana:"));
    // Linking gives the other device a secret of its own use, and the one the first device holds
    // must go on working.
    Connect().SignIn(auth);
}

TEST_F(Session, EveryNationsCaptainMayTradeInHisOwnCapital) {
    for (const std::string_view nation : Career::Crowns) {
        LineClient& client = Connect();
        // The nation's name serves as the captain's name too, which keeps the names distinct.
        client.StartCaptain(nation, nation);
        const auto quotes = client.Last<Wire::Market>().quotes;
        const auto onSale =
            std::ranges::find_if(quotes, [](const auto& quote) { return quote.limit->most > 0; });
        // Has to stop the test here, because the next line reads through the iterator.
        ASSERT_NE(onSale, quotes.end()) << nation;
        EXPECT_EQ(client.Act("Buy|" + onSale->good + "|1"), "") << nation;
    }
}

// Three captains in one world. The order in which they start gives them their chat numbers: Ana is
// 900001, Rui 900002 and Eva 900003, as the tests write them out.
class Chat : public ServerFixture {
protected:
    Chat() {
        anasAuth = ana.StartCaptain("Ana");
        rui.StartCaptain("Rui");
        eva.StartCaptain("Eva");
    }

    // What he has been sent since he was last asked.
    static std::vector<std::string> Heard(LineClient& client) {
        // The pong comes after whatever was sent before it, so once it is here those lines are in
        // read. Taking read away leaves it empty for the next call.
        client.Send("ping|0");
        client.Await("pong");
        std::vector<std::string> texts;
        for (const std::string& message : std::exchange(client.read, {})) {
            for (const std::string_view line : Wire::Fields(message, '\n')) {
                if (const auto chat = Wire::Read<Wire::ChatMessage>(line)) {
                    texts.push_back(chat->text);
                }
            }
        }
        return texts;
    }

    LineClient& ana = Connect();
    LineClient& rui = Connect();
    LineClient& eva = Connect();
    std::string anasAuth;
};

TEST_F(Chat, APrivateLineReachesOnlyItsAddresseeLiveOrAsHistory) {
    ASSERT_EQ(ana.Act("ChatSend|p|900002|A secret"), "");
    // The number does not narrow a line on this channel, for Eva hears it as well. Its line break
    // becomes a space, since a break would end the line in the protocol.
    ASSERT_EQ(ana.Act("ChatSend|g|900002|Two\nlines"), "");
    const std::vector<std::string> both{"A secret", "Two lines"};
    // The first round hears the lines live, and the second hears them from the history asked for
    // at the end of the first. Both must give each captain the same.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Heard(ana), both);
        EXPECT_EQ(Heard(rui), both);
        EXPECT_THAT(Heard(eva), testing::ElementsAre("Two lines"));
        for (LineClient* client : {&ana, &rui, &eva}) {
            client->Act("ChatHistory");
        }
    }
}

TEST_F(Chat, MutesAndHistoryOutliveACrash) {
    ASSERT_EQ(ana.Act("ChatMute|900002"), "");
    ASSERT_EQ(ana.Act("ChatReport|900002|Spam"), "");
    rui.Act("ChatSend|g|0|Buy gold");
    eva.Act("ChatSend|g|0|Good day");
    EXPECT_THAT(Heard(ana), testing::ElementsAre("Good day"));
    Crash();
    // Read from the file while no server runs. The report names the offender by his captain's
    // number, 2, and not by the 900002 used in chat.
    EXPECT_EQ(Database(DatabaseFile()).Number("SELECT offender FROM reports"), 2);

    LineClient& back = Connect();
    back.Resume(anasAuth);
    back.Act("ChatHistory");
    EXPECT_EQ(back.Line("chatmute"), "chatmute|900002");
    EXPECT_THAT(Heard(back), testing::ElementsAre("Good day"));
    back.Act("ChatUnmute|900002");
    back.Act("ChatHistory");
    // Rui's line was stored although Ana had muted him; the mute only held it back from her, so
    // lifting it brings the line into her history.
    EXPECT_THAT(Heard(back), Contains("Buy gold"));
}

TEST_F(Chat, RefusesInTheClientsWords) {
    // Makes 900003 a captain who exists but is offline, as against 900009, whom nobody has. Ana's
    // own number, 900001, is a bad one to mute.
    Drop(eva);
    const std::pair<const char*, const char*> cases[] = {
        {"ChatSend|g|0|  ", "empty"},       {"ChatSend|n|0|hi", "channel off"},
        {"ChatSend||0|hi", "channel"},      {"ChatSend|p|900003|hi", "offline"},
        {"ChatSend|p|900009|hi", "bad id"}, {"ChatMute|900001", "bad id"},
        {"ChatReport|-5|Spam", "bad id"}};
    for (const auto& [action, error] : cases) {
        EXPECT_EQ(ana.Act(action), error) << action;
    }
    EXPECT_THAT(Heard(rui), IsEmpty());
    // The five refused sends above do not use up the limit: five more lines still pass, and only
    // the sixth is too many.
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(ana.Act("ChatSend|g|0|hi"), "");
    }
    EXPECT_EQ(ana.Act("ChatSend|g|0|hi"), "rate");
}

}  // namespace
}  // namespace Korvane::Server
