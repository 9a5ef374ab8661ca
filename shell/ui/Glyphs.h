#pragma once
// The small pictures of the program's buttons, drawn rather than looked up in an icon theme
// (which costs milliseconds at start and differs from desktop to desktop).
#include <QIcon>

namespace tvk {

enum class Glyph { Info, Options, Close, Apply, Cancel, Left, Right, Reload };

// The picture is drawn when it is first shown.
QIcon glyph(Glyph g, int size = 32);

}  // namespace tvk
