// The MQTT topics with 1024 publish and 1024 subscribe rules whose templates run over several
// lines: the window's show, the check and the save of OK, beside a bare durable write of the
// same bytes (serialise, write a temporary file, flush it to disk, rename).
//   mqtt_topics_bench [repeats]
#include "BenchTiming.h"
#include "editors/network/ui/UMQTT_Set_Topic.h"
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

void fill(MQTT_Set_Topic& ed) {
    for (int g = 0; g < 2; ++g) {
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        for (int r = 1; r < t.RowCount(); ++r) {
            auto set = [&](const char* attr, const std::string& v) {
                if (ed.Col(g, attr) > 0) t.set(ed.Col(g, attr), r, v);
            };
            set("Topic", "plant/line" + std::to_string(r % 16) + "/value" + std::to_string(r));
            set("Retained", "N");
            set("QoS", std::to_string(r % 3));
            set("DataType", "Int");
            set("Dimension", "2");
            set("Position", std::to_string((r * 2) % 1498));
            set("Template", "{\r\n  \"id\": " + std::to_string(r) + ",\r\n  \"value\": $VALUE$,\r\n  \"unit\": \"<&>\"\r\n}");
            set("InputTemplate", "$VALUE$\r\n");
            set("OnChange", "Y");
            set("OnTimer", "Y");
            set("Time", "1000");
            set("Mnemonic", "Topic number " + std::to_string(r));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    apply_program_style(app);
    Load_Default_Texts();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tvk-mqtt-topics-bench";
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();

    TFMQTT_Set_Topic w;
    MQTT_Set_Topic& ed = w.core();
    ed.Show();
    fill(ed);
    if (!ed.Controllo_dati()) return 1;
    ed.Save();
    const std::string bytes = read_file_bounded(File_MQTT_Set_Topic, Max_Input_File_Size);

    const double show = median_ms(repeats, [&] {
        w.FormShow();
        w.show();
        QApplication::processEvents();
    });
    const double check = median_ms(repeats, [&] { ed.Controllo_dati(); });
    const std::filesystem::path bare = dir / "bare.xml";
    pugi::xml_document parsed;
    parsed.load_buffer(bytes.data(), bytes.size());
    const auto [save, bareSave] = paired_median_ms(
        repeats, [&] { ed.Save(); }, [&] { bare_durable_write(bare, xml::to_string(parsed)); });
    std::printf("MQTT topics, 1024 + 1024 rules with multi-line templates, %zu bytes (median of %d)\n", bytes.size(),
                repeats);
    std::printf("  show (load of both tables): %7.2f ms\n", show);
    std::printf("  check:                      %7.2f ms\n", check);
    std::printf("  save of OK: %7.2f ms (bare durable write %7.2f ms, ratio %.2f; aim: at most 1.5)\n", save, bareSave,
                save / bareSave);
    std::filesystem::remove_all(dir);
    return 0;
}
