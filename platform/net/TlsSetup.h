#pragma once
#include <openssl/types.h>

#include <string>

#include "platform/net/TlsConfig.h"

namespace pnet {

// Client-side TLS set-up shared by the HTTP and WebSocket clients, on OpenSSL's own handles.
class TlsSetup {
public:
    // Peer verification on, TLS 1.2 or later, the system's trust store plus config.extraCaFile.
    // Returns an error text, or "" on success.
    static std::string ConfigureContext(SSL_CTX* ctx, const TlsConfig& config);
    // Host name (or IP address) the certificate must match, and SNI for names.
    static std::string ConfigureSession(SSL* ssl, const std::string& host);
    // "TLS handshake: <message>", plus which certificate check failed, if one did.
    static std::string HandshakeError(const std::string& message, SSL* ssl);
};

}  // namespace pnet
