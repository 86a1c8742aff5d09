/*
 * Tests the route that takes uploaded clips, mostly by calling the request handler directly and
 * once through a running server. The fixture hands each built request to AnswerRequest with an
 * upload store rooted in a temporary folder, and the tests compare the status and then look at
 * what is on disk. The last test starts a server process with a token file and sends its requests
 * over the network.
 */
#include "core/files.h"
#include "net/http_client.h"
#include "server/web_routes.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

namespace Korvane::Server {
namespace {

constexpr std::string_view Token = "d3v_token_18_chars";

class ClipUpload : public testing::Test {
protected:
    Net::WebReply Post(std::string query, std::string body = R"({"s": []})",
                       std::string method = "POST") const {
        return AnswerRequest({.method = std::move(method),
                              .path = std::string(ClipUploadPath),
                              .query = std::move(query),
                              .body = std::move(body)},
                             AssetsFolder(), 0, uploads);
    }

    TempFolder folder;
    // Members are built in declaration order, so folder must stay above uploads, whose path is
    // made from it. The clips folder itself is not created here, which lets the tests read its
    // absence as proof that nothing was written.
    ClipUploads uploads{folder / "clips", std::string(Token)};
};

TEST_F(ClipUpload, AClipWithTheTokenAndAPlainNameIsKeptUnderTheDataFolder) {
    const Net::WebReply reply = Post("token=d3v_token_18_chars&name=rec_2026-12-29_01-36-51.json");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(ReadFile(folder / "clips/rec_2026-12-29_01-36-51.json"), R"({"s": []})");
    // Percent-encoding is undone before the name is judged.
    EXPECT_EQ(Post("name=rec%5F1.json&token=d3v%5Ftoken%5F18%5Fchars").status, 200);
    EXPECT_TRUE(exists(folder / "clips/rec_1.json"));
}

TEST_F(ClipUpload, BadTokensAreForbidden) {
    // Near misses: one character short, one too many, the wrong case, the wrong key, and a
    // trailing NUL once %00 is decoded, which a comparison that stops at NUL would let through.
    for (const std::string token :
         {"", "token=", "token=d3v_token_18_char", "token=d3v_token_18_charsX",
          "token=D3V_TOKEN_18_CHARS", "tok=d3v_token_18_chars", "token=d3v_token_18_chars%00"}) {
        EXPECT_EQ(Post(token + "&name=a.json").status, 403) << token;
    }
    // With the stored token empty, an empty token in the query would equal it, so the route has to
    // close before the two are compared.
    uploads.token.clear();
    EXPECT_EQ(Post("token=&name=a.json").status, 404) << "without a token the route is closed";
    EXPECT_TRUE(!exists(folder / "clips"));
}

TEST_F(ClipUpload, OddNamesAreRefusedAndWriteNothing) {
    for (const std::string& name : std::vector<std::string>{
             "", "../escape.json", "..%2Fescape.json", "a/b.json", ".hidden", "..", "a%00b.json",
             "a b.json", "/etc/passwd", "C:%5Cx.json", std::string(129, 'a'), "name=x"}) {
        EXPECT_EQ(Post("token=d3v_token_18_chars&name=" + name).status, 400) << name;
    }
    EXPECT_EQ(Post("token=d3v_token_18_chars").status, 400) << "no name at all";
    EXPECT_TRUE(!exists(folder / "clips"));
    EXPECT_TRUE(!exists(folder / "escape.json"));
}

TEST_F(ClipUpload, HugeOrEmptyBodiesAndOtherMethodsAreRefused) {
    const std::string query = "token=d3v_token_18_chars&name=big.json";
    // The limit is inclusive: MostClipBytes passes and one byte more does not. A body of x's is no
    // JSON, so the 200 also shows that the content is not parsed.
    EXPECT_EQ(Post(query, std::string(MostClipBytes + 1, 'x')).status, 413);
    EXPECT_EQ(Post(query, std::string(MostClipBytes, 'x')).status, 200) << "8 MB is allowed";
    EXPECT_EQ(Post(query, "").status, 400);
    EXPECT_EQ(Post(query, "{}", "GET").status, 405);
    EXPECT_EQ(Post(query, "{}", "PUT").status, 405);
}

// The running server takes its token from a file that only its operator writes.
TEST(ClipUploadProgram, TakesAClipAndRefusesAHugeOneBeforeReadingIt) {
    TempFolder operatorFolder;
    // The file ends in a newline that the query's token lacks, so the server must not count it as
    // part of the token.
    WriteFileAtomic(operatorFolder / "token", std::string(Token) + "\n");
    ServerProcess server({"--upload-token-file", (operatorFolder / "token").string()});
    server.Start();
    const auto post = [&](std::string query, std::size_t bytes) {
        return Net::Fetch(
            {.url = "https://" + server.Host() + std::string(ClipUploadPath) + "?" + query,
             .postBody = std::string(bytes, '{'),
             .headers = {"Expect:"}});
    };
    // 3 << 20 is 3,145,728 bytes; the file size below shows that the body reached the disk whole.
    EXPECT_EQ(post("token=d3v_token_18_chars&name=big.json", 3 << 20).status, 200);
    EXPECT_EQ(file_size(server.Folder() / "clips/big.json"), 3u << 20);
    EXPECT_EQ(post("token=d3v_token_18_chars&name=huge.json", MostClipBytes + 1).status, 413);
    EXPECT_EQ(post("token=wrong&name=a.json", 10).status, 403);
    EXPECT_EQ(Net::Fetch({.url = "https://" + server.Host() + "/online"}).status, 200)
        << "and it serves on";
}

}  // namespace
}  // namespace Korvane::Server
