/*
 * Opens a TLS connection to a local server, asks for a websocket and writes raw frames to it.
 */
#include "support/raw_peer.h"

#include "core/format.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace Korvane {

RawPeer::RawPeer(int port) {
    // Writing to a connection that the server has closed must fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    BIO_set_conn_hostname(link, Format("127.0.0.1:{0}", port).c_str());
    EXPECT_EQ(BIO_do_handshake(link), 1);
    // The answer to this request is left unread.
    Write(
        "GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
}

RawPeer::~RawPeer() {
    // Frees the whole chain, the TLS layer included.
    BIO_free_all(link);
    SSL_CTX_free(context);
}

void RawPeer::Frame(char head, const std::string& text) {
    constexpr std::size_t MostShort = 125;
    if (text.size() > MostShort) throw std::invalid_argument("Too long for a short frame: " + text);
    // The second byte is the mask bit and the length, then come four mask bytes. Zeros leave the
    // payload as it is: "hi" goes out as 81 82 00 00 00 00 and its two letters.
    Write(std::string{head, static_cast<char>(0x80 | text.size()), 0, 0, 0, 0} + text);
}

void RawPeer::Write(std::string_view bytes) {
    BIO_write(link, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace Korvane
