/*
 * Compiles a pattern with PCRE2 and runs it over a well-formed copy of each subject. PCRE2 works
 * in byte offsets while callers see code points, so a Scan holds the copy and translates both
 * ways. Match and Collect build a Scan, Run fills a list of byte offsets, and MakeMatch turns that
 * list into a RegexMatch; Replace then splices text around the matches Collect found. The compiled
 * code is fixed after construction, and match data is created afresh in each Run.
 */
#include "platform/base/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Utf8.h"

namespace base {

// Owns the PCRE2 handles and exists only for a pattern that compiled, which is what Ok() tests.
// The context may be null if its creation failed; PCRE2 then matches with its default limits, and
// the free call accepts null.
struct Regex::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Code() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

// A well-formed copy of the subject and the byte offset of every code point in it.
struct Regex::Scan {
    std::string text;
    // For "é1" this holds 0, 2, 3. The extra last entry lets the end of the text be looked up like
    // any other position.
    std::vector<size_t> starts;  // one per code point, then text.size()

    explicit Scan(std::string_view subject) : text(Utf8Sanitize(subject)) {
        for (size_t pos = 0; pos < text.size(); pos += Utf8Next(text, pos).size) starts.push_back(pos);
        starts.push_back(text.size());
    }
    // The list is sorted, so a binary search finds the index: byte 2 of "é1" is code point 1.
    size_t CodePointAt(size_t byte) const {
        return size_t(std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
    }
    // An index past the end is clamped to the end of the text.
    size_t ByteAt(size_t codePoint) const { return starts[std::min(codePoint, starts.size() - 1)]; }
};

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buf[256];
    // A negative result means PCRE2 could not supply a full message, so the bare number is
    // reported.
    if (pcre2_get_error_message(code, buf, sizeof buf) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buf);
}

}  // namespace

Regex::Regex(std::string_view pattern, RegexOptions options) {
    // UCP makes classes such as \w and \d follow Unicode properties instead of ASCII.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (unsigned(options) & unsigned(RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
    if (unsigned(options) & unsigned(RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
    if (unsigned(options) & unsigned(RegexOptions::Singleline)) flags |= PCRE2_DOTALL;
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &err,
                                     &errOffset, nullptr);
    if (!code) {
        // PCRE2 reports the error position in bytes; counting the code points before it keeps the
        // message in the units used elsewhere.
        size_t at = Utf8Length(pattern.substr(0, std::min<size_t>(errOffset, pattern.size())));
        m_Error = Format("Invalid pattern '{0}' at offset {1}: {2}", pattern, at, ErrorText(err));
        return;
    }
    m_Code = std::make_unique<Code>();
    m_Code->code = code;
    m_Code->context = pcre2_match_context_create(nullptr);
    // The limit turns runaway backtracking into a match error, which Run reports.
    if (m_Code->context) pcre2_set_match_limit(m_Code->context, kMatchLimit);
}

// The destructor and moves are defaulted here, after Code is complete, because unique_ptr must be
// able to delete it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

// Returns true on a match, with offsets holding a start and end byte for each group. On false,
// offsets is empty; a plain non-match leaves error untouched, which is how Collect tells it from a
// failure.
bool Regex::Run(const Scan& scan, size_t byteStart, std::vector<size_t>& offsets, std::string* error) const {
    offsets.clear();
    if (!m_Code || byteStart > scan.text.size()) return false;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_Code->code, nullptr);
    if (!data) return false;
    // The subject was sanitised, so PCRE2 need not check it again on every call.
    int rc = pcre2_match(m_Code->code, reinterpret_cast<PCRE2_SPTR>(scan.text.data()), scan.text.size(), byteStart,
                         PCRE2_NO_UTF_CHECK, data, m_Code->context);
    if (rc >= 0) {
        // The pair count comes from the pattern, not from rc, which stops at the highest group
        // that took part. For (a)|(b) on "a", rc is 2 but there are 3 pairs, the last one unset.
        // They are copied out because data is freed below.
        uint32_t pairs = pcre2_get_ovector_count(data);
        PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        offsets.assign(ov, ov + 2 * pairs);
    } else if (rc != PCRE2_ERROR_NOMATCH && error) {
        *error = "Regex match failed: " + ErrorText(rc);
    }
    pcre2_match_data_free(data);
    return rc >= 0;
}

RegexMatch Regex::MakeMatch(const Scan& scan, const std::vector<size_t>& offsets) const {
    RegexMatch m;
    m.success = true;
    for (size_t i = 0; i + 1 < offsets.size(); i += 2) {
        RegexGroup g;
        // A group that took no part in the match still gets an entry, with success false and an
        // empty value, so group numbers stay equal to positions in the list.
        if (offsets[i] != PCRE2_UNSET) {
            g.success = true;
            g.index = scan.CodePointAt(offsets[i]);
            g.length = scan.CodePointAt(offsets[i + 1]) - g.index;
            g.value = scan.text.substr(offsets[i], offsets[i + 1] - offsets[i]);
        }
        m.groups.push_back(std::move(g));
    }
    // Needs at least the pair for group 0, which a successful Run provides.
    m.index = m.groups[0].index;
    m.length = m.groups[0].length;
    m.value = m.groups[0].value;
    return m;
}

