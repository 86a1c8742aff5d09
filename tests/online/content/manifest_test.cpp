/*
 * Checks how a content manifest is judged after a trip through its text form. Each case spoils one
 * thing in a good manifest, writes it out, parses it again and compares the reason given with the
 * expected text, where an empty text means acceptance. A second test feeds texts of quite another
 * shape.
 */
#include "online/content/manifest.h"

#include <gtest/gtest.h>

namespace Korvane::ContentStore {
namespace {

ContentManifest GoodManifest() {
    // The values sit on the edge of what is accepted: one byte above MaxFile is a bad size, and a
    // needed build of 254 is refused where 253 passes.
    const ContentFile file{
        .name = "art", .file = "art.PNG", .size = MaxFile, .sha256 = std::string(64, 'a')};
    return {.format = 1, .version = 3, .minBuild = 253, .files = std::vector{file}};
}

TEST(Manifest, NamesItsFirstFault) {
    using Spoil = void (*)(ContentManifest&, ContentFile&);
    // An empty list of files is valid, but an absent one is not. Two dots in a row are refused in
    // a file and allowed in a name.
    const std::pair<Spoil, std::string> cases[] = {
        {[](auto&, auto&) {}, ""},
        {[](auto& all, auto&) { all.files->clear(); }, ""},
        {[](auto& all, auto&) { all.format = 2; }, "manifest format 2 (this client reads 1..1)"},
        {[](auto& all, auto&) { all.minBuild = 254; }, "needs build 254"},
        {[](auto& all, auto&) { all.files.reset(); }, "no files"},
        {[](auto&, auto& one) { one.file = "../art.png"; }, "bad name"},
        {[](auto&, auto& one) { one.file = "tiles/art.png"; }, "bad name"},
        {[](auto&, auto& one) { one.file = "art..png"; }, "bad name"},
        {[](auto&, auto& one) { one.name = "art\n"; }, "bad name"},
        {[](auto&, auto& one) { one.name = "art..v2"; }, ""},
        {[](auto&, auto& one) { one.file = "manifest.json"; }, "bad name"},
        {[](auto&, auto& one) { one.file = "USE.txt"; }, "bad name"},
        {[](auto&, auto& one) { one.file = "art.so"; }, "not a data file: art.so"},
        {[](auto&, auto& one) { one.size = 0; }, "bad size: art.PNG"},
        {[](auto&, auto& one) { ++one.size; }, "bad size: art.PNG"},
        {[](auto&, auto& one) { one.sha256[0] = 'A'; }, "bad sha256: art.PNG"},
        {[](auto& all, auto& one) { all.files->push_back(ContentFile(one)); }, "name twice: art"},
    };
    for (const auto& [spoil, expected] : cases) {
        ContentManifest manifest = GoodManifest();
        // The reference to the first file is taken before the case runs, so a case that clears or
        // resets the list must not use it.
        spoil(manifest, manifest.files->front());
        std::string why;
        EXPECT_EQ(Valid(ParseManifest(ManifestText(manifest)), why), expected.empty()) << expected;
        EXPECT_EQ(why, expected);
    }
}

TEST(Manifest, TextOfAnotherShapeIsNotJson) {
    // The last two texts are proper JSON, yet a list at the top or a number among the files gets
    // the same answer.
    for (const char* text : {"", "<html>", "[]", R"({"format": 1, "files": [7]})"}) {
        std::string why;
        EXPECT_FALSE(Valid(ParseManifest(text), why));
        EXPECT_EQ(why, "not JSON") << text;
    }
}

}  // namespace
}  // namespace Korvane::ContentStore
