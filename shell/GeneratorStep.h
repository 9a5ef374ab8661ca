#pragma once
// What the main window's steps that write a description file share: the save dialog with its
// overwrite question, and the way a generator's refusal or failure reaches the user.
#include "platform/UiServices.h"

#include <functional>
#include <optional>
#include <string>

namespace tvk {

// The save dialog from the open configuration's folder; when the chosen file exists, asks the
// text overwriteIdx (Yes/No) and gives nothing on No or Cancel.
std::optional<std::string> Choose_Output_File(const std::string& filter, const std::string& defaultExt,
                                              int overwriteIdx = 1505, MsgIcon icon = MsgIcon::Confirmation);

// Runs a generator that returns an empty text, or the message of its refusal (shown in an error
// box); a failure it throws reaches the framework's error box.
void Run_Generator(const std::function<std::string()>& generate);

}  // namespace tvk
