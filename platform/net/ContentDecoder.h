#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pnet {

// Undoes the content coding of a response body as it streams in: none ("identity"), "gzip"
// ("x-gzip") or "deflate" (zlib data, or raw deflate as some servers send it).
class ContentDecoder {
public:
    // Null, with `error` set, for any other coding or more than one.
    static std::unique_ptr<ContentDecoder> For(std::string_view contentEncoding, std::string& error);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Appends the decoded bytes of `input` to `out`; false, with `error` set, for corrupt data.
    bool Feed(std::string_view input, std::string& out, std::string& error);
    // False, with `error` set, when the coded data stopped before its end.
    bool Finish(std::string& error) const;
    // Bytes pass unchanged.
    bool Identity() const { return m_Coding == Coding::Identity; }

private:
    enum class Coding { Identity, Gzip, Deflate };
    explicit ContentDecoder(Coding coding);
    bool Restart(int windowBits);

    struct Stream;
    Coding m_Coding;
    std::unique_ptr<Stream> m_Stream;
    bool m_Started = false;
    bool m_Ended = false;
};

}  // namespace pnet