bool Regex::IsMatch(std::string_view text, std::string* error) const { return Match(text, 0, error).success; }

RegexMatch Regex::Match(std::string_view text, size_t startAt, std::string* error) const {
    Scan scan(text);
    // startAt may equal the length, since starts has one extra entry; an empty match at the very
    // end is then possible.
    if (startAt >= scan.starts.size()) return {};
    std::vector<size_t> offsets;
    // The search starts inside the full text rather than in a cut-off tail, so lookbehind and
    // anchors still see what comes before.
    if (!Run(scan, scan.ByteAt(startAt), offsets, error)) return {};
    return MakeMatch(scan, offsets);
}

std::vector<RegexMatch> Regex::Collect(std::string_view text, int count, std::string* error, bool& failed) const {
    Scan scan(text);
    std::vector<RegexMatch> out;
    std::vector<size_t> offsets;
    std::string runError;
    failed = false;
    size_t pos = 0;
    while ((count < 0 || out.size() < size_t(count)) && Run(scan, pos, offsets, &runError)) {
        out.push_back(MakeMatch(scan, offsets));
        size_t end = offsets[1];
        // An empty match would be found again at the same place forever, so the search steps over
        // one whole code point. a* on "baa" gives an empty match at 0, "aa" at 1 and an empty
        // match at 3, where the loop ends.
        if (offsets[0] == end) {
            if (end >= scan.text.size()) break;
            end += Utf8Next(scan.text, end).size;
        }
        pos = end;
    }
    // Matches found before the failure are still returned. Matches passes them on, while Replace
    // drops them and keeps the text whole.
    if (!runError.empty()) {
        failed = true;
        if (error) *error = runError;
    }
    return out;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text, std::string* error) const {
    bool failed = false;
    return Collect(text, -1, error, failed);
}

std::string Regex::Replace(std::string_view text, std::string_view replacement, int count,
                           std::string* error) const {
    bool failed = false;
    std::vector<RegexMatch> matches = Collect(text, count, error, failed);
    if (failed || matches.empty()) return std::string(text);

    // Sanitising the same text again gives the same copy, so the code point positions in matches
    // map back to the right bytes.
    Scan scan(text);
    // Null means there is no such group; a group that exists but did not take part gives an empty
    // string and so inserts nothing.
    auto group = [&](const RegexMatch& m, int n) -> const std::string* {
        return n >= 0 && size_t(n) < m.groups.size() ? &m.groups[size_t(n)].value : nullptr;
    };
    std::string out;
    size_t copied = 0;  // byte offset in scan.text
    for (const RegexMatch& m : matches) {
        size_t begin = scan.ByteAt(m.index);
        out.append(scan.text, copied, begin - copied);
        copied = scan.ByteAt(m.index + m.length);
        for (size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            if (c != '$' || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            char n = replacement[i + 1];
            if (n == '$') {
                out += '$';
                ++i;
            } else if (n == '&') {
                out += m.value;
                ++i;
            } else if (n == '{') {
                size_t close = replacement.find('}', i + 2);
                const std::string* v = nullptr;
                if (close != std::string_view::npos) {
                    std::string name(replacement.substr(i + 2, close - i - 2));
                    bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
                    // Fewer than four digits keeps stoi within range. Anything else is looked up
                    // as a name, and an unknown one leaves the '$' and what follows as literal
                    // text.
                    v = group(m, numeric && name.size() < 4 ? std::stoi(name) : GroupNumber(name));
                }
                if (v) {
                    out += *v;
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                } else {
                    out += c;
                }
            } else if (n >= '0' && n <= '9') {
                // Two digits when that group exists, else one.
                int one = n - '0';
                size_t used = 1;
                int num = one;
                if (i + 2 < replacement.size() && replacement[i + 2] >= '0' && replacement[i + 2] <= '9') {
                    int two = one * 10 + (replacement[i + 2] - '0');
                    // With a single group, $12 means group 1 followed by a literal 2; with twelve
                    // groups it means group 12.
                    if (group(m, two)) {
                        num = two;
                        used = 2;
                    }
                }
                if (const std::string* v = group(m, num)) {
                    out += *v;
                    i += used;
                } else {
                    out += c;
                }
            } else {
                out += c;
            }
        }
    }
    out.append(scan.text, copied, std::string::npos);
    return out;
}

int Regex::GroupNumber(std::string_view name) const {
    if (!m_Code) return -1;
    // PCRE2 wants a NUL-terminated name, which a string_view does not promise.
    std::string n(name);
    int rc = pcre2_substring_number_from_name(m_Code->code, reinterpret_cast<PCRE2_SPTR>(n.c_str()));
    return rc > 0 ? rc : -1;
}

}  // namespace base
