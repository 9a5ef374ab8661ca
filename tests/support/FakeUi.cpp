/*
 * Each call is logged before it is answered, so a test can check what was asked as well as how the
 * code went on. Answers are taken from the front of the queues in the order the test put them in,
 * and an empty queue refuses.
 */
#include "support/FakeUi.h"

namespace tvk::test {

Answer FakeUi::message(const std::string& text, MsgIcon icon, Buttons buttons) {
    messages.push_back({text, icon, buttons});
    // An OK box takes nothing from the queue: queue answers for real questions only.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
}

// Save, open and folder dialogs share this one queue; a queued nullopt cancels just that dialog.
std::optional<std::string> FakeUi::next_file(const FileDialogRequest& req) {
    fileRequests.push_back(req);
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
}

RunResult FakeUi::run_program(const std::string& absPath, const std::vector<std::string>& args, bool hidden,
                              int timeoutMs, int pollMs) {
    runs.push_back({absPath, args, hidden, timeoutMs, pollMs});
    // The qualified call reaches the base class instead of recursing.
    if (reallyRun) return UiServices::run_program(absPath, args, hidden, timeoutMs, pollMs);
    RunResult r;
    r.started = r.finished = true;
    r.exitCode = 0;
    return r;
}

std::vector<std::string> FakeUi::errors() const {
    std::vector<std::string> e;
    for (const auto& m : messages)
        if (m.icon == MsgIcon::Error) e.push_back(m.text);
    return e;
}

}  // namespace tvk::test
