#pragma once
// Everything a window asks of the user or of the desktop goes through this interface:
// message boxes, file and folder dialogs, opening a web address and starting a program.
// The Qt implementation lives in platform/ui; tests install a double that answers.
#include <optional>
#include <string>
#include <vector>

namespace tvk {

enum class MsgIcon { Error, Warning, Information, Question, Confirmation };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string fileName;    // proposed file name
    std::string filter;      // "Description (*.ext)|*.ext"
    std::string defaultExt;  // without dot; appended when the user types none
};

struct RunResult {
    bool started = false;    // the program could be started
    bool finished = false;   // it ended before the time limit
    int exitCode = -1;       // valid when finished
    std::string error;       // why it could not be started
    int pid = 0;             // the started process (still running when not finished)
};

class UiServices {
public:
    virtual ~UiServices() = default;
    virtual Answer message(const std::string& text, MsgIcon icon, Buttons buttons) = 0;
    virtual std::optional<std::string> save_file(const FileDialogRequest& req) = 0;
    virtual std::optional<std::string> open_file(const FileDialogRequest& req) = 0;
    virtual std::optional<std::string> pick_folder(const FileDialogRequest& req) = 0;
    virtual bool open_url(const std::string& url) = 0;
    // Starts the program at an absolute path with an argument vector (never through a shell)
    // and waits, polling every poll_ms, until it ends or timeout_ms have passed.
    virtual RunResult run_program(const std::string& absPath, const std::vector<std::string>& args,
                                  bool hidden, int timeoutMs, int pollMs);
};

// The services in force. Before any is installed, a headless fallback answers No/Cancel
// and writes messages to standard error.
UiServices& ui();
void set_ui(UiServices* services);

// Short forms used all over the program.
void show_error(const std::string& text);             // error icon, OK
void show_info(const std::string& text);              // information icon, OK
bool ask_yes_no(const std::string& text);             // question icon, Yes/No; true on Yes
void show_framework_error(const std::string& text);   // the top-level error box: error icon, OK

}  // namespace tvk
