/*
 * Undoes the content coding of a body that arrives in pieces. The factory picks identity, gzip or
 * deflate from the header value, each fed piece is appended decoded to the caller's string, and a
 * last check after the final piece tells a complete body from a cut one. The zlib state is set up
 * on the first non-empty piece and carried between pieces, so they must be fed in order.
 */
#include "platform/net/ContentDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace pnet {

struct ContentDecoder::Stream {
    // `open` is true only after inflateInit2 succeeded, so inflateEnd never runs on a state that
    // was not set up.
    z_stream z{};
    bool open = false;
    ~Stream() {
        if (open) inflateEnd(&z);
    }
};

namespace {

std::string Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

ContentDecoder::ContentDecoder(Coding coding) : m_Coding(coding), m_Stream(std::make_unique<Stream>()) {}

ContentDecoder::~ContentDecoder() = default;

// Empty and "identity" tokens are skipped, and case is ignored: "identity, GZIP" counts one coding
// and gives a gzip decoder. "gzip, br" counts two, so `error` is set and null returned.
std::unique_ptr<ContentDecoder> ContentDecoder::For(std::string_view contentEncoding, std::string& error) {
    std::string coding;
    size_t count = 0;
    while (!contentEncoding.empty()) {
        const size_t comma = contentEncoding.find(',');
        std::string token = Trimmed(contentEncoding.substr(0, comma));
        contentEncoding = comma == std::string_view::npos ? std::string_view() : contentEncoding.substr(comma + 1);
        if (token.empty() || token == "identity") continue;
        coding = token;
        ++count;
    }
    if (count == 0) return std::unique_ptr<ContentDecoder>(new ContentDecoder(Coding::Identity));
    if (count == 1 && (coding == "gzip" || coding == "x-gzip"))
        return std::unique_ptr<ContentDecoder>(new ContentDecoder(Coding::Gzip));
    if (count == 1 && coding == "deflate") return std::unique_ptr<ContentDecoder>(new ContentDecoder(Coding::Deflate));
    error = count == 1 ? "unsupported content coding '" + coding + "'" : "more than one content coding";
    return nullptr;
}

bool ContentDecoder::Restart(int windowBits) {
    if (m_Stream->open) inflateEnd(&m_Stream->z);
    m_Stream->z = z_stream{};
    m_Stream->open = inflateInit2(&m_Stream->z, windowBits) == Z_OK;
    return m_Stream->open;
}

bool ContentDecoder::Feed(std::string_view input, std::string& out, std::string& error) {
    if (m_Coding == Coding::Identity) {
        out.append(input);
        return true;
    }
    // Returning before `m_Started` is set keeps an empty piece from counting as coded data, and
    // leaves a first byte to inspect below.
    if (input.empty()) return true;
    if (!m_Started) {
        m_Started = true;
        // gzip: 16 + window bits; deflate: a zlib header, unless the first byte shows raw data.
        int bits = 15;
        // Gzip gives 31. For deflate, a first byte of 0x78 has low nibble 8 and keeps 15; 0x4b has
        // 11 and gives -15, which makes zlib expect no header.
        if (m_Coding == Coding::Gzip) bits += 16;
        else if (!input.empty() && (static_cast<unsigned char>(input[0]) & 0x0f) != 8) bits = -15;
        if (!Restart(bits)) {
            error = "content decoder can not start";
            return false;
        }
    }
    if (m_Ended) {
        error = "data after the end of the coded body";
        return false;
    }
    z_stream& z = m_Stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    char buffer[16384];
    while (z.avail_in > 0 && !m_Ended) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        const int rc = inflate(&z, Z_NO_FLUSH);
        // Appended before `rc` is checked, so after a corrupt body `out` still holds what was
        // decoded up to there.
        out.append(buffer, sizeof buffer - z.avail_out);
        if (rc == Z_STREAM_END) {
            m_Ended = true;
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            error = std::string("corrupt ") + (m_Coding == Coding::Gzip ? "gzip" : "deflate") + " body";
            return false;
        }
    }
    // The stream ended inside this piece with bytes left over; a second gzip member is refused
    // here too.
    if (m_Ended && z.avail_in > 0) {
        error = "data after the end of the coded body";
        return false;
    }
    return true;
}

bool ContentDecoder::Finish(std::string& error) const {
    // An empty body (as for 204 or 304) carries no coded data at all.
    if (m_Coding == Coding::Identity || m_Ended || !m_Started) return true;
    error = std::string("truncated ") + (m_Coding == Coding::Gzip ? "gzip" : "deflate") + " body";
    return false;
}

}  // namespace pnet
