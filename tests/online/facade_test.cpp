// What the screens see of the game's link.
#include "support/scripted_server.h"

#include "core/log.h"
#include "core/scope.h"
#include "core/text.h"
#include "model/weather_net.h"
#include "online/actions.h"
#include "online/chat.h"
#include "online/court.h"
#include "online/decorations.h"
#include "online/diplomacy.h"
#include "online/equipped_look.h"
#include "online/journal.h"
#include "online/remote.h"
#include "online/trade_intel.h"
#include "online/wardrobe.h"
#include "simulation/core/seats.h"
#include "support/test_world.h"

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class Facade : public LinkFixture {
protected:
    // Signing out first makes each test begin with a session of its own.
    Facade() {
        link.Logout();
        SignIn();
    }
};

// The numbers come in the order in which the chat holds them, so a comparison checks the order
// too.
std::vector<int64_t> ChatNumbers() {
    std::vector<int64_t> numbers;
    for (const Chat::Msg& message : Chat::Lines) {
        numbers.push_back(message.seq);
    }
    return numbers;
}

// The sender's number also makes the name: ChatLine(5, 2) gives "chat|g|5|0|2|Name2||0|Ahoy".
std::string ChatLine(int seq, int from) {
    return Format("chat|g|{0}|0|{1}|Name{1}||0|Ahoy", seq, from);
}

TEST(Offline, AnActionRunsItsRule) {
    // With neither a connection nor a local world there is nothing to act on. Once the world is
    // set, the same call runs the rule there, and nullopt means that it was not refused.
    EXPECT_EQ(Actions::Buy("salt", 10), "Not connected.");
    TestWorld world;
    world.sim.Player = world.AddHuman().captain;
    // Declared after the world, so the global pointer is put back before the world is destroyed.
    const ScopedValue current(WorldSim::I, &world.sim);
    EXPECT_EQ(Actions::Buy("salt", 10), std::nullopt);
    EXPECT_EQ(world.sim.Player->Cargo("salt"), 10);
}

TEST(Offline, ArmadasAreLeftToTheServer) {
    TestWorld world;
    world.sim.Player = world.AddHuman().captain;
    const ScopedValue current(WorldSim::I, &world.sim);
    EXPECT_EQ(Actions::ArmadaAttach("any caravan"), "Armadas are formed on the server.");
    EXPECT_EQ(Actions::ArmadaDetach("any caravan"), "Armadas are formed on the server.");
}

TEST(Offline, ThePalaceRequestsRunTheCrownsRules) {
    TestWorld world;
    Captain& player = *(world.sim.Player = world.AddHuman().captain);
    const ScopedValue current(WorldSim::I, &world.sim);
    // An empty quest is enough to give QuestAbandon something to end.
    player.quest.emplace();
    EXPECT_EQ(Remote::CourtOp(Remote::CourtOperation::QuestAbandon), std::nullopt);
    EXPECT_FALSE(player.quest);
    EXPECT_THAT(Remote::CourtOp(Remote::CourtOperation::Rank),
                testing::Optional(testing::StartsWith("First complete the Crown commission")));
    const int gold = player.gold;
    EXPECT_EQ(Remote::BullionOp(false, 1), std::nullopt);
    EXPECT_LT(player.gold, gold);
}

TEST(Wording, FleetNumbersAndSeasons) {
    EXPECT_EQ(Remote::StripFleetNum("Sea Hawk #12"), "Sea Hawk");
    // Only a # followed by a number goes, together with the space before it, wherever it stands in
    // the name.
    EXPECT_EQ(Remote::StripFleetNum("Hawk #3 #x"), "Hawk #x");

    // Seven eighths of a day is 21:00, which leaves 3 hours, and a month passes with each day.
    // From month 12 January is 3 hours off. From month 3 May is a day and 3 hours off, told as 2
    // days, and March means the next one, 11 days and 3 hours off, told as 12.
    const int64_t evening = 700'000 * TicksPerDay + TicksPerDay * 7 / 8;
    EXPECT_EQ(Remote::SeasonWhen("March", 3, evening), "season 3 (in 12 days)");
    EXPECT_EQ(Remote::SeasonWhen("JAN", 12, evening), "season 1 (in 3 hours)");
    EXPECT_EQ(Remote::SeasonWhen("may", 3, evening), "season 5 (in 2 days)");
    // A text that names no month gets the general wording.
    EXPECT_EQ(Remote::SeasonWhen("next month", 3, evening), "next season");
}

