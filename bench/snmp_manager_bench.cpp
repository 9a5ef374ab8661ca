// OK of a full SNMP manager grid (512 enabled version-3 requests, all distinct: the worst case of
// the rule that no two rows name the same request) beside a durable bare write of the same rows
// (pugixml's output to a temporary file, flushed to disk, renamed). Aim: at most 1.5 times.
//   snmp_manager_bench [repeats]
#include "BenchTiming.h"
#include "editors/network/USNMPManagerAccess.h"
#include "platform/Xml.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

using namespace tvk;
using namespace tvk::snmp_manager;

namespace {

void fill(CellTable& t) {
    for (int r = 1; r < t.RowCount(); ++r) {
        const std::vector<std::string> cells = {
            "Y", "10.0." + std::to_string(r / 250) + "." + std::to_string(r % 250 + 1), "3", "", "1.3.6.1.4.1.32473." +
            std::to_string(r), "Int", "Get", "N", "N", "Y", "1000", std::to_string(r), "4", "None", "N",
            "user" + std::to_string(r), "authpass" + std::to_string(r), "privpass" + std::to_string(r), "Auth Priv",
            "SHA", "AES", "request " + std::to_string(r)};
        for (size_t c = 0; c < cells.size(); ++c) t.set(static_cast<int>(c) + 1, r, cells[c]);
    }
}

// The same rows as the editor writes them, straight through pugixml and a durable write.
void bare_write(const CellTable& t, const std::filesystem::path& path) {
    static const char* attrs[] = {"Enable", "IP_Address", "Version", "Community_String", "OID", "Type", "Mode",
                                  "On_Change", "On_Command", "On_Timer", "Time", "Position", "Number_Bytes",
                                  "ConvertFrom", "Cancel", "User", "Auth_Pass", "Priv_Pass", "Security_Level",
                                  "Auth_Mode", "Priv_Mode", "Mnemonic"};
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("SNMP_Agent_Access");
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
    for (int r = 1; r < t.RowCount(); ++r) {
        pugi::xml_node row = root.append_child("row");
        for (int c = 1; c < Count; ++c) row.append_attribute(attrs[c - 1]).set_value(t.cell(c, r).c_str());
    }
    std::ostringstream s;
    doc.save(s, "", pugi::format_raw | pugi::format_no_declaration);
    bench::bare_durable_write(path, s.str());
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    Load_Default_Texts();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("snmp_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Conf_Dir = dir;
    Set_Files();
    SNMPManagerEditor ed;
    ed.Show();
    fill(ed.table());
    bool ok = true;
    // Run by turns, so both meet the same load of the machine.
    const auto [okMs, bareMs] = bench::paired_median_ms(
        repeats, [&] { ok = ok && ed.OK(); }, [&] { bare_write(ed.table(), dir / "bare.xml"); });
    std::printf("SNMP manager OK, 512 version-3 rows: %.2f ms (check and save)\n", okMs);
    std::printf("durable bare write of the same rows: %.2f ms\n", bareMs);
    std::printf("ratio: %.2f (aim: at most 1.5)%s\n", okMs / bareMs, ok ? "" : "  [the check refused the rows!]");
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
