/*
 * Checks the baker with three tiny recipes in a temporary folder: which of them run again after a
 * change, what reaches the assets, and what the cache keeps. BakeInto bakes into a named assets
 * folder and gives the recipes that ran, in order, while one cache serves all such folders. The
 * tests alter the fixture's recipes or its flour between bakes, and an empty list means that
 * nothing had to be made.
 */
#include "bake/baker.h"

#include "bake/table.h"
#include "core/files.h"
#include "core/parse.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <sstream>
#include <thread>

namespace Korvane::Bake {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Bread is made from dough, and dough from a table. Jam stands apart.
class Baking : public testing::Test {
protected:
    // The members exist before this body runs, so the folder is there to write into. The recipes
    // only name the flour's path until they are baked.
    Baking() { WriteFileAtomic(folder / "flour.txt", "rye"); }

    // The recipes that had to run.
    std::vector<std::string> BakeInto(const std::string& assets) {
        std::vector<std::string> ran;
        // Copies, so that the fixture's own recipes are not wrapped again at each bake.
        std::vector<Recipe> watched = {dough, bread, jam};
        for (Recipe& recipe : watched) {
            // The capture copies the recipe before its make is replaced, so the wrapper calls the
            // real one and not itself.
            recipe.make = [&ran, original = recipe](const Job& job) {
                ran.push_back(original.name);
                original.make(job);
            };
        }
        std::ostringstream progress;
        BakeAll(watched, Cache(folder / "cache"), folder / assets, progress);
        return ran;
    }

    TempFolder folder;
    // Not shipped: bread can read the dough through its job, but it never appears among the
    // assets.
    Recipe dough{
        .name = "dough",
        .sources = {{folder / "flour.txt"}},
        .shipped = false,
        .make = [this](const Job& job) { job.Write("dough", ReadFile(folder / "flour.txt")); }};
    Recipe bread{.name = "bread", .needs = {"dough"}, .make = [](const Job& job) {
                     job.Write("Loaves/loaf", ReadFile(job.Input("dough", "dough")) + " bread");
                 }};
    Recipe jam{.name = "jam", .make = [](const Job& job) { job.Write("jar", "plum"); }};
};

TEST_F(Baking, RedoesOnlyWhatAChangeReaches) {
    EXPECT_THAT(BakeInto("game"), ElementsAre("dough", "bread", "jam"));
    EXPECT_FALSE(exists(folder / "game/dough"));
    EXPECT_THAT(BakeInto("game"), ElementsAre());

    // The new flour reaches bread through the dough, although bread itself names no source. Jam
    // depends on neither and is left alone.
    WriteFileAtomic(folder / "flour.txt", "oat");
    EXPECT_THAT(BakeInto("game"), ElementsAre("dough", "bread"));
    EXPECT_EQ(ReadFile(folder / "game/Loaves/loaf"), "oat bread");

    // The new way of making comes with a new version. The jar, which jam no longer writes, has to
    // vanish from the assets.
    jam.version = 2;
    jam.make = [](const Job& job) { job.Write("pot", "fig"); };
    EXPECT_THAT(BakeInto("game"), ElementsAre("jam"));
    EXPECT_EQ(ReadFile(folder / "game/pot"), "fig");
    EXPECT_FALSE(exists(folder / "game/jar"));
}

TEST_F(Baking, TheCacheServesOtherCheckoutsAndDeletedFiles) {
    BakeInto("game");
    remove(folder / "game/jar");
    // One folder has lost its jar and the other was never baked into. Both must be filled from the
    // cache without a recipe running.
    for (const std::string assets : {"game", "second"}) {
        EXPECT_THAT(BakeInto(assets), ElementsAre());
        EXPECT_EQ(ReadFile(folder / assets / "jar"), "plum");
    }
}

TEST_F(Baking, CheckoutsBakingAtOnceShareTheWork) {
    jam.make = [](const Job& job) {
        // Long enough for the two bakes to overlap while the jam is being made.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        job.Write("jar", "plum");
    };
    auto other = std::async(std::launch::async, [&] { return BakeInto("second"); });
    const size_t ranHere = BakeInto("game").size();
    // Which bake runs a recipe is left to chance, but there are three recipes, so the two counts
    // add up to 3 only if none was made twice.
    EXPECT_EQ(ranHere + other.get().size(), 3u);
    EXPECT_EQ(ReadFile(folder / "game/jar"), "plum");
    EXPECT_EQ(ReadFile(folder / "second/jar"), "plum");
}

TEST_F(Baking, AFailedRecipeLeavesTheOldProductsAndCachesNothing) {
    BakeInto("game");
    jam.version = 2;
    jam.make = [](const Job& job) {
        job.Write("jar", "half");
        // The failure comes after a product has been written, and out of a step of ForEach, whose
        // error must reach the caller.
        job.ForEach(100, [](int step) {
            if (step == 42) throw std::runtime_error("burnt");
        });
    };
    // The second attempt must fail in the same way. If the first had left the half-made jar in the
    // cache, it would succeed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT([&] { BakeInto("game"); }, ThrowsMessage<std::runtime_error>("burnt"));
        EXPECT_EQ(ReadFile(folder / "game/jar"), "plum");
    }
}

TEST_F(Baking, AMissingSourceNamesItsPackage) {
    // The second value names the package that the file comes from, and the error must carry it
    // beside the file's name.
    jam.sources = {{folder / "plums.nc", "orchard-data"}};
    EXPECT_THAT([&] { BakeInto("game"); }, ThrowsMessage<SourceError>(AllOf(
                                               HasSubstr("plums.nc"), HasSubstr("orchard-data"))));
}

TEST_F(Baking, ABadRowIsReportedByItsLine) {
    WriteFileAtomic(folder / "table.txt", "# name | weight\n\nrye | 3\noat | much\n");
    const auto read = [&] {
        ForEachRow({folder / "table.txt"}, [](const Row& row) { ParseInt(row.at(1)); });
    };
    EXPECT_THAT(read, ThrowsMessage<SourceError>(HasSubstr("table.txt: line 4")));
}

}  // namespace
}  // namespace Korvane::Bake
