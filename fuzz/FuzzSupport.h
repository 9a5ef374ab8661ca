#pragma once
// What the reader targets share: a quiet stand-in for the desktop, one program and configuration
// folder per process, and the input written as the file a reader takes.
#include "platform/AtomicFile.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tvk::fuzz {

// Answers No or Cancel and counts the messages, so a reader's error is seen without output.
struct QuietUi : UiServices {
    int messages = 0;
    int errors = 0;   // error boxes among them (a load that failed)
    Answer message(const std::string&, MsgIcon icon, Buttons buttons) override {
        ++messages;
        if (icon == MsgIcon::Error) ++errors;
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    }
    std::optional<std::string> save_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> open_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> pick_folder(const FileDialogRequest&) override { return std::nullopt; }
    bool open_url(const std::string&) override { return false; }
};

// The temporary folders of fuzz runs: "tvk-fuzz-<process id>-XXXXXX".
constexpr const char* Folder_Prefix = "tvk-fuzz-";

// Removes the folders that runs which have ended left behind (a run stopped by a finding, a
// time-out or a memory limit ends without its own clean-up): only folders of this pattern,
// owned by this user, whose process is gone.
inline void remove_folders_of_ended_runs(const std::filesystem::path& base) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(Folder_Prefix, 0) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + std::strlen(Folder_Prefix), &end, 10);
        struct stat st {};
        if (pid <= 0 || *end != '-' || ::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
    }
}

// The process's folder, in memory where the system has it (every save is flushed to disk);
// removed when the run ends.
inline const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        remove_folders_of_ended_runs(base);
        std::string tmpl = (base / (Folder_Prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    static const bool removed_at_exit = [] {
        return std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }) == 0;
    }();
    (void)removed_at_exit;
    return dir;
}

// The process's folder as the program folder and the open configuration at once; the quiet
// desktop installed.
inline QuietUi& setup() {
    static QuietUi ui;
    const std::filesystem::path& dir = folder();
    set_ui(&ui);
    Exe_Dir = dir;
    Projects_Dir = dir;
    Conf_Dir = dir;
    Set_Files();
    ui.messages = 0;
    ui.errors = 0;
    return ui;
}

inline std::string bytes_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::string file_bytes(const std::filesystem::path& p) { return read_file_bounded(p, Max_Input_File_Size); }

// A text as a saved file gives it back: what XML cannot carry is written as U+FFFD.
inline std::string as_written(const std::string& text) { return xml::xml_safe(text); }
inline std::vector<std::string> as_written(std::vector<std::string> texts) {
    for (auto& t : texts) t = as_written(t);
    return texts;
}

// Stops the run with a finding.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// The OK after a load that failed: save() saves over the damaged file, which must be kept beside
// it as "<file>.bak" byte for byte (then removed, so the next input starts without one).
template <class Save>
void save_over_damaged(const std::filesystem::path& file, const std::string& damaged, Save save) {
    std::filesystem::path bak = file;
    bak += ".bak";
    std::error_code ec;
    std::filesystem::remove(bak, ec);
    save();
    if (file_bytes(bak) != damaged) finding("the .bak does not hold the damaged file");
    std::filesystem::remove(bak, ec);
}

// An editor's loader over any bytes as its file, as the window's showing and OK take it. What it
// loaded is saved, read back and saved again: the two saves are the same bytes. A file it refused
// (an error box) is saved over as the OK after the error box does: the damaged bytes are kept as
// .bak and what was saved loads. ed is shown once per input, as one window serves every showing.
template <class Editor>
void editor_round_trip(Editor& ed, QuietUi& ui, const std::filesystem::path& file, const std::string& input) {
    ed.Show();
    if (ui.errors) {
        save_over_damaged(file, input, [&] { ed.Save(); });
        ui.errors = 0;
        ed.Show();
        if (ui.errors) finding("what the editor saved over a damaged file does not load");
        return;
    }
    ed.Save();
    const std::string first = file_bytes(file);
    ed.Show();
    if (ui.errors) finding("what the editor saved does not load");
    ed.Save();
    if (file_bytes(file) != first) finding("the reloaded file saves differently");
}

}  // namespace tvk::fuzz
