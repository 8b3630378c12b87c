#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class RegexOptions : unsigned { None = 0, IgnoreCase = 1, Multiline = 2, Singleline = 4 };
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) { return RegexOptions(unsigned(a) | unsigned(b)); }

// One capture: index and length are in code points of the subject.
struct RegexGroup {
    bool success = false;
    size_t index = 0;
    size_t length = 0;
    std::string value;
};

// Groups[0] is the whole match.
struct RegexMatch {
    bool success = false;
    size_t index = 0;
    size_t length = 0;
    std::string value;
    std::vector<RegexGroup> groups;
};

// A PCRE2 pattern in UTF and Unicode-property mode. A pattern that does not compile
// gives a Regex with Ok() false and the reason in Error(); it then matches nothing.
// Subjects that are not valid UTF-8 are matched as if bad bytes were U+FFFD. A match that
// runs past the backtracking limit counts as no match, and the reason goes to *error.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool Ok() const { return m_Code != nullptr; }
    const std::string& Error() const { return m_Error; }

    bool IsMatch(std::string_view text, std::string* error = nullptr) const;
    // First match at or after code point startAt.
    RegexMatch Match(std::string_view text, size_t startAt = 0, std::string* error = nullptr) const;
    // Every match, left to right, not overlapping; after an empty match the search goes on
    // one code point further.
    std::vector<RegexMatch> Matches(std::string_view text, std::string* error = nullptr) const;
    // Replaces matches (all when count < 0). The replacement understands $0..$99, ${n},
    // ${name}, $& and $$; anything else is literal. With no match or on a limit error the
    // text is returned unchanged; otherwise bad bytes in it come out as U+FFFD.
    std::string Replace(std::string_view text, std::string_view replacement, int count = -1,
                        std::string* error = nullptr) const;
    // Number of a named group, -1 when there is none.
    int GroupNumber(std::string_view name) const;

    static constexpr std::uint32_t kMatchLimit = 1'000'000;

private:
    struct Code;
    struct Scan;
    bool Run(const Scan& scan, size_t byteStart, std::vector<size_t>& offsets, std::string* error) const;
    RegexMatch MakeMatch(const Scan& scan, const std::vector<size_t>& offsets) const;
    std::vector<RegexMatch> Collect(std::string_view text, int count, std::string* error, bool& failed) const;

    std::unique_ptr<Code> m_Code;
    std::string m_Error;
};

}  // namespace base
