// Every line is read from literal text, since a server that we did not write must be understood.
#include "core/format.h"
#include "protocol/action_lines.h"
#include "protocol/captain_lines.h"
#include "protocol/caravan_line.h"
#include "protocol/chat_lines.h"
#include "protocol/command_lines.h"
#include "protocol/credential_lines.h"
#include "protocol/developer_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/joining.h"
#include "protocol/linking_lines.h"
#include "protocol/notice_lines.h"
#include "protocol/palace_lines.h"
#include "protocol/people_lines.h"
#include "protocol/port_lines.h"
#include "protocol/quest_lines.h"
#include "protocol/report_lines.h"
#include "protocol/reputation_line.h"
#include "protocol/sea_lines.h"
#include "protocol/session_lines.h"
#include "protocol/snapshot_line.h"
#include "protocol/weather_lines.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace Korvane::Wire {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

// Stands for a line that the reader refuses, so that refused and mended lines can be compared in
// the same table.
const std::string Ignored = "(ignored)";
// Sixteen skill levels, the last one a fraction, so that a reader which drops the part after the
// point is caught.
const std::string Levels = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16.5";
// The levels that an Identity line gets when its skills are missing.
const std::string Novice = "10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10";

// Reads a line and writes it again, which gives its normal form: missing fields filled in, values
// brought into range and bad rows left out.
template <class Record>
std::string Rewritten(std::string_view text) {
    const auto record = Read<Record>(text);
    return record ? Write(*record) : Ignored;
}

// Reads a line that is in its normal form, which the writer must therefore give back.
template <class Record>
Record Exact(const std::string& text) {
    // A refused line shows up here as a difference from "(ignored)", and value() then throws, so
    // no check runs on an empty record.
    EXPECT_EQ(Rewritten<Record>(text), text);
    return Read<Record>(text).value();
}

std::string Times(int count, const std::string& row) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += row;
    }
    return rows;
}

TEST(Lines, SigningIn) {
    EXPECT_EQ(Exact<Register>("reg|253").build, 253);
    EXPECT_EQ(Exact<ArenaHello>("arena_hello|253").build, 253);
    EXPECT_EQ(Exact<AccountIssued>("acct|1|5f0c9a7e").secret, "5f0c9a7e");
    EXPECT_EQ(Exact<Auth>("auth|253|1|5f0c9a7e").id, "1");
    EXPECT_EQ(Exact<Hello>("hello|Captain|portuguese|2").name, "Captain");
    EXPECT_EQ(Exact<AuthError>("autherr|bad").reason, AuthError::Bad);
    EXPECT_THAT(Exact<UsedNames>("used|a,b").names, ElementsAre("a", "b"));
    Exact<AuthOk>("authok|");
    Exact<Welcome>("welcome|");
    Exact<Kicked>("kicked|");
    // A thin client's hello has no version, and its welcome carries the world's picture.
    EXPECT_FALSE(Exact<Hello>("hello|Captain|portuguese").version);
    // A missing version is allowed, but one that is not a number makes the whole line unreadable.
    EXPECT_FALSE(Read<Hello>("hello|Captain|portuguese|two"));
    // The picture is 4 by 2 cells and so has a mask of eight bytes. The second port ends in an
    // empty field, which has to read as a port without an owner.
    const auto world = Exact<Welcome>(
                           "welcome|4|2|100|AAECAgAAAQI=|lisboa,Lisbon,150.5,50,capital,"
                           "portuguese;ceuta,Ceuta,350,150,city,")
                           .world;
    ASSERT_TRUE(world);
    // The length is given because the mask begins with a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(world->mask, std::string("\0\1\2\2\0\0\1\2", 8));
    ASSERT_EQ(world->ports.size(), 2u);
    EXPECT_EQ(std::tie(world->ports[0].pos.x, world->ports[1].owner), std::tuple(150.5f, ""));

    // The line always lists its three slots, with "-" for an empty one. Slot numbers start at 1,
    // so slot 2 is found at index 1.
    const auto slots = Exact<CaptainSlots>("chars|-;2:Ana Reis:portuguese:6000;-").slots;
    EXPECT_FALSE(slots[0] || slots[2]);
    EXPECT_EQ(slots[1]->nation, "portuguese");
    // The empty field is the port, which may be left open without moving the name that follows.
    const auto start = Exact<StartCaptain>("start|portuguese||Ana Reis|1");
    EXPECT_EQ(std::tie(start.port, start.name, start.female), std::tuple("", "Ana Reis", true));
    EXPECT_EQ(Exact<StartError>("starterr|name_taken").code, "name_taken");
    EXPECT_EQ(Exact<PickSlot>("pick|2").slot, 2);
    EXPECT_EQ(Exact<DeleteSlot>("del|3").slot, 3);

    EXPECT_EQ(Exact<Ping>("ping|12034").ms, 12034);
    const auto load = *Exact<Pong>("pong|1999000000|0.1|1.2|3.4|0|7|48|0").load;
    EXPECT_EQ(std::tie(load.tickWorstMs, load.online, load.level), std::tuple(3.4f, 7, 48));
    EXPECT_EQ(Exact<Reboot>("reboot|30").seconds, 30);
}

