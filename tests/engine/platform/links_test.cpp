/*
 * Puts a recording function in place of the system's opener and checks which of several links
 * Links::Open passes on to it.
 */
#include "engine/platform/links.h"

#include "core/scope.h"

#include <gmock/gmock.h>

#include <vector>

namespace Korvane {
namespace {

TEST(Links, OnlyEncodedWebAndMailLinksReachTheSystem) {
    std::vector<std::string> opened;
    const ScopedValue opener(Links::Opener, [&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    // Plain http is refused along with the file link and the bare option. The last two begin like
    // a good link but hold a raw space or line break.
    for (const char* link : {"https://example.org/terms?lang=en", "mailto:a@example.org?body=a%20b",
                             "http://example.org", "file:///etc/passwd", "--help",
                             "https://example.org/ --flag", "https://example.org/\nx"}) {
        Links::Open(link);
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/terms?lang=en",
                                             "mailto:a@example.org?body=a%20b"));
}

}  // namespace
}  // namespace Korvane
