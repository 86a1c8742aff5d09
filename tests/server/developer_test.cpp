// The developer's right, and what it lets him change: checked on every line, kept, and served.
#include "core/format.h"
#include "navigation/seat.h"
#include "protocol/developer_lines.h"
#include "server/lane_amendment.h"
#include "server/player.h"
#include "server/server_fixture.h"

#include <fstream>
#include <sstream>

namespace Korvane::Server {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view Edit1 = "node|g1|W|100|200";
constexpr std::string_view Edit2 = "del_tunnel|lisboa|sevilla";

// Sends developer lines as a client would and then looks into server->developers for what was
// kept, so that both the answer and its effect are tested.
class Developer : public ServerFixture {
protected:
    // Makes a code and redeems it; the grant and the network come with the answer.
    void Grant(LineClient& client) {
        // The code comes straight from the server object but is redeemed over the connection, so
        // the grant takes the same path as a player's promo code.
        client.Send(Wire::Write(Wire::Promo{server->developers.MakeCode()}));
        EXPECT_THAT(client.Await<Wire::PromoAccepted>().text, HasSubstr("granted"));
        EXPECT_TRUE(client.Await<Wire::DeveloperState>().granted);
    }

    // The two counts are given apart from the edits, so that a test can make them disagree with
    // the number of lines sent.
    static void SendEdits(LineClient& client, int begin, const std::vector<std::string_view>& edits,
                          int end) {
        using Part = Wire::SendLaneEdits::Part;
        client.Send(Wire::Write(Wire::SendLaneEdits{.part = Part::Begin, .count = begin}));
        for (const std::string_view edit : edits) {
            client.Send(Wire::Write(Wire::SendLaneEdits{.edit = std::string(edit)}));
        }
        client.Send(Wire::Write(Wire::SendLaneEdits{.part = Part::End, .count = end}));
    }

    // Edits are written back to their line form, so that whole batches can be compared as text.
    std::vector<std::string> Staged() {
        std::vector<std::string> lines;
        for (const Wire::LaneEdit& edit : server->developers.LaneEdits()) {
            lines.push_back(edit.Write());
        }
        return lines;
    }

    // A harbour that the server accepts if the port is known. Tests spoil a single field of it, so
    // the refusal can be traced to that field.
    static Wire::SaveHarbour Harbour(const std::string& port) {
        Wire::SaveHarbour harbour;
        harbour.port = port;
        harbour.x = 10, harbour.y = 20, harbour.dockX = 30, harbour.dockY = 40;
        harbour.pierX = 31, harbour.pierY = 41;
        harbour.channel = {{1, 2}, {3, 4}};
        return harbour;
    }

    // Whether it came with what was read before, or comes now.
    template <class Record>
    static Record Told(LineClient& client) {
        // Await looks for a line still to come, and would wait in vain for one that was read
        // during sign-in.
        return client.Line(Record::Key).empty() ? client.Await<Record>() : client.Last<Record>();
    }

