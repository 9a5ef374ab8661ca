#pragma once
// What the reader targets share: a quiet stand-in for the desktop, one program and configuration
// folder per process, and the input written as the file a reader takes.
#include "platform/AtomicFile.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tvk::fuzz {

// Answers No or Cancel and counts the messages, so a reader's error is seen without output.
struct QuietUi : UiServices {
    int messages = 0;
    Answer message(const std::string&, MsgIcon, Buttons buttons) override {
        ++messages;
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    }
    std::optional<std::string> save_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> open_file(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> pick_folder(const FileDialogRequest&) override { return std::nullopt; }
    bool open_url(const std::string&) override { return false; }
};

// The process's folder, the program folder and the open configuration at once; the quiet
// desktop installed.
inline QuietUi& setup() {
    static QuietUi ui;
    static const std::filesystem::path dir = [] {
        // In memory where the system has it: every save is flushed to disk.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "tvk-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    set_ui(&ui);
    Exe_Dir = dir;
    Projects_Dir = dir;
    Conf_Dir = dir;
    Set_Files();
    ui.messages = 0;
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

}  // namespace tvk::fuzz
