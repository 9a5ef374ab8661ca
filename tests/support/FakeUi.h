#pragma once
// A stand-in for the desktop in tests: answers questions and dialogs from queues and records
// every message a window showed.
#include "platform/UiServices.h"

#include <deque>
#include <string>
#include <vector>

namespace tvk::test {

struct ShownMessage {
    std::string text;
    MsgIcon icon;
    Buttons buttons;
};

class FakeUi : public UiServices {
public:
    FakeUi() { set_ui(this); }
    ~FakeUi() override { set_ui(nullptr); }

    std::vector<ShownMessage> messages;
    std::deque<Answer> answers;              // answers to questions; empty: No (Cancel for OK/Cancel)
    std::deque<std::optional<std::string>> files;  // answers to file and folder dialogs; empty: cancelled
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::string> openedUrls;
    struct Run {
        std::string path;
        std::vector<std::string> args;
        bool hidden;
        int timeoutMs;
        int pollMs;
    };
    std::vector<Run> runs;
    bool reallyRun = false;                  // run programs for real (else only record them)

    Answer message(const std::string& text, MsgIcon icon, Buttons buttons) override;
    std::optional<std::string> save_file(const FileDialogRequest& req) override { return next_file(req); }
    std::optional<std::string> open_file(const FileDialogRequest& req) override { return next_file(req); }
    std::optional<std::string> pick_folder(const FileDialogRequest& req) override { return next_file(req); }
    bool open_url(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    RunResult run_program(const std::string& absPath, const std::vector<std::string>& args, bool hidden,
                          int timeoutMs, int pollMs) override;

    // The text of the last message shown ("" when none).
    std::string last() const { return messages.empty() ? std::string() : messages.back().text; }
    // The texts of the error boxes shown.
    std::vector<std::string> errors() const;

private:
    std::optional<std::string> next_file(const FileDialogRequest& req);
};

}  // namespace tvk::test
