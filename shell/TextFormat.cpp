/*
 * Turns numbers into text for messages whose wording can be replaced. Format_Numbers walks the
 * text once and takes the next value only when a placeholder asks for its kind; reals go through
 * Format_Real_Thousands. With a comma as decimal separator, 1234.5 becomes "1.234,50".
 */
#include "shell/TextFormat.h"

#include "shell/Converters.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace tvk {

std::string Format_Real_Thousands(double value, char decimalSep) {
    if (!std::isfinite(value)) return "0" + std::string(1, decimalSep) + "00";
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // is 313 characters.
    char buf[400];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    if (ec != std::errc()) return "0" + std::string(1, decimalSep) + "00";
    std::string s(buf, p);
    const bool neg = !s.empty() && s[0] == '-';
    if (neg) s.erase(0, 1);
    // to_chars ignores the locale, so the point is a "." whatever decimalSep is.
    const size_t point = s.find('.');
    const std::string whole = s.substr(0, point), frac = s.substr(point + 1);
    const char thousands = decimalSep == ',' ? '.' : ',';
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: "1234567" gets one
        // before the 2 and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += thousands;
        out += whole[i];
    }
    // "-0.00" shows as "0.00".
    const bool zero = whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    return (neg && !zero ? "-" : "") + out + decimalSep + frac;
}

std::string Format_Numbers(const std::string& fmt, std::initializer_list<FormatValue> values, char decimalSep) {
    std::vector<FormatValue> v(values);
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < fmt.size() && (fmt[j] == '-' || fmt[j] == '+' || fmt[j] == ' ' || fmt[j] == '0' || fmt[j] == '#')) ++j;
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') ++j;
        const bool whole = j < fmt.size() && (fmt[j] == 'd' || fmt[j] == 'i' || fmt[j] == 'u');
        const bool real = j < fmt.size() && fmt[j] == 'n';
        // A mismatch uses up no value and emits only the "%"; the characters after it are then
        // copied as plain text. "%s %d" with the value 5 gives "%s 5".
        if ((whole || real) && next < v.size() && v[next].isReal == real) {
            if (whole) {
                out += std::to_string(v[next++].whole);
            } else {
                if (!decimalSep) decimalSep = Get_Decimal_Separator();
                out += Format_Real_Thousands(v[next++].real, decimalSep);
            }
            // Stops on the letter; the loop's own step moves past it.
            i = j;
        } else {
            out += '%';
        }
    }
    return out;
}

}  // namespace tvk
