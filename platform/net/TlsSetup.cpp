/*
 * Applies the trust rules to OpenSSL handles in two steps: ConfigureContext for the context, then
 * ConfigureSession for each connection before its handshake. Both return an empty string on
 * success; HandshakeError words a failure afterwards.
 */
#include "platform/net/TlsSetup.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace pnet {
namespace {

std::string LastError(const char* what) {
    // Takes the oldest queued error and drops the rest, so that they cannot show up in a later
    // report.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return std::string(what) + ": " + buf;
}

bool IsIpLiteral(const std::string& host) {
    unsigned char addr[16];
    return inet_pton(AF_INET, host.c_str(), addr) == 1 || inet_pton(AF_INET6, host.c_str(), addr) == 1;
}

}  // namespace

std::string TlsSetup::ConfigureContext(SSL_CTX* ctx, const TlsConfig& config) {
    // With no callback, OpenSSL's own verdict stands and a bad chain ends the handshake.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1) return LastError("TLS version");
    if (SSL_CTX_set_default_verify_paths(ctx) != 1) return LastError("system trust store");
    if (!config.extraCaFile.empty() &&
        SSL_CTX_load_verify_locations(ctx, config.extraCaFile.c_str(), nullptr) != 1) {
        return LastError(("CA file '" + config.extraCaFile + "'").c_str());
    }
    return {};
}

std::string TlsSetup::ConfigureSession(SSL* ssl, const std::string& host) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (IsIpLiteral(host)) {
        // No SNI for addresses (RFC 6066); the certificate must name the address.
        if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) != 1) return LastError("peer address");
        return {};
    }
    // Refuses patterns such as w*.example.com, while *.example.com still matches one label.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl, host.c_str()) != 1) return LastError("peer name");
    if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) return LastError("SNI");
    return {};
}

std::string TlsSetup::HandshakeError(const std::string& message, SSL* ssl) {
    std::string text = "TLS handshake: " + message;
    const long verify = SSL_get_verify_result(ssl);
    // An error unrelated to the certificate leaves X509_V_OK, and the message then stands alone.
    if (verify != X509_V_OK) text += std::string(": ") + X509_verify_cert_error_string(verify);
    return text;
}

}  // namespace pnet
