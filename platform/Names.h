#pragma once
#include <string>

namespace tvk {

// A name that becomes part of a path must be one single path component: not empty, no
// separator, not "." or "..", no control character, none of <>:"|?* and no trailing blank or dot.
// Returns the empty text when the name is safe, otherwise the reason in plain words.
std::string check_path_component(const std::string& name);

// Case-insensitive comparison of configuration names (ASCII letters fold; other bytes compare as is).
bool same_name_ignoring_case(const std::string& a, const std::string& b);

// Order of names without regard to case (ASCII letters fold); names equal so are ordered as is.
bool less_ignoring_case(const std::string& a, const std::string& b);

}  // namespace tvk
