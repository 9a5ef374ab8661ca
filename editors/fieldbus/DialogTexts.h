#pragma once
// The texts of a dialog with a title, a description and OK and Cancel with their hints.
#include "shell/ULanguage.h"

#include <string>

namespace tvk {

struct DialogTexts {
    std::string caption, desc, ok, cancel, okHint, cancelHint;
};

// From six consecutive texts: caption, description, OK, Cancel, OK's hint, Cancel's hint.
inline DialogTexts Dialog_Texts(int first) {
    return {T(first), T(first + 1), T(first + 2), T(first + 3), T(first + 4), T(first + 5)};
}

}  // namespace tvk
