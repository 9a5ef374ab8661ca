/*
 * Asks where to write a file and runs the code that generates it, turning both ways of failing
 * into a box: a returned text is shown as a refusal, and an exception derived from std::exception
 * goes to the framework's error box.
 */
#include "shell/GeneratorStep.h"

#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <filesystem>

namespace tvk {

std::optional<std::string> Choose_Output_File(const std::string& filter, const std::string& defaultExt, int overwriteIdx,
                                              MsgIcon icon) {
    FileDialogRequest req;
    req.initialDir = Conf_Dir.string();
    req.filter = filter;
    req.defaultExt = defaultExt;
    auto chosen = ui().save_file(req);
    if (!chosen) return std::nullopt;
    std::error_code ec;
    // The overload with an error code keeps a failed existence test from throwing.
    if (std::filesystem::exists(*chosen, ec) && ui().message(T(overwriteIdx), icon, Buttons::YesNo) != Answer::Yes)
        return std::nullopt;
    return chosen;
}

void Run_Generator(const std::function<std::string()>& generate) {
    try {
        const std::string why = generate();
        if (!why.empty()) show_error(why);
    } catch (const std::exception& e) {
        show_framework_error(e.what());
    }
}

}  // namespace tvk
