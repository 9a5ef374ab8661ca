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
    FormatValue(I v) : whole(static_cast<long long>(v)) {}
    FormatValue(double v) : isReal(true), real(v) {}
    bool isReal = false;
    long long whole = 0;
    double real = 0;
};

// Replaces each placeholder of fmt, in order, by the next value: "%d", "%i" or "%u" a whole
// number in decimal, "%n" a real with thousands separators and two decimals; optional flags and
// width between "%" and the letter ("%5d", "%-d") are not applied. "%%" gives "%". A placeholder
// whose next value is missing or of the other kind, and any other "%", stay as they stand;
// values left without a placeholder are not shown. "%n" uses decimalSep as decimal separator
// (0: the system's) and the other of "," and "." for the thousands.
std::string Format_Numbers(const std::string& fmt, std::initializer_list<FormatValue> values, char decimalSep = 0);

// A real with thousands separators and two decimals, as "%n" shows it.
std::string Format_Real_Thousands(double value, char decimalSep);

}  // namespace tvk