TEST_F(Facade, RepeatedNoticesAreToldOnce) {
    // The second Fog repeats the first and is dropped. The empty notice ends the repetition, so
    // the last Fog is told again.
    for (const std::string notice : {"Fog", "Fog", "", "Fog"}) {
        link.Handle("snap|1|0|d|0,0,0,0,0,-,0|" + notice);
    }
    EXPECT_THAT(toasts, ElementsAre("Fog", "Fog"));

    std::vector<std::string> shown;
    link.events.popup.Connect([&](auto, std::string_view body) { shown.emplace_back(body); });
    link.events.dropPopup.Connect([&](auto) { shown.pop_back(); });
    link.Handle("popup|Salt|first");
    link.Handle("popup|Salt|repeat");
    // After two seconds the same title may pop up again. The first finished job is also called
    // Salt, and its card takes that second popup back, leaving only "first".
    clock.Advance(2);
    link.Handle("popup|Salt|replaced by the card");
    for (int i = 0; i < 9; ++i) {
        link.Handle(i == 0 ? "qdone|1|job|Salt|Guild" : Format("qdone|1|job|{0}|Guild", i));
    }
    EXPECT_THAT(shown, ElementsAre("first"));
    // Nine cards came in and the queue keeps eight.
    EXPECT_EQ(link.announcer.QDone.size(), 8u);
}

TEST_F(Facade, PongsSmoothTheLatencyAndOpenTheCourt) {
    // Before a pong has told what the server can do, Gift is refused on the spot and never sent,
    // while Quest already passes.
    EXPECT_EQ(Remote::CourtOp(Remote::CourtOperation::Gift, 100), "Not available online yet.");
    EXPECT_EQ(Remote::CourtOp(Remote::CourtOperation::Quest, 2), std::nullopt);
    clock.Advance(1);
    link.Handle("pong|880|20");
    link.Handle("pong|800|0");
    // The longer pong carries the fields that open Gift. CarMgrNet stays false with these values.
    link.Handle("pong|5000|0|1|1|0|3|47");
    EXPECT_FLOAT_EQ(link.session.latency.pingMs, 140);
    EXPECT_FALSE(Remote::CarMgrNet());
    EXPECT_EQ(Remote::CourtOp(Remote::CourtOperation::Gift, 100), std::nullopt);
    Remote::PalaceInfo(false);
    // The second call in a row sends nothing, so the server hears a single info request.
    Remote::PalaceInfo(false);
    EXPECT_THAT(AllHeard(), ElementsAre(EndsWith("|palace_act|quest|2"), EndsWith("|Gift|100"),
                                        EndsWith("|palace_act|info")));
}

TEST_F(Facade, OnlyAFullBlockWithdrawsWhatItLacks) {
    const ScopedValue serverOnly(WeatherNet::LocalSwn, false);
    const std::string state = "state||||||||||";
    link.Handle(state + "\nport|goa|India|1|10|Closed\nswn|goa|3|7~2~Porto~250~1.5~6~315");
    // This block does not open with the state line, so its silence about the port and swn
    // withdraws nothing. The same state line at the head of a block withdraws both.
    link.Handle("debt|0|0\n" + state);
    EXPECT_TRUE(Remote::State().portLock.locked);
    EXPECT_EQ(WeatherNet::SwnPort, "goa");
    link.Handle(state);
    EXPECT_FALSE(Remote::State().portLock.locked);
    EXPECT_EQ(WeatherNet::SwnPort, "");
}

TEST_F(Facade, BadWeatherIsOnlyLogged) {
    const Log::Capture log;
    link.Handle("wx|0|0|0|1|1|!!!");
    link.Handle("wxt|soon|");
    EXPECT_EQ(log.CountContaining("[Weather] bad wx line: "), 1);
    EXPECT_EQ(log.CountContaining("[Weather] bad wxt line: "), 1);
    // Bad weather leaves the status alone, where a malformed state line would put a parse error
    // there.
    EXPECT_EQ(link.session.status, "Connected");
}