TEST(Lines, Linking) {
    Exact<AskLinkInfo>("link_info");
    Exact<AskLinkCode>("link_code_get");
    Exact<StartMessengerAuth>("tg_auth_start");
    // Codes are kept as text, since a number would lose the leading zero.
    EXPECT_EQ(Exact<UseLinkCode>("link_code_use|012345").code, "012345");
    EXPECT_EQ(Exact<PollMessengerAuth>("tg_auth_poll|c").code, "c");
    EXPECT_EQ(Exact<OAuthLogin>("oauth_login|google|t").token, "t");
    // The first field lists the providers on offer, and the flags after it say which are linked:
    // here two are offered and only the messenger is linked.
    const auto info = Exact<LinkInfo>("link_info|tg,google|1|0|0");
    EXPECT_TRUE(info.telegram && !info.google && info.providers.size() == 2);
    EXPECT_EQ(Exact<LinkCode>("link_code|012345").code, "012345");
    EXPECT_EQ(Exact<LinkDone>("link_done|apple").provider, "apple");
    EXPECT_EQ(Exact<LinkError>("link_err|tg_off").code, "tg_off");
    EXPECT_EQ(Exact<Linked>("linked|4|s").secret, "s");
    EXPECT_EQ(Exact<MessengerAuth>("tg_auth|c|https://example.org").url, "https://example.org");
    EXPECT_EQ(Exact<MessengerPoll>("tg_poll|pending").result, "pending");
}

TEST(Lines, NoCredentialIsLogged) {
    constexpr std::string_view Secret = "5f0c9a7e";
    const std::string s(Secret);
    // Writes the same secret into eight kinds of line. A new line that carries a credential
    // belongs in this list too.
    for (const std::string& line :
         {Write(Auth{.id = "1", .secret = s}), Write(AccountIssued{"1", s}), Write(UseLinkCode{s}),
          Write(LinkCode{s}), Write(Linked{"1", s}), Write(OAuthLogin{"google", s}),
          Write(MessengerAuth{s, "https://example.org"}), Write(PollMessengerAuth{s})}) {
        EXPECT_THAT(Loggable(line), Not(HasSubstr(Secret))) << line;
        // Only the word before the first bar may be logged, such as "auth" for an auth line.
        EXPECT_EQ(Loggable(line), line.substr(0, line.find('|')));
    }
    // The others are what an operator needs to find a fault.
    for (const std::string_view line : {"act|7|Buy|fish|3", "hello|Ana|portuguese|2", "authok"}) {
        // The last of these lines has no bar at all and must still come back whole.
        EXPECT_EQ(Loggable(line), line);
    }
}

TEST(Lines, Commands) {
    Exact<Leave>("leave");
    Exact<Stop>("stop");
    EXPECT_EQ(Exact<Sail>("sail|ceuta").port, "ceuta");
    EXPECT_EQ(Exact<GoTo>("goto|18940.5|13700").y, 13700);
    EXPECT_EQ(Exact<SailMode>("mode|3").mode, 3);
    EXPECT_EQ(Exact<Throttle>("thr|0.33").fraction, 0.33f);
    EXPECT_EQ(Exact<Turn>("turn|-0.3").amount, -0.3f);
    EXPECT_EQ(Exact<ConfirmWarning>("cfm|7").seq, "7");
    EXPECT_EQ(Exact<CancelWarning>("cnl|7").seq, "7");
    EXPECT_EQ(Exact<Doctrine>("bdoc|1|0|2").fire, 2);
    EXPECT_EQ(Exact<Formation>("form|2").formation, 2);
    EXPECT_EQ(Exact<Flagship>("flagship|1").ship, 1);
    EXPECT_EQ(Exact<AvatarWear>("avtr_wear|hat|tricorn").item, "tricorn");
    EXPECT_EQ(Exact<AvatarBuy>("avtr_buy|crimson").item, "crimson");
    EXPECT_EQ(Exact<Decorate>("ship_deco|1|h|t|s|p|f|g|k").record[6], "k");
    // The empty text after the bar is a value, the plain skin, and not a missing field.
    EXPECT_EQ(Exact<ShipSkin>("ship_skin|1|").skin, "");
    // One more than a double can tell apart.
    EXPECT_EQ(Exact<Action>("act|639000000000000001|Buy|fish|10").seq, 639000000000000001);
    // An action without arguments ends after its name and has no closing bar.
    EXPECT_THAT(Exact<Action>("act|1|Repair").arguments, ElementsAre());
    // The bar with nothing after it is the answer for success: the sequence number comes back with
    // an empty error.
    EXPECT_EQ(Exact<Result>("res|639000000000000001|").error, "");
}

