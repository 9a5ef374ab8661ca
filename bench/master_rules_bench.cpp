// The Modbus TCP master rules with 512 read and 512 write rules, every cell filled: the window's
// show (both 1500-item position lists), the check and the save of OK, beside a bare durable write
// of the same bytes (serialise, write a temporary file, flush it to disk, rename).
//   master_rules_bench [repeats]
#include "EditorBench.h"
#include "editors/fieldbus/ui/UModbus_TCP_Master_Set_Access.h"

#include <cstdio>

using namespace tvk;
using namespace tvk::bench;

namespace {

void fill(Modbus_TCP_Master_Set_Access& ed) {
    for (int g = 0; g < 2; ++g) {
        CellTable& t = ed.grids[static_cast<size_t>(g)].table;
        const bool write = g == Modbus_TCP_Master_Set_Access::Write;
        for (int r = 1; r < t.RowCount(); ++r) {
            auto set = [&](const char* attr, const std::string& v) {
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
    EditorBenchProgram program(argc, argv, "tvk-master-rules-bench");
    TFModbus_TCP_Master_Set_Access w;
    const EditorFigures f = editor_figures(w, program.dir, program.repeats, [&] { fill(w.core()); });
    if (!f.checked) return 1;
    std::printf("Modbus TCP master rules, 512 + 512 full rules, %zu bytes (median of %d)\n", f.bytes, program.repeats);
    std::printf("  show with both 1500-item position lists: %7.2f ms (aim: under 50 ms)\n", f.show);
    std::printf("  check:                                   %7.2f ms\n", f.check);
    std::printf("  save of OK: %7.2f ms (bare durable write %7.2f ms, ratio %.2f; aim: at most 1.3)\n", f.save, f.bareSave,
                f.save / f.bareSave);
    return 0;
}
