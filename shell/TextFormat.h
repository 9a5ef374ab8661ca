#pragma once
// Texts with number placeholders that a language file may replace. The numbers are put in by
// position, without handing the text to a printf-style routine, so no translation can make the
// program read memory it should not or crash.
#include <initializer_list>
#include <string>

namespace tvk {

// Replaces each placeholder of fmt, in order, by the next value in decimal: "%d", "%i" or "%u",
// with optional flags and width between "%" and the letter ("%5d", "%-d"; flags and width are
// not applied). "%%" gives "%". A placeholder left without a value, and any other "%", stay as
// they stand; values left without a placeholder are not shown.
std::string Format_Numbers(const std::string& fmt, std::initializer_list<long long> values);

}  // namespace tvk
