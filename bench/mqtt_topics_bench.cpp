// The MQTT topics with 1024 publish and 1024 subscribe rules whose templates run over several
// lines: the window's show, the check and the save of OK, beside a bare durable write of the
// same bytes (serialise, write a temporary file, flush it to disk, rename).
//   mqtt_topics_bench [repeats]
#include "EditorBench.h"
#include "editors/network/ui/UMQTT_Set_Topic.h"

#include <cstdio>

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
    EditorBenchProgram program(argc, argv, "tvk-mqtt-topics-bench");
    TFMQTT_Set_Topic w;
    const EditorFigures f = editor_figures(w, program.dir, program.repeats, [&] { fill(w.core()); });
    if (!f.checked) return 1;
    std::printf("MQTT topics, 1024 + 1024 rules with multi-line templates, %zu bytes (median of %d)\n", f.bytes,
                program.repeats);
    std::printf("  show (load of both tables): %7.2f ms\n", f.show);
    std::printf("  check:                      %7.2f ms\n", f.check);
    std::printf("  save of OK: %7.2f ms (bare durable write %7.2f ms, ratio %.2f; aim: at most 1.5)\n", f.save, f.bareSave,
                f.save / f.bareSave);
    return 0;
}