TEST_F(Facade, ChatMergesHistoryAndCountsOnlyLiveLinesOfOthers) {
    link.Handle("me|0|0|Ana||||3|1");
    link.Handle("chatmute|3");
    // Of these live lines the second 5 is a duplicate, 6 is the player's own and 7 comes from the
    // muted captain 3. All three numbers are kept once, but only 5 counts as unread.
    for (const auto& [seq, from] : {std::pair{5, 2}, {5, 2}, {6, 1}, {7, 3}}) {
        link.Handle(ChatLine(seq, from));
    }
    // Several chat lines in one message are history: 2 and 9 are sorted in, 6 is already there,
    // and the unread count does not move.
    link.Handle(ChatLine(2, 2) + "\n" + ChatLine(6, 1) + "\n" + ChatLine(9, 4));
    EXPECT_THAT(ChatNumbers(), ElementsAre(2, 5, 6, 7, 9));
    EXPECT_EQ(Chat::Unread, 1);
    EXPECT_EQ(Chat::NameOf(4), "Name4");
    EXPECT_EQ(Chat::NameOf(77), "Captain #77");

    // These are 296 more lines on top of the five, 301 in all. The limit of 300 drops the oldest,
    // number 2, and 5 becomes the first.
    for (int seq = 10; seq < 306; ++seq) {
        link.Handle(ChatLine(seq, 2));
    }
    EXPECT_EQ(Chat::Lines.size(), 300u);
    EXPECT_EQ(Chat::Lines.front().seq, 5);
}

TEST_F(Facade, ChatAsksForHistoryOnceAndWordsItsOwnRefusals) {
    link.Handle("snap|1|0|d|0,0,0,0,0,-,0");
    link.Handle("pong|0|0|1|1|0|3|48");
    // Two updates in a row must ask for the history only once.
    link.Update();
    link.Update();
    // Blank text and a private message without an addressee are refused here and never reach the
    // server.
    EXPECT_FALSE(Chat::Send('g', 0, "  \n"));
    EXPECT_FALSE(Chat::Send('p', 0, "Ahoy"));
    EXPECT_EQ(Chat::Status, "Tap a captain's name to write privately.");
    // The text is trimmed, the bar becomes a slash and the line break a space, so it cannot split
    // the message. The addressee 5 is sent as 0, since this is not a private message.
    EXPECT_TRUE(Chat::Send('g', 5, " a|b\nc "));
    EXPECT_THAT(AllHeard(), ElementsAre(EndsWith("|ChatHistory"), EndsWith("|ChatSend|g|0|a/b c")));
    Answer("rate");
    EXPECT_EQ(Chat::Status, "Too fast: wait a few seconds.");
    Chat::Report(5, "Spam");
    Answer("");
    EXPECT_EQ(Chat::Status, "Report sent. Thank you.");
    // The answers to chat requests go to the chat's own status and not to the toasts.
    EXPECT_THAT(toasts, IsEmpty());
    // The limit is 200 characters and not bytes: this letter takes two bytes in UTF-8, so 400
    // bytes remain.
    EXPECT_EQ(Chat::Clean(ToUtf8(std::u32string(250, U'ж'))), ToUtf8(std::u32string(200, U'ж')));
}

TEST_F(Facade, TheJournalClaimsItsAnswers) {
    Remote::JournalPage("quest", "done", 0);
    Answer("");
    // An empty answer leaves the request number standing, while a refusal clears it and marks the
    // journal as denied.
    EXPECT_NE(Remote::journal.JrSeq, 0);
    Remote::JournalPage("quest", "done", 1);
    Answer("denied");
    EXPECT_TRUE(Remote::journal.JrDenied && Remote::journal.JrSeq == 0);
    Remote::JournalSave(0);
    Answer("");
    Remote::JournalDone(4);
    Answer("denied");
    // The refused page adds no toast of its own; only the save and the refused JournalDone are
    // told.
    EXPECT_THAT(toasts, ElementsAre("Saved to the journal.", "Not available on this server."));
}

