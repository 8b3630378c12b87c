/*
 * Wraps OpenSSL's incremental digest. m_Failed is set by the first error and also by finishing;
 * from then on Update does nothing and Hex returns an empty string. The two free functions run one
 * object through its updates and a single Hex.
 */
#include "platform/base/Md5.h"

#include <openssl/evp.h>

#include <fstream>

namespace base {

struct Md5::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5::Md5() : m_Context(std::make_unique<Context>()) {
    // A null context short-circuits here, and the flag then keeps later calls from passing it to
    // OpenSSL.
    m_Failed = !m_Context->ctx || EVP_DigestInit_ex(m_Context->ctx, EVP_md5(), nullptr) != 1;
}

// Defined here because unique_ptr needs the complete Context to delete it.
Md5::~Md5() = default;

void Md5::Update(std::string_view bytes) {
    if (!m_Failed && !bytes.empty()) m_Failed = EVP_DigestUpdate(m_Context->ctx, bytes.data(), bytes.size()) != 1;
}

std::string Md5::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (m_Failed || EVP_DigestFinal_ex(m_Context->ctx, digest, &len) != 1) {
        m_Failed = true;
        return {};
    }
    m_Failed = true;  // a finished digest takes no more bytes
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High four bits first: 0x3f becomes "3f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Hex();
}

std::string Md5FileHex(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Md5 md5;
    char buf[64 * 1024];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually comes up short and sets the fail state, yet its bytes must be
        // hashed before the loop ends.
        std::streamsize got = in.gcount();
        if (got > 0) md5.Update(std::string_view(buf, static_cast<size_t>(got)));
    }
    // A read error (as opposed to reaching the end) must not pass for a digest.
    if (in.bad()) return {};
    return md5.Hex();
}

}  // namespace base
