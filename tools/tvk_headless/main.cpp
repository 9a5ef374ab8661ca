// tvk_headless: runs a window's check, a generator or an importer of the configurator on a
// configuration folder without a display.
//
//   tvk_headless check CLASS CONF_DIR        opens the core of window CLASS on the folder as its
//                                            showing does, then runs its OK
//   tvk_headless generate KIND CONF_DIR OUT  runs the generator's main-window step, its file or
//                                            folder dialog answering OUT
//   tvk_headless import KIND FILE            prints the lines an importer decoded from FILE
//   tvk_headless list                        prints every entry, one "command NAME" a line
//
// Every message box is printed as "message: <text>", every question as "question: <text>" and
// answered Yes (a line break inside a text is printed as "\n"). check then prints "saved" when
// OK wrote the file or "refused" when the check (or the write) stopped it, and exits 0. generate
// prints the path of each file written and exits 0 when one was, 1 when the generator refused.
// import exits 0 after its lines, 1 when the importer refused the file. A usage error, an
// unknown class or kind exits 2.
//
// The program folder (for the pictures of the IODD package, the folders beside the program) is
// the folder above this tool's, or TVK_EXE_DIR when that is set. Texts are the built-in English ones.
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace tvk;
namespace fs = std::filesystem;

namespace {

constexpr int Exit_Done = 0;
constexpr int Exit_Refused = 1;
constexpr int Exit_Usage = 2;

std::string one_line(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') out += "\\n";
        else out += text[i];
    }
    return out;
}

// The desktop of the driver: prints what a window shows, answers Yes, and answers every file or
// folder dialog with the one path it was given (none: cancelled).
class HeadlessUi : public UiServices {
public:
    std::optional<std::string> dialogAnswer;

    Answer message(const std::string& text, MsgIcon, Buttons buttons) override {
        if (buttons == Buttons::Ok) {
            std::cout << "message: " << one_line(text) << '\n';
            return Answer::Ok;
        }
        std::cout << "question: " << one_line(text) << '\n';
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    std::optional<std::string> save_file(const FileDialogRequest&) override { return dialogAnswer; }
    std::optional<std::string> open_file(const FileDialogRequest&) override { return dialogAnswer; }
    std::optional<std::string> pick_folder(const FileDialogRequest&) override { return dialogAnswer; }
    bool open_url(const std::string&) override { return false; }
};

std::vector<fs::path> g_written;
void note_written(const fs::path& path) { g_written.push_back(path); }

fs::path program_dir() {
    if (const char* dir = std::getenv("TVK_EXE_DIR"); dir && *dir) return fs::absolute(dir);
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return self.parent_path().parent_path();
}

int usage(const std::string& why) {
    std::cerr << "tvk_headless: " << why << "\n"
              << "usage: tvk_headless check CLASS CONF_DIR\n"
              << "       tvk_headless generate KIND CONF_DIR OUT\n"
              << "       tvk_headless import KIND FILE\n"
              << "       tvk_headless list\n";
    return Exit_Usage;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none yet" : s;
}

// What the main window has done before any of its steps runs: the program's folders, the texts
// and the configuration open.
bool open_configuration(const fs::path& confDir) {
    std::error_code ec;
    if (!fs::is_directory(confDir, ec)) return false;
    Init_Program_Folders(program_dir());
    Load_Default_Texts();
    Conf_Dir = fs::absolute(confDir).lexically_normal();
    if (Conf_Dir.filename().empty()) Conf_Dir = Conf_Dir.parent_path();
    Conf_Name = Conf_Dir.filename().string();
    Set_Files();
    return true;
}

int run_check(const std::string& window, const fs::path& confDir) {
    headless::Check_Fn check = headless::Find_Check(window);
    if (!check) return usage("unknown class " + window + " (known: " + joined(headless::Check_Names()) + ")");
    if (!open_configuration(confDir)) return usage("no configuration folder " + confDir.string());
    HeadlessUi ui;
    set_ui(&ui);
    bool saved = false;
    try {
        saved = check();
    } catch (const std::exception& e) {
        ui.message(e.what(), MsgIcon::Error, Buttons::Ok);   // what the framework's error box shows
    }
    set_ui(nullptr);
    std::cout << (saved ? "saved" : "refused") << '\n';
    return Exit_Done;
}

int run_generate(const std::string& kind, const fs::path& confDir, const std::string& out) {
    headless::Generate_Fn generate = headless::Find_Generator(kind);
    if (!generate) return usage("unknown kind " + kind + " (known: " + joined(headless::Generator_Names()) + ")");
    if (!open_configuration(confDir)) return usage("no configuration folder " + confDir.string());
    HeadlessUi ui;
    ui.dialogAnswer = out;
    set_ui(&ui);
    set_written_file_hook(&note_written);
    try {
        generate();
    } catch (const std::exception& e) {
        ui.message(e.what(), MsgIcon::Error, Buttons::Ok);
    }
    set_written_file_hook(nullptr);
    set_ui(nullptr);
    for (const auto& p : g_written) std::cout << p.string() << '\n';
    return g_written.empty() ? Exit_Refused : Exit_Done;
}

int run_import(const std::string& kind, const fs::path& file) {
    headless::Import_Fn import = headless::Find_Importer(kind);
    if (!import) return usage("unknown kind " + kind + " (known: " + joined(headless::Importer_Names()) + ")");
    Init_Program_Folders(program_dir());
    Load_Default_Texts();
    HeadlessUi ui;
    set_ui(&ui);
    int rc = Exit_Done;
    try {
        for (const auto& line : import(file)) std::cout << line << '\n';
    } catch (const std::exception& e) {
        ui.message(e.what(), MsgIcon::Error, Buttons::Ok);
        rc = Exit_Refused;
    }
    set_ui(nullptr);
    return rc;
}

int run_list() {
    for (const auto& n : headless::Check_Names()) std::cout << "check " << n << '\n';
    for (const auto& n : headless::Generator_Names()) std::cout << "generate " << n << '\n';
    for (const auto& n : headless::Importer_Names()) std::cout << "import " << n << '\n';
    return Exit_Done;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("no command");
    const std::string& cmd = args[0];
    if (cmd == "check" && args.size() == 3) return run_check(args[1], args[2]);
    if (cmd == "generate" && args.size() == 4) return run_generate(args[1], args[2], args[3]);
    if (cmd == "import" && args.size() == 3) return run_import(args[1], args[2]);
    if (cmd == "list" && args.size() == 1) return run_list();
    if (cmd == "check" || cmd == "generate" || cmd == "import" || cmd == "list")
        return usage("wrong number of arguments for " + cmd);
    return usage("unknown command " + cmd);
}
