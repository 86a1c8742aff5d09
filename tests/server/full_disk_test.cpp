// The server on a disk with no room left: it shows nobody what a crash would take back, and says
// plainly what it could not save, and why.
#include "server/full_disk.h"
#include "core/log.h"
#include "protocol/notice_lines.h"
#include "protocol/session_lines.h"
#include "server/server_fixture.h"

namespace Korvane::Server {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* InLisbon = R"({"port": "lisboa", "captain": {"gold": 1000}})";
constexpr std::string_view CannotSave = "The server cannot save just now. Try again later.";

// The disk is one for the whole process, so a test that left it full would fail the writes of
// those after it. Freeing it in the destructor also covers a test that an ASSERT ends early, and
// it happens before the base fixture is torn down.
class OnAFullDisk : public ServerFixture {
protected:
    ~OnAFullDisk() override { disk.Free(); }

    // Reads all that he has been sent: the answer to a ping is never held back, so it comes last.
    static void ReadAll(LineClient& client) {
        client.Send(Wire::Write(Wire::Ping()));
        client.Await(Wire::Pong::Key);
    }

    FullDisk& disk = FullDisk::Shared();
};

TEST_F(OnAFullDisk, NothingIsShownThatACrashWouldTakeBack) {
    LineClient& ana = Play(InLisbon);
    LineClient& rui = Connect();
    rui.StartCaptain("Rui Sousa");
    Run(2);
    ReadAll(ana);
    ReadAll(rui);
    const std::string state = ana.Line("state");
    const std::string market = ana.Line("mkt");
    const std::string hisMarket = rui.Line("mkt");
    ASSERT_THAT(state, Not(HasSubstr("fish")));
    // Without this, two empty lines would compare equal below and prove nothing about what Rui
    // sees.
    ASSERT_NE(hisMarket, "") << "he is not in Lisbon";

    // Begins before the disk fills, so that the first report of the failure is counted too.
    const Log::Capture log;
    disk.Fill();
    ana.Send("act|1|Buy|fish|3");
    Run(10);
    ReadAll(ana);
    ReadAll(rui);
    EXPECT_EQ(ana.Line("state"), state);
    EXPECT_EQ(ana.Line("mkt"), market);
    EXPECT_EQ(rui.Line("mkt"), hisMarket);
    // The first action gets no answer at all, as its outcome is not yet saved; the one sent after
    // the failure is known is refused at once with the reason.
    EXPECT_EQ(ana.Line("res"), "");
    EXPECT_THAT(ana.Line(Wire::Toast::Key), HasSubstr("cannot save just now"));
    EXPECT_EQ(ana.Act("Buy|fish|1"), CannotSave);
    // Ten seconds of failing and a second action still leave a single report in the log.
    EXPECT_EQ(log.CountContaining("cannot save: the disk is full"), 1);

    // Killed before there is room again.
    Crash();
    disk.Free();
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(back.Line("state"), state);
}

// An action caught by the full disk is held back, not dropped: the same purchase is answered
// without an error once there is room, and it outlives a crash.
TEST_F(OnAFullDisk, OnceThereIsRoomTheActionIsAnsweredAndShown) {
    LineClient& ana = Play(InLisbon);
    disk.Fill();
    ana.Send("act|1|Buy|fish|3");
    Run(2);
    disk.Free();
    EXPECT_EQ(ana.Await("res"), "res|1|");
    EXPECT_THAT(ana.Line("state"), HasSubstr("|fish:3|"));
    // Takes in whatever follows the answer, so that the state compared after the crash is the
    // latest one shown.
    Run(1);
    ReadAll(ana);
    const std::string shown = ana.Line("state");

    Crash();
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(back.Line("state"), shown);
}

TEST_F(OnAFullDisk, AStartSaysThatTheDiskIsFull) {
    Play("{}");
    // Leaves a database already made in the folder, so the failure comes from opening an existing
    // one.
    Stop();
    disk.Fill();
    const std::string said = "the disk that holds " + folder.Root().string() + " is full";
    EXPECT_THAT([&] { Store store(DatabaseFile()); },
                testing::ThrowsMessage<StorageError>(HasSubstr(said)));
}

TEST_F(OnAFullDisk, AFailedSignUpSaysWhatCouldNotBeSaved) {
    Play("{}");
    LineClient& ana = Connect();
    // Registered while there is still room, so for her it is the captain that fails to be saved,
    // while for the newcomer it is the account itself.
    ana.Register();
    disk.Fill();
    const Log::Capture log;

    ana.Send("start|portuguese||Rui  Sousa|0");
    ana.AwaitClose();
    LineClient& newcomer = Connect();
    newcomer.Send(Wire::Write(Wire::Register()));
    newcomer.AwaitClose();

    EXPECT_EQ(log.CountContaining("the new captain \"Rui  Sousa\" of account "), 1);
    EXPECT_EQ(log.CountContaining("a new account for 127.0.0.1 could not be saved"), 1);
    // One for each of the two failures above: both must name the cause.
    EXPECT_EQ(log.CountContaining("could not be saved: the disk is full"), 2);
}

}  // namespace
}  // namespace Korvane::Server
