#include "shell/TextFormat.h"

#include <vector>

namespace tvk {

std::string Format_Numbers(const std::string& fmt, std::initializer_list<long long> values) {
    std::vector<long long> v(values);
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
        bool letter = j < fmt.size() && (fmt[j] == 'd' || fmt[j] == 'i' || fmt[j] == 'u');
        if (letter && next < v.size()) {
            out += std::to_string(v[next++]);
            i = j;
        } else {
            out += '%';
        }
    }
    return out;
}

}  // namespace tvk
