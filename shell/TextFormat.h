#pragma once
// Texts with number placeholders that a language file may replace. The numbers are put in by
// position, without handing the text to a printf-style routine, so no translation can make the
// program read memory it should not or crash.
#include <concepts>
#include <initializer_list>
#include <string>

namespace tvk {

// One value for a placeholder: a whole number or a real.
struct FormatValue {
    template <std::integral I>
    FormatValue(I v) : whole(static_cast<long long>(v)), real(static_cast<double>(v)) {}
    FormatValue(double v) : whole(static_cast<long long>(v > 9.2e18 ? 9.2e18 : v < -9.2e18 ? -9.2e18 : v)), real(v) {}
    long long whole;
    double real;
};

// Replaces each placeholder of fmt, in order, by the next value: "%d", "%i" or "%u" in decimal,
// "%n" as a real with thousands separators and two decimals; optional flags and width between
// "%" and the letter ("%5d", "%-d") are not applied. "%%" gives "%". A placeholder left without a
// value, and any other "%", stay as they stand; values left without a placeholder are not shown.
// "%n" uses decimalSep as decimal separator (0: the system's) and the other of "," and "." for
// the thousands.
std::string Format_Numbers(const std::string& fmt, std::initializer_list<FormatValue> values, char decimalSep = 0);

// A real with thousands separators and two decimals, as "%n" shows it.
std::string Format_Real_Thousands(double value, char decimalSep);

}  // namespace tvk