TEST(Lines, Snapshot) {
    // The fleet's own status is one field parted by commas, and a contact is a row parted by
    // colons. The gold is above what 32 bits can hold, and "-" in place of the dock means that the
    // fleet is at sea.
    const auto snap = Exact<Snapshot>(
        "snap|22|0.2588|15 March 1580|18962,13733,215,1.8,5000000000,-,29.9,Ana Reis,5.4,0.33,"
        "portuguese,1,ceuta,560,0.52,0.11|Land ho|"
        "17:18990:13690:-135:2:1:caravel:2:Diego Ruiz:3:caravel/25,fusta/30:1:4:8");
    const FleetStatus& own = snap.status;
    EXPECT_EQ(std::tie(own.pos.y, own.heading, own.speed, own.gold, own.dock, own.supplyDays),
              std::tuple(13733, 215, 1.8f, 5'000'000'000, "", 29.9f));
    EXPECT_EQ(std::tie(own.helm->throttle, own.voyage->kmLeft, *own.seaDays),
              std::tuple(0.33f, 560, 0.11f));
    const ContactRow& other = snap.contacts->at(0);
    // The row gives the flag and the culture as numbers: 2 reads as Navy and 1 as "spanish".
    EXPECT_EQ(std::tie(other.angle, other.flag, other.culture, other.npc, other.ships.at(1).crew),
              std::tuple(-135, ContactFlag::Navy, "spanish", 3, 30));
    EXPECT_EQ(std::tie(other.rowing, other.title, other.rank), std::tuple(1, 4, 8));
}

TEST(Lines, ContactRowsFallBackFieldByField) {
    const std::string head = "snap|1|0|d|0,0,0,0,0,-,0||";
    // Each bad field falls back alone. In the first row the flag x becomes 0 and the culture 12
    // becomes 9. In the second a fleet of 61 ships becomes 0, the ship entries without a class or
    // a slash go, and "b/-2" keeps its class with a crew of 0. A title of 6 is lost and takes the
    // rank with it. A row that is too short, or whose number or position cannot be read, is
    // dropped whole.
    const std::pair<std::string, std::string> cases[] = {
        {"5:1:2:3:x:12", "5:1:2:3:0:9:caravel:0:Ship:0::-1:0:-1"},
        {"5:1:2:3:7:-1:fusta:61:N:0:/3,a,b/-2:0:6:2", "5:1:2:3:0:9:fusta:0:N:0:b/0:0:0:-1"},
        {"5:1:2:3:1:0:fusta:2:N:0::0:5:9", "5:1:2:3:1:0:fusta:2:N:0::0:5:-1"},
        {"5:1:2:3:0;x:1:2:3:0:0;6:nan:2:3:0:0", ""}};
    for (const auto& [row, normal] : cases) {
        // Field 6 is the list of contacts: the word snap is field 0, the status field 4 and the
        // notice field 5.
        EXPECT_EQ(Fields(Rewritten<Snapshot>(head + row))[6], normal);
    }
    // Seventy ships are offered, and the list is cut at sixty.
    const auto many = Read<Snapshot>(head + "5:1:2:3:0:0:a:1:N:0:" + Times(70, "a/1,"));
    EXPECT_EQ(many->contacts->at(0).ships.size(), 60u);
}

// The server writes each fleet's row once for everyone who sees it.
TEST(Lines, ASnapshotOfSharedRowsIsTheSnapshotOfItsContacts) {
    // The names hold the separators of the line, a line break, letters beyond ASCII, bytes that
    // are not UTF-8, and nothing at all. Both ways of writing have to clean them alike.
    const std::vector<std::string> names = {"Ana Reis", "a|b;c:d~e,f\nres|1|\r", "São João",
                                            "bad \xff\xfe byte|", ""};
    std::vector<ContactRow> rows;
    for (const std::string& name : names) {
        rows.push_back({.number = Count(rows) + 1, .culture = "spanish", .name = name});
    }
    // With a count of 0 the list is present but empty, which must also come out the same both
    // ways.
    for (const std::size_t count : {0, 1, 3, 5}) {
        Snapshot snap{.seq = 4, .day = 2.5, .date = "1 May 1580", .notice = "Land; ho|"};
        snap.contacts.emplace(rows.begin(), rows.begin() + count);
        std::vector<std::string> shared;
        for (const ContactRow& row : *snap.contacts) {
            shared.push_back(WriteSnapshotContact(row));
        }
        // The pointers are taken in a second loop, after the last push_back. Taken earlier, they
        // would dangle as soon as the vector grew and moved its strings.
        std::vector<const std::string*> seen;
        for (const std::string& text : shared) {
            seen.push_back(&text);
        }
        EXPECT_EQ(snap.Write(seen), snap.Write()) << count << " contacts";
    }
}

TEST(Lines, Sea) {
    EXPECT_EQ(Exact<Route>("rt|0|18940,13700;18990,13500").points.at(1), Vec2(18990, 13500));
    const auto speed = Exact<SpeedFactors>("spd|5.4|0.9|Luz|1|2|3|4|5|6|7|8|9");
    // The nine factors follow the sailor's name, so the eighth of them is the one for the oars.
    EXPECT_EQ(speed.factors[SpeedFactors::Oars], 8);
    EXPECT_EQ(Exact<FogOfWar>("fog|0|AAAA").payload, "AAAA");
    // The second number is a set of bits that tells which of the eight values follow; the others
    // are 100. For 5 these are bits 0 and 2, so "80.40" fills the first and the third place. For
    // 64 it is bit 6 alone.
    const auto coins = Exact<Coins>("cst|0:5:80.40;900017:64:100").fleets;
    EXPECT_THAT(coins.at(0).p, ElementsAre(80, 100, 40, 100, 100, 100, 100, 100));
    EXPECT_EQ(coins.at(1).fleet, 900017);
}

TEST(Lines, Weather) {
    // Several values travel as whole numbers and are scaled when read: a visibility of 20 becomes
    // 0.2, a wave height of 35 becomes 3.5 and the safe height of 28 becomes 2.8.
    const auto local = Exact<LocalWeather>("wl|80|50|20|35|270|60|3|1|2|45|-4|990|28");
    EXPECT_EQ(std::tie(local.visibility, local.waveHeight, local.rule, local.safeWaveHeight),
              std::tuple(0.2f, 3.5f, 2, 2.8f));
    const auto storm = Exact<Storms>("st|1|7,100,200,300,4,5,0.6,9,3,2,1.5").storms.at(0);
    EXPECT_EQ(std::tie(storm.R, storm.Hmax, storm.type, storm.src), std::tuple(300, 9, 3, 2));
    EXPECT_EQ(Exact<StormWarning>("swn|lisboa|3.5|7~2~Porto~250~1.5~6~315").threats.at(0).hs, 6);
    // The cells travel as base64 and are held as plain bytes, so "YWJj" reads as "abc".
    EXPECT_EQ(Exact<WeatherBlock>("wx|0|380|12|4|5|YWJj").deflatedCells, "abc");
    EXPECT_EQ(Exact<WeatherTiles>("wxt|99|39,18,YWJj").tiles.at(0).row, 18);
}

TEST(Lines, Fleet) {
    // A ship's row holds smaller lists of its own. The guns are parted by slashes with "-" for a
    // side without any, so the third entry, "saker*6", gives the starboard count of 6. The crew
    // priorities are one digit each, so 22121 becomes 2, 2, 1, 2, 1.
    const auto state = Exact<State>(
        "state|900001|Ana Reis|fish:10|carrack:Aurora:0.5:60:2:70:12.5:22121:"
        "saker*12/-/saker*6/-/60.10.10/5|300|10|104|120|0|32|fish:16|caravel:Sol:3|3120;104;9000|"
        "fish:157");
    const Ship& ship = state.ships.at(0);
    EXPECT_EQ(std::tie(ship.hull, ship.crew, ship.ins, ship.crewCap, ship.provDaysCap),
              std::tuple(0.5f, 60, Insurance::Improved, 70, 12.5f));
    EXPECT_THAT(*ship.crewPrio, ElementsAre(2, 2, 1, 2, 1));
    EXPECT_EQ(ship.arm->count[Sector::Starboard], 6);
    EXPECT_THAT(state.avgCost, ElementsAre(Pair("fish", 16)));
    EXPECT_THAT(state.paid, ElementsAre(Pair("fish", 157)));
    EXPECT_TRUE(state.wrecks.at(0).wrecked);
    EXPECT_EQ(state.provisions->daily, 104);

    // The row "short:row" has too few fields and is dropped, so the third row becomes the second
    // ship. Its insurance of 7 is above the range and reads as Premium, and its guns "x" read as
    // none.
    const auto plain = *Read<State>("state||||a:b:1:2;short:row;a:b:1:2:7:-1:-1:21211:x||||||");
    ASSERT_EQ(plain.ships.size(), 2u);
    EXPECT_FALSE(plain.provisions || plain.ships[1].arm || plain.ships[1].crewPrio);
    EXPECT_EQ(plain.ships[1].ins, Insurance::Premium);
    // Priorities need five digits, and 3 is not one of the values allowed.
    EXPECT_FALSE(ParsePrio("2121") || ParsePrio("21213"));

    EXPECT_TRUE(Exact<ReserveShips>("rsv|5|lisboa~fluyt~Maria~3~1").rows.at(0).royal);
    EXPECT_EQ(Exact<YardOrders>("ord|lisboa~45~fluyt~Maria").rows.at(0).calendarDaysLeft, 45);
    EXPECT_EQ(Exact<Decoration>("deco|2|h|t|s|p|f|g|k").ship, 2);
}

TEST(Lines, Captain) {
    // The line ends with the ship count and the chat number. The sixteenth skill is Plunder, here
    // with its fraction kept.
    const auto me = Exact<Identity>("me|2|1|Ana Reis|" + Levels + "|0,2|spyglass|3|900001");
    EXPECT_EQ(std::tie(me.dress, me.female, me.skills.v[Skill::Plunder], me.shipCount, me.chatId),
              std::tuple(Dress::Eastern, true, 16.5f, 3, 900001));
    const auto standing = *Exact<Titles>("ttl|1|4|10|20|70|9|8|spanish").standing;
    EXPECT_EQ(std::tie(standing.fameExplore, standing.noble, standing.permit),
              std::tuple(70, 9, 8));
    // The last three of the nine numbers are the points in the guilds.
    EXPECT_THAT(Exact<Fame>("fame|1|2|3|0|1|2|10|60|160").guildPts, ElementsAre(10, 60, 160));
    EXPECT_EQ(Exact<Debt>("debt|500|25").interest, 25);
    EXPECT_THAT(Exact<Avatar>("avtr|0:0:tricorn|a,b").owned, ElementsAre("a", "b"));
    const auto rep = Exact<Reputation>("rep|30|0|english~-10~1~90~Attack;french~25~0~100~");
    // The column of 1 after the standing of -10 marks the ports as closed.
    EXPECT_TRUE(rep.banSeconds == 30 && rep.rows.at("english").closed);

    const std::string law =
        "law|portuguese|spanish|639000000000000001|french|5|6|english:7|1.5|8|9";
    Korvane::Captain captain;
    // Copies the line into a captain and builds it again from that captain. A field forgotten in
    // either direction makes the last comparison fail.
    Exact<Law>(law).CopyTo(captain);
    EXPECT_EQ(captain.wantedUntil.at("english"), 7);
    EXPECT_EQ(Write(Law::Of(captain)), law);
}

TEST(Lines, People) {
    // The number after the levels is the cap of the skills. The second list is empty and still
    // keeps its bar.
    const auto hired =
        Exact<HiredCaptains>("caps|c201~Rui Lopes~captain~pilot~40~" + Levels + "~90|");
    const Person& rui = hired.fleet.at(0);
    EXPECT_EQ(std::tie(rui.kind, rui.role, rui.price, rui.sk.cap),
              std::tuple("captain", "pilot", 40, 90));
    // The key is the first column of the row, before the person's own columns begin. It stays text
    // although it looks like a number.
    const auto candidates = Exact<Candidates>("cap|lisboa|50|2~p7~Ines~900~" + Levels + "~100");
    EXPECT_EQ(std::tie(candidates.rows.at(0).key, candidates.rows.at(0).person.price),
              std::tuple("2", 900));
    const auto tavern =
        Exact<Tavern>("tav|200|400|1|2|6|0|p8~Joao~surgeon~300~officer~" + Levels + "~100");
    EXPECT_EQ(std::tie(tavern.treatCost, tavern.captainCap, tavern.recruits.at(0).kind),
              std::tuple(400, 6, "officer"));
    // A name between two @@ marks is taken out of the text as the place that the rumor reveals.
    // With only one mark there is no name to take, so the text stays as it came.
    const auto rumors = Exact<Rumors>("rum|1~@@goa@@Pepper is cheap;0~@@no second mark").rows;
    EXPECT_EQ(std::tie(rumors.at(0).reveals, rumors.at(0).text),
              std::tuple("goa", "Pepper is cheap"));
    EXPECT_EQ(rumors.at(1).text, "@@no second mark");
}

TEST(Lines, Caravans) {
    const CaravanRow car =
        Exact<Caravans>(
            "cars|k1~Rose~lisboa~-~ceuta~sailing~900~800~3~1,0,1,2,1~p1,Rui,0.45,60~"
            "fluyt:Maria:75:30:1~40~200~2~0~a:b,c~1~Patrol: Ceuta~p1:Rui:45,::0~120~3~Spice")
            .rows.at(0);
    EXPECT_EQ(std::tie(car.dockedPort, car.stake, car.escortsOwner, car.shipsArriving, *car.hold),
              std::tuple("", 800, true, 2, 200));
    // The hull travels as a percentage, so 75 reads as 0.75.
    EXPECT_EQ(car.ships.at(0).hull, 0.75f);
    EXPECT_EQ(std::tie(car.management->role, car.management->funds, car.management->profit),
              std::tuple(CaravanRole::Naval, CaravanFunds::Low, 120));

    // The unknown state x reads as Docked, "True" counts as a set flag, and nine arriving ships
    // are cut to five. Both the skipper and the ship have their own separator inside the name, so
    // the columns must be counted from both ends.
    const CaravanRow odd =
        Read<Caravans>("cars|k~n~-~goa~~~x~0~0~True,,,9~p,Rui, the Bold,45,250~raft:A:B:150:9:0")
            ->rows.at(0);
    EXPECT_EQ(std::tie(odd.state, odd.recall, odd.shipsArriving),
              std::tuple(CaptainState::Docked, true, 5));
    // Only the first part and the last two are fixed, so what lies between them is the name, comma
    // included. A skill of 45 is taken as a percentage, while the row above gave the same value as
    // 0.45.
    EXPECT_EQ(std::tie(odd.skipper->name, odd.skipper->skill, odd.skipper->leadership),
              std::tuple("Rui, the Bold", 0.45f, 2.5f));
    // The class raft is not known and becomes a caravel, and a hull of 150 is held at 1.
    EXPECT_EQ(std::tie(odd.ships.at(0).cls, odd.ships.at(0).name, odd.ships.at(0).hull),
              std::tuple("caravel", "A:B", 1));
    // The columns after the ships are missing here, so the row has neither a hold nor the part
    // that only a manager sees.
    EXPECT_FALSE(odd.hold || odd.management);
}

TEST(Lines, Ports) {
    const Quote fish =
        Exact<Market>("mkt|lisboa|Lisboa|fish:Fish:15:6:420:336:1:-1:52").quotes.at(0);
    EXPECT_EQ(std::tie(fish.buy, fish.sell, fish.stock, fish.limit->most, fish.trend),
              std::tuple(15, 6, 420, 336, -1));
    EXPECT_EQ(fish.purchasable, 52);
    // A port may be listed with no nation, which is different from not being listed.
    EXPECT_THAT(Exact<PortFlags>("pfl|goa:dutch,ceuta:").nations,
                ElementsAre(Pair("goa", "dutch"), Pair("ceuta", "")));
    EXPECT_THAT(Exact<PortLevels>("plv|goa:3").levels, ElementsAre(Pair("goa", 3)));
    EXPECT_EQ(Exact<PortLock>("port|goa|India|1|10|Closed|2").yardDiscountPercent, 10);
    EXPECT_THAT(Exact<KnownPorts>("kn|lisboa,ceuta").ids, ElementsAre("lisboa", "ceuta"));
    EXPECT_THAT(Exact<VisitedPorts>("vis|lisboa").ids, ElementsAre("lisboa"));
    // "-" marks a value that is not known. The governor's name then reads as empty, and the
    // numbers around it keep their places.
    const auto gov =
        Exact<Governor>("gov|lisboa|3|1520.5|88000|-|12|-|0|-|-|portuguese:0.62,spanish:0.2|2|-");
    EXPECT_EQ(std::tie(gov.Treasury, gov.GovernorName, gov.WeeklyInvest, gov.NatTier),
              std::tuple(1520.5, "", 12, 2));
}

TEST(Lines, Court) {
    // Most fields are lists of their own or may be empty, so a reader that loses one bar puts all
    // later fields in the wrong place. The checks below therefore reach from the first lists to
    // the last field.
    const auto palace = Exact<Palace>(
        "palace|lisboa|portuguese|1|spanish~War|India;Iberia|goa~Goa~20~35|"
        "1~Yards~2~5~40~Cheaper~1~900|m1~Spain~At war~India,,Iberia~2000~800~5|"
        "m1~Spain~India~3~5~1~86400||4~~3||e1~Spain~Peace~-20~500~90~Sevilla|e1~Sevilla~Peace~500~"
        "60");
    EXPECT_EQ(palace.targets.at(0).targetShare, 35);
    EXPECT_EQ(palace.institutes.at(0).nextLevelCost, 900);
    // The empty name between two commas stays in the list, so the regions are written back as they
    // came.
    EXPECT_THAT(palace.marqueOffers.at(0).regions, ElementsAre("India", "", "Iberia"));
    EXPECT_EQ(std::tie(palace.letter->quotaLeft, palace.noble, palace.permit), std::tuple(3, 4, 3));
    EXPECT_EQ(std::tie(palace.envoyOffers.at(0).reward, palace.envoyMission->destination),
              std::tuple(90, "Sevilla"));
    // A palace with nothing but its port must still write all the bars that its own reader asks
    // for.
    EXPECT_TRUE(Read<Palace>(Write(Palace{.port = "lisboa"})));

    EXPECT_THAT(Exact<Marques>("mrq|m1~Spain~India~3~5~1~60|17:P").tags,
                ElementsAre(Pair(17, 'P')));
    EXPECT_EQ(Exact<PalaceProgress>("pal2|2|300|100|5.5|3|1|India|40").researchShown, 40);
    Exact<Guild>("guild|a|b|c|d|e|f");
}

TEST(Lines, Quests) {
    // The steps sit inside one column of the row: a backtick parts the steps and a caret the
    // fields of a step.
    const std::string row =
        "j1~3~31~Look~Go~lisboa~goa~India~hint~gold~5~1~200~10~2~30~44.5~1~2~1~3~0~1~"
        "port^goa^1^2^60^Ask^1`land^^3^4^40^Land^0~p1~d1";
    const QJob offer = Exact<QuestBoard>("qb|3|lisboa||" + row).offers.at(0);
    EXPECT_EQ(std::tie(offer.board, offer.gold, offer.deadline, offer.cardRank, offer.discId),
              std::tuple(QBoard::GuildExplore, 200, 44.5, 3, "d1"));
    EXPECT_EQ(std::tie(offer.steps.at(0).radius, offer.steps.at(1).kind), std::tuple(60, "land"));
    EXPECT_FALSE(offer.taken);
    // The same row is read by both lines. Whether the job is taken is not in the row but follows
    // from the line: not on the board, but taken among the jobs.
    EXPECT_TRUE(Exact<Jobs>("qj|" + row).jobs.at(0).taken);
    EXPECT_EQ(Exact<QuestCargo>("qc|j1~Salt run~goa~salt~7").rows.at(0).qty, 7);
    EXPECT_TRUE(Exact<Cards>("crd|d1~2~4~Falls~0~1~goa~0~Loud").cards.at(0).titleUsed);
    EXPECT_EQ(Exact<Sighting>("dsc|d1~2~4~Falls~100~200~35~1").point->at, Vec2(100, 200));
    // An empty sighting is a valid line and means that there is no point to show.
    EXPECT_FALSE(Exact<Sighting>("dsc|").point);
    EXPECT_EQ(Exact<LogbookEntry>("dlg|d1~Falls~4~2~Loud").card.rank, 4);
}

TEST(Lines, NoticesAndReports) {
    EXPECT_EQ(Exact<Toast>("srv|msg|Anchor dropped").text, "Anchor dropped");
    // The line holds a backslash and an n, two characters, which become one line break in the
    // text. A real line break would end the line.
    EXPECT_EQ(Exact<Popup>("popup|News|One\\nTwo").body, "One\nTwo");
    EXPECT_EQ(Exact<Warning>("wrn|7|waves|March|up to 6 m").detail, "up to 6 m");
    EXPECT_EQ(Exact<BattleReward>("bwin|win|Hawk|1|2|3|400|500|6|-7|Well\\ndone").loot, 500);
    EXPECT_THAT(Exact<QuestDone>("qdone|0|job|Salt|Guild|gold=120~fame=5").kv,
                ElementsAre(Pair("gold", "120"), Pair("fame", "5")));
    // The numbers are, in order, the message, its time and the sender; the receiver comes after
    // the sender's name and title.
    const auto chat = Exact<ChatMessage>("chat|p|41|1700000000|900001|Ana|Baron|900002|Ahoy");
    EXPECT_EQ(std::tie(chat.seq, chat.from, chat.to), std::tuple(41, 900001, 900002));
    EXPECT_THAT(Exact<ChatMutes>("chatmute|4,5").ids, ElementsAre(4, 5));
    const auto journal = Exact<Journal>("jr|quest|done|1|9|5~T~Text~done~1700000000~goa~~trade");
    EXPECT_EQ(std::tie(journal.entries.at(0).port, journal.entries.at(0).label),
              std::tuple("goa", "trade"));
    EXPECT_TRUE(
        Exact<Intel>("intel|salt|sell|50|1|goa~Goa~9~12~3~2.5~1~4~0~War~1").entries.at(0).tip);
    EXPECT_EQ(Exact<Diplomacy>("dip|ENG~SPA~4~-60~12~Raids|evt:War!").pairs.at(0).state,
              DiploState::War);
}

TEST(Lines, DeveloperCodes) {
    // The promo code is cleaned when it is written, so a typed bar or line break cannot add a
    // field or a second line.
    EXPECT_EQ(Write(Promo{"FREE|GOLD\nNOW"}), "promo|FREE GOLD NOW");
    EXPECT_EQ(Exact<PromoRefused>("promo_err|Unknown\\ncode.").text, "Unknown\ncode.");
    EXPECT_EQ(Exact<PromoAccepted>("promo_ok|").text, "");
}

TEST(Lines, TailsKeepTheirBars) {
    // Free text at the end of a line takes all that is left, so its bars belong to it and do not
    // start new fields.
    EXPECT_EQ(Read<ChatMessage>("chat|g|1|0|2|Ana||0|a|b")->text, "a|b");
    EXPECT_EQ(Read<BattleReward>("bwin|win|Hawk|0|0|0|0|0|0|0| a|b ")->note, "a|b");
    EXPECT_EQ(Read<Toast>("srv|msg|a|b")->text, "a|b");
    // A pair is split at its first "=", so the value keeps the later one. The key is trimmed and
    // put in lower case, and pairs without a key or without a value are left out.
    EXPECT_THAT(Read<QuestDone>("qdone|1|job|T|G| Gold =a|b=c~=x~y=")->kv,
                ElementsAre(Pair("gold", "a|b=c")));
}

TEST(Lines, ShortAndGarbledLinesAreIgnoredOrMended) {
    // A line is ignored when a part that it cannot do without is missing or unreadable; otherwise
    // the bad parts are mended. Numbers are brought into range: port levels of -3 and 9 become 1
    // and 4. Bad rows go and good ones stay. In "4:259:250" only the low eight bits of 259 count,
    // which leaves 3 and so two values: 250 is held at 100 and the missing one is 0. The shares in
    // the governor's line also come out with the largest first.
    const std::pair<std::string, std::string> cases[] = {
        {Rewritten<AccountIssued>("acct|1"), Ignored},
        {Rewritten<MessengerAuth>("tg_auth|code"), Ignored},
        {Rewritten<PickSlot>("pick|one"), Ignored},
        {Rewritten<PickSlot>("pick| +2 "), "pick|2"},
        {Rewritten<GoTo>("goto|NaN|1"), Ignored},
        {Rewritten<Throttle>("thr|1e99"), Ignored},
        {Rewritten<CaptainSlots>("chars|1:Ana:french;2:Bo:swedish:5"), "chars|-;2:Bo:swedish:5;-"},
        {Rewritten<Pong>("pong|5|x|-2|x|1|-4"), "pong|5|0|-1|-1|1|-1|45|0"},
        {Rewritten<Reboot>("reboot|soon"), "reboot|0"},
        {Rewritten<Doctrine>("bdoc|x|9|-1"), "bdoc||2|0"},
        {Rewritten<Route>("rt|0|1,2;,3;4,x"), "rt|0|1,2"},
        {Rewritten<SpeedFactors>("spd|5|1|Luz|1|1|1|1|1|1|1|x|1"), Ignored},
        {Rewritten<FogOfWar>("fog|0"), Ignored},
        {Rewritten<Coins>("cst|3:0:5;4:259:250"), "cst|4:3:100.0"},
        {Rewritten<LocalWeather>("wl|1|2|3|4|5|6|7|8|9|10"), "wl|1|2|3|4|5|6|7|8|9|10|15|1013|0"},
        {Rewritten<WeatherTiles>("wxt|1|1,2,!!!;3,4;5,6,YWJj"), "wxt|1|5,6,YWJj"},
        {Rewritten<Decoration>("deco|0|a|b|c|d|e"), Ignored},
        {Rewritten<Decoration>("deco|0|a|b|c|d|e|f"), "deco|0|a|b|c|d|e|f|"},
        {Rewritten<ReserveShips>("rsv|100|~a~b~0~0"), "rsv|-1|"},
        {Rewritten<YardOrders>("ord|goa~0~fusta"), "ord|goa~0~fusta~t"},
        {Rewritten<Identity>("me|5|0|Bo|"), "me|2|0|Bo|" + Novice + "|||-1|0"},
        {Rewritten<Titles>("ttl|6|9"), "ttl|-1|-1"},
        {Rewritten<Titles>("ttl|0|0|-5|0|70|x|0|"), "ttl|0|0|0|0|70|-1|0|-"},
        {Rewritten<Fame>("fame|-1|2|3|9"), "fame|0|2|3|4|0|0|0|0|0"},
        {Rewritten<Reputation>("rep|0|0"), Ignored},
        {Rewritten<Reputation>("rep|x|0|a~1~0~9;~1~0~9~;b~x~2~9~"), "rep|0|0|b~0~0~9~"},
        {Rewritten<Tavern>("tav|x|0|0|0|0|0|p~n~r~free~officer"), "tav|0|0|0|0|0|0|"},
        {Rewritten<Market>("mkt|goa||salt::10:8"), "mkt|goa||salt::10:8:-1"},
        {Rewritten<Market>("mkt|goa||salt::10:8|iron:60:1;;wine;fish:x:0"),
         "mkt|goa||salt::10:8:-1|iron:60:1;fish:0:0"},
        {Rewritten<PortFlags>("pfl|:a, goa : dutch ,b:" + Times(33, "n")), "pfl|goa:dutch"},
        {Rewritten<PortLevels>("plv|a:-3,b:9,c:x"), "plv|a:1,b:4"},
        {Rewritten<Governor>("gov|a|1|2|3|-|4|-|5|-|-"), Ignored},
        {Rewritten<Governor>("gov|a|x|x|3|-|4|-|5|-|-|b:0.001,:1,c:0,d,e:5"),
         "gov|a|-1|-1|3|-|4|-|5|-|-|e:5,b:0.001|-1|-"},
        {Rewritten<Marques>("mrq|a~b|17:;18:PX"), "mrq||18:P"},
        {Rewritten<QuestBoard>("qb|7|goa|"), Ignored},
        {Rewritten<Jobs>("qj|a~9~0~t~x~f~t;b~9~0~t~x~f~t~r"),
         "qj|b~6~0~t~x~f~t~r~~~0~0~0~0~0~0~-1~0~-1~0~-1~-1~0~~~"},
        {Rewritten<Sighting>("dsc|d~1~2~n~3~4"), Ignored},
        {Rewritten<BattleReward>("bwin|lost"), "bwin|lost||0|0|0|0|0|0|0|"},
        {Rewritten<ChatMessage>("chat|gg|1|0|2|Ana||0|a"), Ignored},
        {Rewritten<Intel>("intel|a|s|0|0|p~n~9~5~2.5~0~0~0~~~0"),
         "intel|a|sell|0|0|p~n~9~9~2~0~0~0~1~~0"},
        {Rewritten<Diplomacy>("dip|a~b~6~0~0| x ~ ~evt:y"), "dip|a~b~0~0~0~|evt:x~evt:y"}};
    for (const auto& [actual, expected] : cases) {
        // On a failure the two texts name the kind of line themselves, except where a line was
        // ignored.
        EXPECT_EQ(actual, expected);
    }
}

// These lines are not ignored but throw, because the client cannot do without the numbers: a day
// that is a word, a status with too few fields, an amount that is a word, and a price that is not
// whole.
TEST(Lines, RequiredNumbersThrow) {
    EXPECT_THROW(Read<Snapshot>("snap|1|noon|d|0,0,0,0,0,-,0"), ParseError);
    EXPECT_THROW(Read<Snapshot>("snap|1|0|d|0,0,0,0"), ParseError);
    EXPECT_THROW(Read<State>("state|||fish:ten|||||||"), ParseError);
    EXPECT_THROW(Read<Market>("mkt|goa||salt::10.5:8"), ParseError);
}

TEST(Lines, LongListsAreCut) {
    // Each input goes past its limit, so the size found is the limit itself: 250 rows are cut to
    // 200, 41 to 40, 200 to 150 and 41 to 40.
    EXPECT_EQ(Read<ReserveShips>("rsv|5|" + Times(250, "a~b~c~0~0;"))->rows.size(), 200u);
    EXPECT_EQ(Read<Caravans>("cars|" + Times(41, "k~~~~~~~~~~~;"))->rows.size(), 40u);
    EXPECT_EQ(Read<Intel>("intel|||||" + Times(200, "p~~~~~~~~~~;"))->entries.size(), 150u);
    EXPECT_EQ(Read<Diplomacy>("dip||" + Times(41, "e~"))->events.size(), 40u);
}

TEST(Lines, NoTextCanShiftAFieldOrStartALine) {
    // Holds the separators used at the different depths of a line, and then a line break followed
    // by what would pass for an answer from the server.
    const std::string hostile = "a|b;c:d~e,f^g`h\nres|1|";

    const State state{.name = hostile, .ships = {{.cls = "caravel", .name = hostile, .crew = 7}}};
    const std::string block = Block().Add(state).Text();
    EXPECT_EQ(block.find('\n'), block.npos);
    // The crew comes after the name in the ship's row, so it reads as 7 only if the name has added
    // no column.
    EXPECT_EQ(Read<State>(block)->ships.at(0).crew, 7);

    // Values are set behind the hostile texts, at the end of the job and of its step, where a
    // shift of a single field would lose them.
    const QJob job{.title = hostile, .discId = "last", .steps = {{.text = hostile, .done = true}}};
    const auto jobs = Read<Jobs>(Write(Jobs{{job}}))->jobs;
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].discId == "last" && jobs[0].steps.at(0).done);

    // The hostile name stands in the status, in a contact and, as the notice, in a field of its
    // own. The values checked lie behind it in the rows.
    const Snapshot snap{.status = {.name = hostile, .seaDays = 3},
                        .notice = hostile,
                        .contacts = {{{.name = hostile, .rank = 2}}}};
    const auto read = Read<Snapshot>(Write(snap));
    EXPECT_TRUE(read->status.seaDays == 3 && read->contacts->at(0).rank == 2);

    // The hostile text is used for the caravan, a ship and the log, three depths with different
    // separators. The label is the last column and shows that none has moved.
    const CaravanRow car{.id = "k",
                         .name = hostile,
                         .ships = {{.cls = "fluyt", .name = hostile}},
                         .management = {{.log = hostile, .label = "last"}}};
    EXPECT_EQ(Read<Caravans>(Write(Caravans{{car}}))->rows.at(0).management->label, "last");
}

