/*
 * Puts the core data helpers through their public calls: JSON text and records, compression,
 * encodings, byte reading, files and locks, tasks, an ordered map and the log. Berth, Counts and
 * Manifest exist to be bound by JSON_RECORD, so that tests can go from text to record and back.
 * Good input is mostly set beside input just outside what is allowed, which has to throw or come
 * back empty. No test leans on another, and those that touch the disk work in a TempFolder of
 * their own.
 */
#include "core/base64.h"
#include "core/bytes.h"
#include "core/crypto.h"
#include "core/deflate.h"
#include "core/files.h"
#include "core/json.h"
#include "core/log.h"
#include "core/ordered_map.h"
#include "core/random.h"
#include "core/tasks.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ranges>
#include <set>

namespace Korvane {
namespace {

// The initializers matter: they are what a key that is absent or null leaves in place, while
// heading stays empty and is then left out of the text.
struct Berth {
    std::string port = "lisboa";
    int depth = 4;
    std::optional<float> heading;
};
JSON_RECORD(Berth, port, depth, heading)

TEST(Json, AbsentKeysKeepDefaultsAndBadTextThrows) {
    // The null port keeps "lisboa", the unknown key is passed over, and the whole number 90
    // becomes a float, which is why it is written back as 90.0.
    const auto berth = FromJson<Berth>(R"({"heading": 90, "unknown": [1], "port": null})");
    EXPECT_EQ(ToJson(berth), R"({"port":"lisboa","depth":4,"heading":90.0})");
    // 50,000 arrays inside one another, under a key that Berth lacks: the reader must refuse such
    // depth with an error before its recursion can use up the stack.
    const std::string deep = "{\"a\":" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
    for (const std::string& bad :
         {std::string("{"), std::string("[]"), std::string(R"({"depth":"x"})"), deep}) {
        EXPECT_THROW(FromJson<Berth>(bad), ParseError);
    }
}

// Three widths and both signs, so that each field is held to the range of its own type and not to
// that of int.
struct Counts {
    int count = 1;
    std::optional<std::int16_t> small;
    std::uint8_t level = 0;
};
JSON_RECORD(Counts, count, small, level)

TEST(Json, IntegersMustFitTheirFields) {
    // A fraction is cut towards zero, so -7.9 gives -7 and not -8. 32767 and 255 are the highest
    // values that small and level can hold.
    EXPECT_EQ(FromJson<Counts>(R"({"count": -7.9, "small": 32767, "level": 255})").count, -7);
    EXPECT_EQ(FromJson<Counts>(R"({"count": 2147483647})").count, 2147483647);
    for (const char* bad :
         {R"({"count": 4.4e21})", R"({"count": 2147483648})", R"({"count": -2147483649})",
          R"({"small": 32768})", R"({"level": -1})", R"({"level": 256.5})", R"({"count": "3"})"}) {
        // Each whole number here is just past an end of its field's range and must not wrap: -1
        // would become 255 in level. 256.5 is still too large once cut to 256, and a quoted "3" is
        // not taken for a number.
        EXPECT_THROW(FromJson<Counts>(bad), ParseError) << bad;
    }
}

// Compact text is written by a quicker path than the library's, which it must match byte for byte:
// every kind of value, texts that need escaping or mending, and doubles that recur.
TEST(Json, CompactTextIsTheLibrarysOwn) {
    // A fixed seed gives the same 500 trees on each run, so a mismatch can be repeated.
    Random random(7);
    const std::string texts[] = {
        "",        "plain words",      "say \"aye\"", "back\\slash", "tab\tline\n", "\x01\x1f\x7f",
        "Étienne", "bad \xff\xc3 end", "\xe2\x82"};
    const auto leaf = [&](int kind) -> Json {
        switch (kind) {
            case 0: return random.Next(-1000, 1000);
            // Above the largest signed 64-bit value, about 9.2e18, so the number has to stay
            // unsigned all the way to the text.
            case 1: return std::uint64_t{18'000'000'000'000'000'000u} + random.Next(1000);
            case 2: return static_cast<double>(random.Range(-50, 50));
            case 3: return static_cast<double>(random.Next(-3, 3)) / 4;  // recurring, and -0.0
            case 4: return random.Pick(texts);
            case 5: return random.Chance(0.5);
            case 6: return nullptr;
            default: {
                const double odd[] = {
                    1e300,       1e-300, -0.0,       3e-5,
                    1e15,        1e16,   12345678.9, std::numeric_limits<double>::infinity(),
                    std::nan("")};
                return random.Pick(odd);
            }
        }
    };
    // Depth falls by one at each level and zero forces a leaf, which ends the recursion. A node
    // gets from none to three items, so empty objects and arrays turn up too.
    const std::function<Json(int)> tree = [&](int depth) -> Json {
        if (depth == 0 || random.Chance(0.3)) return leaf(random.Next(8));
        Json node = random.Chance(0.5) ? Json::object() : Json::array();
        for (int item = random.Next(4); item > 0; --item) {
            if (node.is_object()) {
                // The item's number ends the key, which keeps keys apart when the same text is
                // picked twice for one object.
                node[random.Pick(texts) + std::to_string(item)] = tree(depth - 1);
            } else {
                node.push_back(tree(depth - 1));
            }
        }
        return node;
    };
    for (int round = 0; round < 500; ++round) {
        const Json json = tree(4);
        // The replace handler is needed for the texts with broken UTF-8: under the library's
        // default, strict handling, dump would throw on them.
        ASSERT_EQ(JsonText(json), json.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// Without a table of names, the library writes this one as its number, in contrast to Tide.
enum class Rig : std::uint8_t { Square, Lateen };
enum class Tide { Ebb, Flood };
NLOHMANN_JSON_SERIALIZE_ENUM(Tide, {{Tide::Ebb, "ebb"}, {Tide::Flood, "flood"}})

struct Manifest {
    std::string master;
    Rig rig = Rig::Square;
    Tide tide = Tide::Ebb;  // by its name
    bool sealed = false;
    std::int64_t loss = 0;
    std::uint64_t weight = 0;
    float draught = 0;
    double unsure = std::nan("");  // a NaN, or anything not finite, is written as null
    std::optional<int> crew;
    std::vector<bool> holds;
    std::map<std::string, int> cargo;
    OrderedMap<std::string, double> prices;
    std::map<int, std::string> ports;  // not keyed by text, so an array of pairs
    std::set<std::string> flags;
    std::array<int, 3> decks{};
    std::pair<std::string, float> berth;
    std::vector<Berth> berths;
    Json extra;
};
JSON_RECORD(Manifest, master, rig, tide, sealed, loss, weight, draught, unsure, crew, holds, cargo,
            prices, ports, flags, decks, berth, berths, extra)

// The text is written straight from a record; it must be what its tree gives, and read back.
TEST(Json, RecordTextIsItsTreesOwn) {
    // Values at the edges of their types: both 64-bit limits, the smallest double above zero
    // (5e-324), a negative zero, an infinity, and text with quotes, control characters and a byte
    // that is not UTF-8.
    const Manifest full{.master = "Jo\u00e3o \"Ox\" \t\x01 Ødegård \xff",
                        .rig = Rig::Lateen,
                        .tide = Tide::Flood,
                        .sealed = true,
                        .loss = std::numeric_limits<std::int64_t>::min(),
                        .weight = std::numeric_limits<std::uint64_t>::max(),
                        .draught = -0.1f,
                        .unsure = -std::numeric_limits<double>::infinity(),
                        .crew = -40,
                        .holds = {true, false},
                        .cargo = {{"sugar", 3}, {"\n", -1}},
                        .prices = {{"wine", 1e300}, {"salt", 5e-324}, {"grain", -0.0}},
                        .ports = {{2, "porto"}, {-1, ""}},
                        .flags = {"a", "b"},
                        .decks = {1, -2, 3},
                        .berth = {"lisboa", 1e16f},
                        .berths = {{}, {.port = "\"", .heading = 0.5f}},
                        .extra = {{"any", {1, "two", nullptr}}}};
    // The default record covers the empty containers and the unset crew.
    for (const Manifest& record : {Manifest(), full}) {
        const std::string text = JsonTextOf(record);
        EXPECT_EQ(text, JsonText(Json(record)));
        // Texts are compared, not records, since a NaN never equals itself. The infinity is
        // written as null, leaves the NaN default when read, and so is null again.
        EXPECT_EQ(JsonTextOf(FromJson<Manifest>(text)), text);
    }
}

// The size given to Inflate is a ceiling: one byte less than the 100,000 needed throws, as does a
// stream cut short. InflateUpTo instead stops at its limit and returns what it has, but still
// throws on bytes that are no stream.
TEST(Deflate, RoundTripsWithinItsBound) {
    const std::string bytes(100'000, 'x');
    const std::string packed = Deflate(bytes);
    EXPECT_EQ(Inflate(packed, bytes.size()), bytes);
    EXPECT_EQ(Inflate(Deflate(""), 0), "");
    EXPECT_EQ(InflateUpTo(packed, 3), "xxx");
    EXPECT_THROW(Inflate(packed, bytes.size() - 1), ParseError);
    EXPECT_THROW(Inflate(packed.substr(0, 20), bytes.size()), ParseError);
    EXPECT_THROW(InflateUpTo("\xFF\xFF\xFF", 10), ParseError);
}

// The last case has bytes above 127, which must not be taken as negative: FF FE splits into the
// six-bit values 63, 63 and 56, hence "//4=".
TEST(Encoding, MatchesThePublishedVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE", "//4="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // In turn: a length that is not a multiple of four, padding in the middle, and a character
    // outside the alphabet.
    for (const char* bad : {"Zg=", "Z=g=", "Z!=="})
        EXPECT_THROW(FromBase64(bad), ParseError);
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Bytes, ReadingPastTheEndThrows) {
    ByteReader reader("\x01\x02\x03");
    EXPECT_EQ(reader.Read<std::uint16_t>(), 0x0201);
    // One byte is left where two are asked for. The literal's closing zero is not data; if it
    // counted, this read would succeed.
    EXPECT_THROW(reader.Read<std::uint16_t>(), ParseError);
}

TEST(Files, AtomicWriteReplacesOrLeavesNothingBehind) {
    const TempFolder folder;
    const Path file = folder / "a/secret";
    WriteFileAtomic(file, "old");
    WriteFileAtomic(file, "new", FileAccess::OwnerOnly);
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Sha256HexOfFile(file), Sha256Hex("new"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));

    EXPECT_THROW(WriteFileAtomic(folder / "a", "over a folder"), FileError);
    // The one entry is the folder "a" itself, so the failed write has left no temporary file
    // beside it.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.Root())), 1);
    EXPECT_FALSE(TryReadFile(folder / "a"));
}

TEST(Files, PathInsideRefusesEveryWayOut) {
    EXPECT_EQ(PathInside("/srv", "geo/a.bin"), Path("/srv/geo/a.bin"));
    // The path is judged by where it leads: "a/../../x" starts inside but climbs out. The folder
    // itself, as "" or ".", is refused as well, and so is a backslash.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a\\b", "."}) {
        EXPECT_FALSE(PathInside("/srv", bad)) << bad;
    }
}

TEST(Files, ALockExcludesOthersUntilReleased) {
    const TempFolder folder;
    // Held by pointer so that reset can release it midway. With Wait::No a second taker comes back
    // at once without the lock, even in the same process.
    auto first = std::make_unique<FileLock>(folder / "lock", FileLock::Wait::No);
    EXPECT_FALSE(FileLock(folder / "lock", FileLock::Wait::No).Held());
    first.reset();
    EXPECT_TRUE(FileLock(folder / "lock", FileLock::Wait::No).Held());
}

TEST(Tasks, DeliverResultsAndErrorsWithoutBlockingWhenDropped) {
    std::promise<void> gate;
    TaskPool pool(2);
    // This job keeps one of the two threads until the gate opens, and its task is dropped at once.
    // If dropping a task waited for its job, the test would hang here, as the gate opens further
    // down.
    pool.Run([opened = gate.get_future()] { opened.wait(); });
    EXPECT_EQ(pool.Run([] { return 7; }).Take(), 7);
    EXPECT_THROW(pool.Run([] { throw ParseError("bad"); }).Take(), ParseError);
    gate.set_value();
    pool.WaitIdle();
    EXPECT_TRUE(TaskPool::Inline().Run([] {}).Done());
}

TEST(Tasks, ParallelForVisitsEachIndexOnceAndRethrows) {
    std::vector<int> visits(1000);
    // The plain increments need no lock, because each index has an element of its own.
    ParallelFor(1000, [&](int index) { ++visits[index]; });
    EXPECT_THAT(visits, testing::Each(1));
    EXPECT_THROW(ParallelFor(9, [](int) { throw ParseError("bad"); }), ParseError);
}

TEST(OrderedMap, KeepsInsertionOrderThroughErasure) {
    OrderedMap<std::string, int> cargo{{"wine", 1}, {"salt", 2}, {"fish", 3}};
    // Erasing the first entry moves the others up, and the lookup of "fish" must still land on its
    // value afterwards.
    cargo.erase(std::string_view("wine"));
    *Find(cargo, std::string_view("fish")) += 1;
    EXPECT_THAT(cargo, testing::ElementsAre(testing::Pair("salt", 2), testing::Pair("fish", 4)));
    EXPECT_EQ(ValueOr(cargo, "wine"), 0);
}

// Lines are told apart after formatting: one pattern gives two different lines, and just the
// repeated one is dropped.
TEST(Log, WarnsOnceForEachDistinctLine) {
    const Log::Capture log;
    for (const char* id : {"fusta", "fusta", "xebec"})
        Log::WarnOnce("[Test] no {0}", id);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("[Test] no fusta", "[Test] no xebec"));
}

}  // namespace
}  // namespace Korvane
