// Project files through the common layer beside a bare pugixml parse and serialisation of the
// same bytes, and the show of a 512-row editor whose position columns list 2001 items.
//   project_file_bench [repeats]
#include "BenchTiming.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/ui/RuleEditorWindow.h"
#include "shell/ui/TVKForm.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

using namespace tvk;
using tvk::bench::median_ms;

namespace {

// Columns are counted from 1 to 18; index 0 holds no data, hence the Columns + 1 specifications
// below.
constexpr int Columns = 18;

// A minimal editor whose layout is built in code and whose check accepts everything, so the
// figures come from the shared load, save and show rather than from the rules of one real editor.
struct Bench : RuleEditor {
    std::filesystem::path file;
    FileLayout layout;
    Bench(std::filesystem::path f, int rows) : file(std::move(f)) {
        std::vector<ColumnSpec> cols(Columns + 1);
        cols[1].kind = CellKind::Check;
        // Columns 10 to 18 each get their own full list, so a show has nine long lists to deal
        // with.
        for (int c = 10; c <= Columns; ++c) {
            cols[static_cast<size_t>(c)].kind = CellKind::Combo;
            cols[static_cast<size_t>(c)].items = Position_Items(2000);
        }
        grids.push_back({"ACG", CellTable(rows + 1, cols), 1, 2});
        SectionLayout s;
        s.keyCol = 2;
        for (int c = 1; c <= Columns; ++c) s.attrs.push_back({c, "A" + std::to_string(c), true, std::nullopt});
        layout = {"Receive_Frames", "SW_VERSION = 1.000", {s}};
    }
    void Set_Lang() override {}
    bool Controllo_dati() override { return true; }
    std::filesystem::path File() const override { return file; }
    // The pointer leads into this object, so it is valid only as long as the Bench lives.
    const FileLayout* Layout() const override { return &layout; }
    // Column 1 is left as it was. The values stay between 0 and 1999 and differ along a row: row
    // 64 starts at 1986 in column 2 and wraps to 0 in column 16 (1984 + 16 = 2000).
    void Fill() {
        CellTable& t = grids[0].table;
        for (int r = 1; r < t.RowCount(); ++r)
            for (int c = 2; c <= Columns; ++c) t.set(c, r, std::to_string((r * 31 + c) % 2000));
    }
};

// The first Save creates the file that the timed loads and the bare parse read. The file stays in
// dir afterwards, and main relies on that.
void file_figures(const std::filesystem::path& dir, int rows, int repeats) {
    Bench b(dir / ("f" + std::to_string(rows) + ".xml"), rows);
    b.Fill();
    b.Save();
    std::string bytes = read_file_bounded(b.file, Max_Input_File_Size);
    // Reset is part of the load figure, as each run must start afresh instead of loading over the
    // rows of the run before.
    double layerLoad = median_ms(repeats, [&] {
        b.Reset();
        b.Load();
    });
    double layerSave = median_ms(repeats, [&] { b.Save(); });
    // Bare pugixml on the same bytes: parse the file, and write a parsed document to a file.
    double bareLoad = median_ms(repeats, [&] {
        pugi::xml_document d;
        d.load_file(b.file.c_str());
    });
    pugi::xml_document parsed;
    parsed.load_buffer(bytes.data(), bytes.size());
    std::filesystem::path bare = dir / "bare.xml";
    // This write is not flushed to disk, so its ratio also contains the price of durability; the
    // paired figures below compare like with like.
    double bareSave = median_ms(repeats, [&] { parsed.save_file(bare.c_str(), "", pugi::format_raw | pugi::format_no_declaration); });
    // The same output made durable as the layer's save is (temporary file, flushed, renamed),
    // timed in turn with the layer's save.
    auto [turnSave, durable] = bench::paired_median_ms(repeats, [&] { b.Save(); }, [&] { bench::bare_durable_write_xml(bare, parsed); });
    std::printf("%4d rows x %d columns  load %7.2f ms (bare parse %6.2f, ratio %.2f)  save %7.2f ms (bare write %6.2f, ratio %.2f)\n",
                rows, Columns, layerLoad, bareLoad, layerLoad / bareLoad, layerSave, bareSave, layerSave / bareSave);
    std::printf("%4d rows            save %7.2f ms beside a durable bare write %6.2f ms, in turn: ratio %.2f (aim: at most 1.3)\n",
                rows, turnSave, durable, turnSave / durable);
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    apply_program_style(app);
    Load_Default_Texts();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tvk-file-bench";
    std::filesystem::create_directories(dir);
    std::printf("project files through the common layer (median of %d)\n", repeats);
    // The 512-row call must come before the window below, which uses the f512.xml it leaves
    // behind.
    file_figures(dir, 512, repeats);
    file_figures(dir, 2000, repeats);

    // Fill is not called on this editor: its rows can come only from the file. The window then
    // takes ownership of it.
    auto core = std::make_unique<Bench>(dir / "f512.xml", 512);
    RuleEditorWindow w("TFBench", std::move(core));
    w.setClientSize(1150, 337);
    double show = median_ms(repeats, [&] {
        w.FormShow();
        w.show();
        QApplication::processEvents();
    });
    std::printf("show of a 512-row editor with 2001-item position lists: %.2f ms (aim: under 50 ms)\n", show);
    std::filesystem::remove_all(dir);
    return 0;
}