    std::string DockedPort(const LineClient& client) {
        return PlayerOf(client).captain->dockedPort;
    }
};

TEST_F(Developer, EveryLineFromAnyoneElseIsRefusedAndChangesNothing) {
    LineClient& ana = Play("{}");
    const std::string port = DockedPort(ana);
    const Vec2 before = PlayerOf(ana).seat->fleet.Position();
    // The requests name real ports, a near position and a batch whose counts agree, so the missing
    // right is what refuses them. Each line needs its own refusal, the middle of a batch included,
    // since the loop awaits one after every send.
    const std::vector<std::string> lines{
        Wire::Write(Wire::DeveloperTeleport{before.x + 5, before.y}),
        Wire::Write(Wire::DeveloperDock{"sevilla"}),
        Wire::Write(Wire::SendLaneEdits{.part = Wire::SendLaneEdits::Part::Begin, .count = 1}),
        Wire::Write(Wire::SendLaneEdits{.edit = std::string(Edit1)}),
        Wire::Write(Wire::SendLaneEdits{.part = Wire::SendLaneEdits::Part::End, .count = 1}),
        Wire::Write(Harbour(port)),
        "god_state|1",
    };
    for (const std::string& line : lines) {
        ana.Send(line);
        EXPECT_EQ(ana.Await<Wire::DeveloperRefused>().text, "no developer access") << line;
    }
    EXPECT_THAT(Staged(), IsEmpty());
    EXPECT_THAT(server->developers.Harbours(), IsEmpty());
    EXPECT_EQ(DockedPort(ana), port);
    EXPECT_EQ(PlayerOf(ana).seat->fleet.Position(), before);
}

TEST_F(Developer, ACodeGrantsOneAccountOnceAndIsKeptOnlyAsAHash) {
    LineClient& ana = Play("{}");
    const std::string code = server->developers.MakeCode();
    // DEV and four groups of a dash and five characters, 27 in all; the digits 0 and 1 do not
    // occur.
    EXPECT_THAT(code, testing::MatchesRegex("DEV(-[A-Z2-9]{5}){4}"));
    ana.Send(Wire::Write(Wire::Promo{code}));
    EXPECT_TRUE(ana.Await<Wire::DeveloperState>().granted);
    // The network arrives between two marker lines, the first with begin true and the last with
    // begin false.
    EXPECT_EQ(ana.Await<Wire::LiveNetwork>().begin, true);
    EXPECT_EQ(ana.Await<Wire::LiveNetwork>().begin, false);

    LineClient& rui = Connect();
    rui.StartCaptain("Rui Sousa");
    // A spent code is answered like one that never existed, and the attempt leaves the second
    // account without the right.
    rui.Send(Wire::Write(Wire::Promo{code}));
    EXPECT_EQ(rui.Await<Wire::PromoRefused>().text, "Unknown code.");
    rui.Send(Wire::Write(Wire::DeveloperDock{"sevilla"}));
    EXPECT_EQ(rui.Await<Wire::DeveloperRefused>().text, "no developer access");

    Stop();
    // The file is searched as raw bytes after the server has stopped, so the plain code would be
    // found wherever in the database it stood.
    std::ifstream file(DatabaseFile(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str().find(code), std::string::npos);

    // The right is the account's, and outlasts the run.
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_TRUE(Told<Wire::DeveloperState>(back).granted);
}

TEST_F(Developer, LaneEditsAreTakenWholeOrNotAtAll) {
    LineClient& ana = Play("{}");
    Grant(ana);
    SendEdits(ana, 2, {Edit1, Edit2}, 2);
    EXPECT_THAT(ana.Await<Wire::DeveloperDone>().text, HasSubstr("2 lane edits staged"));
    // The good batch is the baseline: a refused batch must neither add to it nor clear it.
    const std::vector<std::string> kept = Staged();
    ASSERT_THAT(kept, SizeIs(2));

    struct Case {
        const char* what;
        int begin;
        std::vector<std::string_view> edits;
        int end;
    };
    // The count at the start, the number of edits and the count at the end must all agree. In the
    // second row 3 and 3 match but 2 edits came, so comparing the two counts alone would miss it;
    // in the last, 2 edits match the start and the end says 1.
    const Case spoiled[] = {
        {"an edit that does not read", 2, {Edit1, "tunnel|t1|a|b|5,5"}, 2},
        {"fewer than begun", 3, {Edit1, Edit2}, 3},
        {"more than begun", 1, {Edit1, Edit2}, 1},
        {"an end that differs", 2, {Edit1, Edit2}, 1},
    };
    for (const Case& test : spoiled) {
        SendEdits(ana, test.begin, test.edits, test.end);
        EXPECT_THAT(ana.Await<Wire::DeveloperRefused>().text, HasSubstr("nothing was staged"))
            << test.what;
        EXPECT_EQ(Staged(), kept) << test.what;
    }
    // Also shows that the refused batches above left none open, for then this edit would have been
    // taken as part of one.
    ana.Send(Wire::Write(Wire::SendLaneEdits{.edit = std::string(Edit1)}));
    EXPECT_EQ(ana.Await<Wire::DeveloperRefused>().text, "lane edits that were not begun");
    EXPECT_EQ(Staged(), kept);
}

TEST_F(Developer, OnlyADevelopersLinesMayComeInBulk) {
    constexpr int Burst = 1500;  // beyond every other connection's allowance
    // The same edit 1500 times: repeats are kept and counted, not merged.
    const std::vector<std::string_view> edits(Burst, Edit1);
    LineClient& ana = Play("{}");
    Grant(ana);
    SendEdits(ana, Burst, edits, Burst);
    EXPECT_THAT(ana.Await<Wire::DeveloperDone>().text, HasSubstr("1500 lane edits staged"));

    LineClient& rui = Connect();
    rui.StartCaptain("Rui Sousa");
    SendEdits(rui, Burst, edits, Burst);
    // Without the right the flood ends the connection instead of bringing a refusal. The count
    // below is still Ana's 1500, so none of Rui's edits were staged.
    rui.AwaitClose();
    EXPECT_THAT(Staged(), SizeIs(Burst));
}

TEST_F(Developer, ASavedHarbourIsKeptAndGivenToEveryClient) {
    LineClient& ana = Play("{}");
    Grant(ana);
    LineClient& rui = Connect();
    rui.StartCaptain("Rui Sousa");
    const std::string port = DockedPort(ana);

    Wire::SaveHarbour unknown = Harbour("atlantis");
    ana.Send(Wire::Write(unknown));
    EXPECT_EQ(ana.Await<Wire::DeveloperRefused>().text, "no port atlantis");
    Wire::SaveHarbour noDock = Harbour(port);
    // A coordinate that is NaN counts as missing.
    noDock.dockX = NAN;
    ana.Send(Wire::Write(noDock));
    EXPECT_THAT(ana.Await<Wire::DeveloperRefused>().text, HasSubstr("needs its town and its dock"));

    ana.Send(Wire::Write(Harbour(port)));
    EXPECT_THAT(ana.Await<Wire::DeveloperDone>().text, HasSubstr("harbour saved"));
    // Rui has no developer right and asked for nothing; the harbour is sent to him because he is
    // connected.
    const auto given = rui.Await<Wire::HarbourOverride>();
    EXPECT_EQ(given.Write(), Wire::HarbourOverride{Harbour(port)}.Write());

    // One who comes later has it after his first block, and after a restart.
    Stop();
    LineClient& later = Connect();
    later.Resume(authLine);
    EXPECT_EQ(Told<Wire::HarbourOverride>(later).port, port);
}

TEST_F(Developer, ATeleportGoesOnlyToOpenWaterOrAKnownPort) {
    LineClient& ana = Play(R"({"atSea": [38, -11]})");
    Grant(ana);
    const Vec2 start = PlayerOf(ana).seat->fleet.Position();
    ana.Send(Wire::Write(Wire::DeveloperTeleport{start.x, -50}));
    EXPECT_THAT(ana.Await<Wire::DeveloperRefused>().text, HasSubstr("is not open water"));
    EXPECT_EQ(PlayerOf(ana).seat->fleet.Position(), start);

    const Vec2 near = start + Vec2{2, 0};
    ana.Send(Wire::Write(Wire::DeveloperTeleport{near.x, near.y}));
    // Answers come in order, so by the pong the teleport has been answered one way or the other.
    // Awaiting the success alone would hide the text of a refusal, which the next check prints.
    ana.Send("ping|1");
    ana.Await("pong");
    ASSERT_THAT(ana.Line("god_ok"), HasSubstr("teleported")) << ana.Line("god_err");
    // The target lies 2 from the start, so a fleet that never moved fails this, while a little
    // drift since the teleport is allowed.
    EXPECT_LT(glm::distance(PlayerOf(ana).seat->fleet.Position(), near), 1.0f);

    ana.Send(Wire::Write(Wire::DeveloperDock{"atlantis"}));
    EXPECT_EQ(ana.Await<Wire::DeveloperRefused>().text, "no port atlantis");
    ana.Send(Wire::Write(Wire::DeveloperDock{"sevilla"}));
    EXPECT_THAT(ana.Await<Wire::DeveloperDone>().text, HasSubstr("docked in"));
    ASSERT_TRUE(PlayerOf(ana).seat->Current);
    EXPECT_EQ(PlayerOf(ana).seat->Current->id, "sevilla");
}

// Three ports in a row; the lanes that the routes will use are the file's, amended.
TEST(LaneAmendment, StagedEditsBecomeLanesFromPortToPort) {
    // Lanes name ports by their index in this list, edits by their id: p0 is 0, p1 is 1 and p2 is
    // 2.
    std::vector<PortData> list(3);
    for (int i = 0; i < 3; ++i)
        list[i].id = Format("p{0}", i);
    const PortRegistry ports(list);
    LaneFile lanes;
    lanes.edges = {{.a = 0, .b = 1, .km = 1, .points = {{0, 0}, {1, 0}}},
                   {.a = 1, .b = 2, .km = 1, .points = {{1, 0}, {2, 0}}}};
    // The result of Read is dereferenced unchecked, so every line passed here must be one that
    // reads.
    const auto edits = [](std::initializer_list<std::string_view> lines) {
        std::vector<Wire::LaneEdit> read;
        for (const std::string_view line : lines)
            read.push_back(*Wire::LaneEdit::Read(line));
        return read;
    };
    const auto ends = [&] {
        std::vector<std::pair<int, int>> found;
        for (const auto& lane : lanes.edges)
            found.emplace_back(lane.a, lane.b);
        return found;
    };

    // The deletion and the reshaping name their ports in the reverse of the lane's order and still
    // find it. The tunnels t1, t2 and t3 join into one lane p0, g1, g2, p2; t4 ends at a node that
    // was never declared and gives no lane.
    EXPECT_EQ(
        AmendLanes(lanes, ports,
                   edits({"del_tunnel|p1|p0", "mod|p2|p1|2,0,1.5,1,1,0", "node|g1|W|1|1",
                          "node|g2|W|1|2", "tunnel|t1|p0|g1|0,0,1,1", "tunnel|t2|g2|g1|1,2,1,1",
                          "tunnel|t3|g2|p2|1,2,2,0", "tunnel|t4|p1|ghost|1,0,5,5"})),
        3);
    EXPECT_THAT(ends(), testing::ElementsAre(std::pair(1, 2), std::pair(0, 2)));
    // The edit gave its points from p2 to p1; they are turned round, because the lane is stored
    // from 1 to 2.
    EXPECT_EQ(lanes.edges[0].points, (Course{{1, 0}, {1.5f, 1}, {2, 0}}));
    // t2 was drawn from g2 to g1, so it is walked backwards, and the points shared at the joints
    // appear once.
    EXPECT_EQ(lanes.edges[1].points, (Course{{0, 0}, {1, 1}, {1, 2}, {2, 0}}));
    // Tunnel lines carry no length, so it has to be worked out for a new lane.
    EXPECT_GT(lanes.edges[1].km, 0);

    // Both remaining lanes end at p2 and go, yet the result is 1: it does not count removed lanes.
    EXPECT_EQ(AmendLanes(lanes, ports, edits({"del_node|p2"})), 1);
    EXPECT_THAT(lanes.edges, IsEmpty());
}

}  // namespace
}  // namespace Korvane::Server
