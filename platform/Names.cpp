/*
 * Checks names before they enter a path and compares names without regard to ASCII case. The
 * functions share no state.
 */
#include "platform/Names.h"

#include <cctype>
#include <cstring>

namespace tvk {

std::string check_path_component(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name \"" + name + "\" is reserved";
    // Reading bytes as unsigned keeps UTF-8 bytes from turning negative and failing the control
    // character test. That test also removes a zero byte, which strchr would otherwise match at
    // its terminator.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return "the name holds a control character";
        if (c == '/' || c == '\\') return "the name holds a folder separator";
        if (std::strchr("<>:\"|?*", c)) return std::string("the name holds the character ") + char(c);
    }
    if (name.back() == ' ' || name.back() == '.') return "the name ends with a blank or a dot";
    if (name.size() > 200) return "the name is longer than 200 characters";
    return {};
}

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first differing folded byte decides, then the length, then the exact bytes. So "ab" precedes
// "ABC", and "Tag" precedes "tag" instead of counting as equivalent to it.
bool less_ignoring_case(const std::string& a, const std::string& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace tvk
