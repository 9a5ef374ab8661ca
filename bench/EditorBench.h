#pragma once
// What the benchmarks of a rule editor window share: the offscreen program with its texts and a
// configuration folder of its own, and the figures of the window's show, its check and the save
// of OK beside a bare durable write of the same bytes.
#include "BenchTiming.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "shell/ui/RuleEditorWindow.h"
#include "shell/ui/TVKForm.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tvk::bench {

// The program as a benchmark runs it: offscreen unless a display is set, the built-in texts, and
// a fresh configuration folder below the temporary folder, removed at the end.
struct EditorBenchProgram {
    int repeats;
    QApplication app;
    std::filesystem::path dir;

    EditorBenchProgram(int& argc, char** argv, const char* folder)
        : repeats(argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15), app((offscreen(), argc), argv),
          dir(std::filesystem::temp_directory_path() / folder) {
        apply_program_style(app);
        Load_Default_Texts();
        std::filesystem::create_directories(dir);
        Conf_Dir = dir;
        Set_Files();
    }
    ~EditorBenchProgram() { std::filesystem::remove_all(dir); }

private:
    static void offscreen() {
        if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
};

struct EditorFigures {
    bool checked = false;     // the check passed the filled rules
    std::size_t bytes = 0;    // size of the saved file
    double show = 0, check = 0, save = 0, bareSave = 0;
};

// The window is shown and its rules filled by fill before the figures are taken.
template <class Fill>
EditorFigures editor_figures(RuleEditorWindow& w, const std::filesystem::path& dir, int repeats, Fill&& fill) {
    RuleEditor& ed = w.editor();
    EditorFigures f;
    ed.Show();
    fill();
    f.checked = ed.Controllo_dati();
    if (!f.checked) return f;
    ed.Save();
    const std::string bytes = read_file_bounded(ed.File(), Max_Input_File_Size);
    f.bytes = bytes.size();
    f.show = median_ms(repeats, [&] {
        w.FormShow();
        w.show();
        QApplication::processEvents();
    });
    f.check = median_ms(repeats, [&] { ed.Controllo_dati(); });
    const std::filesystem::path bare = dir / "bare.xml";
    pugi::xml_document parsed;
    parsed.load_buffer(bytes.data(), bytes.size());
    std::tie(f.save, f.bareSave) = paired_median_ms(
        repeats, [&] { ed.Save(); }, [&] { bare_durable_write(bare, xml::to_string(parsed)); });
    return f;
}

}  // namespace tvk::bench
