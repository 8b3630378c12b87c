/*
 * Rounds a double in decimal text rather than in binary arithmetic. The shortest digits are taken
 * from the scientific form, cut and rounded as a string, then split at the decimal point. The sign
 * is decided last, from the rounded digits.
 */
#include "platform/base/FormatFixed.h"

#include <charconv>
#include <cmath>

#include "platform/base/Format.h"

namespace base {

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return ToText(value);
    if (decimals < 0) decimals = 0;
    if (decimals > 99) decimals = 99;

    // Shortest round-trip text in scientific form: d.ddddde±x.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string_view text(buf, size_t(end - buf));
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    std::string_view expText = text.substr(e + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // digits[0] has weight 10^exponent. Keep the digits down to 10^-decimals.
    int keep = exponent + 1 + decimals;
    // For 2.675 with 2 decimals the digits are "2675" and keep is 3; the next digit 5 rounds "267"
    // up to "268".
    std::string kept;  // integer value of round(|value| * 10^decimals), as text
    if (keep <= 0) {
        // At keep 0 the first digit decides: 0.06 with 1 decimal gives "1", printed as 0.1. Below
        // 0 the value is under half a unit.
        kept.assign(1, (keep == 0 && digits[0] >= '5') ? '1' : '0');
    } else {
        bool roundUp = size_t(keep) < digits.size() && digits[size_t(keep)] >= '5';
        kept = digits.substr(0, std::min(size_t(keep), digits.size()));
        // Restores places the short text lacks: 1200 with 0 decimals has digits "12" but needs
        // four.
        kept.append(size_t(keep) - kept.size(), '0');
        if (roundUp) {
            size_t i = kept.size();
            while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
            // The carry ran through all nines: 9.99 with 1 decimal goes from "99" to "00" to
            // "100", printed as 10.0.
            if (i == 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[i - 1];
        }
    }
    // Guarantees a digit before the point: "5" with 2 decimals becomes "005", then 0.05.
    if (kept.size() <= size_t(decimals)) kept = std::string(size_t(decimals) + 1 - kept.size(), '0') + kept;

    std::string_view all(kept);
    size_t whole = all.size() - size_t(decimals);
    std::string out;
    if (value < 0 && all.find_first_not_of('0') != std::string_view::npos) out += '-';
    out += all.substr(0, whole);
    if (decimals > 0) {
        out += '.';
        out += all.substr(whole);
    }
    return out;
}

}  // namespace base