TEST_F(Facade, BoughtTipsRepeatTheRequest) {
    Remote::RequestTradeIntel("salt", "sell", "India");
    Answer("");
    // The empty answer only accepts the request; the entries come in the intel line.
    EXPECT_TRUE(Remote::intel.IntelWait);
    link.Handle("intel|salt|sell|50|1|goa~Goa~9~12~3~2.5~1~4~1~~0");
    Remote::BuyTradeTips("salt");
    // Once the purchase is accepted, the last request goes out again with the same three
    // arguments. The old entries stay on show until new ones come.
    Answer("");
    EXPECT_EQ(Remote::intel.answer.entries.size(), 1u);
    // A different request empties the answer at once, and a side other than "sell" is sent as
    // "buy".
    Remote::RequestTradeIntel("salt", "anything");
    EXPECT_THAT(Remote::intel.answer.entries, IsEmpty());
    EXPECT_THAT(
        AllHeard(),
        ElementsAre(EndsWith("|TradeIntel|salt|sell|India"), EndsWith("|BuyTradeTips|salt"),
                    EndsWith("|TradeIntel|salt|sell|India"), EndsWith("|TradeIntel|salt|buy")));
    EXPECT_THAT(toasts, ElementsAre("Hot tips bought."));
}

TEST_F(Facade, DiplomacyKnowsNationsByAnyName) {
    // Only the first entry counts: the second pairs Spain with itself and the third lacks a
    // nation. Spaces, case and the form of the name do not matter, nor does the order of the two
    // nations in the lookup.
    link.Handle("dip| FRA ~Ottoman Empire~2~40~0;spain~SPA~4~0~0;~english~1~0~0");
    ASSERT_EQ(Remote::DiploPairs.size(), 1u);
    EXPECT_EQ(Remote::DipGet("ottoman", "french")->rel, 40);
}

TEST_F(Facade, DecorationsAreKeptForSixtyShipsOfEachSlot) {
    const auto ship = [](int number, std::string paint) {
        return Ship{.cls = "fluyt", .name = std::to_string(number), .hullPaint = std::move(paint)};
    };
    const auto restored = [](Ship plain) {
        Captain captain;
        captain.ships = {std::make_shared<Ship>(std::move(plain))};
        Remote::DecoRestore(captain);
        return captain.ships[0]->hullPaint;
    };
    link.Pick(1);
    // Sixty-one ships go in and sixty are kept, so ship 0 is forgotten. The bar in the paint is
    // stored as a space.
    for (int number = 0; number <= 60; ++number) {
        Remote::DecoRemember(ship(number, "re|d"));
    }
    // Remembering a ship without paint erases what was known of it.
    Remote::DecoRemember(ship(2, ""));
    EXPECT_EQ(restored(ship(0, "")), "");
    EXPECT_EQ(restored(ship(1, "")), "re d");
    EXPECT_EQ(restored(ship(2, "")), "");
    // A ship that has paint of its own keeps it.
    EXPECT_EQ(restored(ship(3, "blue")), "blue");
    link.Pick(2);
    // The same ship under another slot finds nothing, since each slot remembers separately.
    EXPECT_EQ(restored(ship(1, "")), "");
}

TEST_F(Facade, TheServerDecidesWhatIsOwnedAndWorn) {
    EXPECT_TRUE(Remote::SendAvatarBuy("crimson"));
    // An unknown item is refused before sending, so only the crimson purchase is heard.
    EXPECT_FALSE(Remote::SendAvatarBuy("halo"));
    // Sending the purchase gives nothing yet; the item is owned once the server lists it.
    EXPECT_FALSE(AvatarCatalog::Owned.contains("palette/crimson"));
    // The list is read without regard to spaces and capitals, and the empty item after the comma
    // is passed over.
    link.Handle("avtr|0:0:tricorn:sea_coat:crimson:none:dirk:none| Crimson ,");
    EXPECT_TRUE(AvatarCatalog::Owned.contains("palette/crimson"));
    EXPECT_EQ(AvatarCatalog::Equipped()->palette, "crimson");
    Remote::SendAvatarWear("palette", "navy");
    EXPECT_THAT(AllHeard(), ElementsAre("avtr_buy|crimson", "avtr_wear|palette|navy"));
    // A later list replaces what the player owns; the catalogue forgets nothing it was told.
    link.Handle("avtr||navy");
    EXPECT_THAT(Remote::AvatarOwned, testing::UnorderedElementsAre("navy"));
    EXPECT_TRUE(AvatarCatalog::Owned.contains("palette/crimson"));
    EXPECT_TRUE(AvatarCatalog::Owned.contains("palette/navy"));
    // These are globals that outlive the fixture, so the test has to clear them for those that
    // follow.
    AvatarCatalog::Owned.clear();
    AvatarCatalog::ClearEquipped();
    Remote::AvatarOwned.clear();
    Remote::AvatarNet = false;
}

}  // namespace
}  // namespace Korvane