// A field is read eight bytes at a time, so its separator, line break or byte beyond ASCII is
// sought at every place of a whole word and of the tail after it.
TEST(Lines, AFieldIsBlankedAndMendedWhereverItsByteLies) {
    // The three bytes of U+FFFD in UTF-8. One bad byte is replaced by three, so the field grows by
    // two.
    constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    // The lengths run from a tail alone, through one whole word at 8, to two words and a tail of
    // one at 17.
    for (int length = 1; length <= 17; ++length) {
        const std::string plain(length, 'x');
        EXPECT_EQ(Row('|', "k", plain), "k|" + plain);
        for (int at = 0; at < length; ++at) {
            for (const char blanked : {'|', '\n', '\r'}) {
                std::string field = plain;
                field[at] = blanked;
                std::string expected = plain;
                expected[at] = ' ';
                EXPECT_EQ(Row('|', field), expected) << length << " at " << at;
            }
            std::string garbled = plain;
            // The byte 0xFF never occurs in UTF-8, so it is wrong wherever it stands.
            garbled[at] = '\xff';
            EXPECT_EQ(Row('|', garbled),
                      plain.substr(0, at) + std::string(Replacement) + plain.substr(at + 1))
                << length << " at " << at;
        }
    }
    // Only the row's own separator is blanked. The separators of the rows around it are left alone
    // here, since the outer row blanks its own when this one is put into it.
    EXPECT_EQ(Row(',', "a|b;c", "d"), "a|b;c,d");
}

