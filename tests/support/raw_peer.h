// A websocket peer that writes its frames by hand and never reads what it is sent.
#pragma once

#include <openssl/ssl.h>

#include <string>
#include <string_view>

namespace Korvane {

class RawPeer {
public:
    // Shakes hands with the server on loopback at that port, and asks for its websocket.
    explicit RawPeer(int port);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // A short frame with a mask of zeros: under 126 bytes of payload.
    void Frame(char head, const std::string& text);
    void Text(const std::string& text) { Frame(FinalText, text); }

    static constexpr char FinalText = '\x81';

private:
    void Write(std::string_view bytes);

    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    BIO* link = BIO_new_ssl_connect(context);
};

}  // namespace Korvane
