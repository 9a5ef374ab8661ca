/*
 * Holds the process-wide pointer to the user interface services and the short message functions
 * that go through it. Until set_ui installs another object, the pointer refers to a headless one
 * that never waits for input. Starting a program has a shared default that passes to run_and_wait.
 */
#include "platform/UiServices.h"
#include "platform/Process.h"

#include <iostream>

namespace tvk {

RunResult UiServices::run_program(const std::string& absPath, const std::vector<std::string>& args,
                                  bool hidden, int timeoutMs, int pollMs) {
    return run_and_wait(absPath, args, timeoutMs, pollMs);
}

namespace {

class HeadlessUi : public UiServices {
public:
    Answer message(const std::string& text, MsgIcon, Buttons buttons) override {
        std::cerr << text << '\n';
        // Picks the answer that does not agree: OkCancel gives Cancel, while YesNo and YesNoCancel
        // both give No. ask_yes_no is therefore false without a window.
        return buttons == Buttons::Ok ? Answer::Ok : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No);
    }
    std::optional<std::string> save_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> open_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> pick_folder(const FileDialogRequest&) override { return std::nullopt; }
    bool open_url(const std::string&) override { return false; }
};

HeadlessUi g_headless;
UiServices* g_ui = &g_headless;

}  // namespace

UiServices& ui() { return *g_ui; }
// The caller keeps ownership and must keep the object alive while it is installed; nullptr brings
// back the headless one.
void set_ui(UiServices* services) { g_ui = services ? services : &g_headless; }

void show_error(const std::string& text) { ui().message(text, MsgIcon::Error, Buttons::Ok); }
void show_info(const std::string& text) { ui().message(text, MsgIcon::Information, Buttons::Ok); }
bool ask_yes_no(const std::string& text) {
    return ui().message(text, MsgIcon::Question, Buttons::YesNo) == Answer::Yes;
}
void show_framework_error(const std::string& text) { ui().message(text, MsgIcon::Error, Buttons::Ok); }

}  // namespace tvk