// A number to so many places is written straight into its row unless it lies near a half or its
// separator could be one of its characters; either way it is the field that its text would be.
TEST(Lines, ADecimalIsTheFieldOfItsText) {
    // Chosen for their edges: a negative zero, values at or near a half, 9.995 which can carry
    // into a new digit, numbers very small and very large, and two that are not finite.
    const double values[] = {
        0,     -0.0,   0.25,       2.675,        -3.14159,
        9.995, 0.0005, 0.00049,    1e-7,         99.5,
        1.5e9, -2e12,  123456.785, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        for (int places = -1; places <= 8; ++places) {
            const std::string_view longest = "0.######";
            // Cuts the pattern to the places asked for: 2 gives "0.##" and 0 gives "0". For -1 the
            // count is 1 and also gives "0". From 7 on the count goes past the end and gives the
            // whole pattern, so six places are the most.
            const std::string text = ToText(value, longest.substr(0, places == 0 ? 1 : 2 + places));
            // The point, the minus and the 5 can occur in the number itself and then have to be
            // blanked as in any text. Beside '5', the number 99.5 to one place becomes "99. ".
            for (const char separator : {'|', ',', '.', '-', '5'}) {
                EXPECT_EQ(Row(separator, "k", Decimal{value, places}), Row(separator, "k", text))
                    << value << " to " << places << " beside " << separator;
            }
        }
    }
}

}  // namespace
}  // namespace Korvane::Wire
