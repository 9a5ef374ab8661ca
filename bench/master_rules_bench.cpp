// The Modbus TCP master rules with 512 read and 512 write rules, every cell filled: the window's
// show (both 1500-item position lists), the check and the save of OK, beside a bare durable write
// of the same bytes (serialise, write a temporary file, flush it to disk, rename).
//   master_rules_bench [repeats]
#include "BenchTiming.h"
#include "editors/fieldbus/ui/UModbus_TCP_Master_Set_Access.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "shell/ui/TVKForm.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace tvk;
using namespace tvk::bench;

namespace {

void fill(Modbus_TCP_Master_Set_Access& ed) {
    for (int g = 0; g < 2; ++g) {
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        const bool write = g == Modbus_TCP_Master_Set_Access::Write;
        for (int r = 1; r < t.RowCount(); ++r) {
            auto set = [&](const char* attr, const std::string& v) {
                // An attribute for which Col gives no positive column is skipped, so one list of
                // values serves both grids.
                if (ed.Col(g, attr) > 0) t.set(ed.Col(g, attr), r, v);
            };
            set("IP_Address", "192.168." + std::to_string(r % 256) + "." + std::to_string(r % 200 + 1));
            set("Port", "502");
            set("Slave_ID", std::to_string(r % 247 + 1));
            set("Type", "Holding Register");
            set("Address", std::to_string(r * 100));
            set("NPoint", "1");
            set("PollTime", write ? "0" : "100");
            set("OnChange", "Y");
            set("OnCMD", "N");
            set("MaxError", "3");
            set("Position", std::to_string((r * 2) % 1498));
            set("Bit", "0");
            set("Swap", "N");
            set("SwapWord", "Y");
            set("Mnemonic", "Rule number " + std::to_string(r));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    // This has to come before the QApplication is built, because Qt picks its platform plugin
    // there. With neither variable set, the run needs no display.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    apply_program_style(app);
    Load_Default_Texts();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tvk-master-rules-bench";
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();

    TFModbus_TCP_Master_Set_Access w;
    Modbus_TCP_Master_Set_Access& ed = w.core();
    ed.Show();
    fill(ed);
    // Rows that the check refuses end the run here, before any figure is taken from them.
    if (!ed.Controllo_dati()) return 1;
    ed.Save();
    // Read back from the file just saved, so that the bare write starts from the editor's own
    // output.
    const std::string bytes = read_file_bounded(File_ModbusTCPM_SetAccess, Max_Input_File_Size);

    // The event loop runs inside the timed part, so work that Qt queues for the window, such as
    // painting, counts too.
    const double show = median_ms(repeats, [&] {
        w.FormShow();
        w.show();
        QApplication::processEvents();
    });
    const double check = median_ms(repeats, [&] { ed.Controllo_dati(); });
    const std::filesystem::path bare = dir / "bare.xml";
    // Parsed once outside the timing: the bare side pays for serialising and writing, not for
    // parsing.
    pugi::xml_document parsed;
    parsed.load_buffer(bytes.data(), bytes.size());
    const auto [save, bareSave] = paired_median_ms(
        repeats, [&] { ed.Save(); }, [&] { bare_durable_write(bare, xml::to_string(parsed)); });
    std::printf("Modbus TCP master rules, 512 + 512 full rules, %zu bytes (median of %d)\n", bytes.size(), repeats);
    std::printf("  show with both 1500-item position lists: %7.2f ms (aim: under 50 ms)\n", show);
    std::printf("  check:                                   %7.2f ms\n", check);
    std::printf("  save of OK: %7.2f ms (bare durable write %7.2f ms, ratio %.2f; aim: at most 1.3)\n", save, bareSave,
                save / bareSave);
    std::filesystem::remove_all(dir);
    return 0;
}
